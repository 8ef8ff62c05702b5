"""Leaving: two soft wooden notes falling from E5 to A4."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.5)
dsp.place(x, ins.marimba("E5", 0.4, 0.4), 0.0, 0.7)
dsp.place(x, ins.marimba("A4", 0.45, 0.4), 0.08, 0.8)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.5), loudness_db=-19)
