"""His phone, in a coral case, held in the right hand: the screen faces out of his palm, the top runs along his
fingers. He holds it up for photos and to his ear for calls."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

case, screen, glint = color.hex("#E9604A"), color.hex("#2B3A4E"), color.hex("#7FB2D8")
# In the socket's space the palm faces -x and the fingers point along -y.
body = figure.loft([((-0.03, y, 0.0), np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]]), 0.028, 0.007)
                    for y in np.linspace(-0.075, 0.035, 6)], case, sides=12, caps=True, squareness=0.8)
face = figure.loft([((-0.0372, y, 0.0), np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]]), 0.023, 0.0008)
                    for y in (-0.066, 0.026)], screen, sides=8, caps=True, squareness=0.95)
shine = figure.disc((-0.0384, -0.035, 0.008), (-1, 0, 0), 0.006, glint, sides=6)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(body, face, shine), hand=wardrobe.gripping_hands())
