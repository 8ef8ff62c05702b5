"""The picnic ground: a chequered blanket with a basket and plates, and a wooden table with benches."""

import math

import numpy as np

import color
import shapes
from mesh import Mesh, chain, merge, rotate_x, translate
from piece import Piece

piece = Piece("picnic")
rng = piece.rng
WOOD = color.hex("#c58a50")
DARK_WOOD = color.hex("#8e5a32")


def at(mesh, x, z, yaw=0.0, lift=0.0):
    return shapes.placed(mesh, x, piece.ground(x, z) + lift, z, yaw)


def blanket(size, squares):
    mesh = Mesh()
    step = size / squares
    red, cream = color.hex("#d9453a"), color.hex("#fff1d6")
    heights = rng.uniform(0.02, 0.06, (squares + 1, squares + 1))
    for i in range(squares):
        for k in range(squares):
            x0, z0 = -size / 2 + i * step, -size / 2 + k * step
            a = [x0, heights[i, k], z0]
            b = [x0 + step, heights[i + 1, k], z0]
            c = [x0 + step, heights[i + 1, k + 1], z0 + step]
            d = [x0, heights[i, k + 1], z0 + step]
            colour = red if (i + k) % 2 else cream
            mesh.add_faces([[a, d, c], [a, c, b]], color.vary(np.array([colour, colour]), rng, 0.03))
    return mesh


def table():
    parts = []
    for k in range(5):
        parts.append(shapes.plank(2.0, 0.17, 0.06, WOOD, rng).transform(translate(0, 0.74, (k - 2) * 0.18)))
    for side in (-1, 1):
        parts.append(shapes.plank(2.0, 0.26, 0.06, WOOD, rng).transform(translate(0, 0.44, side * 0.72)))
        for x in (-0.75, 0.75):
            leg = shapes.box((0.08, 0.95, 0.08), DARK_WOOD, rng, center=(0, 0.47, 0))
            parts.append(leg.transform(chain(rotate_x(side * 32), translate(x, 0.02, side * 0.25))))
    for x in (-0.75, 0.75):
        parts.append(shapes.box((0.08, 0.06, 1.6), DARK_WOOD, rng, center=(x, 0.42, 0)))
    return merge(*parts)


def basket():
    body = shapes.prism(0.3, 0.28, 8, color.hex("#c8914a"), rng, top_radius=0.34, top=color.hex("#8a5a2f"))
    rim = shapes.prism(0.35, 0.05, 8, color.hex("#a9743c"), rng).transform(translate(0, 0.26, 0))
    arc = [(math.cos(t) * 0.3, 0.3 + math.sin(t) * 0.3, 0) for t in np.linspace(0, math.pi, 9)]
    cloth = shapes.box((0.36, 0.05, 0.3), color.hex("#e8544a"), rng, center=(0.05, 0.3, 0.05))
    return merge(body, rim, shapes.tube(arc, 0.025, color.hex("#8a5a2f"), rng, sides=4), cloth)


parts = [at(blanket(2.4, 4), -1.5, 1.2, yaw=12), at(basket(), -0.4, 0.3), at(table(), 1.3, -1.5, yaw=-8)]
for dx, dz in ((-1.9, 1.6), (-1.1, 1.9), (-2.1, 0.6)):
    parts.append(at(shapes.disc(0.17, color.hex("#fbfbf4"), sides=8, y=0.08), dx, dz))
for dx, dz, colour in ((-1.5, 1.0, "#e23b2e"), (-1.4, 1.15, "#f0c43a"), (1.0, -1.4, "#e23b2e"),
                       (1.2, -1.6, "#7bbf3a")):
    lift = 0.82 if dz < 0 else 0.1
    parts.append(at(shapes.blob(0.07, color.hex(colour), rng, subdivisions=0, jitter=0.05, center=(0, 0.05, 0)),
                    dx, dz, lift=lift - 0.05))
jug = merge(shapes.prism(0.1, 0.26, 7, color.hex("#6a9fd4"), rng, top_radius=0.07),
            shapes.prism(0.05, 0.06, 6, color.hex("#e7e2d6"), rng).transform(translate(0, 0.26, 0)))
parts.append(at(jug, 1.7, -1.3, lift=0.77))
for _ in range(18):
    x, z = rng.uniform(-5, 5), rng.uniform(-4.5, 4.5)
    if abs(x - 1.3) > 1.6 or abs(z + 1.5) > 1.2:
        if math.hypot(x + 1.5, z - 1.2) > 1.9:
            parts.append(at(shapes.grass_tuft(rng, 0.4), x, z))
for _ in range(10):
    x, z = rng.uniform(-5, 5), rng.uniform(2.5, 4.5)
    parts.append(at(shapes.flower(rng, color.hex("#f07d9e") if rng.uniform() < 0.5 else None), x, z))

piece.write(parts, slot=piece.slot, area=(0, 0.4, 7, 6, 0))
