"""A goal's material is all gathered: three rising kalimba notes, E5, G5, C6, and a little glitter."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.4, stereo=True)
for i, (note, side) in enumerate((("E5", -0.3), ("G5", 0.0), ("C6", 0.3))):
    dsp.place(x, dsp.pan(ins.kalimba(note, 0.9), side), 0.09 * i, 0.8 + 0.1 * i)
dsp.place(x, ins.sparkle(["G6", "C7", "E7"], 0.4, seed=81, count=6), 0.25, 0.12)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.22, seconds=1.0), loudness_db=-16)
