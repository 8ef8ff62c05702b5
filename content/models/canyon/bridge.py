"""Where the path crosses the river: rocks on both banks round the bridge's ends. The bridge itself, broken and
then mended, comes with the story."""

import color
import shapes
from piece import Piece

piece = Piece("bridge")
rng = piece.rng
SPAN = 5.6  # half the crossing, along the place's x, which is the path's way across

base = []
for x in (-SPAN - 0.4, SPAN + 0.4):
    for _ in range(4):
        rx, rz = x + rng.uniform(-0.8, 0.8), rng.uniform(-1.6, 1.6)
        s = rng.uniform(0.4, 0.8)
        base.append(shapes.placed(shapes.rock((s, s * 0.6, s), color.hex("#a99b8b"), rng), rx, piece.ground(rx, rz), rz))

piece.write(base, slot=piece.slot, area=(SPAN + 1.0, 0, 3, 3, 0))
