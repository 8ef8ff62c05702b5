"""A task ticket: a quick paper slide and two plucked notes going up, E5 then A5."""

import sys

import dsp
import instruments as ins

seconds = 0.6
x = dsp.silence(seconds)
dsp.place(x, ins.whoosh(0.18, 1500, 5000, seed=31, width=0.8) * 0.5, 0.0)
dsp.place(x, ins.rustle(0.12, 180, 5000, seed=32), 0.02, 0.25)
dsp.place(x, ins.pluck("E5", 0.5, 0.6, seed=3), 0.09, 0.8)
dsp.place(x, ins.pluck("A5", 0.45, 0.6, seed=4), 0.17, 0.9)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-17)
