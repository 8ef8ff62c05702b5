"""The signpost at the bend of the path as the story raises it: fallen in the grass with its arrows scattered, the
arrows gathered, the post standing with its boards faded blank, and the boards painted bright, BRIDGE on top and
pointing the way there.

One post and one set of boards throughout, from the same seed, so that each step is the same sign further along.
"""

import math

import numpy as np

import color
import shapes
from mesh import chain, merge, rotate_x, rotate_y, rotate_z, translate
from props import Prop, letters

POST = color.hex("#9b6a3c")
FADED = color.hex("#d9cdb4")
PAINT = [color.hex(h) for h in ("#f6c744", "#5fb0e0", "#ef7b5a")]
HEIGHT = 2.1
# Each board: its height on the post, its length and which way it points (yaw, in the place's space).
BOARDS = [(1.8, 1.0, None), (1.5, 0.85, 150), (1.22, 0.75, -70)]
FALLEN = (-0.5, 0.1, 0.2)


def prop(seed):
    return Prop("signpost", seed)


def bridge_yaw(p):
    """The way from the signpost to the bridge, as a yaw in the place's space."""
    bridge = p.piece.canyon.places["bridge"]
    local = p.piece.place.to_local([bridge.x, 0, bridge.z])[0]
    return math.degrees(math.atan2(local[0], local[2])) - 90


def board(length, colour, rng, word=None):
    """A board pointing along +x from the post, its end cut to an arrow; `word` painted on both faces."""
    parts = [shapes.arrow_board(length, 0.26, 0.05, colour, rng).transform(translate(0.06, 0, 0))]
    if word:
        text, _ = letters(word, 0.13, 0.015, color.hex("#4a2c1a"), spacing=0.3)
        middle = 0.06 + (length - 0.18) / 2
        parts.append(text.moved(translate(middle, 0, 0.025)))
        parts.append(text.moved(chain(rotate_y(180), translate(middle, 0, -0.025))))
    else:
        parts.append(shapes.box((length * 0.55, 0.04, 0.06), color.shade(colour, 0.8), center=(length * 0.45, 0, 0)))
    return merge(*parts)


def sign(p, painted):
    rng = np.random.default_rng(11)
    parts = [shapes.box((0.15, HEIGHT, 0.15), POST, rng, center=(0, HEIGHT / 2, 0)),
             shapes.prism(0.12, 0.18, 4, color.shade(POST, 0.8), rng, top_radius=0, turn=45).transform(
                 translate(0, HEIGHT, 0))]
    for k, (height, length, yaw) in enumerate(BOARDS):
        yaw = bridge_yaw(p) if yaw is None else yaw
        colour = PAINT[k] if painted else color.shade(FADED, 1 - 0.04 * k)
        word = "BRIDGE" if painted and k == 0 else None
        parts.append(board(length, colour, rng, word).transform(chain(rotate_y(yaw), translate(0, height, 0))))
    return merge(*parts)


def footing(p, fresh):
    """The ring of stones round the post's foot: scattered while it lies, packed tight once it stands."""
    parts = []
    for k in range(6):
        a = math.radians(k * 60 + 15)
        r = 0.3 if fresh else 0.3 + 0.25 * (k % 2)
        parts.append(p.at(shapes.rock((0.26, 0.2, 0.24), color.hex("#a99a8b"), p.rng), math.sin(a) * r,
                          math.cos(a) * r))
    return parts


def fallen():
    """The post lying in the grass beside its hole, its boards knocked off and scattered."""
    p = prop(1)
    rng = np.random.default_rng(11)
    x, z, yaw = FALLEN
    post = merge(shapes.box((0.15, HEIGHT, 0.15), POST, rng, center=(0, HEIGHT / 2, 0)),
                 shapes.prism(0.12, 0.18, 4, color.shade(POST, 0.8), rng, top_radius=0, turn=45).transform(
                     translate(0, HEIGHT, 0)))
    parts = [post.transform(chain(rotate_z(86), rotate_y(yaw + 200), translate(x, p.ground(x, z) + 0.08, z))),
             p.at(shapes.disc(0.18, color.hex("#6b4a2e"), sides=7, y=0.03), 0, 0)] + footing(p, False)
    for k, ((_, length, _), (bx, bz, byaw)) in enumerate(zip(BOARDS, ((-1.4, 1.0, 30), (0.6, -1.2, 110),
                                                                     (-2.2, -0.6, -40)))):
        piece = board(length, color.shade(FADED, 0.92), rng).transform(chain(rotate_x(90), translate(0, 0.03, 0)))
        parts.append(p.at(piece, bx, bz, yaw=byaw, tilt=(0, 4 * k)))
    p.write(parts)


def arrows_pile():
    """The three boards gathered and stacked neatly by the fallen post."""
    p = prop(2)
    rng = np.random.default_rng(11)
    parts = []
    for k, (_, length, _) in enumerate(BOARDS):
        piece = board(length, color.shade(FADED, 0.92), rng).transform(
            chain(rotate_x(90), rotate_y(4 * k - 4), translate(-length / 2, 0.03 + 0.055 * k, 0)))
        parts.append(p.at(piece, -1.6, -1.0, yaw=20))
    p.write(parts)


def standing(painted):
    p = prop(3)
    parts = [sign(p, painted).transform(translate(0, p.ground(0, 0) - 0.05, 0))] + footing(p, True)
    if painted:
        pot = merge(shapes.prism(0.09, 0.14, 7, color.hex("#c8c8c0"), p.rng),
                    shapes.prism(0.085, 0.01, 7, PAINT[0], None).transform(translate(0, 0.14, 0)))
        brush = shapes.tube([(0.0, 0.13, 0.0), (0.06, 0.3, 0.03)], 0.015, color.hex("#c98f52"), None, sides=3)
        parts.append(p.at(merge(pot, brush), -0.55, 0.35))
    p.write(parts)
