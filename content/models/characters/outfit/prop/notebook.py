"""His red notebook with a cream elastic band, lying open-side up on his palm."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

cover, pages, strap = color.hex("#D8483A"), color.hex("#FFF8E3"), color.hex("#F3E7C8")
flat = np.array([[0, 0, 1.0], [-1, 0, 0], [0, -1, 0]])
book = figure.loft([((x, -0.03, 0.0), np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]]), 0.04, 0.055)
                    for x in (-0.022, -0.042)], cover, sides=4, caps=True, squareness=0.85, start=45)
leaves = figure.loft([((x, -0.03, 0.0), np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]]), 0.041, 0.05)
                      for x in (-0.025, -0.039)], pages, sides=4, caps=False, squareness=0.85, start=45)
band = figure.loft([((-0.032, -0.03, z), np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]]), 0.0105, 0.0565)
                    for z in (0.028, 0.034)], strap, sides=4, caps=False, squareness=0.9, start=45)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(book, leaves, band), hand=wardrobe.gripping_hands())
