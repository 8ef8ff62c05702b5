"""An old camera: a grey body with a brown grip band, a big blue lens and a red button, resting on his palm."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

grey, band, lens, glass = color.hex("#6E7382"), color.hex("#9A6038"), color.hex("#3A3F4A"), color.hex("#5DA6D6")
along_z = np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]])
across = np.array([[0, 0, 1.0], [1, 0, 0], [0, 1, 0]])
# The camera sits out of the palm (-x); its lens looks along the fingers (-y).
body = figure.loft([((-0.05, -0.02, z), np.array([[0, 1, 0.0], [0, 0, 1], [1, 0, 0]]), 0.03, 0.04)
                    for z in (-0.055, 0.055)], grey, sides=4, caps=True, squareness=0.8, start=45)
grip = figure.loft([((-0.05, -0.02, z), np.array([[0, 1, 0.0], [0, 0, 1], [1, 0, 0]]), 0.031, 0.041)
                    for z in (-0.02, 0.02)], band, sides=4, caps=False, squareness=0.8, start=45)
barrel = figure.loft([((-0.05, y, 0.0), np.eye(3), 0.024, 0.024) for y in (-0.045, -0.075)], lens, sides=12)
front = figure.disc((-0.05, -0.0755, 0.0), (0, -1, 0), 0.018, glass, sides=12)
button = figure.ellipsoid((-0.08, -0.005, 0.035), (0.006, 0.006, 0.006), color.hex("#D8483A"), rows=4, cols=6)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(body, grip, barrel, front, button),
                     hand=wardrobe.gripping_hands())
