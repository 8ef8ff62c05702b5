"""The sky: a dome with a warm glow at the horizon fading to clear blue overhead, and a few chunky clouds."""

import math
import sys

import numpy as np

import color
import shapes
from glb import Node, write
from mesh import Mesh, chain, merge, rotate_y, translate

RADIUS = 900.0
rng = np.random.default_rng(21)
STOPS = [(-90, "#f1dfc0"), (-2, "#f6e6c8"), (4, "#fbeed2"), (14, "#cfe6f2"), (35, "#9fcdee"), (90, "#6fb1e6")]


def sky_colour(elevation):
    degrees, colours = zip(*STOPS)
    rgb = [color.linear_to_srgb(color.hex(c)) for c in colours]
    channels = [np.interp(elevation, degrees, [c[k] for c in rgb]) for k in range(3)]
    return color.srgb_to_linear(np.stack(channels, axis=-1))


def dome(azimuths=24, rings=(-30, -4, 2, 6, 11, 18, 28, 42, 60, 78)):
    positions, normals, colours = [], [], []
    for elevation in rings:
        e = math.radians(elevation)
        for k in range(azimuths):
            a = k * 2 * math.pi / azimuths
            direction = np.array([math.cos(e) * math.cos(a), math.sin(e), math.cos(e) * math.sin(a)])
            positions.append(direction * RADIUS)
            normals.append(-direction)
            colours.append(sky_colour(elevation))
    positions.append([0, RADIUS, 0])
    normals.append([0, -1, 0])
    colours.append(sky_colour(90))
    triangles = []
    for r in range(len(rings) - 1):
        for k in range(azimuths):
            a, b = r * azimuths + k, r * azimuths + (k + 1) % azimuths
            c, d = a + azimuths, b + azimuths
            triangles += [[a, c, d], [a, d, b]]
    top = len(positions) - 1
    last = (len(rings) - 1) * azimuths
    triangles += [[last + k, top, last + (k + 1) % azimuths] for k in range(azimuths)]
    positions, triangles = np.array(positions), np.array(triangles)
    corners = positions[triangles]
    facing = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    outward = np.einsum("ij,ij->i", facing, corners.mean(axis=1)) > 0
    triangles[outward] = triangles[outward][:, [0, 2, 1]]
    return Mesh("Sky").add_smooth(positions, np.array(normals), np.array(colours), triangles)


def cloud(size):
    """A flat-bottomed heap of lumps: sunlit cream on top, soft lilac underneath."""
    parts = []
    for k in range(rng.integers(4, 7)):
        x = (k - 2.5) * size * 0.45 + rng.uniform(-0.2, 0.2) * size
        r = size * rng.uniform(0.35, 0.6) * (1 - abs(k - 2.5) * 0.12)
        lump = shapes.blob(r, color.hex("#fffaf0"), rng, squash=0.7, jitter=0.12, subdivisions=1, vary=0.02,
                           shade_below=0.86, center=(x, r * 0.35, rng.uniform(-0.2, 0.2) * size))
        parts.append(lump)
    heap = merge(*parts)
    heap.positions[:, 1] = np.maximum(heap.positions[:, 1], 0)
    low = heap.positions[:, 1] < size * 0.15
    heap.colours[low] = color.hex("#e9dcef")
    heap.material = "Sky"
    return heap


clouds = []
for k in range(8):
    azimuth = k * 45 + rng.uniform(-15, 15)
    elevation = rng.uniform(7, 20)
    distance = RADIUS * 0.85
    a, e = math.radians(azimuth), math.radians(elevation)
    position = np.array([math.cos(e) * math.cos(a), math.sin(e), math.cos(e) * math.sin(a)]) * distance
    size = rng.uniform(40, 75)
    facing = math.degrees(math.atan2(-position[0], -position[2]))
    clouds.append(cloud(size).transform(chain(rotate_y(facing), translate(*position))))
write(sys.argv[1], Node("Sky", dome(), children=[Node("Clouds", merge(*clouds, material="Sky"))]))
