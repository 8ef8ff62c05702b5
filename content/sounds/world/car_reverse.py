"""The car goes into reverse: the clutch, a gear clunking home and the engine pulling back slowly."""

import sys

import dsp
import machines

x = dsp.silence(1.8)
dsp.place(x, machines.clunk(281, 95), 0.0, 0.5)
grind = dsp.bandpass(dsp.white(0.12, 282), 1500, 3) * dsp.hump(0.12, 0.3)
dsp.place(x, grind, 0.12, 0.2)
dsp.place(x, machines.clunk(283, 140), 0.22, 0.8)
engine = machines.firing(1.4, lambda t: 16 + 6 * t, pitch=60, seed=284, roughness=0.3)
dsp.place(x, engine * dsp.line(1.4, (0, 0.0), (0.3, 0.8), (1.0, 0.8), (1.4, 0.0)), 0.35)
dsp.finish(sys.argv[1], x, loudness_db=-17)
