"""Off to play: a bright rising sweep into a strummed C major chord on a small plucked string."""

import sys

import dsp
import instruments as ins

x = dsp.silence(1.1, stereo=True)
dsp.place(x, dsp.to_stereo(ins.whoosh(0.3, 400, 3500, seed=101, width=0.9) * 0.4), 0.0)
for i, (note, side) in enumerate((("C5", -0.35), ("E5", -0.1), ("G5", 0.15), ("C6", 0.4))):
    dsp.place(x, dsp.pan(ins.pluck(note, 0.8, 0.6, seed=10 + i), side), 0.18 + 0.025 * i, 0.7)
dsp.place(x, dsp.to_stereo(ins.glock("G6", 0.8)), 0.28, 0.2)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.22, seconds=0.9), loudness_db=-16)
