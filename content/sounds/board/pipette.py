"""The magic dropper: a drop falls with a round plip from A4 up to E6, and a soft shimmer follows."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.0, stereo=True)
dsp.place(x, dsp.to_stereo(ins.bloop("A4", "E6", 0.09, 22)), 0.0, 0.9)
dsp.place(x, dsp.to_stereo(ins.bloop("E5", "A6", 0.07, 30)), 0.11, 0.45)
dsp.place(x, dsp.to_stereo(ins.glock("A6", 0.6)), 0.12, 0.18)
dsp.place(x, ins.sparkle(["C7", "E7", "G7", "A7"], 0.4, seed=201, count=6), 0.15, 0.1)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.25, seconds=1.0), loudness_db=-18)
