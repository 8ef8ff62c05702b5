"""A woven poncho in sunny stripes with a fringe, worn over a cream shirt and brown trousers."""

import math
import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON

stripes = [color.hex(c) for c in ("#E9604A", "#F7CB5A", "#3E9FB8", "#F3E7C8", "#F7CB5A", "#E9604A", "#7B4B8C")]
cream, cream_dark = color.hex("#F3E7C8"), color.hex("#CDBB92")

# The poncho falls from the collar over the shoulders and arms to the hips, wider than the body.
levels = [(0.66, 0.066, 0.06, -0.004), (0.64, 0.13, 0.1, 0.0), (0.61, 0.2, 0.13, 0.0), (0.55, 0.235, 0.15, 0.004),
          (0.47, 0.25, 0.16, 0.006), (0.4, 0.255, 0.165, 0.006), (0.405, 0.23, 0.14, 0.0)]


def weave(level, col):
    band = stripes[min(level, len(stripes) - 1)]
    if level in (3, 4) and col % 3 == 0:
        return stripes[(level + 2) % len(stripes)]
    return band


cape = figure.loft(figure.rounded_rings(levels), weave, sides=22, caps=False, squareness=0.15)
joints = ["Chest", "Spine", "Neck", "Arm_L", "Arm_R", "Shoulder_L", "Shoulder_R"]
parts = [bind(cape, SKELETON, figure.nearest_bones(BUILD, SKELETON, joints,
                                                   {"Arm_L": 0.45, "Arm_R": 0.45, "Neck": 0.4, "Shoulder_L": 0.5,
                                                    "Shoulder_R": 0.5}))]
fringe = []
for k in range(30):
    a = k / 30 * 2 * math.pi
    top = np.array([math.sin(a) * 0.25, 0.405, math.cos(a) * 0.162 + 0.006])
    fringe.append(figure.tube([top, top + [0, -0.03, 0]], 0.004, stripes[1], sides=3, smooth=False))
follow = figure.nearest_bones(BUILD, SKELETON, joints, {"Arm_L": 0.45, "Arm_R": 0.45})
parts.append(bind(Mesh().extend(*fringe), SKELETON, follow))
shirt = figure.loft(figure.rounded_rings([(0.4, 0.14, 0.108, 0.004), (0.33, 0.152, 0.114, 0.004),
                                          (0.335, 0.13, 0.1, 0.0)]), cream, sides=18, caps=False)
parts.append(bind(shirt, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Spine"])))
parts += wardrobe.trousers(("#9A6A44", "#6A4428"), reach=0.92)
wardrobe.skinned_item(sys.argv[1], {"ClothesBody": SkinnedMesh().extend(*parts),
                                    "Sleeves": wardrobe.sleeves(("#F3E7C8", "#CDBB92"), cuff=cream_dark)})
