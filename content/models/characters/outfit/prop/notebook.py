"""His red notebook with a cream elastic band, lying open-side up on his palm."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

cover, pages, strap = color.hex("#D8483A"), color.hex("#FFF8E3"), color.hex("#F3E7C8")
# The book lies out of the palm (-x), its length along the fingers (-y), its width across the hand (z).
flat = np.array([[0, 1, 0], [1, 0, 0], [0, 0, 1.0]])
book = figure.loft([((x, -0.03, 0.0), flat, 0.055, 0.04) for x in (-0.022, -0.042)], cover, sides=4, caps=True,
                   squareness=0.85, start=45)
leaves = figure.loft([((x, -0.03, 0.0), flat, 0.051, 0.0415) for x in (-0.025, -0.039)], pages, sides=4, caps=False,
                     squareness=0.85, start=45)
upright = np.array([[1, 0, 0], [0, 0, 1], [0, 1, 0.0]])
band = figure.loft([((-0.032, -0.03, z), upright, 0.0115, 0.056) for z in (0.026, 0.032)], strap, sides=4,
                   caps=False, squareness=0.9, start=45)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(book, leaves, band), hand=wardrobe.gripping_hands())
