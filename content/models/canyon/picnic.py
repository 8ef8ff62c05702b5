"""The picnic ground: grass and flowers round the spots where Virer keeps her table and her blanket."""

import math

import color
import shapes
from piece import Piece

piece = Piece("picnic")
rng = piece.rng


def at(mesh, x, z, yaw=0.0, lift=0.0):
    return shapes.placed(mesh, x, piece.ground(x, z) + lift, z, yaw)


# The table, the blanket and what is laid on them come with the story, at these spots; the grass keeps clear.
TABLE = (0.2, -0.4)
BLANKET = (-2.3, 0.9)

parts = []
for _ in range(18):
    x, z = rng.uniform(-5, 5), rng.uniform(-4.5, 4.5)
    if abs(x - TABLE[0]) > 1.6 or abs(z - TABLE[1]) > 1.2:
        if math.hypot(x - BLANKET[0], z - BLANKET[1]) > 1.6:
            parts.append(at(shapes.grass_tuft(rng, 0.4), x, z))
for _ in range(10):
    x, z = rng.uniform(-5, 5), rng.uniform(2.5, 4.5)
    parts.append(at(shapes.flower(rng, color.hex("#f07d9e") if rng.uniform() < 0.5 else None), x, z))

piece.write(parts, slot=piece.slot, area=(0, 0.4, 7, 6, 0))
