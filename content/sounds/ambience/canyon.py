"""The canyon's ambience: 75 seconds that join themselves. The river runs over stones just off to the left, a soft
wind comes and goes in gusts, and small birds call from the trees and answer off the canyon's walls."""

import sys

import numpy as np

import dsp
import nature

LOOP = 75.0

river = nature.stream(LOOP, 401, babble=26)
river = river * np.array([1.0, 0.75])  # the river lies a little to the left
wind = nature.wind(LOOP, 402)
birds = nature.birds(LOOP, 403, every=(2.0, 5.0))
air = dsp.reverb(river * 0.55 + wind * 0.2 + birds * 0.4, wet=0.3, seconds=2.4, seed=404, brightness=4000,
                 circular=True)
dsp.finish_loop(sys.argv[1], air, loudness_db=-22)
