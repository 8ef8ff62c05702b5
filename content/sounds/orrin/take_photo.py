"""Orrin takes a photo: a small camera's soft shutter, open and shut, and the film winding on."""

import sys

import dsp
import instruments as ins

x = dsp.silence(0.55)
dsp.place(x, dsp.mix(ins.click(0.014, 2200, 161), 0.5 * ins.click(0.01, 900, 162)), 0.0, 1.0)
dsp.place(x, dsp.mix(ins.click(0.016, 1700, 163), 0.6 * ins.click(0.012, 700, 164)), 0.075, 0.85)
wind = dsp.bandpass(dsp.white(0.18, 165), 1300, 2.5) * (0.6 + 0.4 * dsp.sine(38, 0.18) ** 2) * dsp.hump(0.18)
dsp.place(x, wind, 0.17, 0.25)
dsp.finish(sys.argv[1], x, loudness_db=-18)
