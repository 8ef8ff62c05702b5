"""The old car tries to start: the starter whirrs, the engine coughs into life for a moment, backfires with a soft
pop and rattles to a stop."""

import sys

import dsp
import instruments as ins
import machines

seconds = 2.6
x = dsp.silence(seconds)
crank = machines.firing(0.8, 7.5, pitch=90, seed=271, roughness=0.2)
whirr = dsp.bandpass(dsp.white(0.8, 272), 600, 2) * (0.5 + 0.5 * dsp.sine(7.5, 0.8) ** 2) * dsp.hump(0.8, 0.3)
dsp.place(x, crank * 0.6 + whirr * 0.5, 0.0)
run = machines.firing(0.9, lambda t: 14 + 10 * t, pitch=65, seed=273, roughness=0.45)
dsp.place(x, run * dsp.line(0.9, (0, 0.6), (0.2, 1.0), (0.7, 1.0), (0.9, 0.5)), 0.8)
dsp.place(x, dsp.mix(ins.thump(0.25, 240, 60, seed=274), 0.5 * dsp.lowpass(dsp.brown(0.3, 275), 1200)
                     * dsp.ad(0.3, 0.003, 14)), 1.72, 0.9)
generator = dsp.rng(276)
for i in range(5):
    dsp.place(x, machines.clunk(277 + i, float(generator.uniform(300, 700))) * 0.25, 1.85 + 0.09 * i
              + generator.uniform(0, 0.03))
dsp.finish(sys.argv[1], x, loudness_db=-16)
