"""The stretch of the south path where Gerald sits: grass either side of the way, with trees, bushes and stones
beyond. Gerald, in the way and then rolled aside, comes with the story."""

import shapes
from dressing import Dressing
from mesh import translate
from piece import Piece

piece = Piece("boulder")
rng = piece.rng
AREA = (0, 0.3, 6, 4)


def at(mesh, x, z, lift=0.0):
    return mesh.moved(translate(x, piece.ground(x, z) + lift, z))


parts = []
soft = []
for _ in range(16):
    x, z = rng.uniform(-4, 4), rng.uniform(-3.5, 3.5)
    if abs(z) > 1.6:
        soft.append(at(shapes.grass_tuft(rng, 0.4), x, z))
green = Dressing(piece, AREA)
green.trees(4, (-8, -3), (-11, -4), height=(3.6, 5.6))
green.trees(4, (3, 8), (-11, -4), height=(3.6, 5.6))
green.bushes(8, (-7, 7), (-7, -2.8))
green.rocks(6, (-7, 7), (-9, -2.8), size=(0.5, 1.3))
green.flowers(4, (-5, 5), (-6, -3), per_drift=(6, 11))
green.flowers(2, (-4, 4), (3, 5), per_drift=(4, 7), size=(1.0, 1.3))
green.tufts(30, (-7, 7), (-8, 6))

piece.write(parts + green.parts, slot=piece.slot, area=(*AREA, 0), soft=soft + green.soft)
