"""Leather sandals: a sole and two straps (`Shoes`) round his bare feet (`ShoesSub`)."""

import math
import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON

sole_colour, strap = color.hex("#7A4A28"), color.hex("#C98448")
along_z = np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]])
sandals, feet = [], []
for sign in (-1, 1):
    side = "R" if sign > 0 else "L"
    _, _, ankle = BUILD.leg_points(sign)
    x = ankle[0]
    zs = np.linspace(-0.05, 0.1, 8)
    widths = [0.03 + 0.016 * math.sin(math.pi * min(1.0, (z + 0.05) / 0.13)) for z in zs]
    sole = figure.loft([((x, 0.007, z), along_z, w, 0.007) for z, w in zip(zs, widths)], sole_colour, sides=10,
                       caps=True, squareness=0.7)
    straps = [figure.loft([((x, 0.03, z), along_z, w + 0.004, 0.022), ((x, 0.03, z + 0.016), along_z, w + 0.004,
                                                                         0.022)], strap, sides=10, caps=False)
              for z, w in ((0.045, 0.042), (-0.012, 0.036))]
    foot = figure.loft([((x, 0.035, z), along_z, w * 0.92, 0.022 - 0.008 * max(0.0, (z - 0.02) / 0.08))
                        for z, w in zip(zs[1:-1], widths[1:-1])], wardrobe.skin_tone(0.75), sides=10, caps=True,
                       smooth=True)
    ankle_ball = figure.ellipsoid((x, 0.07, -0.008), (0.03, 0.04, 0.034), wardrobe.skin_tone(0.75), rows=6, cols=10)
    weights = figure.nearest_bones(BUILD, SKELETON, [f"Foot_{side}", f"Toe_{side}", f"Shin_{side}"],
                                   {f"Shin_{side}": 0.2})
    sandals.append(bind(Mesh().extend(sole, *straps), SKELETON, weights))
    feet.append(bind(Mesh().extend(foot, ankle_ball), SKELETON, weights))
wardrobe.skinned_item(sys.argv[1], {"Shoes": SkinnedMesh().extend(*sandals), "ShoesSub": SkinnedMesh().extend(*feet)})
