"""A piece set down on the board: a soft thud into the soil and a round wooden tock on top."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.45, stereo=True)
dsp.place(x, dsp.to_stereo(ins.thump(0.22, 190.0, 70.0, seed=41)), 0.0, 0.8)
dsp.place(x, dsp.to_stereo(ins.woodblock("C5", 0.16)), 0.005, 0.55)
dsp.place(x, dsp.to_stereo(ins.marimba("E5", 0.3, 0.4)), 0.02, 0.2)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.18, seconds=0.6), loudness_db=-20)
