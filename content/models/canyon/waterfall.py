"""The waterfall where the river begins: water spilling from a cleft in a mossy rock wall into a round pool."""

import math

import numpy as np

import color
import shapes
from glb import Node
from mesh import Mesh, merge
from piece import Piece

piece = Piece("waterfall")
rng = piece.rng
canyon = piece.canyon
ROCK = color.hex("#c98a58")
ROCK_PALE = color.hex("#e3b27c")
MOSS = color.hex("#7fb64e")
radius = np.array(piece.place.entry["pool"]["radius"])
level = piece.water
LIP = 9.5  # height of the cleft's lip above the pool


def wall():
    """Blocky strata stepping up behind the pool, parted by the cleft at x = 0."""
    parts = []
    for layer in range(5):
        y = level - 1.0 + layer * 2.2
        for side in (-1, 1):
            for k in range(3):
                width = rng.uniform(2.2, 3.4)
                x = side * (1.3 + k * 2.6 + width / 2 - layer * 0.1)
                z = -radius[1] - 1.2 - layer * 0.9 - rng.uniform(0, 0.6) - k * 0.5
                depth = 3.5 + layer * 0.6
                band = ROCK if layer % 2 else ROCK_PALE
                parts.append(shapes.box((width, 2.3, depth), band, rng, jitter=0.25, center=(x, y + 1.15, z - depth / 2),
                                        top=MOSS if rng.uniform() < 0.6 else None))
    # The cleft's back and its lip, over which the water falls.
    parts.append(shapes.box((2.8, LIP + 1.0, 3.0), color.shade(ROCK, 0.85), rng, jitter=0.15,
                            center=(0, level + (LIP + 1.0) / 2 - 0.5, -radius[1] - 3.6)))
    for _ in range(14):
        a = rng.uniform(-0.3, math.pi + 0.3)
        x, z = math.cos(a) * (radius[0] + rng.uniform(-0.3, 1.0)), -math.sin(a) * (radius[1] + rng.uniform(0, 0.8)) * 0.9
        s = rng.uniform(0.6, 1.6)
        parts.append(shapes.placed(shapes.rock((s * 1.2, s * 0.8, s), ROCK_PALE, rng, top=MOSS), x,
                                   piece.ground(x, z), z))
    for _ in range(8):
        x, z = rng.uniform(-7, 7), -radius[1] - rng.uniform(0, 2.5)
        parts.append(shapes.placed(shapes.bush(rng, rng.uniform(0.6, 1.0), color.hex("#4f9a35")), x,
                                   piece.ground(x, z) + rng.uniform(0, 2), z))
    return merge(*parts)


def falls():
    """The falling sheet, bowed outwards, white at the lip and where it lands."""
    sheet = Mesh("Water")
    rows, columns = 7, 3
    top_z, bottom_z = -radius[1] - 2.05, -radius[1] + 0.2
    for r in range(rows):
        t0, t1 = r / rows, (r + 1) / rows
        y0, y1 = level + LIP * (1 - t0), level + LIP * (1 - t1)
        z0, z1 = top_z + (bottom_z - top_z) * t0 ** 2, top_z + (bottom_z - top_z) * t1 ** 2
        for c in range(columns):
            x0, x1 = -0.95 + c * 1.9 / columns, -0.95 + (c + 1) * 1.9 / columns
            w0, w1 = 1 + 0.2 * t0, 1 + 0.2 * t1
            quad = np.array([[[x0 * w0, y0, z0], [x1 * w0, y0, z0], [x1 * w1, y1, z1]],
                             [[x0 * w0, y0, z0], [x1 * w1, y1, z1], [x0 * w1, y1, z1]]])
            normals = np.cross(quad[:, 1] - quad[:, 0], quad[:, 2] - quad[:, 0])
            quad[normals[:, 2] < 0] = quad[normals[:, 2] < 0][:, [0, 2, 1]]
            whiteness = max(0.0, 1 - t0 * 4) + max(0.0, t1 * 3 - 2) + rng.uniform(0, 0.25)
            sheet.add_faces(quad, color.mix(color.hex("#6fc7e0"), color.hex("#eefaff"), min(whiteness, 1)))
    # The stream that feeds it, running back into the cleft.
    stream = Mesh("Water")
    y = level + LIP
    quad = np.array([[[-0.95, y, top_z], [-0.95, y, top_z - 3.0], [0.95, y, top_z - 3.0]],
                     [[-0.95, y, top_z], [0.95, y, top_z - 3.0], [0.95, y, top_z]]])
    normals = np.cross(quad[:, 1] - quad[:, 0], quad[:, 2] - quad[:, 0])
    quad[normals[:, 1] < 0] = quad[normals[:, 1] < 0][:, [0, 2, 1]]
    stream.add_faces(quad, color.hex("#5fb8d2"))
    return merge(sheet, stream)


foam = []
for _ in range(9):
    foam.append(shapes.blob(rng.uniform(0.35, 0.6), color.hex("#f4fbff"), rng, squash=0.5, subdivisions=0,
                            jitter=0.15, shade_below=0.95, center=(rng.uniform(-1.4, 1.4), level + 0.05,
                                                                   -radius[1] + 0.4 + rng.uniform(-0.5, 0.8))))
parts = [wall(), *foam]
soft = []
for _ in range(16):
    a = rng.uniform(math.pi + 0.3, 2 * math.pi - 0.3)
    x, z = math.cos(a) * (radius[0] + rng.uniform(1.2, 3.5)), -math.sin(a) * (radius[1] + rng.uniform(1.2, 3.5))
    soft.append(shapes.placed(shapes.grass_tuft(rng, 0.45), x, piece.ground(x, z), z))
water = Node("Water", [piece.water_surface(radius, level), falls()])
piece.write(parts, slot=(2.2, radius[1] + 1.6, 200), area=(0, radius[1] + 2.4, 8, 3.5, 0), nodes=[water], soft=soft)
