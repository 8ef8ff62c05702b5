"""Small instruments made with numpy: each call gives one mono note or one noise, not yet levelled."""

import numpy as np

import dsp
from dsp import RATE
from notes import hz


def _frequency(note):
    return hz(note) if isinstance(note, (str, int)) and not isinstance(note, bool) else float(note)


def modal(note, seconds, partials, attack=0.002):
    """A struck body: sines at `partials`, each (ratio, level, decay per second), let go over the last quarter."""
    f0 = _frequency(note)
    t = dsp.times(seconds)
    out = np.zeros_like(t)
    for ratio, level, decay in partials:
        if f0 * ratio < RATE / 2.2:
            out += level * np.sin(2 * np.pi * f0 * ratio * t) * np.exp(-t * decay)
    return dsp.fade(out, attack, seconds * 0.25)


def marimba(note, seconds=1.2, hardness=0.5):
    """A wooden bar over a tube: a warm fundamental, a tuned fourth partial and a short mallet knock."""
    f0 = _frequency(note)
    decay = 2.2 + f0 / 500
    body = modal(f0, seconds, [(1, 1.0, decay), (3.93, 0.22 * hardness + 0.05, decay * 4),
                               (9.2, 0.06 * hardness, decay * 9)], attack=0.0015)
    knock = dsp.bandpass(dsp.white(0.02, int(f0)), f0 * 2.5, 1.5) * dsp.ad(0.02, 0.001, 260)
    body[:len(knock)] += knock * 0.25 * hardness
    return body


def kalimba(note, seconds=1.4):
    """A plucked metal tine: a round fundamental, a faint high overtone that dies fast and a soft buzz."""
    f0 = _frequency(note)
    decay = 1.6 + f0 / 700
    return modal(f0, seconds, [(1, 1.0, decay), (2.0, 0.08, decay * 2.5), (5.92, 0.18, decay * 7),
                               (8.8, 0.05, decay * 10)], attack=0.003)


def bell(note, seconds=2.0, brightness=1.0):
    """A small soft bell: a hum a little under the note, the note and its bright inharmonic partials."""
    f0 = _frequency(note)
    return modal(f0, seconds, [(0.5, 0.15, 1.2), (1, 1.0, 1.8), (2.0, 0.35 * brightness, 2.8),
                               (2.76, 0.22 * brightness, 4.0), (5.4, 0.1 * brightness, 7.0),
                               (8.93, 0.04 * brightness, 11.0)], attack=0.002)


def glock(note, seconds=1.5):
    """A glockenspiel bar: bright, pure and ringing."""
    f0 = _frequency(note)
    return modal(f0, seconds, [(1, 1.0, 2.5), (2.76, 0.25, 6.0), (5.4, 0.08, 12.0)], attack=0.001)


def pluck(note, seconds=1.5, brightness=0.5, damping=0.996, seed=1):
    """A plucked string (Karplus-Strong): a burst of soft noise circulating in a delay as long as one period. The
    loop runs a block of one period at a time, and the whole is resampled to the exact pitch."""
    f0 = _frequency(note)
    period = max(2, int(RATE / f0))
    stretch = (RATE / f0) / period
    n = int(dsp.frames(seconds) / stretch) + 2 * period
    burst = dsp.rng(seed).uniform(-1, 1, period)
    burst = dsp.lowpass(burst, 600 + 5000 * brightness, 2)
    burst -= burst.mean()
    blocks = [burst]
    previous = burst
    last = burst[-1]
    for _ in range(n // period):
        shifted = np.concatenate([[last], previous[:-1]])
        block = damping * 0.5 * (previous + shifted)
        blocks.append(block)
        last = previous[-1]
        previous = block
    y = np.concatenate(blocks)
    x = np.arange(dsp.frames(seconds)) / stretch
    out = np.interp(x, np.arange(len(y)), y)
    return dsp.fade(out, 0.002, seconds * 0.25)


def woodblock(note, seconds=0.15):
    """A hollow wooden tock."""
    f0 = _frequency(note)
    body = modal(f0, seconds, [(1, 1.0, 38), (1.58, 0.45, 55), (2.6, 0.2, 80)], attack=0.0008)
    click = dsp.bandpass(dsp.white(0.006, int(f0) + 3), 3500, 1.5) * dsp.ad(0.006, 0.0006, 700)
    body[:len(click)] += click * 0.1
    return body


def thump(seconds=0.25, start=160.0, end=55.0, seed=3):
    """A soft low thud: a sine falling in pitch with a breath of low noise."""
    f = dsp.glide(start, end, seconds, 0.4)
    body = dsp.sine(f, seconds) * dsp.ad(seconds, 0.002, 14)
    air = dsp.lowpass(dsp.white(seconds, seed), 400) * dsp.ad(seconds, 0.002, 40)
    return dsp.fade(body + air * 0.3, 0.002, seconds * 0.3)


def bloop(start, end, seconds=0.12, decay=18.0):
    """A round bubble: a sine gliding between two pitches."""
    f = dsp.glide(_frequency(start), _frequency(end), seconds, 0.6)
    return dsp.fade(dsp.sine(f, seconds) * dsp.ad(seconds, 0.004, decay), 0.004, seconds * 0.4)


def click(seconds=0.012, centre=3000.0, seed=5, q=1.2):
    """A small mechanical click, without the hiss above 8 kHz."""
    noise = dsp.lowpass(dsp.bandpass(dsp.white(seconds, seed), centre, q), 8000)
    return dsp.fade(noise * dsp.ad(seconds, 0.0006, 5.5 / seconds), 0.0006, seconds * 0.3)


def whoosh(seconds, low=300.0, high=2500.0, rising=True, seed=11, width=1.2, peak_at=0.6):
    """Air moving past: noise through a band that sweeps between `low` and `high`, swelling and fading."""
    start, end = (low, high) if rising else (high, low)

    def shape(t, f):
        u = np.clip(t / seconds, 0, 1)
        centre = start * (end / start) ** u
        ratio = np.maximum(f, 1) / centre
        return 1 / (1 + (width * 3 * np.log2(ratio)) ** 2)

    return dsp.shaped_noise(seconds, seed, shape) * dsp.hump(seconds, peak_at, 1.3)


def rustle(seconds, density=60.0, centre=3500.0, seed=13, grain=0.01):
    """Paper or leaves: many tiny crackles of band-passed noise at random times and levels."""
    generator = dsp.rng(seed)
    out = np.zeros(dsp.frames(seconds))
    count = int(density * seconds)
    for _ in range(count):
        length = grain * generator.uniform(0.5, 1.6)
        g = dsp.white(length, int(generator.integers(1 << 30))) * dsp.ad(length, length * 0.2, 6 / length)
        dsp.place(out, g, generator.uniform(0, seconds - length), generator.uniform(0.3, 1.0))
    return dsp.lowpass(dsp.bandpass(out, centre, 1.0), centre * 1.8, 2)


def sparkle(notes, seconds, seed=17, count=12, spread=None, stereo=True):
    """Glitter: small high bells at random moments, each on one of `notes`."""
    generator = dsp.rng(seed)
    out = dsp.silence(seconds + 1.0, stereo)
    spread = seconds * 0.8 if spread is None else spread
    for i in range(count):
        note = notes[int(generator.integers(len(notes)))]
        ding = glock(note, 0.6) * generator.uniform(0.4, 1.0)
        if stereo:
            ding = dsp.pan(ding, generator.uniform(-0.7, 0.7))
        dsp.place(out, ding, generator.uniform(0, spread))
    return out


def pad(notes, seconds, attack=0.3, release=0.6, brightness=0.3):
    """A soft sustained chord: detuned sines with a little of their octave, swelling in and out."""
    t = dsp.times(seconds)
    out = np.zeros_like(t)
    for note in notes:
        f0 = _frequency(note)
        for detune in (-0.15, 0.15):
            f = f0 * 2 ** (detune / 12 / 10)
            out += np.sin(2 * np.pi * f * t) + brightness * 0.3 * np.sin(4 * np.pi * f * t)
    envelope = np.minimum(np.clip(t / attack, 0, 1), np.clip((seconds - t) / release, 0, 1))
    return out * np.sin(envelope * np.pi / 2) ** 2 / max(1, len(notes))
