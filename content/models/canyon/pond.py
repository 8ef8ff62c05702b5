"""The pond: still water ringed by stones and reeds, with lily pads and a log lying on its bank."""

import math

import numpy as np

import color
import shapes
from glb import Node
from mesh import translate
from piece import Piece

piece = Piece("pond")
rng = piece.rng
canyon = piece.canyon


def rim_points(radius, count, outward):
    outline = canyon.outline(piece.place, radius, count, -outward)
    return [(x, z) for x, z in outline]


radius = np.array(piece.place.entry["water"]["radius"])
parts = []
soft = []
for x, z in rim_points(radius, 22, 0.5):
    if rng.uniform() < 0.7:
        s = rng.uniform(0.35, 0.8)
        parts.append(shapes.placed(shapes.rock((s, s * 0.6, s), color.hex("#aa9c8c"), rng), x, piece.ground(x, z), z))
for x, z in rim_points(radius, 16, 0.2):
    if z < 2 or rng.uniform() < 0.3:
        for _ in range(rng.integers(2, 5)):
            rx, rz = x + rng.normal(0, 0.3), z + rng.normal(0, 0.3)
            parts.append(shapes.placed(shapes.reed(rng, rng.uniform(0.8, 1.4)), rx, piece.ground(rx, rz) - 0.05, rz))
level = piece.water + 0.05
for _ in range(9):
    a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0.2, 0.8)
    x, z = math.cos(a) * r * radius[0] * 0.8, math.sin(a) * r * radius[1] * 0.8
    pad = shapes.lily_pad(rng, rng.uniform(0.25, 0.4)).transform(translate(x, level + 0.03, z))
    parts.append(pad)
    if rng.uniform() < 0.3:
        parts.append(shapes.flower(rng, color.hex("#ffd6e6"), height=0.06, size=0.1).transform(
            translate(x, level + 0.02, z)))
log_x, log_z = radius[0] + 1.2, -1.0
parts.append(shapes.placed(shapes.log(2.4, 0.26, color.hex("#7a4b2c"), rng), log_x, piece.ground(log_x, log_z), log_z,
                           yaw=70))
for _ in range(20):
    a = rng.uniform(0, 2 * math.pi)
    x, z = math.cos(a) * (radius[0] + rng.uniform(1.5, 3.5)), math.sin(a) * (radius[1] + rng.uniform(1.5, 3.5))
    soft.append(shapes.placed(shapes.grass_tuft(rng, 0.45), x, piece.ground(x, z), z))

water = Node("Water", piece.water_surface(radius, level))
shore_x, shore_z = 0.5, radius[1] + 1.8
piece.write(parts, slot=(shore_x, shore_z, 180), area=(0, radius[1] + 2.2, 8, 3.5, 0), nodes=[water], soft=soft)
