"""A piece the board will not take: two soft falling bubbles, a kind "no", and a dull tock as it slides home."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.5, stereo=True)
dsp.place(x, dsp.to_stereo(ins.bloop("A4", "E4", 0.1, 20)), 0.0, 0.6)
dsp.place(x, dsp.to_stereo(ins.bloop("E4", "A3", 0.14, 16)), 0.11, 0.6)
dsp.place(x, dsp.to_stereo(ins.woodblock("A3", 0.14)), 0.27, 0.3)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.5), loudness_db=-21)
