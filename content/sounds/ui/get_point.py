"""A point scored on the board: one round kalimba blip on C6, short, for it repeats often."""

import sys

import dsp
import instruments as ins

x = dsp.mix(ins.kalimba("C6", 0.3), 0.25 * ins.kalimba("G6", 0.2))
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.4), loudness_db=-21)
