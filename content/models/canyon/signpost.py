"""The bend of the path where the signpost stands: grass either side of the way, and behind it a copse of pines
and round trees with rocks and bushes on the scree below the cliffs. The post, fallen and then raised and painted,
comes with the story."""

import shapes
from dressing import Dressing
from piece import Piece

piece = Piece("signpost")
rng = piece.rng
AREA = (0, 0, 9, 8)

base = []
soft = []
for _ in range(12):
    x, z = rng.uniform(-3, 3), rng.uniform(-3, 3)
    if abs(z) > 1.3:
        soft.append(shapes.placed(shapes.grass_tuft(rng, 0.4), x, piece.ground(x, z), z))

# Virer comes in from the scree behind the post, so his way down stays open.
green = Dressing(piece, AREA, keep=[(-3.3, -5.5, 2.4), (-2.2, -4.2, 1.8)])
green.trees(7, (-9, 9), (-12.5, -7.5), height=(3.4, 5.2), pines=0.5)
green.rocks(16, (-9, 9), (-10.5, -4.6), size=(0.6, 1.8), spacing=1.2)
green.bushes(22, (-8.5, 8.5), (-9.5, -4.4), size=(0.9, 1.7), spacing=1.4)
green.flowers(5, (-4.5, 4.5), (-6, -3.2))
green.flowers(3, (-4.5, 4.5), (3, 6.5), per_drift=(5, 9), size=(1.0, 1.3))
green.tufts(26, (-8, 8), (-9, 7))

piece.write(base + green.parts, slot=piece.slot, area=(*AREA, 0), soft=soft + green.soft)
