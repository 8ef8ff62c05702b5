"""His leather satchel on his left hip, its strap across his chest from the right shoulder, a brass clasp on the
flap."""

import math
import sys

import numpy as np

import figure
import wardrobe
from mesh import Mesh
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON, tone

leather, dark = tone("satchel", 0.7), tone("satchel", 0.05)
along_x = np.array([[0, 0, 1.0], [1, 0, 0], [0, 1, 0]])
center = np.array([-0.205, 0.31, 0.035])
facing = np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]])
bag = figure.loft([(center + [0, 0, dz], facing, 0.08, 0.068) for dz in (-0.032, 0.032)], leather, sides=4, caps=True,
                  squareness=0.75, start=45)
flap = figure.loft([(center + [0, 0.028, dz], facing, 0.083, 0.045) for dz in (0.03, 0.039)],
                   tone("satchel", 0.45), sides=4, caps=True, squareness=0.75, start=45)
clasp = figure.ellipsoid(center + [0, -0.01, 0.043], (0.014, 0.014, 0.006), tone("brass", 0.7), rows=4, cols=6)
# The strap: over the right shoulder, across the chest and back, down to the bag.
# The coat's girth at each height, from its waist up to the collar.
girth = [(0.36, 0.157, 0.121), (0.4, 0.15, 0.119), (0.47, 0.148, 0.118), (0.55, 0.152, 0.114), (0.6, 0.148, 0.104),
         (0.628, 0.118, 0.092)]
strap_points = []
for a in np.linspace(0, 2 * math.pi, 33)[:-1]:
    # A loop round the body, tilted from the right shoulder down to the left hip.
    y = 0.475 + 0.15 * math.cos(a)
    width = np.interp(y, [g[0] for g in girth], [g[1] for g in girth]) + 0.008
    depth = np.interp(y, [g[0] for g in girth], [g[2] for g in girth]) + 0.01
    strap_points.append(np.array([math.cos(a) * width, y + 0.02 * (1 - abs(math.cos(a))), math.sin(a) * depth]))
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
