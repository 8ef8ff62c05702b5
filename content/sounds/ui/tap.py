"""A button tap: a small soft wooden tock on G5 with a breath of room."""

import sys

import dsp
import instruments as ins

tock = dsp.mix(ins.woodblock("G5", 0.12), 0.35 * ins.kalimba("G6", 0.12))
dsp.finish(sys.argv[1], dsp.reverb(tock, wet=0.12, seconds=0.4), loudness_db=-20)
