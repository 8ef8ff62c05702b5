"""Small mechanical sounds for the old car: an engine's firing, latches and metal clunks."""

import numpy as np

import dsp
import instruments as ins


def firing(seconds, rate, pitch=70.0, seed=1, roughness=0.3):
    """An engine running: one low puff for each firing, `rate` firings a second (a number, or a curve over time
    as a function of seconds), each a little different."""
    generator = dsp.rng(seed)
    out = dsp.silence(seconds + 0.2)
    t = 0.0
    while t < seconds:
        r = rate(t) if callable(rate) else rate
        level = 1 + roughness * generator.uniform(-1, 1)
        puff = ins.thump(0.07, pitch * 1.8 * level, pitch, seed=int(generator.integers(1 << 30)))
        grit = dsp.lowpass(dsp.white(0.04, int(generator.integers(1 << 30))), 1500, 2) * dsp.ad(0.04, 0.002, 90)
        dsp.place(out, dsp.mix(puff, grit * 0.4) * level, t)
        t += 1 / r * (1 + 0.08 * generator.uniform(-1, 1))
    return out[:dsp.frames(seconds)]


def latch(seed=1, pitch=1800.0):
    """A metal catch snapping: two clicks close together with a short metallic ring."""
    ring = ins.modal(pitch, 0.08, [(1, 1.0, 60), (1.6, 0.6, 80), (2.9, 0.3, 120)], attack=0.001)
    out = dsp.silence(0.12)
    dsp.place(out, ins.click(0.01, pitch * 1.4, seed), 0.0, 1.0)
    dsp.place(out, ins.click(0.012, pitch, seed + 1), 0.018, 0.8)
    dsp.place(out, ring, 0.018, 0.3)
    return out


def clunk(seed=1, pitch=110.0):
    """A heavy part of metal dropping into place."""
    body = ins.modal(pitch, 0.3, [(1, 1.0, 22), (2.7, 0.5, 35), (5.1, 0.3, 60), (8.3, 0.15, 90)], attack=0.002)
    hit = dsp.lowpass(dsp.white(0.03, seed), 2000, 2) * dsp.ad(0.03, 0.001, 150)
    return dsp.mix(body, hit * 0.6)


def creak(seconds, low, high, seed=1):
    """A hinge that wants oil: a rubbing tone stuttering between two pitches."""
    f = dsp.glide(low, high, seconds, 0.8)
    stutter = np.maximum(0, dsp.sine(f * 0.12, seconds)) ** 6
    tone = dsp.sine(f, seconds) + 0.5 * dsp.sine(2.01 * f, seconds) + 0.1 * dsp.white(seconds, seed)
    return dsp.bandpass(tone * stutter, (low + high), 1.2) * dsp.hump(seconds, 0.5)
