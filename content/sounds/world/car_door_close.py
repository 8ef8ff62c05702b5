"""The car door shuts: a soft heavy thud with the catch snapping in."""

import sys

import dsp
import instruments as ins
import machines

x = dsp.silence(0.6)
dsp.place(x, ins.thump(0.3, 120, 50, seed=301), 0.0, 1.0)
dsp.place(x, machines.clunk(302, 180) * 0.5, 0.0)
dsp.place(x, machines.latch(303, 1300) * 0.7, 0.02)
dsp.finish(sys.argv[1], x, loudness_db=-16)
