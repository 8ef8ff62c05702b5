"""The car's lights go off: a switch clicks, a relay answers and a faint electric hum sinks from A3 to E3."""

import sys

import dsp
import instruments as ins
from notes import hz
import machines

x = dsp.silence(0.7)
dsp.place(x, machines.latch(261, 2600), 0.0, 0.7)
dsp.place(x, machines.clunk(262, 330) * 0.35, 0.06)
hum_f = dsp.glide(hz("A3"), hz("E3"), 0.5, 1.0)
hum = (dsp.sine(hum_f, 0.5) + 0.3 * dsp.sine(3 * hum_f, 0.5)) * dsp.line(0.5, (0, 0.0), (0.03, 1.0), (0.5, 0.0))
dsp.place(x, hum, 0.06, 0.25)
dsp.finish(sys.argv[1], x, loudness_db=-19)
