"""Gerald, the boulder on the south path, as the story moves him: sitting across the path, roped and levered, and
rolled aside to face the valley with his name on a little sign.

He is one rock throughout, drawn from the same seed, so that the Gerald beside the path is plainly the one that
blocked it.
"""

import math

import numpy as np

import color
import shapes
from mesh import chain, merge, rotate_x, rotate_y, rotate_z, translate
from props import BARK, DARK_WOOD, ROPE, Prop, letters

STONE = color.hex("#b2a08c")
MOSS = color.hex("#8dbb55")
RADIUS = 1.1  # taller than Orrin, and round enough to roll
ON_PATH = (0.0, 0.0)
ASIDE = (1.8, -3.4)
ASIDE_YAW = 25  # his brow turned a little more to the valley


def prop(seed):
    return Prop("boulder", seed)


def gerald():
    """The rock, round and a little squat, a cap of moss on his crown and two patches of lichen for a brow."""
    rng = np.random.default_rng(7)
    body = shapes.blob(RADIUS, STONE, rng, squash=0.9, jitter=0.07, subdivisions=1, shade_below=0.75,
                       center=(0, RADIUS * 0.85, 0))
    crown = body.normals[:, 1] > 0.72
    body.colours[crown] = color.vary(np.repeat(MOSS[None], crown.sum(), axis=0), rng, 0.05)
    brow = [shapes.blob(0.16, color.hex("#c9c08a"), rng, squash=0.35, subdivisions=0,
                        center=(dx, RADIUS * 1.25, RADIUS * 0.72)) for dx in (-0.36, 0.36)]
    tufts = [shapes.grass_tuft(rng, 0.3, color.hex("#7cc24c")).transform(translate(dx, RADIUS * 1.8, dz))
             for dx, dz in ((0.1, 0.1), (-0.25, -0.15))]
    return merge(body, *brow, *tufts)


def pebbles(p, x, z, count, spread):
    return [p.at(shapes.rock((s, s * 0.7, s), STONE, p.rng), x + p.rng.uniform(-spread, spread),
                 z + p.rng.uniform(-spread, spread)) for s in p.rng.uniform(0.15, 0.35, count)]


def blocking():
    p = prop(1)
    x, z = ON_PATH
    p.write([p.at(gerald(), x, z, lift=0.05)] + pebbles(p, x, z + 1.2, 4, 1.2))


def rope_lever():
    """A rope round Gerald's middle, knotted to a stake, and a log wedged under his far side on a stone."""
    p = prop(2)
    x, z = ON_PATH
    y = p.ground(x, z)
    parts = []
    ring = [(x + math.sin(a) * RADIUS * 1.03, y + RADIUS * 0.85 + 0.1 * math.sin(2 * a), z + math.cos(a) * RADIUS * 1.03)
            for a in np.linspace(0, 2 * math.pi, 17)]
    parts.append(shapes.rope(ring, ROPE, 0.045))
    stake = (x - 2.5, z - 1.4)
    parts.append(p.at(shapes.prism(0.06, 0.6, 4, DARK_WOOD, p.rng, top_radius=0.05), *stake))
    parts.append(shapes.rope(shapes.sag(ring[12], (stake[0], p.ground(*stake) + 0.45, stake[1]), 0.15, 7), ROPE,
                             0.04))
    fulcrum = (x + 1.8, z + 0.9)
    parts.append(p.at(shapes.rock((0.5, 0.35, 0.45), color.hex("#a99b8b"), p.rng), *fulcrum))
    lever = shapes.log(3.0, 0.1, BARK, p.rng, sides=6)
    # Its end under Gerald, resting on the stone, rising to where a body would push.
    tilt = chain(rotate_z(-16), rotate_y(-30), translate(fulcrum[0] - 0.2, p.ground(*fulcrum) + 0.42, fulcrum[1]))
    parts.append(lever.transform(tilt))
    p.write(parts, clearance=0.6)


def aside():
    """Gerald rolled off the path, turned to the view, with the scrape he left on the way."""
    p = prop(1)
    x, z = ASIDE
    parts = [p.at(gerald(), x, z, yaw=ASIDE_YAW, lift=0.05)]
    track = color.hex("#b08a5e")
    for t in np.linspace(0.1, 0.7, 6):
        px, pz = ON_PATH[0] + (x - ON_PATH[0]) * t, ON_PATH[1] + (z - ON_PATH[1]) * t
        parts.append(p.at(shapes.disc(0.42, track, p.rng, sides=7, jitter=0.25, y=0.015), px, pz, yaw=t * 200))
    parts += pebbles(p, ON_PATH[0], ON_PATH[1], 3, 0.9)
    p.write(parts)


def nameplate():
    """A little board on a stake before Gerald, GERALD painted on it."""
    p = prop(3)
    x, z = ASIDE[0] - 0.6, ASIDE[1] + 1.7
    name, width = letters("GERALD", 0.17, 0.02, color.hex("#6a3a22"), spacing=0.3)
    name = name.transform(translate(0, 0, 0.025))
    board = shapes.box((width + 0.2, 0.3, 0.05), color.hex("#f0cf8e"), p.rng, center=(0, 0, 0), top=color.hex("#f3deb0"))
    stake = shapes.box((0.07, 0.75, 0.05), DARK_WOOD, p.rng, center=(0, -0.35, -0.04))
    sign = merge(board, name, stake).transform(chain(rotate_x(-6), translate(0, 0.62, 0)))
    p.write([p.at(sign, x, z, yaw=-25)] + [p.at(shapes.grass_tuft(p.rng, 0.3), x + dx, z + 0.1)
                                           for dx in (-0.25, 0.2)])
