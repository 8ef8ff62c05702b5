"""A task is done and its object stands: a warm marimba arpeggio of C major up to C6, a bell on top and a soft
thump beneath."""

import sys

import dsp
import instruments as ins

x = dsp.silence(2.2)
dsp.place(x, ins.thump(0.3, 130, 60), 0.0, 0.5)
for i, note in enumerate(("C4", "E4", "G4", "C5", "E5", "G5")):
    dsp.place(x, ins.marimba(note, 1.4, 0.6), 0.07 * i, 0.7 + 0.05 * i)
dsp.place(x, ins.bell("C6", 1.8, 0.8), 0.45, 0.6)
dsp.place(x, ins.sparkle(["C7", "E7", "G7"], 0.5, seed=5, count=5, stereo=False), 0.45, 0.15)
dsp.finish(sys.argv[1], dsp.reverb(x, wet=0.25, seconds=1.2), loudness_db=-15)
