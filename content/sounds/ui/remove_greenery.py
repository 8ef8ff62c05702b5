"""Bushes cleared away: a rustle of leaves and a soft falling pop from A4 down to D4."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.9)
leaves = ins.rustle(0.5, 160, 2800, seed=61, grain=0.015) * dsp.hump(0.5, 0.3)
dsp.place(x, leaves, 0.0, 0.6)
dsp.place(x, ins.whoosh(0.35, 2500, 600, rising=False, seed=62) * 0.35, 0.05)
dsp.place(x, ins.bloop("A4", "D4", 0.2, 12), 0.18, 0.8)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-17)
