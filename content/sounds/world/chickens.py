"""A hen hops: three short clucks, a buzzy voice through two soft mouth resonances, around A4."""

import sys

import numpy as np

import dsp
from notes import hz


def cluck(pitch, seconds, seed):
    f = pitch * dsp.line(seconds, (0, 0.9), (seconds * 0.3, 1.08), (seconds, 0.85))
    phase = dsp.phase_of(f)
    voice = np.sign(np.sin(phase)) * 0.3 + 0.7 * ((phase / (2 * np.pi)) % 1 * 2 - 1)
    voice += 0.2 * dsp.white(seconds, seed)
    mouth = dsp.bandpass(voice, 1100, 3) + 0.6 * dsp.bandpass(voice, 2300, 4)
    return dsp.fade(mouth * dsp.hump(seconds, 0.2, 1.2), 0.004, seconds * 0.3)


x = dsp.silence(0.8)
dsp.place(x, cluck(hz("A4"), 0.07, 231), 0.0, 0.8)
dsp.place(x, cluck(hz("A4"), 0.06, 232), 0.12, 0.7)
dsp.place(x, cluck(hz("C5"), 0.14, 233), 0.26, 1.0)
dsp.finish(sys.argv[1], x, loudness_db=-18)
