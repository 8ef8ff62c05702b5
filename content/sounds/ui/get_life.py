"""A life gained: a warm glow swelling under two bell notes rising from A4 to E5."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.6)
dsp.place(x, ins.pad(["A3", "E4", "A4"], 1.1, attack=0.25, release=0.7, brightness=0.4), 0.0, 0.5)
dsp.place(x, ins.bell("A4", 1.3, 0.6), 0.05, 0.7)
dsp.place(x, ins.bell("E5", 1.3, 0.6), 0.22, 0.8)
dsp.place(x, ins.kalimba("A5", 0.8), 0.22, 0.25)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.3, seconds=1.2), loudness_db=-16, fade_in=0.01)
