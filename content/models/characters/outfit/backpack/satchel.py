"""His leather satchel on his left hip, its strap across his chest from the right shoulder, a brass clasp on the
flap."""

import math
import sys

import numpy as np

import color
import figure
import wardrobe
from mesh import Mesh
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON, tone

leather, dark = tone("satchel", 0.7), tone("satchel", 0.05)
along_x = np.array([[0, 0, 1.0], [1, 0, 0], [0, 1, 0]])
center = np.array([-0.2, 0.32, 0.03])
bag = figure.loft([(center + [0, 0, dz], np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.065, 0.055)
                   for dz in (-0.03, 0.03)], leather, sides=4, caps=True, squareness=0.75, start=45)
bag.transform(np.array([[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1.0]]))
flap = figure.loft([(center + [0, 0.02, dz], np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.068, 0.04)
                    for dz in (0.028, 0.036)], tone("satchel", 0.45), sides=4, caps=True, squareness=0.75, start=45)
clasp = figure.ellipsoid(center + [0, -0.005, 0.04], (0.012, 0.012, 0.005), tone("brass", 0.7), rows=4, cols=6)
# The strap: over the right shoulder, across the chest and back, down to the bag.
strap_points = []
for a in np.linspace(0, 2 * math.pi, 25)[:-1]:
    # An ellipse round the body, tilted from the right shoulder to the left hip.
    x, z = math.cos(a) * 0.175, math.sin(a) * 0.135
    y = 0.47 + 0.15 * math.cos(a)
    strap_points.append(np.array([x, y, z]))
strap_sections = []
for i, p in enumerate(strap_points):
    nxt = strap_points[(i + 1) % len(strap_points)]
    strap_sections.append((p, figure.frame_along(nxt - p, p - [0, p[1], 0]), 0.004, 0.014))
strap = figure.loft(strap_sections + strap_sections[:1], dark, sides=4, caps=False, squareness=0.8)
follow = figure.nearest_bones(BUILD, SKELETON, ["Chest", "Spine", "Hips"])
parts = [bind(strap, SKELETON, follow),
         bind(Mesh().extend(bag, flap, clasp), SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Leg_L"],
                                                                              {"Leg_L": 0.25}))]
wardrobe.skinned_item(sys.argv[1], {"Backpack": SkinnedMesh().extend(*parts)})
