"""A booster picked: a quick kalimba run up C5, E5, G5, A5 over a soft magic shimmer."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.1, stereo=True)
for i, (note, side) in enumerate((("C5", -0.3), ("E5", -0.1), ("G5", 0.1), ("A5", 0.3))):
    dsp.place(x, dsp.pan(ins.kalimba(note, 0.7), side), 0.045 * i, 0.75)
dsp.place(x, dsp.to_stereo(ins.whoosh(0.35, 1500, 6000, seed=171, width=0.8) * 0.35), 0.0)
dsp.place(x, ins.sparkle(["C7", "D7", "E7", "G7"], 0.35, seed=172, count=7), 0.1, 0.12)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.22, seconds=0.9), loudness_db=-17)
