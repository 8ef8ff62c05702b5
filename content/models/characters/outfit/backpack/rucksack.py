"""A hiking rucksack on his back: green canvas, a front pocket, an orange bedroll strapped on top."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from skin import bind
from wardrobe import BUILD, SKELETON

canvas, pocket, roll, strap = (color.hex(c) for c in ("#6F8F4E", "#587A3C", "#E98A3A", "#4A3A2A"))
across = np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]])
pack = figure.loft([((0, y, -0.19), np.eye(3), w, 0.07) for y, w in ((0.33, 0.12), (0.45, 0.135), (0.6, 0.125))],
                   canvas, sides=8, caps=True, squareness=0.6, start=22.5)
front = figure.loft([((0, y, -0.265), np.eye(3), 0.085, 0.025) for y in (0.36, 0.46)], pocket, sides=8, caps=True,
                    squareness=0.6, start=22.5)
bedroll = figure.loft([((x, 0.64, -0.18), np.array([[0, 1, 0.0], [-1, 0, 0], [0, 0, 1]]), 0.045, 0.045)
                       for x in (-0.15, 0.15)], roll, sides=10, caps=True)
straps = []
for sign in (-1, 1):
    points = [[0.075 * sign, 0.6, -0.13], [0.09 * sign, 0.645, -0.02], [0.1 * sign, 0.6, 0.09],
              [0.105 * sign, 0.48, 0.118], [0.1 * sign, 0.38, 0.05]]
    straps.append(figure.tube(points, 0.011, strap, sides=5))
follow = figure.nearest_bones(BUILD, SKELETON, ["Chest", "Spine"])
wardrobe.skinned_item(sys.argv[1], {"Backpack": bind(Mesh().extend(pack, front, bedroll, *straps), SKELETON,
                                                     follow)})
