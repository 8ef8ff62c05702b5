"""A yellow pencil with a pink rubber, held in his fist like a pointer."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

wood, rubber, lead = color.hex("#F7CB5A"), color.hex("#E9807A"), color.hex("#3A2418")
shaft = figure.loft([((-0.012, y, 0.018), np.eye(3), 0.007, 0.007) for y in (0.04, -0.1)], wood, sides=6)
ferrule = figure.loft([((-0.012, y, 0.018), np.eye(3), 0.0075, 0.0075) for y in (0.04, 0.05)],
                      color.hex("#C9C9C9"), sides=6)
end = figure.loft([((-0.012, y, 0.018), np.eye(3), 0.0072, 0.0072) for y in (0.05, 0.062)], rubber, sides=6)
tip = figure.loft([((-0.012, -0.1, 0.018), np.eye(3), 0.007, 0.007), ((-0.012, -0.122, 0.018), np.eye(3), 0.0015,
                                                                      0.0015)], wardrobe.tone("quill", 0.3), sides=6)
point = figure.ellipsoid((-0.012, -0.123, 0.018), (0.0018, 0.003, 0.0018), lead, rows=3, cols=5)
wardrobe.socket_item(sys.argv[1], "Prop", Mesh().extend(shaft, ferrule, end, tip, point),
                     hand=wardrobe.gripping_hands())
