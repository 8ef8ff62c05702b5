"""One of Orrin's footsteps on the canyon's sandy paths; the footstep event picks one of four at random."""

import sys

import dsp
import footsteps

dsp.finish(sys.argv[1], footsteps.step(470), loudness_db=-18, fade_out=0.04)
