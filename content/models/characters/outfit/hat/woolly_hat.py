"""The woolly hat Virer knitted for him: green and cream stripes, a turned-up rib and a fat pompom."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

green, dark, cream = color.hex("#5F9E5A"), color.hex("#3F7440"), color.hex("#F3E7C8")


def knit(row, col):
    stripe = cream if row in (3, 5) else green
    # Every other column a shade darker: the ribs of the knit.
    return color.shade(stripe, 0.9) if col % 2 else stripe


cap = wardrobe.skull_shell(knit, brim=0.2, lift=0.016, crown=1.12, rows=8, cols=26)
origin = wardrobe.socket("HatSocket")
center = np.asarray(wardrobe.BUILD["skull_center"]) - origin
skull = np.asarray(wardrobe.BUILD["skull"])
rib_y = center[1] + 0.2 * skull[1]


def rib(section, col):
    return color.shade(dark, 0.9) if col % 2 else dark


band = figure.loft([((0, rib_y - 0.012, center[2]), np.eye(3), skull[0] * 1.01, skull[2] * 1.03),
                    ((0, rib_y + 0.04, center[2]), np.eye(3), skull[0] * 0.99, skull[2] * 1.0)], rib, sides=26,
                   caps=False)
top = center + [0, skull[1] * 1.12 + 0.035, 0]
pompom = figure.ellipsoid(top, (0.045, 0.04, 0.045), cream, rows=6, cols=10, smooth=False, shade=0.15)
wardrobe.socket_item(sys.argv[1], "Hat", Mesh().extend(cap, band, pompom))
