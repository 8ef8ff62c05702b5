"""Coins gained: two bright coin rings, G6 and C7, close together."""

import sys

import dsp
import instruments as ins


def coin(note, seed):
    ring = ins.modal(note, 0.4, [(1, 1.0, 11), (2.4, 0.45, 18), (4.1, 0.25, 28), (6.2, 0.1, 40)], attack=0.002)
    return dsp.mix(ring, 0.12 * ins.click(0.006, 7000, seed))


x = dsp.silence(0.55)
dsp.place(x, coin("G6", 1), 0.0, 0.8)
dsp.place(x, coin("C7", 2), 0.06, 1.0)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.2, seconds=0.6), loudness_db=-19)
