"""A wide straw sun hat with a low crown and a green ribbon, its brim woven in rings of lighter and darker straw."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh

straw, shade = color.hex("#F2D48A"), color.hex("#C9A55A")
hat = wardrobe.brimmed((0.085, 0.198, 0.185, 0.035), (0.17, 0.01),
                       {"crown": color.mix(shade, straw, 0.8), "top": straw, "brim": color.mix(shade, straw, 0.8),
                        "under": shade}, sides=28, droop=0.035, tilt=-6, weave=2)
ribbon = figure.loft([((0, -0.044, 0), np.eye(3), 0.203, 0.19), ((0, -0.01, 0), np.eye(3), 0.2, 0.187)],
                     color.hex("#5E9E57"), sides=28, caps=False)
bow = figure.ellipsoid((0.16, -0.025, -0.11), (0.02, 0.022, 0.035), color.hex("#4E8A48"), rows=4, cols=8)
hat = Mesh().extend(hat, ribbon, bow)
hat.transform(wardrobe.rotate_about_x(-6, [0, -0.045, 0]))
wardrobe.socket_item(sys.argv[1], "Hat", hat)
