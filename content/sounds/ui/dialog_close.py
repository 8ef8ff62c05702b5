"""A dialog closes: a short airy drop and a plucked fall from G4 to C4."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.7)
dsp.place(x, ins.whoosh(0.2, 2000, 450, rising=False, seed=92, width=0.8, peak_at=0.4) * 0.45, 0.0)
dsp.place(x, ins.pluck("G4", 0.45, 0.4, seed=7), 0.05, 0.55)
dsp.place(x, ins.pluck("C4", 0.5, 0.4, seed=8), 0.11, 0.75)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-19)
