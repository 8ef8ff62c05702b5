"""A treasure found: a wooden lid creaks open, coins chink and a bell arpeggio of A minor rises into C major."""

import sys

import numpy as np

import dsp
import instruments as ins

x = dsp.silence(2.2, stereo=True)
creak_f = dsp.glide(180, 260, 0.35, 0.8)
pulses = np.maximum(0, dsp.sine(creak_f * 0.18, 0.35)) ** 8
creak = dsp.bandpass(dsp.sine(creak_f, 0.35) * pulses + 0.2 * dsp.white(0.35, 251) * pulses, 700, 1.5)
dsp.place(x, dsp.to_stereo(creak * dsp.hump(0.35, 0.5)), 0.0, 0.6)
dsp.place(x, dsp.to_stereo(ins.thump(0.15, 150, 80, seed=252)), 0.34, 0.5)
generator = dsp.rng(253)
for i in range(6):
    coin = ins.modal(float(generator.uniform(2500, 4200)), 0.25, [(1, 1.0, 16), (2.4, 0.4, 25)], attack=0.002)
    dsp.place(x, dsp.pan(coin, generator.uniform(-0.6, 0.6)), 0.38 + 0.05 * i, 0.15)
for i, (note, side) in enumerate((("A5", -0.4), ("C6", -0.15), ("E6", 0.15), ("G6", 0.35), ("C7", 0.5))):
    dsp.place(x, dsp.pan(ins.bell(note, 1.3, 0.7), side), 0.45 + 0.09 * i, 0.5)
dsp.place(x, ins.sparkle(["E7", "G7", "A7", "C8"], 0.6, seed=254, count=8), 0.8, 0.1)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.25, seconds=1.2), loudness_db=-15)
