"""The loading screen's notes fly in: a rising flutter of paper and a plucked D5 as they land."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.9, stereo=True)
air = ins.whoosh(0.4, 350, 2400, seed=121, width=0.9, peak_at=0.7)
flutter = ins.rustle(0.4, 110, 3000, seed=122, grain=0.012) * dsp.hump(0.4, 0.7)
dsp.place(x, dsp.pan(air * 0.6 + flutter * 0.35, -0.2), 0.0)
dsp.place(x, dsp.pan(ins.pluck("D5", 0.5, 0.5, seed=12), 0.15), 0.36, 0.8)
dsp.place(x, dsp.pan(ins.kalimba("A5", 0.4), 0.25), 0.38, 0.25)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.7), loudness_db=-18)
