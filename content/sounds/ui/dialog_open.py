"""A dialog opens: a short airy lift and a plucked fifth, C5 and G5."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.7)
dsp.place(x, ins.whoosh(0.2, 500, 2200, seed=91, width=0.8) * 0.45, 0.0)
dsp.place(x, ins.pluck("C5", 0.55, 0.45, seed=5), 0.08, 0.7)
dsp.place(x, ins.pluck("G5", 0.5, 0.45, seed=6), 0.11, 0.55)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-19)
