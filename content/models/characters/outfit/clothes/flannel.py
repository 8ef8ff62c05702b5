"""A red flannel shirt in big checks, its sleeves rolled once, tucked into blue jeans with turned-up hems."""

import sys

import numpy as np

import color
import figure
import wardrobe
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON

red, dark, line = color.hex("#C94A3C"), color.hex("#7A2723"), color.hex("#E9D6B0")
denim, denim_dark = color.hex("#5779AC"), color.hex("#2F4C7A")
levels = [(0.652, 0.062, 0.057, -0.004), (0.628, 0.117, 0.091, -0.002), (0.6, 0.146, 0.103, 0.0),
          (0.55, 0.15, 0.109, 0.004), (0.47, 0.146, 0.11, 0.006), (0.4, 0.147, 0.112, 0.004),
          (0.35, 0.15, 0.114, 0.004), (0.352, 0.13, 0.1, 0.0)]


def plaid(row, col):
    """Checks: dark bands every third row and column, a pale thread between."""
    dark_row, dark_col = row % 3 == 1, col % 4 == 1
    if dark_row and dark_col:
        return color.shade(dark, 0.8)
    if dark_row or dark_col:
        return dark
    return line if (row + col) % 7 == 0 else red


body = figure.loft(figure.rounded_rings(levels), plaid, sides=24, caps=False, squareness=0.3)
parts = [bind(body, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Spine", "Chest", "Neck"],
                                                   {"Neck": 0.5}))]
collar = figure.loft([((0, 0.638, -0.004), np.eye(3), 0.072, 0.066), ((0, 0.668, -0.006), np.eye(3), 0.066, 0.06)],
                     dark, sides=14, caps=False)
parts.append(bind(collar, SKELETON, "Chest"))
for y in (0.57, 0.51, 0.45, 0.39):
    parts.append(bind(figure.ellipsoid((0.0, y, 0.114), (0.007, 0.007, 0.004), line, rows=4, cols=6), SKELETON,
                      "Chest" if y > 0.5 else "Spine"))
jeans = wardrobe.trousers(("#5779AC", "#2F4C7A"))
for sign in (-1, 1):
    _, _, ankle = BUILD.leg_points(sign)
    hem = figure.loft([((ankle[0], 0.085, 0.0), np.eye(3), 0.047, 0.047), ((ankle[0], 0.11, 0.0), np.eye(3), 0.049,
                                                                          0.049)], color.mix(denim_dark, denim, 0.3),
                      sides=10, caps=False)
    jeans.append(bind(hem, SKELETON, f"Shin_{'R' if sign > 0 else 'L'}"))
parts += jeans
sleeves = []
for sign in (-1, 1):
    sleeves.append(figure.sleeve(BUILD, SKELETON, sign, [0.05, 0.052, 0.047, 0.044, 0.043, 0.046],
                                 lambda section, col: plaid(section, col), reach=0.85))
parts.append(wardrobe.bare_arms(start=0.55))
wardrobe.skinned_item(sys.argv[1], {"ClothesBody": SkinnedMesh().extend(*parts),
                                    "Sleeves": SkinnedMesh().extend(*sleeves)})
