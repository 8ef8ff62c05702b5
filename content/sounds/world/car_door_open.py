"""The car door opens: the handle's catch lets go and the old hinge creaks."""

import sys

import dsp
import machines

x = dsp.silence(0.8)
dsp.place(x, machines.latch(291, 1500), 0.0, 0.9)
dsp.place(x, machines.creak(0.45, 420, 520, seed=292), 0.12, 0.45)
dsp.finish(sys.argv[1], x, loudness_db=-18)
