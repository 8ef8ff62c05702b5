"""A friendly knock: two knuckle raps on a wooden door, the door's hollow body ringing low on A2."""

import sys

import dsp
import instruments as ins


def rap(seed, gain):
    door = ins.modal("A2", 0.25, [(1, 1.0, 30), (2.3, 0.6, 45), (3.9, 0.35, 70), (6.1, 0.15, 110)], attack=0.0015)
    knuckle = dsp.lowpass(dsp.white(0.02, seed), 2500, 2) * dsp.ad(0.02, 0.001, 250)
    return dsp.mix(door, knuckle * 0.5) * gain


x = dsp.silence(0.6)
dsp.place(x, rap(151, 0.9), 0.0)
dsp.place(x, rap(152, 1.0), 0.16)
dsp.finish(sys.argv[1], x, loudness_db=-16)
