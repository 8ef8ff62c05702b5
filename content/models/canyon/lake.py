"""The lake where the river ends: open water with a jetty on its far shore, a rowing boat tied to it, stones and
reeds along the banks."""

import math

import numpy as np

import color
import shapes
from glb import Node
from mesh import chain, merge, rotate_y, translate
from piece import Piece

piece = Piece("lake")
rng = piece.rng
canyon = piece.canyon
radius = np.array(piece.place.entry["water"]["radius"])
level = piece.water
WOOD = color.hex("#b27a48")

parts = []
soft = []
for x, z in canyon.outline(piece.place, radius, 34, -0.6):
    if rng.uniform() < 0.55:
        s = rng.uniform(0.4, 1.1)
        parts.append(shapes.placed(shapes.rock((s, s * 0.6, s), color.hex("#ab9d8d"), rng), x, piece.ground(x, z), z))
    elif rng.uniform() < 0.6:
        for _ in range(rng.integers(2, 5)):
            rx, rz = x + rng.normal(0, 0.35), z + rng.normal(0, 0.35)
            parts.append(shapes.placed(shapes.reed(rng, rng.uniform(0.9, 1.5)), rx, piece.ground(rx, rz) - 0.05, rz))

# The jetty runs from the far shore (towards -z, where the path passes) out over the water.
jetty = []
start_z, end_z, deck = -radius[1] - 1.0, -radius[1] + 5.0, level + 0.55
for k in range(int((end_z - start_z) / 0.32)):
    z = start_z + k * 0.32
    board = shapes.plank(1.5, 0.28, 0.06, color.shade(WOOD, rng.uniform(0.92, 1.08)), rng)
    jetty.append(board.transform(translate(0, deck, z)))
for z in np.linspace(start_z + 0.4, end_z - 0.1, 4):
    for x in (-0.66, 0.66):
        bottom = min(piece.ground(x, z), level - 1.2)
        jetty.append(shapes.prism(0.09, deck - bottom + 0.2, 6, color.hex("#7d5230"), rng).transform(
            translate(x, bottom, z)))
jetty_x = 2.5
parts.append(merge(*jetty).transform(translate(jetty_x, 0, 0)))

# A rowing boat tied beside it.
hull_outline = [(-1.3, 0), (-0.9, 0.5), (0.6, 0.55), (1.4, 0), (0.6, -0.55), (-0.9, -0.5)]
top = [(x, 0.42, z) for x, z in hull_outline]
bottom = [(x * 0.75, 0.0, z * 0.55) for x, z in hull_outline]
inner = [(x * 0.88, 0.44, z * 0.82) for x, z in hull_outline]
floor = [(x * 0.7, 0.14, z * 0.5) for x, z in hull_outline]
count = len(hull_outline)
vertices = top + bottom
faces = [[i, (i + 1) % count, count + (i + 1) % count, count + i] for i in range(count)] + [
    list(range(2 * count - 1, count - 1, -1))]
hull = shapes.polygons(vertices, faces, color.hex("#3f7fb8"), rng, 0.04, outward=(0, 0.2, 0))
inside = shapes.polygons(floor, [list(range(count))], color.hex("#c9965c"), rng, outward=(0, -1, 0))
rim = shapes.tube(np.array(top + top[:1]) + [0, 0.02, 0], 0.045, color.hex("#f1e3c4"), rng, sides=4, caps=False)
seat = shapes.plank(0.2, 0.9, 0.05, color.hex("#c9965c"), rng).transform(chain(rotate_y(90), translate(0, 0.3, 0)))
boat = merge(hull, inside, rim, seat).transform(chain(rotate_y(100), translate(jetty_x + 1.5, level - 0.12,
                                                                               end_z - 1.2)))
rope = shapes.rope(shapes.sag((jetty_x + 0.7, deck + 0.1, end_z - 0.6), (jetty_x + 1.45, level + 0.35, end_z - 2.0),
                              0.15))
parts += [boat, rope]

level_pads = level + 0.03
for _ in range(10):
    a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 0.85)
    x, z = math.cos(a) * r * radius[0], math.sin(a) * r * radius[1]
    if abs(x - jetty_x) < 2.5 and z < end_z + 1:
        continue
    parts.append(shapes.lily_pad(rng, rng.uniform(0.3, 0.45)).transform(translate(x, level_pads, z)))
for _ in range(40):
    a = rng.uniform(0, 2 * math.pi)
    x, z = math.cos(a) * (radius[0] + rng.uniform(1.5, 4.5)), math.sin(a) * (radius[1] + rng.uniform(1.5, 4.5))
    soft.append(shapes.placed(shapes.grass_tuft(rng, 0.45), x, piece.ground(x, z), z))

water = Node("Water", piece.water_surface(radius, level, shallow="#86d8d8", deep="#2f8fb0"))
piece.write(parts, slot=(jetty_x - 1.6, -radius[1] - 2.0, 0), area=(0, -radius[1] - 2.6, 10, 3.5, 0), nodes=[water],
            soft=soft)
