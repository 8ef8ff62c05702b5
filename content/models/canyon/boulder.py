"""The boulder that has rolled onto the path, and the same boulder pushed aside, leaving a scrape behind it."""

import numpy as np

import color
import shapes
from mesh import Mesh, translate
from piece import Piece

piece = Piece("boulder")
rng = piece.rng
STONE = color.hex("#b2a08c")
MOSS = color.hex("#8dbb55")

stone = shapes.rock((2.6, 2.1, 2.3), STONE, rng, subdivisions=1, jitter=0.16, top=MOSS)
chips = [shapes.rock((s, s * 0.7, s), STONE, rng) for s in (0.45, 0.35, 0.3)]


def at(mesh, x, z, lift=0.0):
    return mesh.moved(translate(x, piece.ground(x, z) + lift, z))


parts = []
for _ in range(16):
    x, z = rng.uniform(-4, 4), rng.uniform(-3.5, 3.5)
    if abs(z) > 1.6:
        parts.append(at(shapes.grass_tuft(rng, 0.4), x, z))
for (x, z), chip in zip(((1.6, 0.9), (-1.5, -0.7), (-1.0, 1.1)), chips):
    parts.append(at(chip, x, z))

on_path = at(stone, 0, 0, 0.25)
aside_x, aside_z = 1.6, -3.4
aside = at(stone, aside_x, aside_z, 0.2)
scrape = Mesh()
for t in np.linspace(0, 1, 7)[:-1]:
    x0, z0 = aside_x * t, aside_z * t
    x1, z1 = aside_x * (t + 1 / 6), aside_z * (t + 1 / 6)
    side = np.array([-(z1 - z0), x1 - x0])
    side = side / np.linalg.norm(side) * 0.7
    y0, y1 = piece.ground(x0, z0) + 0.03, piece.ground(x1, z1) + 0.03
    a, b = [x0 - side[0], y0, z0 - side[1]], [x0 + side[0], y0, z0 + side[1]]
    c, d = [x1 + side[0], y1, z1 + side[1]], [x1 - side[0], y1, z1 - side[1]]
    quad = np.array([[a, b, c], [a, c, d]], dtype=float)
    normals = np.cross(quad[:, 1] - quad[:, 0], quad[:, 2] - quad[:, 0])
    quad[normals[:, 1] < 0] = quad[normals[:, 1] < 0][:, [0, 2, 1]]
    scrape.add_faces(quad, color.vary(np.array([color.hex("#a77a4c")] * 2), rng, 0.06))
piece.write(parts, slot=piece.slot, area=(0, 0.3, 6, 4, 0),
            states=[("OnPath", [on_path]), ("Aside", [aside, scrape])])
