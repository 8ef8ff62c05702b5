"""A speech bubble pops up: a round bubble sound rising from D5 to A5."""

import sys

import dsp
import instruments as ins

x = dsp.mix(ins.bloop("D5", "A5", 0.14, 16), 0.2 * ins.bloop("D6", "A6", 0.08, 30))
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.4), loudness_db=-19)
