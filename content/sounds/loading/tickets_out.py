"""The loading screen's notes fly away: a falling flutter of paper after a plucked A4."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.9, stereo=True)
dsp.place(x, dsp.pan(ins.pluck("A4", 0.45, 0.5, seed=13), -0.15), 0.0, 0.7)
air = ins.whoosh(0.45, 2200, 300, rising=False, seed=123, width=0.9, peak_at=0.3)
flutter = ins.rustle(0.45, 110, 2600, seed=124, grain=0.012) * dsp.hump(0.45, 0.3)
dsp.place(x, dsp.pan(air * 0.6 + flutter * 0.35, 0.25), 0.05)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-18)
