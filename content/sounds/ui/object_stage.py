"""One stage of an object is built: a soft puff and two marimba notes, G4 and C5."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.2)
dsp.place(x, ins.whoosh(0.25, 400, 1600, seed=51, width=0.7) * 0.4, 0.0)
dsp.place(x, ins.marimba("G4", 1.0, 0.5), 0.06, 0.8)
dsp.place(x, ins.marimba("C5", 1.0, 0.5), 0.16, 0.9)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.22, seconds=0.9), loudness_db=-16)
