"""The fortune wheel stops on a prize: a marimba run up the scale, a bright C major chord of bells and glitter."""

import sys

import dsp
import instruments as ins

x = dsp.silence(2.4, stereo=True)
run = ("C5", "D5", "E5", "G5", "A5", "C6")
for i, note in enumerate(run):
    dsp.place(x, dsp.pan(ins.marimba(note, 0.7, 0.6), -0.5 + 0.2 * i), 0.055 * i, 0.6)
for note, side in (("C6", -0.3), ("E6", 0.0), ("G6", 0.3), ("C7", 0.1)):
    dsp.place(x, dsp.pan(ins.bell(note, 1.6, 0.8), side), 0.36, 0.4)
dsp.place(x, dsp.to_stereo(ins.marimba("C4", 1.2, 0.4)), 0.36, 0.6)
dsp.place(x, ins.sparkle(["E7", "G7", "A7", "C8", "D8"], 0.8, seed=321, count=12), 0.4, 0.1)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.28, seconds=1.3), loudness_db=-15)
