"""A new photo for the album: a soft shutter, then a glittering bell arpeggio up C6, E6, G6, C7."""

import sys

import dsp
import instruments as ins

x = dsp.silence(2.0, stereo=True)
shutter = dsp.mix(ins.click(0.01, 2500, 71), 0.6 * ins.click(0.012, 1800, 72))
dsp.place(x, dsp.to_stereo(shutter), 0.0, 0.6)
dsp.place(x, dsp.to_stereo(ins.click(0.012, 2200, 73)), 0.07, 0.5)
for i, (note, side) in enumerate((("C6", -0.4), ("E6", -0.1), ("G6", 0.2), ("C7", 0.45))):
    dsp.place(x, dsp.pan(ins.bell(note, 1.4, 0.7), side), 0.16 + 0.08 * i, 0.7)
dsp.place(x, ins.sparkle(["E7", "G7", "A7", "C8"], 0.6, seed=74, count=8), 0.45, 0.12)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.28, seconds=1.3), loudness_db=-16)
