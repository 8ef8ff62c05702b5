"""A khaki trail shirt with rolled short sleeves and two chest pockets, over olive cargo shorts: knees out, socks
up. Its sleeves stop above the elbow, so the sleeves of the outfit stay hidden."""

import sys

import numpy as np

import color
import figure
import wardrobe
from skin import SkinnedMesh, bind
from wardrobe import BUILD, SKELETON

khaki, khaki_dark = color.hex("#D8C08A"), color.hex("#A88E58")
olive, olive_dark = color.hex("#8C8A57"), color.hex("#5F5E38")
levels = [(0.652, 0.06, 0.056, -0.004), (0.628, 0.115, 0.09, -0.002), (0.6, 0.142, 0.1, 0.0),
          (0.55, 0.146, 0.106, 0.004), (0.47, 0.142, 0.108, 0.006), (0.4, 0.143, 0.11, 0.004),
          (0.37, 0.146, 0.112, 0.004), (0.372, 0.128, 0.1, 0.0)]


def shirt(level, side):
    if side in (0, 19):
        return color.shade(khaki_dark, 0.95)
    return color.mix(khaki_dark, khaki, 0.9 - 0.08 * level)


body, influence = figure.torso(BUILD, SKELETON, levels, shirt, sides=20, skirt_joints=False)
parts = [bind(body, SKELETON, influence)]
front = {y: depth + dz for y, _, depth, dz in levels}
for sign in (-1, 1):
    pocket = figure.loft([((0.062 * sign, 0.545, 0.104), np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.03, 0.004),
                          ((0.062 * sign, 0.545, 0.114), np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.03, 0.004)],
                         khaki_dark, sides=4, caps=True, squareness=0.9)
    parts.append(bind(pocket, SKELETON, "Chest"))
for y in (0.56, 0.5, 0.44):
    parts.append(bind(figure.ellipsoid((0.0, y, 0.113), (0.007, 0.007, 0.004), color.hex("#F4EEDC"), rows=4, cols=6),
                      SKELETON, "Chest" if y > 0.5 else "Spine"))
collar = figure.loft([((0, 0.64, -0.004), np.eye(3), 0.07, 0.064), ((0, 0.665, -0.006), np.eye(3), 0.068, 0.062)],
                     khaki_dark, sides=14, caps=False)
parts.append(bind(collar, SKELETON, "Chest"))
belt = figure.loft([((0, 0.352, 0.004), np.eye(3), 0.15, 0.116), ((0, 0.378, 0.004), np.eye(3), 0.148, 0.114)],
                   color.hex("#5A3A22"), sides=20, caps=False)
parts.append(bind(belt, SKELETON, "Hips"))
parts.append(bind(figure.ellipsoid((0, 0.365, 0.12), (0.016, 0.012, 0.005), wardrobe.tone("brass", 0.7), rows=4,
                                   cols=6), SKELETON, "Hips"))
parts += wardrobe.trousers(("#8C8A57", "#5F5E38"), reach=0.45)
parts.append(wardrobe.sleeves(("#D8C08A", "#A88E58"), cuff=khaki, reach=0.4))
parts.append(wardrobe.bare_arms(start=0.3))
parts.append(wardrobe.bare_legs(top=0.2, socks=color.hex("#EDE4CF")))
wardrobe.skinned_item(sys.argv[1], {"ClothesBody": SkinnedMesh().extend(*parts)})
