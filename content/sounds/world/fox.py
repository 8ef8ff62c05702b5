"""The fox looks up: a rustle in the leaves and a small curious yip that rises to E5 and falls."""

import sys

import dsp
import instruments as ins
from notes import hz

x = dsp.silence(0.9)
leaves = ins.rustle(0.35, 140, 2600, seed=241, grain=0.015) * dsp.hump(0.35, 0.4)
dsp.place(x, leaves, 0.0, 0.5)


def yip(top, seconds, seed):
    f = top * dsp.line(seconds, (0, 0.7), (seconds * 0.35, 1.0), (seconds, 0.75))
    tone = dsp.sine(f, seconds) + 0.45 * dsp.sine(2 * f, seconds) + 0.15 * dsp.sine(3 * f, seconds)
    breath = dsp.bandpass(dsp.white(seconds, seed), 2200, 1.5) * 0.12
    return dsp.fade((tone + breath) * dsp.hump(seconds, 0.3, 1.3), 0.005, seconds * 0.3)


dsp.place(x, yip(hz("E5"), 0.16, 242), 0.28, 0.9)
dsp.place(x, yip(hz("D5"), 0.12, 243), 0.5, 0.55)
dsp.finish(sys.argv[1], x, loudness_db=-18)
