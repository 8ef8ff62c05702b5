"""The plank bridge where the path crosses the river: broken, its middle fallen into the water, or mended with
new planks and rope rails."""

import numpy as np

import color
import shapes
from mesh import chain, rotate_y, rotate_z, translate
from piece import Piece

piece = Piece("bridge")
rng = piece.rng
WOOD = color.hex("#bb8550")
OLD_WOOD = color.hex("#9a7550")
POST = color.hex("#7a4e2e")
SPAN = 5.6  # half the length, along the bridge's x, which is the path's way across
WIDTH = 0.85


def deck_height(x):
    return 0.45 + 0.35 * (1 - (x / SPAN) ** 2)


def stringers(broken):
    parts = []
    for z in (-WIDTH + 0.12, WIDTH - 0.12):
        xs = np.linspace(-SPAN, SPAN, 9)
        points = [(x, deck_height(x) - 0.12, z) for x in xs]
        if broken and z > 0:
            left, right = points[:4], points[5:]
            parts.append(shapes.tube(left, 0.09, POST, rng, sides=5))
            hanging = [points[5], (points[5][0] - 0.6, points[5][1] - 0.6, z), (points[5][0] - 0.9, piece.water, z)]
            parts.append(shapes.tube(right, 0.09, POST, rng, sides=5))
            parts.append(shapes.tube(hanging, 0.08, POST, rng, sides=5))
        else:
            parts.append(shapes.tube(points, 0.09, POST, rng, sides=5))
    return parts


def planks(missing=()):
    parts = []
    for k, x in enumerate(np.arange(-SPAN + 0.1, SPAN, 0.3)):
        if k in missing:
            continue
        board = shapes.plank(0.26, 2 * WIDTH + 0.1, 0.06, color.shade(WOOD if not missing else OLD_WOOD,
                                                                      rng.uniform(0.9, 1.1)), rng)
        tilt = rng.uniform(-3, 3)
        parts.append(board.transform(chain(rotate_y(tilt), translate(x, deck_height(x) - 0.05, 0))))
    return parts


def posts(leaning=False):
    parts = []
    for i, x in enumerate((-SPAN + 0.2, SPAN - 0.2)):
        for j, z in enumerate((-WIDTH - 0.05, WIDTH + 0.05)):
            post = shapes.prism(0.09, 1.6, 6, POST, rng)
            lean = rotate_z(14) if leaning and i == 1 and j == 1 else np.eye(4)
            parts.append(post.transform(chain(lean, translate(x, piece.ground(x, z) - 0.4, z))))
    return parts


def rails(broken):
    parts = []
    for z in (-WIDTH - 0.05, WIDTH + 0.05):
        a = (-SPAN + 0.2, piece.ground(-SPAN + 0.2, z) + 1.15, z)
        b = (SPAN - 0.2, piece.ground(SPAN - 0.2, z) + 1.15, z)
        if broken:
            parts.append(shapes.rope(shapes.sag(a, (a[0] + 2.5, piece.water + 0.1, z), 0.3)))
            if z < 0:
                parts.append(shapes.rope(shapes.sag(b, (b[0] - 1.8, piece.water + 0.2, z), 0.25)))
        else:
            parts.append(shapes.rope(shapes.sag(a, b, 0.35, 11)))
            parts.append(shapes.rope(shapes.sag((a[0], a[1] - 0.4, z), (b[0], b[1] - 0.4, z), 0.3, 11)))
    return parts


base = []
for x in (-SPAN - 0.4, SPAN + 0.4):
    for _ in range(4):
        rx, rz = x + rng.uniform(-0.8, 0.8), rng.uniform(-1.6, 1.6)
        s = rng.uniform(0.4, 0.8)
        base.append(shapes.placed(shapes.rock((s, s * 0.6, s), color.hex("#a99b8b"), rng), rx, piece.ground(rx, rz), rz))

broken = stringers(True) + planks(missing=set(range(13, 24))) + posts(True) + rails(True)
for _ in range(5):  # Planks carried off downstream (the river runs towards the camera, +z).
    x, z = rng.uniform(-1.5, 1.5), rng.uniform(1.5, 5)
    broken.append(shapes.plank(1.7, 0.26, 0.06, OLD_WOOD, rng).transform(chain(rotate_y(rng.uniform(60, 120)),
                                                                               translate(x, piece.water - 0.02, z))))
mended = stringers(False) + planks() + posts() + rails(False)
piece.write(base, slot=piece.slot, area=(SPAN + 1.0, 0, 3, 3, 0),
            states=[("Broken", broken), ("Mended", mended)])
