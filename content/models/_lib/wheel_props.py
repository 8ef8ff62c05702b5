"""The mill's water wheel as the story mends it: jammed with branches over a dry channel, cleared to show its
cracked and missing paddles, turning again with water lifted off its paddles, and the stream that its channel
carries away towards the meadow.

The wheel hangs on the mill's own axle, in the river before the house; the channel is a wooden flume on trestles
that takes what the paddles lift at the top and runs it down to the bank east of the house. Every step draws the
same wheel and the same flume.
"""

import math

import numpy as np

import color
import shapes
from glb import Node
from mesh import Mesh, chain, merge, rotate_x, rotate_y, rotate_z, translate
from props import BARK, DARK_WOOD, OLD_WOOD, WOOD, Prop, water_strip

RADIUS, DEPTH = 2.3, 1.0
PADDLES = 16
GREEN_BRANCH = color.hex("#5f9a3a")


def prop(seed):
    return Prop("water_wheel", seed)


def axle(p):
    """Where the mill's axle holds the wheel, as the mill's own model has it."""
    line, half = p.piece.river()
    nearest = np.argmin(np.abs(line[:, 0]) + np.where(line[:, 1] > -2, 0, 100))
    return np.array([0.0, p.water + RADIUS - 0.45, line[nearest, 1] - half[nearest] * 0.2])


def flume_line(p):
    """The flume's floor from beside the wheel's top down to the bank: (n, 3) in the place's space."""
    centre = axle(p)
    start = centre + [RADIUS * 0.35, RADIUS * 0.8, DEPTH / 2 + 0.35]
    bank = np.array([6.2, p.ground(6.2, -2.4) + 0.25, -2.4])
    corner = np.array([4.2, 0, centre[2] + 0.6])
    corner[1] = start[1] + (bank[1] - start[1]) * 0.55
    points = [start, start + [1.6, -0.35, 0], corner, bank]
    return np.array(points)


def flume(p, rng, dry):
    """An open trough of boards on trestle legs along the flume's line; dry, its floor holds dead leaves."""
    points = flume_line(p)
    parts = []
    board = OLD_WOOD if dry else WOOD
    for a, b in zip(points[:-1], points[1:]):
        along = b - a
        length = float(np.linalg.norm(along))
        yaw = math.degrees(math.atan2(along[0], along[2]))
        pitch = -math.degrees(math.asin(along[1] / length))
        frame = chain(rotate_x(pitch), rotate_y(yaw), translate(*((a + b) / 2)))
        for piece in (shapes.box((0.5, 0.05, length + 0.04), board, rng, center=(0, 0, 0)),
                      shapes.box((0.05, 0.22, length + 0.04), color.shade(board, 0.9), rng, center=(-0.25, 0.1, 0)),
                      shapes.box((0.05, 0.22, length + 0.04), color.shade(board, 0.9), rng, center=(0.25, 0.1, 0))):
            parts.append(piece.transform(frame))
        for t in (0.25, 0.75):
            foot = a + along * t
            ground = p.ground(foot[0], foot[2])
            if foot[2] > 0.6 and abs(foot[0]) < 5:
                ground = p.water - 0.5  # a leg standing in the river
            if foot[1] - ground > 0.2:
                for side in (-0.22, 0.22):
                    offset = np.array([math.cos(math.radians(yaw)) * side, 0, -math.sin(math.radians(yaw)) * side])
                    parts.append(shapes.tube([foot + offset + [0, -0.03, 0], (foot + offset) * [1, 0, 1] + [0, ground, 0]],
                                             0.04, DARK_WOOD, rng, sides=4))
    if dry:
        for k in range(8):
            t = rng.uniform(0.05, 0.95)
            i = min(int(t * (len(points) - 1)), len(points) - 2)
            spot = points[i] + (points[i + 1] - points[i]) * (t * (len(points) - 1) - i)
            parts.append(shapes.disc(0.06, color.hex("#b98a4a"), sides=5, y=0.035).transform(translate(*spot)))
    return parts


def stream(p):
    """The water in the flume, and a runnel from its end across the bank."""
    points = flume_line(p)
    dense = np.concatenate([np.linspace(a, b, 5, endpoint=False) for a, b in zip(points[:-1], points[1:])] +
                           [points[-1:]])
    parts = [flume_water(dense)]
    end = points[-1]
    runnel = [end[[0, 2]] + [0.3 * k, -0.9 * k + 0.2 * math.sin(k)] for k in range(8)]
    parts.append(water_strip(runnel, 0.45, lambda x, z: p.ground(x, z) + 0.04))
    spill = shapes.blob(0.2, color.hex("#b8eef0"), np.random.default_rng(3), squash=0.5, subdivisions=0,
                        center=end + [0.1, -0.1, -0.2])
    spill.material = "Water"
    return parts + [spill]


def flume_water(dense):
    """The water's surface inside the flume, following its slope."""
    mesh = Mesh("Water")
    tangents = np.gradient(dense, axis=0)
    tangents[:, 1] = 0
    tangents /= np.linalg.norm(tangents, axis=1, keepdims=True)
    sides = np.stack([tangents[:, 2], np.zeros(len(dense)), -tangents[:, 0]], axis=1) * 0.21
    surface = dense + [0, 0.12, 0]
    for i in range(len(dense) - 1):
        a, b = surface[i] - sides[i], surface[i] + sides[i]
        c, d = surface[i + 1] + sides[i + 1], surface[i + 1] - sides[i + 1]
        colour = color.mix(color.hex("#4aa8c0"), color.hex("#8fdde0"), 0.5 + 0.5 * math.sin(i * 1.3))
        for tri in ((a, b, c), (a, c, d)):
            tri = np.array(tri)
            if np.cross(tri[1] - tri[0], tri[2] - tri[0])[1] < 0:
                tri = tri[[0, 2, 1]]
            mesh.add_faces(tri[None], colour)
    return mesh


def wheel(rng, state):
    """The wheel about its own axle (z), at the origin: two rims, spokes, a hub and the paddles. `state` is
    "jammed" (old grey wood, all there), "cracked" (paddles split or gone) or "turning" (new paddles)."""
    old = state != "turning"
    wood = OLD_WOOD if old else WOOD
    rim = color.shade(DARK_WOOD, 0.95 if old else 1.1)
    parts = []
    for side in (-DEPTH / 2, DEPTH / 2):
        ring = [(math.sin(a) * RADIUS * 0.9, math.cos(a) * RADIUS * 0.9, side) for a in np.linspace(0, 2 * math.pi, 17)]
        parts.append(shapes.tube(ring, 0.07, rim, rng, sides=4))
        for k in range(8):
            a = k * 2 * math.pi / 8
            parts.append(shapes.tube([(0, 0, side), (math.sin(a) * RADIUS * 0.9, math.cos(a) * RADIUS * 0.9, side)],
                                     0.05, wood, rng, sides=4))
    for k in range(PADDLES):
        a = math.degrees(k * 2 * math.pi / PADDLES)
        if state == "cracked" and k % 4 == 1:
            continue
        paddle = shapes.box((0.07, 0.6, DEPTH + 0.12), color.shade(wood, rng.uniform(0.9, 1.1)), rng)
        if state == "cracked" and k % 4 == 3:
            # Split down its length, half of it hanging askew.
            half = shapes.box((0.07, 0.6, DEPTH / 2), color.shade(wood, 0.85), rng, center=(0, 0, -DEPTH / 4))
            loose = shapes.box((0.07, 0.45, DEPTH / 2), color.shade(wood, 0.8), rng, center=(0, -0.1, DEPTH / 4))
            paddle = merge(half, loose.transform(chain(rotate_x(18), rotate_z(12))))
        parts.append(paddle.transform(chain(translate(0, RADIUS, 0), rotate_z(a))))
    hub = shapes.prism(0.25, DEPTH + 0.3, 8, DARK_WOOD, rng).transform(chain(rotate_x(90), translate(0, 0, (DEPTH + 0.3) / 2)))
    return merge(*parts, hub)


def branches(rng, centre):
    """Branches rammed between the paddles and a tangle of them piled against the wheel's foot."""
    parts = []
    for k, (a, length) in enumerate(((20, 2.6), (-40, 2.2), (65, 1.9), (150, 1.8), (215, 2.0))):
        r = math.radians(a)
        base = centre + [math.sin(r) * RADIUS * 1.05, math.cos(r) * RADIUS * 1.05, (k % 2 - 0.5) * 0.8]
        tip = base + [math.cos(r + 0.6) * length * 0.6, -math.sin(r + 0.6) * length * 0.4 + 0.5, (0.5 - k % 2) * 1.4]
        middle = (base + tip) / 2 + [0, 0.15, 0]
        parts.append(shapes.tube([base, middle, tip], [0.09, 0.07, 0.04], BARK, rng, sides=5))
        leaves = shapes.blob(0.42, color.shade(GREEN_BRANCH, 0.9 + 0.05 * k), rng, squash=0.6, subdivisions=0)
        parts.append(leaves.transform(translate(*tip)))
    foot = centre + [0, -RADIUS + 0.3, 0]
    for k in range(5):
        log = shapes.log(rng.uniform(1.2, 2.0), 0.07, BARK, rng, sides=5)
        parts.append(log.transform(chain(rotate_y(rng.uniform(-60, 60)), rotate_z(rng.uniform(-15, 15)),
                                         translate(*(foot + [rng.uniform(-1.2, 1.2), 0.1 * k, 0.9 + rng.uniform(0, 0.4)])))))
    return parts


def jammed():
    p = prop(1)
    rng = np.random.default_rng(6)
    centre = axle(p)
    body = wheel(rng, "jammed").transform(chain(rotate_z(7), translate(*centre)))
    p.write([body] + branches(np.random.default_rng(8), centre) + flume(p, np.random.default_rng(2), dry=True))


def cracked():
    p = prop(2)
    rng = np.random.default_rng(6)
    centre = axle(p)
    body = wheel(rng, "cracked").transform(chain(rotate_z(7), translate(*centre)))
    fallen = []
    for k, (x, z) in enumerate(((3.4, -2.2), (4.0, -1.6))):
        board = shapes.box((0.6, 0.05, DEPTH + 0.12), OLD_WOOD, rng, center=(0, 0.025, 0))
        fallen.append(p.at(board, x, z, yaw=30 + 40 * k))
    p.write([body] + fallen + flume(p, np.random.default_rng(2), dry=True))


def turning():
    """The wheel on its own node, `Wheel`, which the game turns about its axle; water sheets off the paddles at
    its foot and spills from the top into the flume."""
    p = prop(3)
    rng = np.random.default_rng(6)
    centre = axle(p)
    spin = Node("Wheel", wheel(rng, "turning"), translation=centre)
    splash = []
    foam = color.hex("#dff6f4")
    for k in range(6):
        blob = shapes.blob(0.22 + 0.05 * (k % 3), foam, rng, squash=0.45, subdivisions=0,
                           center=centre + [(k - 2.5) * 0.45, -RADIUS + 0.55 + 0.05 * (k % 2), DEPTH / 2 + 0.2])
        blob.material = "Water"
        splash.append(blob)
    top = flume_line(p)[0]
    pour = shapes.tube([centre + [RADIUS * 0.25, RADIUS * 0.95, DEPTH / 2], top + [0, 0.15, 0]], 0.09,
                       color.hex("#bfeef2"), rng, sides=5)
    pour.material = "Water"
    p.write(flume(p, np.random.default_rng(2), dry=False) + splash + [pour], nodes=[spin])


def channel_stream():
    p = prop(4)
    p.write(stream(p))
