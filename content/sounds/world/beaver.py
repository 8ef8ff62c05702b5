"""The beaver comes up in the river: a soft splash, drops falling back on the water and a tail slap."""

import sys

import dsp
import instruments as ins
from notes import hz, scale


x = dsp.silence(1.2)
splash = dsp.bandpass(dsp.pink(0.5, 221), 1400, 0.6) * dsp.ad(0.5, 0.015, 9)
dsp.place(x, splash, 0.0, 0.8)
generator = dsp.rng(222)
pitches = scale("A4", "E6")
for i in range(11):
    note = pitches[int(generator.integers(len(pitches)))]
    drop = ins.bloop(hz(note) * 0.7, note, generator.uniform(0.03, 0.06), 40)
    dsp.place(x, drop, 0.08 + generator.uniform(0, 0.6) ** 1.3, generator.uniform(0.2, 0.5))
slap = dsp.mix(ins.thump(0.12, 180, 90, seed=223), 0.5 * dsp.bandpass(dsp.white(0.05, 224), 1200, 1)
               * dsp.ad(0.05, 0.001, 80))
dsp.place(x, slap, 0.55, 0.7)
dsp.finish(sys.argv[1], x, loudness_db=-17)
