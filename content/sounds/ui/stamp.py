"""A rubber stamp pressed on paper: a soft low thump, the slap of the paper and a low wooden knock on C3."""

import sys

import dsp
import instruments as ins

seconds = 0.4
x = dsp.silence(seconds)
dsp.place(x, ins.thump(0.3, 190, 70), 0.0)
slap = dsp.lowpass(dsp.white(0.05, 21), 1800, 2) * dsp.ad(0.05, 0.002, 90)
dsp.place(x, slap, 0.002, 0.5)
dsp.place(x, ins.woodblock("C3", 0.2), 0.0, 0.6)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.5), loudness_db=-16)
