"""The picnic ground: grass and flowers round the spots where Virer keeps her table and her blanket, in a glade
with trees and bushes behind."""

import math

import color
import shapes
from dressing import Dressing
from piece import Piece

piece = Piece("picnic")
rng = piece.rng
AREA = (0, 0.4, 7, 6)


def at(mesh, x, z, yaw=0.0, lift=0.0):
    return shapes.placed(mesh, x, piece.ground(x, z) + lift, z, yaw)


# The table, the blanket and what is laid on them come with the story, at these spots; the grass keeps clear.
TABLE = (0.2, -0.4)
BLANKET = (-2.3, 0.9)

parts = []
soft = []
for _ in range(18):
    x, z = rng.uniform(-5, 5), rng.uniform(-4.5, 4.5)
    if abs(x - TABLE[0]) > 1.6 or abs(z - TABLE[1]) > 1.2:
        if math.hypot(x - BLANKET[0], z - BLANKET[1]) > 1.6:
            soft.append(at(shapes.grass_tuft(rng, 0.4), x, z))
for _ in range(10):
    x, z = rng.uniform(-5, 5), rng.uniform(2.5, 4.5)
    soft.append(at(shapes.flower(rng, color.hex("#f07d9e") if rng.uniform() < 0.5 else None), x, z))

green = Dressing(piece, AREA)
green.trees(4, (-9, -4.5), (-9, 0), height=(3.8, 5.8))
green.trees(4, (4.5, 9), (-9, 0), height=(3.8, 5.8))
green.trees(4, (-6, 6), (-13, -8), height=(4.2, 6.2), pines=0.6)
green.bushes(9, (-7, 7), (-7.5, -3))
green.rocks(5, (-7, 7), (-9, -3), size=(0.4, 1.1))
green.flowers(4, (-5, 5), (-6.5, -3.2), per_drift=(6, 11))
green.tufts(30, (-7, 7), (-9, 5))

piece.write(parts + green.parts, slot=piece.slot, area=(*AREA, 0), soft=soft + green.soft)
