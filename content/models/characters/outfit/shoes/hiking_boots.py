"""Tall hiking boots: tan leather, a padded collar, red laces and a thick rubber sole."""

import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON

leather, sole, collar, lace = color.hex("#B07A45"), color.hex("#3A3028"), color.hex("#6A4A2E"), color.hex("#D8483A")
parts = []
for sign in (-1, 1):
    parts.append(figure.boot(BUILD, SKELETON, sign, leather, sole, shaft=0.135, width=0.052, cuff=collar))
    side = "R" if sign > 0 else "L"
    _, _, ankle = BUILD.leg_points(sign)
    laces = []
    for k, y in enumerate(np.linspace(0.06, 0.125, 4)):
        z = 0.055 - 0.012 * k
        laces.append(figure.tube([[ankle[0] - 0.022, y, z], [ankle[0] + 0.022, y + 0.008, z]], 0.004, lace, sides=4,
                                 smooth=False))
    parts.append(bind(Mesh().extend(*laces), SKELETON, f"Foot_{side}"))
wardrobe.skinned_item(sys.argv[1], {"Shoes": SkinnedMesh().extend(*parts)})
