"""The mustard hat he set out in: a round crown with a pinch on top, a red band and a quill tucked in on his left."""

import math
import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from wardrobe import tone

hat = wardrobe.brimmed((0.12, 0.196, 0.172, 0.075), (0.135, 0.012),
                       {"crown": tone("hat", 0.8), "top": tone("hat", 0.95), "brim": tone("hat", 0.7),
                        "under": tone("hat", 0.2)}, droop=0.01, tilt=-4)
band = figure.loft([((0, -0.044, 0), np.eye(3), 0.2, 0.187), ((0, -0.012, 0), np.eye(3), 0.197, 0.184)],
                   tone("band", 0.6), sides=24, caps=False)
# The pinch: a crease down the front of the crown's top.
crease = figure.tube([[0, 0.13, 0.07], [0, 0.145, 0.025], [0, 0.148, -0.02]], 0.008, tone("hat", 0.15), sides=5)

# The quill: a long cream vane on a shaft, its tip dipped blue, rising back from the band on his left.
shaft = np.array([[-0.2, -0.035, 0.03], [-0.215, 0.07, -0.01], [-0.215, 0.17, -0.05], [-0.2, 0.26, -0.09],
                  [-0.18, 0.32, -0.12]])
side = np.array([1.0, 0.0, 0.35])
side /= np.linalg.norm(side)
rows = []
for k, point in enumerate(shaft):
    width = 0.042 * math.sin(math.pi * min(1.0, (k + 0.35) / (len(shaft) - 0.6))) + 0.004
    rows.append([point - side * width * 0.35, point, point + side * width])
rows = np.array(rows)
colours = np.array([[tone("quill", 0.85)] * 2] * (len(shaft) - 2) + [[color.hex("#3F86C6")] * 2])
vane = figure.surface(rows, colours, rows[:, 1] + [0, 0, 0.05], smooth=False, wrap=False)
feather = Mesh().extend(vane, figure.tube(shaft, 0.003, tone("quill", 0.2), sides=4))
back = vane.copy()
back.triangles = back.triangles[:, [0, 2, 1]]
back.normals = -back.normals
feather.extend(back)

wardrobe.socket_item(sys.argv[1], "Hat", Mesh().extend(hat, band, crease, feather))
