"""A blue bandana with white spots, tied over his hair with a knot and two tails at the back."""

import math
import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

blue, deep, white = color.hex("#3F74B8"), color.hex("#2A5490"), color.hex("#F4F1E6")


def cloth(row, col):
    # Spots in staggered rows; the edge a shade deeper.
    if row >= 7:
        return deep
    return white if (row % 2 == 0 and (col + row) % 4 == 0) else color.mix(deep, blue, 0.4 + 0.08 * row)


cap = wardrobe.skull_shell(cloth, brim=0.38, lift=0.012, wave=lambda phi: -0.32 * max(0.0, -math.cos(phi)) ** 2)
origin = wardrobe.socket("HatSocket")
center = np.asarray(wardrobe.BUILD["skull_center"]) - origin
knot_at = center + [0.0, 0.02, -0.185]
knot = figure.ellipsoid(knot_at, (0.03, 0.026, 0.022), deep, rows=5, cols=8)
tails = []
for sign in (-1, 1):
    points = [knot_at, knot_at + [0.03 * sign, -0.05, -0.02], knot_at + [0.045 * sign, -0.1, -0.01]]
    tails.append(figure.loft(figure.limb_sections(points, [0.02, 0.024, 0.02], 0.25, (1, 0, 0)), blue, sides=6))
wardrobe.socket_item(sys.argv[1], "Hat", Mesh().extend(cap, knot, *tails))
