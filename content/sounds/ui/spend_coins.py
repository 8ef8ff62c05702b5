"""Coins paid out: three small coin rings falling A6, E6, C6 over a soft purse shuffle."""

import sys

import dsp
import instruments as ins


def coin(note, seed):
    ring = ins.modal(note, 0.35, [(1, 1.0, 14), (2.31, 0.5, 20), (3.87, 0.3, 30), (5.5, 0.15, 40)], attack=0.002)
    return dsp.mix(ring, 0.15 * ins.click(0.008, 6000, seed))


x = dsp.silence(0.7)
for i, note in enumerate(("A6", "E6", "C6")):
    dsp.place(x, coin(note, i), 0.07 * i, 1.0 - 0.15 * i)
dsp.place(x, ins.rustle(0.25, 70, 3000, seed=41), 0.0, 0.2)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.18, seconds=0.6), loudness_db=-18)
