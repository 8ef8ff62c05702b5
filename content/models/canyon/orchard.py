"""The orchard: a few apple trees in a row, a ladder against one, and crates of picked apples."""

import math

import color
import shapes
from mesh import chain, merge, rotate_x, rotate_y, translate
from piece import Piece

piece = Piece("orchard")
rng = piece.rng
WOOD = color.hex("#c48a4f")


def at(mesh, x, z, yaw=0.0, lift=0.0):
    return shapes.placed(mesh, x, piece.ground(x, z) + lift, z, yaw)


def apple_tree(height):
    tree = shapes.round_tree(rng, height, crown=color.mix(color.hex("#4f9e38"), color.hex("#6db844"), rng.uniform()),
                             blobs=3)
    top = tree.positions[:, 1].max()
    apples = []
    for _ in range(9):
        a, r = rng.uniform(0, 2 * math.pi), height * rng.uniform(0.2, 0.3)
        y = top * rng.uniform(0.55, 0.85)
        apples.append(shapes.blob(0.14, color.hex("#e2372b"), rng, subdivisions=0, jitter=0.05,
                                  center=(math.sin(a) * r, y, math.cos(a) * r)))
    return merge(tree, *apples)


def crate(full=True):
    body = shapes.box((0.62, 0.42, 0.46), WOOD, rng, center=(0, 0.21, 0), top=color.hex("#6b4428"))
    slats = [shapes.box((0.64, 0.07, 0.48), color.shade(WOOD, 0.7), center=(0, y, 0)) for y in (0.06, 0.36)]
    fruit = [shapes.blob(0.14, color.hex("#e2372b" if rng.uniform() < 0.8 else "#8fc23a"), rng, subdivisions=0,
                         jitter=0.05, center=(x, 0.43, z)) for x in (-0.18, 0, 0.18) for z in (-0.1, 0.1)] if full else []
    return merge(body, *slats, *fruit)


parts = []
soft = []
for x, z, h in ((-4.0, -2.6, 4.6), (0.2, -3.4, 5.0), (4.2, -2.4, 4.4), (-2.2, 1.8 - 4.6, 0)):
    if h:
        parts.append(at(apple_tree(h), x, z, yaw=rng.uniform(0, 360)))
ladder = []
for side in (-0.22, 0.22):
    ladder.append(shapes.box((0.07, 2.8, 0.07), color.hex("#a8743f"), rng, center=(side, 1.4, 0)))
for k in range(6):
    ladder.append(shapes.box((0.46, 0.05, 0.06), color.hex("#c89660"), rng, center=(0, 0.35 + k * 0.42, 0)))
parts.append(merge(*ladder).transform(chain(rotate_x(-18), rotate_y(10), translate(0.4, piece.ground(0.4, -2.4), -2.4))))
parts.append(at(crate(), 1.6, -0.8, yaw=10))
parts.append(at(crate(), 2.3, -0.9, yaw=-8))
parts.append(at(crate(), 1.95, -0.85, yaw=4, lift=0.42))
parts.append(at(crate(False), -1.4, -0.6, yaw=30))
for _ in range(8):
    x, z = rng.uniform(-5, 5), rng.uniform(-4, 1)
    parts.append(at(shapes.blob(0.14, color.hex("#d8392c"), rng, subdivisions=0, jitter=0.05, center=(0, 0.07, 0)),
                    x, z))
for _ in range(26):
    x, z = rng.uniform(-6, 6), rng.uniform(-5, 4)
    soft.append(at(shapes.grass_tuft(rng, 0.45), x, z))
piece.write(parts, slot=(-0.6, 1.4, 20), area=(0, 0, 8, 5, 0), soft=soft)
