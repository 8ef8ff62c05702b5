"""The notebook opens: the leather cover's soft thump, a page turning over and a low pluck on A3."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.8)
dsp.place(x, ins.thump(0.2, 140, 80, seed=111), 0.0, 0.45)
page = ins.whoosh(0.3, 900, 3500, seed=112, width=0.6, peak_at=0.45) * 0.5
page += ins.rustle(0.3, 120, 4000, seed=113, grain=0.008) * dsp.hump(0.3, 0.5) * 0.3
dsp.place(x, page, 0.06)
dsp.place(x, ins.pluck("A3", 0.5, 0.3, seed=9), 0.02, 0.35)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.15, seconds=0.5), loudness_db=-18)
