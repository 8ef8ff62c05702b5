"""The rope bridge over the river as the story rebuilds it: snapped and trailing in the water, new ropes strung
across, the new planks laid, and bunting along its rails.

The bridge runs along the place's x, from bank to bank, with the slot beyond its east end. Every step keeps the
same posts and the same lines of rope, so that each reads as the same bridge further along.
"""

import numpy as np

import color
import shapes
from mesh import chain, merge, rotate_y, rotate_z, translate
from props import DARK_WOOD, OLD_WOOD, ROPE, WOOD, Prop, bunting

SPAN = 5.4  # the posts stand this far either side of the river's middle
HALF = 0.45  # half the walkway's width
POST_GAP = 0.55
RAIL = 1.0  # the hand ropes' height at the posts
SAG = 0.28
OLD_ROPE = color.hex("#a89474")


def prop(seed):
    return Prop("bridge", seed)


def end_height(p, x):
    return p.ground(x, 0) + 0.22


def deck(p, x):
    """The walkway's height at x: hung between the banks, lowest over the middle of the river."""
    a, b = end_height(p, -SPAN), end_height(p, SPAN)
    t = (x + SPAN) / (2 * SPAN)
    return a + (b - a) * t - SAG * (1 - (x / SPAN) ** 2)


def line(p, z, lift, count=13):
    """A rope along the bridge at z, `lift(x)` above the walkway."""
    return np.array([(x, deck(p, x) + lift(x), z) for x in np.linspace(-SPAN, SPAN, count)])


def posts(p, leaning=False):
    rng = np.random.default_rng(5)
    parts = []
    for i, x in enumerate((-SPAN, SPAN)):
        for j, z in enumerate((-POST_GAP, POST_GAP)):
            post = merge(shapes.prism(0.08, 1.5, 6, DARK_WOOD, rng),
                         shapes.prism(0.1, 0.08, 6, color.shade(DARK_WOOD, 1.2), rng).transform(translate(0, 1.5, 0)))
            lean = rotate_z(-16 if x > 0 else 16) if leaning and i == 1 and j == 0 else np.eye(4)
            parts.append(post.transform(chain(lean, translate(x, p.ground(x, z) - 0.3, z))))
            stake = shapes.prism(0.05, 0.35, 4, DARK_WOOD, rng, top_radius=0.03)
            parts.append(stake.transform(translate(x + np.sign(x) * 0.9, p.ground(x + np.sign(x) * 0.9, z) - 0.05, z)))
    for x in (-SPAN - 0.4, SPAN + 0.4):
        for dz in (-1.1, 1.2):
            s = rng.uniform(0.35, 0.55)
            parts.append(p.at(shapes.rock((s, s * 0.6, s), color.hex("#a99b8b"), rng), x, dz))
    return parts


def hand_height(p, x):
    return RAIL - 0.1 * (1 - (x / SPAN) ** 2)


def ropes(p, colour):
    """The two foot ropes and two hand ropes from post to post, with the ties between them."""
    parts = []
    for z in (-HALF, HALF):
        foot = line(p, z, lambda x: -0.02)
        hand = line(p, z * POST_GAP / HALF, lambda x: hand_height(p, x))
        parts += [shapes.rope(foot, colour, 0.035), shapes.rope(hand, colour, 0.03)]
        for k in range(1, 12):
            parts.append(shapes.rope([foot[k], hand[k]], colour, 0.014))
        for end in (0, -1):
            parts.append(shapes.rope([hand[end], [hand[end][0] + np.sign(hand[end][0]) * 0.9,
                                                   p.ground(hand[end][0] + np.sign(hand[end][0]) * 0.9, z) + 0.3, z]],
                                     colour, 0.025))
    return parts


def planks(p, colour, rng, keep=lambda x: True):
    parts = []
    for x in np.arange(-SPAN + 0.3, SPAN - 0.2, 0.3):
        if not keep(x):
            continue
        board = shapes.plank(0.22, 2 * HALF + 0.16, 0.05, color.shade(colour, rng.uniform(0.9, 1.08)), rng)
        slope = np.degrees(np.arctan2(deck(p, x + 0.05) - deck(p, x - 0.05), 0.1))
        parts.append(board.transform(chain(rotate_z(slope), rotate_y(rng.uniform(-3, 3)),
                                           translate(x, deck(p, x) + 0.01, 0))))
    return parts


def broken():
    """The old bridge snapped in the middle: each half's ropes fallen into the river and trailing downstream (+z),
    a few grey planks still on them, and only the planks by the banks left in place."""
    p = prop(1)
    rng = np.random.default_rng(9)
    parts = posts(p, leaning=True)
    water = p.water
    for side in (-1, 1):
        anchor = side * SPAN
        for z in (-HALF, HALF):
            fall = [(anchor, end_height(p, anchor), z), (side * 3.2, water + 0.3, z + 0.2),
                    (side * 1.8, water + 0.02, z + 1.2), (side * 1.2, water + 0.02, z + 2.6)]
            parts.append(shapes.rope(shapes.sag(fall[0], fall[1], 0.2, 5).tolist() + fall[2:], OLD_ROPE, 0.035))
        hand = [(anchor, p.ground(anchor, side * -POST_GAP) + RAIL, -POST_GAP * side),
                (side * 3.6, water + 0.05, -POST_GAP * side + 0.6)]
        parts.append(shapes.rope(shapes.sag(hand[0], hand[1], 0.3, 6), OLD_ROPE, 0.03))
        for k in range(3):
            x = side * (SPAN - 0.3 - 0.3 * k)
            board = shapes.plank(0.22, 2 * HALF + 0.16, 0.05, color.shade(OLD_WOOD, rng.uniform(0.9, 1.05)), rng)
            parts.append(board.transform(chain(rotate_y(rng.uniform(-8, 8)), translate(x, end_height(p, x) - 0.02, 0))))
        for k in range(3):
            x, z = side * (2.2 - 0.45 * k), 0.6 + 0.8 * k
            board = shapes.plank(0.22, 2 * HALF + 0.16, 0.05, OLD_WOOD, rng)
            parts.append(board.transform(chain(rotate_y(rng.uniform(20, 70) * side),
                                               translate(x, water - 0.015, z))))
    p.write(parts)


def ropes_strung():
    """New ropes from post to post, no planks yet; the old planks by the banks are gone."""
    p = prop(2)
    p.write(posts(p) + ropes(p, ROPE))


def mended():
    """The whole bridge: new ropes and a full walk of new planks."""
    p = prop(3)
    rng = np.random.default_rng(9)
    p.write(posts(p) + ropes(p, ROPE) + planks(p, WOOD, rng))


def bridge_bunting():
    """Bright flags along both hand ropes."""
    p = prop(4)
    rng = np.random.default_rng(4)
    parts = []
    for z in (-POST_GAP, POST_GAP):
        hand = line(p, z, lambda x: hand_height(p, x), count=7)
        for a, b in zip(hand[:-1], hand[1:]):
            parts.append(bunting(a + [0, 0.02, 0], b + [0, 0.02, 0], 0.05, 4, rng, size=0.18))
    p.write(parts)
