"""The gopher pops out of the ground: earth crumbling, a quick pop and two small squeaks, G5 up to C6."""

import sys

import dsp
import instruments as ins
from notes import hz

x = dsp.silence(0.9)
earth = ins.rustle(0.35, 160, 900, seed=211, grain=0.012) * dsp.hump(0.35, 0.25)
dsp.place(x, earth, 0.0, 0.9)
dsp.place(x, ins.thump(0.15, 220, 90, seed=212), 0.02, 0.6)
dsp.place(x, ins.bloop("C5", "G5", 0.07, 25), 0.08, 0.6)


def squeak(low, high):
    f = dsp.glide(low, high, 0.09, 0.5) * (1 + 0.02 * dsp.sine(28, 0.09))
    tone = dsp.sine(f, 0.09) + 0.25 * dsp.sine(2 * f, 0.09)
    return dsp.fade(tone * dsp.hump(0.09, 0.3), 0.004, 0.02)


dsp.place(x, squeak(hz("E5"), hz("G5")), 0.2, 0.35)
dsp.place(x, squeak(hz("A5"), hz("C6")), 0.32, 0.4)
dsp.finish(sys.argv[1], x, loudness_db=-17)
