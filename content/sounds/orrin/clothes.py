"""Orrin changes clothes: two quick swishes of cloth and a bright pluck on E5 for the new look."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.9)
dsp.place(x, ins.whoosh(0.22, 700, 2600, seed=141, width=0.7, peak_at=0.5), 0.0, 0.7)
dsp.place(x, ins.whoosh(0.25, 2400, 600, rising=False, seed=142, width=0.7, peak_at=0.4), 0.2, 0.6)
dsp.place(x, ins.rustle(0.4, 90, 2200, seed=143, grain=0.02) * dsp.hump(0.4), 0.02, 0.25)
dsp.place(x, ins.pluck("E5", 0.4, 0.55, seed=14), 0.42, 0.6)
dsp.place(x, ins.glock("E6", 0.4), 0.43, 0.12)
dsp.finish(sys.argv[1], x, loudness_db=-17)
