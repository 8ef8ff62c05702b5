"""The stretch of the south path where Gerald sits: grass either side of the way. Gerald, in the way and then
rolled aside, comes with the story."""

import shapes
from mesh import translate
from piece import Piece

piece = Piece("boulder")
rng = piece.rng


def at(mesh, x, z, lift=0.0):
    return mesh.moved(translate(x, piece.ground(x, z) + lift, z))


parts = []
for _ in range(16):
    x, z = rng.uniform(-4, 4), rng.uniform(-3.5, 3.5)
    if abs(z) > 1.6:
        parts.append(at(shapes.grass_tuft(rng, 0.4), x, z))
piece.write(parts, slot=piece.slot, area=(0, 0.3, 6, 4, 0))
