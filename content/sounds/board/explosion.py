"""A big board explosion, kept soft: a round low boom falling from C2, a puff of air and pebbles settling."""

import sys

import dsp
import instruments as ins

seconds = 1.8
x = dsp.silence(seconds, stereo=True)
boom = dsp.sine(dsp.glide(130, 38, 0.9, 0.35), 0.9) * dsp.ad(0.9, 0.006, 4.5)
dsp.place(x, dsp.to_stereo(boom), 0.0, 1.0)
blast = dsp.lowpass(dsp.brown(1.2, 191), 900, 2) * dsp.ad(1.2, 0.01, 4.0)
dsp.place(x, dsp.to_stereo(blast), 0.0, 0.7)
puff = ins.whoosh(0.6, 1800, 250, rising=False, seed=192, width=0.5, peak_at=0.1)
dsp.place(x, dsp.pan(puff, -0.2) * 0.5, 0.0)
generator = dsp.rng(193)
for i in range(14):
    pebble = ins.woodblock(float(generator.uniform(900, 2400)), 0.05) * generator.uniform(0.05, 0.18)
    dsp.place(x, dsp.pan(pebble, generator.uniform(-0.8, 0.8)), 0.25 + generator.uniform(0, 0.9) ** 1.5)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.25, seconds=1.4, brightness=3000), loudness_db=-14, fade_in=0.004)
