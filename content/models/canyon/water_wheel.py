"""The water mill on the river bank: a stone and timber house with the axle and its bearing out in the stream. The
wheel on the axle, jammed and then mended and turning, comes with the story."""

import numpy as np

import color
import shapes
from mesh import merge, translate
from piece import Piece

piece = Piece("water_wheel")
rng = piece.rng
DARK = color.hex("#7a4e2e")
STONE = color.hex("#c2b4a2")
ROOF = color.hex("#c45a3a")

# Where the river runs past the place: the wheel stands in it, the house on the bank behind (towards -z).
line, half = piece.river()
nearest = np.argmin(np.abs(line[:, 0]) + np.where(line[:, 1] > -2, 0, 100))
river_z, river_half = line[nearest, 1], half[nearest]
wheel_z = river_z - river_half * 0.2
RADIUS, DEPTH = 2.3, 1.0
axle_y = piece.water + RADIUS - 0.45


def house():
    parts = []
    width, depth, wall = 4.2, 3.6, 1.6
    cx, cz = 0.0, wheel_z - DEPTH / 2 - 0.25 - depth / 2
    ground = max(piece.ground(cx, cz), 0.0) - 0.2
    parts.append(shapes.box((width, wall, depth), STONE, rng, jitter=0.05, center=(cx, ground + wall / 2, cz)))
    parts.append(shapes.box((width - 0.1, 1.5, depth - 0.1), color.hex("#f2dfb8"), rng,
                            center=(cx, ground + wall + 0.75, cz)))
    for x in (-width / 2 + 0.1, 0, width / 2 - 0.1):
        parts.append(shapes.box((0.16, 1.5, 0.12), DARK, center=(cx + x, ground + wall + 0.75, cz + depth / 2 - 0.02)))
    top = ground + wall + 1.5
    roof_vertices = [(-width / 2 - 0.35, top - 0.1, cz + depth / 2 + 0.4), (width / 2 + 0.35, top - 0.1, cz + depth / 2 + 0.4),
                     (width / 2 + 0.35, top + 1.6, cz), (-width / 2 - 0.35, top + 1.6, cz),
                     (-width / 2 - 0.35, top - 0.1, cz - depth / 2 - 0.4), (width / 2 + 0.35, top - 0.1, cz - depth / 2 - 0.4)]
    parts.append(shapes.polygons(roof_vertices, [[0, 1, 2, 3], [3, 2, 5, 4]], ROOF, rng, 0.04,
                                 outward=(cx, top - 2, cz)))
    gables = [(-width / 2, top, cz + depth / 2), (-width / 2, top + 1.5, cz), (-width / 2, top, cz - depth / 2),
              (width / 2, top, cz + depth / 2), (width / 2, top + 1.5, cz), (width / 2, top, cz - depth / 2)]
    parts.append(shapes.polygons(gables, [[0, 1, 2], [3, 4, 5]], color.hex("#e9d2a6"), rng, outward=(cx, top, cz)))
    parts.append(shapes.box((0.8, 1.2, 0.08), DARK, center=(cx - 1.2, ground + wall + 0.6 - 0.9, cz + depth / 2 + 0.02)))
    parts.append(shapes.box((0.6, 0.5, 0.06), color.hex("#8fc6e0"), center=(cx + 1.0, ground + wall + 0.9,
                                                                               cz + depth / 2 + 0.04)))
    parts.append(shapes.box((0.5, 1.1, 0.5), color.hex("#a89886"), rng, center=(cx + 1.4, top + 1.3, cz - 0.6)))
    # The axle's bearing, a post standing in the water on the wheel's far side.
    parts.append(shapes.box((0.35, axle_y - piece.water + 1.2, 0.35), DARK, rng,
                            center=(0, piece.water - 1.2 + (axle_y - piece.water + 1.2) / 2, wheel_z + DEPTH / 2 + 0.35)))
    parts.append(shapes.tube([(0, axle_y, cz + depth / 2), (0, axle_y, wheel_z + DEPTH / 2 + 0.45)], 0.1, DARK, rng,
                             sides=6))
    return merge(*parts)


base = [house()]
soft = []
for _ in range(6):
    x, z = rng.uniform(-4, 4), wheel_z - rng.uniform(5.5, 7.5)
    soft.append(shapes.placed(shapes.grass_tuft(rng, 0.45), x, piece.ground(x, z), z))
sacks = [shapes.blob(0.32, color.hex("#e3d2a8"), rng, squash=1.2, jitter=0.08, center=(0, 0.35, 0)) for _ in range(2)]
for dx, sack in zip((2.6, 3.1), sacks):
    base.append(sack.moved(translate(dx, piece.ground(dx, wheel_z - 2.5), wheel_z - 2.5)))

piece.write(base, slot=piece.slot, area=(0, wheel_z - 5.0, 8, 3, 0), soft=soft)
