"""The bend of the path where the signpost stands: grass either side of the way. The post, fallen and then raised
and painted, comes with the story."""

import shapes
from piece import Piece

piece = Piece("signpost")
rng = piece.rng

base = []
for _ in range(12):
    x, z = rng.uniform(-3, 3), rng.uniform(-3, 3)
    if abs(z) > 1.3:
        base.append(shapes.placed(shapes.grass_tuft(rng, 0.4), x, piece.ground(x, z), z))

piece.write(base, slot=piece.slot, area=(0, 0, 9, 8, 0))
