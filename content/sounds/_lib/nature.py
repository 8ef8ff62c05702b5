"""The sounds of the outdoors for the ambience loops: running water, wind and birds."""

import numpy as np

import dsp
import instruments as ins


def slow_wave(seconds, loop, seed, count=4, low=0.02, high=0.15):
    """A slow wandering curve around 0 (about -1..1) whose every part repeats exactly after `loop` seconds, so that
    it joins itself."""
    generator = dsp.rng(seed)
    t = dsp.times(seconds)
    out = np.zeros_like(t)
    for _ in range(count):
        cycles = max(1, round(generator.uniform(low, high) * loop))
        out += np.sin(2 * np.pi * cycles * t / loop + generator.uniform(0, 2 * np.pi))
    return out / np.sqrt(count / 2) / 1.4


OVERLAP = 2.0  # seconds of noise cross-faded over a loop's start


def stream(loop, seed, babble=30.0):
    """A river over stones, `loop` seconds that join themselves: a steady rush, a gentle swell and many small
    bubbles. Stereo, wide."""
    seconds = loop + OVERLAP
    rush = dsp.spectral(dsp.white(seconds, seed, stereo=True),
                        lambda f: (np.maximum(f, 30) / 600) ** 0.5 / (1 + (np.maximum(f, 30) / 900) ** 1.6)
                        / (1 + (200 / np.maximum(f, 30)) ** 2) / (1 + (f / 4000) ** 4))
    rush /= np.sqrt(np.mean(rush ** 2))
    swell = 1 + 0.25 * slow_wave(seconds, loop, seed + 1, low=0.05, high=0.4)
    rush = dsp.loop_crossfade(rush * swell[:, None], loop, OVERLAP)
    generator = dsp.rng(seed + 2)
    bubbles = dsp.silence(loop, stereo=True)
    for _ in range(int(babble * loop)):
        length = generator.uniform(0.015, 0.05)
        f = generator.uniform(350, 1400)
        bubble = ins.bloop(f, f * generator.uniform(1.3, 2.2), length, 60)
        dsp.place(bubbles, dsp.pan(bubble, generator.uniform(-0.8, 0.8)), generator.uniform(0, loop),
                  generator.uniform(0.02, 0.12), wrap=True)
    return rush * 0.25 + bubbles


def wind(loop, seed):
    """A soft wind in gusts, `loop` seconds that join themselves: dark when it is calm and breathier as it rises.
    Stereo."""
    seconds = loop + OVERLAP
    # Brown noise under 350 Hz, and pink noise around 700 Hz, each filtered in one pass.
    calm = dsp.coloured(seconds, seed, lambda f: 20 / np.maximum(f, 20) / (1 + (f / 350) ** 4)
                        / (1 + (70 / np.maximum(f, 1)) ** 4), True, 8)
    breath = dsp.coloured(seconds, seed + 1, lambda f: (20 / np.maximum(f, 20)) ** 0.5
                          / (1 + (0.8 * (np.maximum(f, 1) / 700 - 700 / np.maximum(f, 1))) ** 2), True, 4)
    calm /= np.sqrt(np.mean(calm ** 2))
    breath /= np.sqrt(np.mean(breath ** 2))
    gust = np.clip(0.5 + 0.5 * slow_wave(seconds, loop, seed + 2, low=0.03, high=0.12), 0, 1)[:, None]
    return dsp.loop_crossfade(calm * (0.35 + 0.3 * gust) + breath * 0.45 * gust ** 2, loop, OVERLAP)


def whistle(start, end, seconds):
    """One bird note: a pure whistle gliding between two pitches."""
    f = dsp.glide(start, end, seconds, 0.7)
    tone = dsp.sine(f, seconds) + 0.08 * dsp.sine(2 * f, seconds)
    return dsp.fade(tone * dsp.hump(seconds, 0.3), 0.003, seconds * 0.3)


def trill(centre, seconds, rate, seed):
    """A warbled trill: a whistle shaken quickly up and down."""
    t = dsp.times(seconds)
    f = centre * (1 + 0.08 * np.sin(2 * np.pi * rate * t) + 0.03 * dsp.rng(seed).uniform(-1, 1))
    tone = dsp.sine(f, seconds) * (0.6 + 0.4 * np.abs(np.sin(np.pi * rate * t)))
    return dsp.fade(tone * dsp.hump(seconds, 0.2, 0.6), 0.004, seconds * 0.3)


def songbird(kind, seed):
    """A short phrase of one of four small birds."""
    generator = dsp.rng(seed)
    out = dsp.silence(1.6)
    if kind == 0:  # three falling "tsee" notes
        for i in range(int(generator.integers(2, 5))):
            top = generator.uniform(3600, 4300)
            dsp.place(out, whistle(top, top * 0.78, 0.09), i * generator.uniform(0.15, 0.2), 1 - 0.1 * i)
    elif kind == 1:  # a trill
        dsp.place(out, trill(generator.uniform(3000, 3800), generator.uniform(0.35, 0.6), 22, seed), 0)
    elif kind == 2:  # a two-note call, a falling third in the key: E7 to C7
        for i in range(int(generator.integers(1, 3))):
            dsp.place(out, whistle(2637, 2600, 0.18), i * 0.55, 0.8)
            dsp.place(out, whistle(2093, 2050, 0.24), i * 0.55 + 0.22, 0.7)
    else:  # quick rising chirps
        for i in range(int(generator.integers(3, 6))):
            low = generator.uniform(2200, 2800)
            dsp.place(out, whistle(low, low * 1.45, 0.05), i * generator.uniform(0.08, 0.11), 0.8)
    return dsp.trim(out, -60)


def birds(seconds, seed, every=(3.0, 7.0), distance=(0.3, 1.0), echo=(0.42, 0.3)):
    """Birds here and there, each phrase at a random place, the far ones darker and quieter, heard again off the
    canyon's walls after `echo` (seconds, level). Placed round a loop of `seconds`."""
    generator = dsp.rng(seed)
    out = dsp.silence(seconds, stereo=True)
    t = generator.uniform(0, every[0])
    while t < seconds:
        near = generator.uniform(*distance)
        phrase = songbird(int(generator.integers(4)), int(generator.integers(1 << 30)))
        phrase = dsp.lowpass(phrase, 2500 + 6000 * near, 1)
        side = generator.uniform(-0.85, 0.85)
        placed = dsp.pan(phrase, side) * near
        dsp.place(out, placed, t, wrap=True)
        dsp.place(out, dsp.pan(dsp.lowpass(phrase, 3000, 1), -side * 0.6) * near, t + echo[0], echo[1], wrap=True)
        t += generator.uniform(*every)
    return out
