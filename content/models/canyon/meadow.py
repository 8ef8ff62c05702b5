"""The flower meadow: beehives on a stand, a short fence and a bench among thick drifts of flowers."""

import math

import color
import shapes
from mesh import merge, translate
from piece import Piece

piece = Piece("meadow")
rng = piece.rng
WOOD = color.hex("#b98150")


def at(mesh, x, z, yaw=0.0, lift=0.0, size=1.0):
    return shapes.placed(mesh, x, piece.ground(x, z) + lift, z, yaw, size)


def hive():
    parts = []
    for level, colour in enumerate(("#f6e7b8", "#f2c14e", "#f6e7b8")):
        parts.append(shapes.box((0.62, 0.26, 0.52), color.hex(colour), rng, center=(0, 0.13 + level * 0.27, 0)))
    roof = shapes.prism(0.5, 0.22, 4, color.hex("#c8643c"), rng, top_radius=0, turn=45).transform(
        translate(0, 0.81, 0))
    door = shapes.box((0.18, 0.05, 0.04), color.hex("#3b2a1e"), center=(0, 0.06, 0.27))
    return merge(*parts, roof, door)


parts = []
soft = []
stand = [shapes.plank(2.6, 0.7, 0.08, WOOD, rng).transform(translate(0, 0.42, 0))]
for x in (-1.1, 1.1):
    for z in (-0.25, 0.25):
        stand.append(shapes.box((0.09, 0.44, 0.09), color.shade(WOOD, 0.75), rng, center=(x, 0.22, z)))
parts.append(at(merge(*stand), -1.2, -2.2, yaw=8))
for dx in (-0.8, 0.1):
    parts.append(at(hive(), -1.2 + dx, -2.2 + 0.05, yaw=8, lift=0.5))
fence = []
for k in range(5):
    fence.append(shapes.box((0.12, 1.0, 0.12), WOOD, rng, center=(k * 1.3, 0.5, 0)))
for height in (0.45, 0.8):
    fence.append(shapes.box((5.4, 0.1, 0.06), color.shade(WOOD, 1.05), rng, center=(2.6, height, 0.06)))
parts.append(at(merge(*fence), 0.6, -3.6, yaw=-6))
bench = [shapes.plank(1.6, 0.35, 0.07, WOOD, rng).transform(translate(0, 0.42, 0))]
for x in (-0.6, 0.6):
    bench.append(shapes.box((0.1, 0.42, 0.3), color.shade(WOOD, 0.7), rng, center=(x, 0.21, 0)))
# The bench stands to the left, leaving the right open for the way up from the camp.
parts.append(at(merge(*bench), -3.0, 0.9, yaw=70))
palettes = [color.hex(h) for h in ("#f5d142", "#f07d9e", "#ffffff", "#b98ce8", "#ff9f45")]
for _ in range(90):
    r, a = 1.5 + rng.uniform(0, 5) ** 1.0, rng.uniform(0, 2 * math.pi)
    x, z = math.cos(a) * r, math.sin(a) * r * 0.8
    if abs(x - 0.6) < 1.2 and abs(z - 0.8) < 1.2 or abs(x + 3.0) < 0.7 and abs(z - 0.9) < 1.0:
        continue
    soft.append(at(shapes.flower(rng, palettes[rng.integers(len(palettes))], height=rng.uniform(0.25, 0.45)), x,
                   z))
for _ in range(25):
    x, z = rng.uniform(-6, 6), rng.uniform(-5, 5)
    soft.append(at(shapes.grass_tuft(rng, 0.45), x, z))
parts.append(at(shapes.bush(rng, 1.1, color.hex("#5aa23b")), -4.2, -2.6))
parts.append(at(shapes.bush(rng, 0.9, color.hex("#6bb041")), 4.4, -2.8))
piece.write(parts, slot=(0.6, 0.8, 0), area=(0.4, 0.6, 7, 5, 0), soft=soft)
