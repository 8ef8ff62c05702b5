"""Travelling to another place: a long soft gust of air and a bell chord of A minor blooming into C major."""

import sys

import dsp
import instruments as ins

seconds = 2.4
x = dsp.silence(seconds, stereo=True)
gust = ins.whoosh(1.6, 250, 1800, seed=131, width=0.6, peak_at=0.55)
dsp.place(x, dsp.pan(gust, -0.3) * 0.9 + dsp.pan(ins.whoosh(1.6, 300, 2000, seed=132, width=0.6,
                                                                 peak_at=0.6), 0.3) * 0.9, 0.0)
for i, (note, side) in enumerate((("A4", -0.5), ("C5", -0.2), ("E5", 0.2), ("G5", 0.5))):
    dsp.place(x, dsp.pan(ins.bell(note, 1.6, 0.5), side), 0.5 + 0.12 * i, 0.45)
dsp.place(x, dsp.to_stereo(ins.pad(["C4", "G4", "E5"], 1.6, attack=0.5, release=0.9)), 0.7, 0.4)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.3, seconds=1.5), loudness_db=-17, fade_in=0.05)
