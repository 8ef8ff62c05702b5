"""Fairy dust from a special goal: a cloud of tiny bells on the pentatonic scale drifting down and away."""

import sys

import dsp
import instruments as ins

x = ins.sparkle(["E6", "G6", "A6", "C7", "D7", "E7", "G7"], 0.9, seed=181, count=22, spread=0.8)
x *= dsp.to_stereo(dsp.line(len(x) / dsp.RATE, (0, 1.0), (0.9, 0.45), (1.9, 0.2)))
air = ins.whoosh(1.0, 2500, 7000, seed=182, width=0.5, peak_at=0.3) * 0.2
dsp.place(x, dsp.to_stereo(air), 0.0)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.3, seconds=1.2), loudness_db=-18, fade_in=0.01)
