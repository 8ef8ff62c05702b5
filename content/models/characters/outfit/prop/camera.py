"""An old camera: a grey body with a brown grip band, a big blue lens and a red button, resting on his palm."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

grey, band, lens, glass = color.hex("#6E7382"), color.hex("#9A6038"), color.hex("#3A3F4A"), color.hex("#5DA6D6")
# The camera sits out of the palm (-x), as wide as the hand is long; its lens looks along the fingers (-y).
across = np.array([[1, 0, 0], [0, 0, 1], [0, 1, 0.0]])
body = figure.loft([((-0.052, -0.02, z), across, 0.03, 0.026) for z in (-0.055, 0.055)], grey, sides=4, caps=True,
                   squareness=0.8, start=45)
grip = figure.loft([((-0.052, -0.02, z), across, 0.031, 0.027) for z in (-0.02, 0.02)], band, sides=4, caps=False,
                   squareness=0.8, start=45)
barrel = figure.loft([((-0.052, y, 0.0), np.eye(3), 0.022, 0.022) for y in (-0.04, -0.07)], lens, sides=12)
front = figure.disc((-0.052, -0.0705, 0.0), (0, -1, 0), 0.017, glass, sides=12)
button = figure.ellipsoid((-0.083, -0.01, 0.035), (0.006, 0.006, 0.006), color.hex("#D8483A"), rows=4, cols=6)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(body, grip, barrel, front, button),
                     hand=wardrobe.gripping_hands())
