"""The fortune wheel's lamps chase round: a faint glassy blip on E6, heard every few frames."""

import sys

import dsp
import instruments as ins

x = ins.modal("E6", 0.12, [(1, 1.0, 30), (2.0, 0.2, 45), (3.0, 0.08, 60)], attack=0.004)
dsp.finish(sys.argv[1], x, loudness_db=-25, fade_out=0.02)
