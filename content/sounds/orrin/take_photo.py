"""Orrin takes a photo: a small camera's soft shutter, open and shut, each with the knock of its little body, and
the film winding on."""

import sys

import dsp
import instruments as ins


def blade(centre, seed):
    body = ins.modal(centre / 6, 0.05, [(1, 1.0, 90), (2.4, 0.5, 120)], attack=0.001)
    return dsp.mix(ins.click(0.022, centre, seed, q=0.8), 0.5 * body)


x = dsp.silence(0.55)
dsp.place(x, blade(2200, 161), 0.0, 1.0)
dsp.place(x, blade(1700, 163), 0.075, 0.85)
wind = dsp.bandpass(dsp.white(0.18, 165), 1300, 2.5) * (0.6 + 0.4 * dsp.sine(38, 0.18) ** 2) * dsp.hump(0.18)
dsp.place(x, wind, 0.17, 0.35)
dsp.finish(sys.argv[1], x, loudness_db=-18)
