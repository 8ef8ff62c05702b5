"""The fortune wheel's flap passes a peg: a tiny plastic tick on A5, one for each slot."""

import sys

import dsp
import instruments as ins

x = dsp.mix(ins.woodblock("A5", 0.05), 0.4 * ins.click(0.006, 3200, 311))
dsp.finish(sys.argv[1], x, loudness_db=-21, fade_out=0.01)
