"""The signpost at the bend of the path: knocked flat, or standing with its three boards pointing the way."""

import math

import color
import shapes
from mesh import chain, merge, rotate_y, rotate_z, translate
from piece import Piece

piece = Piece("signpost")
rng = piece.rng
POST = color.hex("#9b6a3c")
BOARDS = [color.hex(h) for h in ("#f3deb0", "#f0cf8e", "#e9c27a")]


def sign():
    """The post and its boards, standing at the origin."""
    parts = [shapes.box((0.16, 2.5, 0.16), POST, rng, center=(0, 1.25, 0)),
             shapes.prism(0.13, 0.18, 4, color.shade(POST, 0.8), rng, top_radius=0, turn=45).transform(
                 translate(0, 2.5, 0))]
    for height, yaw, length, colour in ((2.15, 20, 1.0, BOARDS[0]), (1.82, 150, 0.9, BOARDS[1]),
                                        (1.5, -70, 0.8, BOARDS[2])):
        board = shapes.arrow_board(length, 0.24, 0.05, colour, rng).transform(translate(0.05, 0, 0.1))
        band = shapes.box((length * 0.6, 0.05, 0.06), color.hex("#8a5a34"), center=(length * 0.42, 0, 0.1))
        parts.append(merge(board, band).transform(chain(rotate_y(yaw), translate(0, height, 0))))
    return merge(*parts)


base = []
for angle in range(0, 360, 60):
    a = math.radians(angle + 15)
    base.append(shapes.placed(shapes.rock((0.3, 0.22, 0.28), color.hex("#a99a8b"), rng), math.sin(a) * 0.35,
                              piece.ground(0, 0), math.cos(a) * 0.35))
for _ in range(12):
    x, z = rng.uniform(-3, 3), rng.uniform(-3, 3)
    if abs(z) > 1.3:
        base.append(shapes.placed(shapes.grass_tuft(rng, 0.4), x, piece.ground(x, z), z))

ground = piece.ground(0, 0)
upright = sign().transform(translate(0, ground - 0.05, 0))
fallen = sign().transform(chain(rotate_z(-84), rotate_y(-25), translate(0.2, ground + 0.12, 0.35)))
hole = shapes.disc(0.2, color.hex("#6b4a2e"), sides=7, y=ground + 0.03)
piece.write(base, slot=piece.slot, area=(0, 0, 5, 4, 0),
            states=[("Fallen", [fallen, hole]), ("Upright", [upright])])
