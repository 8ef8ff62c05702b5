"""A piece lifted from the tray: a light wooden tock with a small rising bubble, as a card leaves its hollow."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.35, stereo=True)
dsp.place(x, dsp.to_stereo(ins.woodblock("G5", 0.12)), 0.0, 0.7)
dsp.place(x, dsp.to_stereo(ins.bloop("C5", "G5", 0.08, 26)), 0.015, 0.35)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.5), loudness_db=-22)
