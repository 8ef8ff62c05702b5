"""The beavers' dam across the river, with their lodge on the bank. Broken, a gap lets the river rush through and
sticks lie strewn downstream; mended, the dam is whole and holds a pool above it."""

import math

import numpy as np

import color
import shapes
from glb import Node
from mesh import Mesh, chain, merge, rotate_y, rotate_z, translate
from piece import Piece

piece = Piece("beaver_dam")
rng = piece.rng
STICK = color.hex("#8a5a34")
PALE = color.hex("#b9895a")
MUD = color.hex("#6e5138")

# The river runs along the place's z here, from -z (upstream) towards the camera.
line, half = piece.river()
nearest = np.argmin(np.hypot(line[:, 0], line[:, 1]))
width = half[nearest] + 1.4


def stick(length, radius):
    colour = STICK if rng.uniform() < 0.6 else PALE
    return shapes.log(length, radius, colour, rng, sides=5, wood=color.hex("#e2c08e"))


def dam(gap):
    parts = []
    for layer in range(4):
        y = piece.water - 0.9 + layer * 0.32
        for _ in range(16 - layer * 2):
            x = rng.uniform(-width, width) * (1 - layer * 0.08)
            if gap and abs(x) < 1.3:
                continue
            z = rng.uniform(-0.5, 0.5) * (1.2 - layer * 0.2)
            s = stick(rng.uniform(1.2, 2.4), rng.uniform(0.05, 0.09))
            parts.append(s.transform(chain(rotate_z(rng.uniform(-12, 12)), rotate_y(rng.uniform(-25, 25)),
                                           translate(x, max(y, piece.ground(x, z) + 0.05), z))))
    for _ in range(10):
        x = rng.uniform(-width, width)
        if gap and abs(x) < 1.4:
            continue
        parts.append(shapes.blob(rng.uniform(0.35, 0.5), MUD, rng, squash=0.45, subdivisions=0, jitter=0.1).transform(
            translate(x, piece.water - 0.35, rng.uniform(-0.4, 0.3))))
    return parts


lodge = []
lodge_x, lodge_z = -width - 1.4, -2.2
ground = piece.ground(lodge_x, lodge_z)
lodge.append(shapes.blob(1.25, MUD, rng, squash=0.6, subdivisions=1, jitter=0.12).transform(
    translate(lodge_x, ground + 0.1, lodge_z)))
for k in range(22):
    a = rng.uniform(0, 2 * math.pi)
    tilt = rng.uniform(25, 55)
    s = stick(rng.uniform(1.2, 1.8), 0.06)
    lodge.append(s.transform(chain(rotate_z(tilt), rotate_y(math.degrees(a)),
                                   translate(lodge_x + math.cos(a) * 0.6, ground + 0.5, lodge_z + math.sin(a) * 0.6))))
for _ in range(6):
    x, z = lodge_x + rng.uniform(-2.5, 2.5), lodge_z + rng.uniform(-2.5, 2.5)
    lodge.append(shapes.placed(shapes.grass_tuft(rng, 0.45), x, piece.ground(x, z), z))
for _ in range(4):
    x, z = rng.uniform(-5, 5) + width * np.sign(rng.uniform(-1, 1)), rng.uniform(-3, 3)
    lodge.append(shapes.placed(shapes.reed(rng, 1.1), x, piece.ground(x, z), z))
stump = merge(shapes.prism(0.22, 0.45, 7, STICK, rng, top=color.hex("#e2c08e")),
              shapes.prism(0.12, 0.25, 5, color.hex("#e2c08e"), rng, top_radius=0).transform(translate(0, 0.45, 0)))
lodge.append(stump.moved(translate(width + 1.6, piece.ground(width + 1.6, 1.2), 1.2)))

broken = dam(True)
for _ in range(7):  # What the river has carried off.
    x, z = rng.uniform(-1.5, 1.5), rng.uniform(1.5, 6)
    broken.append(stick(rng.uniform(1, 1.8), 0.06).transform(chain(rotate_y(rng.uniform(0, 180)),
                                                                  translate(x, piece.water - 0.02, z))))
foam = Mesh("Water")
for _ in range(10):
    x, z = rng.uniform(-1.1, 1.1), rng.uniform(0.2, 2.2)
    s = rng.uniform(0.2, 0.4)
    tri = np.array([[x - s, piece.water + 0.04, z], [x, piece.water + 0.04, z + s * 1.6], [x + s, piece.water + 0.04, z]])
    foam.add_faces([tri], color.hex("#f4fbff"))
foam.normals[:] = [0, 1, 0]
foam.triangles = foam.triangles[:, [0, 2, 1]] if np.cross(tri[1] - tri[0], tri[2] - tri[0])[1] < 0 else foam.triangles

mended = dam(False)
pool = Mesh("Water")
pool_level = piece.water + 0.3
upstream = [(x, z, h) for (x, z), h in zip(line, half) if -14 < z < 0.1]
for (x0, z0, h0), (x1, z1, h1) in zip(upstream[:-1], upstream[1:]):
    a, b = [x0 - h0 - 0.8, pool_level, z0], [x0 + h0 + 0.8, pool_level, z0]
    c, d = [x1 + h1 + 0.8, pool_level, z1], [x1 - h1 - 0.8, pool_level, z1]
    quad = np.array([[a, b, c], [a, c, d]], dtype=float)
    normal = np.cross(quad[:, 1] - quad[:, 0], quad[:, 2] - quad[:, 0])
    quad[normal[:, 1] < 0] = quad[normal[:, 1] < 0][:, [0, 2, 1]]
    pool.add_faces(quad, color.hex("#4fb0c4"))
piece.write(lodge, slot=(width + 1.8, -1.0, -90), area=(width + 2.2, 0, 3, 5, 0),
            states=[("Broken", Node("Broken", merge(*broken), children=[Node("Rapids", foam)])),
                    ("Mended", Node("Mended", merge(*mended), children=[Node("Pool", pool)]))])
