"""The river's surface, from the waterfall's pool to the lake: a ribbon a little wider than its bed, so that its
edges run under the banks, darker down its middle."""

import sys

import numpy as np

import color
import ground as grounds
from canyon import Canyon
from glb import Node, write
from mesh import Mesh

canyon = Canyon()
rng = np.random.default_rng(5)
SHALLOW, DEEP, GLINT = color.hex("#86d6d6"), color.hex("#3a98b6"), color.hex("#b9ecf0")

line = canyon.river
tangent = np.gradient(line, axis=0)
tangent /= np.linalg.norm(tangent, axis=1, keepdims=True)
side = np.stack([-tangent[:, 1], tangent[:, 0]], axis=1)
across = np.array([-1.0, -0.45, 0.45, 1.0])
half = canyon.river_width[:, None] / 2 + 0.9
points = line[:, None, :] + side[:, None, :] * half[..., None] * across[None, :, None]
y = canyon.surface
mesh = Mesh("Water")
for i in range(len(line) - 1):
    for k in range(len(across) - 1):
        a, b = points[i, k], points[i, k + 1]
        c, d = points[i + 1, k + 1], points[i + 1, k]
        quad = np.array([[[a[0], y, a[1]], [b[0], y, b[1]], [c[0], y, c[1]]],
                         [[a[0], y, a[1]], [c[0], y, c[1]], [d[0], y, d[1]]]])
        normals = np.cross(quad[:, 1] - quad[:, 0], quad[:, 2] - quad[:, 0])
        quad[normals[:, 1] < 0] = quad[normals[:, 1] < 0][:, [0, 2, 1]]
        colour = DEEP if k == 1 else SHALLOW
        colours = np.array([colour, colour])
        colours[rng.uniform(size=2) < 0.06] = GLINT
        mesh.add_faces(quad, color.vary(colours, rng, 0.03))
tiles = grounds.split(mesh, 56)
write(sys.argv[1], Node("River", children=[Node(f"River_{i}_{j}", tile) for (i, j), tile in sorted(tiles.items())]))
