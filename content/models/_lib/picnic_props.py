"""Virer's meadow as the story changes it: her old table, wobbly and then mended, her picnic for one, the
wildflowers planted along the new stream, and the feast for two.

The table stands in the middle of the meadow, its long side turned to the slot; its top is 45 cm high, where
Virer's knock lands. The blanket lies beyond it, and the stream bed runs across the back of the meadow.
"""

import math

import numpy as np

import color
import shapes
from mesh import Mesh, chain, merge, rotate_x, rotate_y, rotate_z, translate
from props import CREAM, DARK_WOOD, MUSTARD, RED, TEAL, Prop, bunting, strip, water_strip

TABLE = (0.2, -0.4)
TOP = 0.45
LENGTH, WIDTH = 1.5, 0.72
BLANKET = (-2.3, 0.9, 12)
STREAM = [(-5.5, -3.4), (-2.8, -4.0), (0.0, -3.6), (2.8, -4.3), (5.5, -3.9)]
WOOD = color.hex("#c58a50")
GREY_WOOD = color.hex("#a58e74")
SOUP = color.hex("#e09a3a")


def prop(seed):
    return Prop("picnic", seed)


def table_yaw(p):
    """The table's long side faces the slot."""
    sx, sz = p.slot_point
    return math.degrees(math.atan2(sx - TABLE[0], sz - TABLE[1]))


def table_mesh(p, mended):
    """The picnic table with its two benches, built along x. Wobbly: grey old boards, one leg snapped short so the
    top tilts, a board gone from the bench, a stone propping a corner. Mended: the same table with fresh boards."""
    wood = WOOD if mended else GREY_WOOD
    parts = []
    boards = 4
    for k in range(boards):
        if not mended and k == 3:
            board = shapes.plank(LENGTH * 0.62, WIDTH / boards - 0.02, 0.05, wood, p.rng)
            parts.append(board.transform(translate(-LENGTH * 0.19, TOP - 0.05, (k - 1.5) * WIDTH / boards)))
            continue
        board = shapes.plank(LENGTH, WIDTH / boards - 0.015, 0.05, color.shade(wood, 1 + 0.04 * (k % 2)), p.rng)
        parts.append(board.transform(translate(0, TOP - 0.05, (k - 1.5) * WIDTH / boards)))
    for side in (-1, 1):
        if mended or side < 0:
            parts.append(shapes.plank(LENGTH, 0.2, 0.045, wood, p.rng).transform(translate(0, 0.25, side * 0.62)))
        else:
            parts.append(shapes.plank(LENGTH * 0.55, 0.2, 0.045, wood, p.rng).transform(
                translate(-LENGTH * 0.22, 0.25, side * 0.62)))
        for x in (-LENGTH / 2 + 0.15, LENGTH / 2 - 0.15):
            leg = shapes.box((0.07, 0.58, 0.07), DARK_WOOD, p.rng, center=(0, 0.29, 0))
            parts.append(leg.transform(chain(rotate_x(side * 34), translate(x, 0.0, side * 0.16))))
    for x in (-LENGTH / 2 + 0.15, LENGTH / 2 - 0.15):
        parts.append(shapes.box((0.07, 0.05, 1.34), DARK_WOOD, p.rng, center=(x, 0.22, 0)))
        parts.append(shapes.box((0.07, 0.05, WIDTH), DARK_WOOD, p.rng, center=(x, TOP - 0.075, 0)))
    if mended:
        # A new cross brace and bright nails: the repair shows.
        parts.append(shapes.tube([(-LENGTH / 2 + 0.15, 0.24, 0), (LENGTH / 2 - 0.15, TOP - 0.09, 0)], 0.03, WOOD,
                                 p.rng, sides=4))
        for x in (-0.5, 0.0, 0.5):
            for z in (-0.27, 0.27):
                parts.append(shapes.box((0.025, 0.01, 0.025), color.hex("#d8d2c4"), vary=0, center=(x, TOP, z)))
        return merge(*parts)
    table = merge(*parts)
    # The snapped leg lets one end sink: tilt the whole table about the other end's feet.
    table = table.transform(chain(translate(-LENGTH / 2, 0, 0), rotate_z(-4.5), translate(LENGTH / 2, 0, 0)))
    stone = shapes.rock((0.16, 0.1, 0.14), color.hex("#a99b8b"), p.rng).transform(translate(LENGTH / 2 - 0.15, 0, -0.4))
    snapped = shapes.box((0.07, 0.3, 0.07), DARK_WOOD, p.rng, center=(0, 0.15, 0)).transform(
        chain(rotate_z(80), translate(LENGTH / 2 + 0.25, 0.04, 0.45)))
    return merge(table, stone, snapped)


def bowl(p):
    dish = shapes.prism(0.1, 0.07, 8, color.hex("#f4ead8"), p.rng, top_radius=0.13, top=SOUP)
    spoon = shapes.box((0.02, 0.015, 0.16), color.hex("#c8c8c0"), vary=0, center=(0.1, 0.08, 0.02))
    return merge(dish, spoon)


def table(mended):
    p = prop(1)
    parts = [table_mesh(p, mended)]
    if not mended:
        tilt = chain(translate(-LENGTH / 2, 0, 0), rotate_z(-4.5), translate(LENGTH / 2, 0, 0))
        parts.append(bowl(p).transform(chain(translate(-0.2, TOP, 0.05), tilt)))
        drip = shapes.disc(0.12, SOUP, p.rng, sides=7, y=0.012)
        parts.append(drip.transform(chain(translate(0.55, 0, 0.08), rotate_y(0))))
    tufts = [shapes.grass_tuft(p.rng, 0.3).transform(translate(x, 0, z))
             for x, z in ((-0.9, 0.5), (0.95, -0.55), (0.1, 0.75))]
    mesh = merge(*parts, *tufts)
    p.write([p.at(mesh, *TABLE, yaw=table_yaw(p))])


def blanket_mesh(p, size=1.9, squares=4):
    mesh = Mesh()
    step = size / squares
    heights = p.rng.uniform(0.015, 0.05, (squares + 1, squares + 1))
    for i in range(squares):
        for k in range(squares):
            x0, z0 = -size / 2 + i * step, -size / 2 + k * step
            a, b = [x0, heights[i, k], z0], [x0 + step, heights[i + 1, k], z0]
            c, d = [x0 + step, heights[i + 1, k + 1], z0 + step], [x0, heights[i, k + 1], z0 + step]
            colour = RED if (i + k) % 2 else CREAM
            mesh.add_faces([[a, d, c], [a, c, b]], color.vary(np.array([colour, colour]), p.rng, 0.03))
    return mesh


def plate(p, food=None):
    parts = [shapes.prism(0.13, 0.025, 9, color.hex("#fbfbf4"), p.rng, top=color.hex("#f1efe6"))]
    if food is not None:
        parts.append(shapes.blob(0.06, food, p.rng, squash=0.6, subdivisions=0, center=(0, 0.04, 0)))
    return merge(*parts)


def cup(p, colour=TEAL):
    body = shapes.prism(0.045, 0.09, 7, colour, p.rng, top=color.hex("#7a4b2c"))
    handle = shapes.tube([(0.045, 0.07, 0), (0.08, 0.05, 0), (0.045, 0.025, 0)], 0.012, colour, None, sides=3)
    return merge(body, handle)


def blanket_one_plate():
    """A chequered blanket laid for one: a single plate with a sandwich, one cup, and a folded napkin."""
    p = prop(2)
    x, z, yaw = BLANKET
    parts = [blanket_mesh(p), plate(p, color.hex("#f0c77a")).transform(translate(0.15, 0.04, 0.1)),
             cup(p).transform(translate(0.45, 0.04, -0.1)),
             shapes.box((0.16, 0.03, 0.12), color.hex("#8fc6e0"), p.rng, center=(-0.1, 0.05, 0.35))]
    p.write([p.at(merge(*parts), x, z, yaw=yaw)])


def wildflowers():
    """The new stream running across the back of the meadow, marigolds, poppies and small blue flowers along it."""
    p = prop(3)
    line = np.array(STREAM)
    line = np.array([np.interp(np.linspace(0, 4, 17), range(5), line[:, i]) for i in range(2)]).T
    level = lambda x, z: p.ground(x, z) + 0.04
    parts = []
    water = water_strip(line, 0.7, level)
    bed = color.hex("#8a6a48")
    parts.append(strip(line, 1.05, lambda x, z: p.ground(x, z) + 0.02, lambda i: color.shade(bed, 0.95 + 0.1 * (i % 2))))
    for k in range(10):
        x, z = line[2 + k + k // 2 % 2] + p.rng.uniform(-0.45, 0.45, 2)
        parts.append(p.at(shapes.rock((0.16, 0.1, 0.14), color.hex("#b7aa98"), p.rng), x, z))
    colours = [color.hex("#f29a2e"), color.hex("#e23b2e"), color.hex("#6f8fe8"), color.hex("#f2d04a")]
    for k in range(16):
        t = p.rng.uniform(0.02, 0.98)
        i = int(t * (len(line) - 1))
        side = 1 if k % 2 else -1
        x, z = line[i] + np.array([0, side * p.rng.uniform(0.55, 1.1)])
        clump = merge(*[shapes.flower(p.rng, colours[(k + j) % 4], height=p.rng.uniform(0.25, 0.4), size=0.1).transform(
            translate(p.rng.uniform(-0.15, 0.15), 0, p.rng.uniform(-0.15, 0.15))) for j in range(2)])
        parts.append(p.at(clump, x, z))
        if k % 3 == 0:
            parts.append(p.at(shapes.grass_tuft(p.rng, 0.35), x + 0.2, z))
    p.write(parts + [water])


def feast_laid():
    """A feast for two on the mended table (pies, a teapot, two plates, a jug of wildflowers) and bunting strung
    over it from two poles."""
    p = prop(4)
    parts = []
    pie = merge(shapes.prism(0.16, 0.06, 9, color.hex("#e3b066"), p.rng, top_radius=0.14, top=color.hex("#d99a4a")),
                shapes.prism(0.06, 0.02, 5, color.hex("#b8452e"), None).transform(translate(0, 0.06, 0)))
    teapot = merge(shapes.blob(0.1, color.hex("#6a9fd4"), p.rng, squash=0.85, subdivisions=1, center=(0, 0.09, 0)),
                   shapes.prism(0.03, 0.04, 5, color.hex("#e7e2d6"), None).transform(translate(0, 0.17, 0)),
                   shapes.tube([(0.08, 0.08, 0), (0.17, 0.13, 0), (0.19, 0.16, 0)], 0.02, color.hex("#6a9fd4"),
                               None, sides=4))
    jug = merge(shapes.prism(0.05, 0.12, 6, color.hex("#e7e2d6"), p.rng),
                *[shapes.flower(p.rng, c, height=0.22, size=0.06).transform(translate(dx, 0, 0))
                  for dx, c in ((-0.02, color.hex("#e23b2e")), (0.02, color.hex("#f29a2e")),
                                (0, color.hex("#6f8fe8")))])
    on_top = [plate(p, color.hex("#f0c43a")).transform(translate(-0.45, TOP, 0.2)),
              plate(p, color.hex("#e23b2e")).transform(translate(0.45, TOP, -0.2)),
              cup(p, RED).transform(translate(-0.25, TOP, 0.25)), cup(p).transform(translate(0.25, TOP, -0.25)),
              pie.transform(translate(-0.05, TOP, -0.12)), pie.copy().transform(translate(0.5, TOP, 0.16)),
              teapot.transform(translate(0.1, TOP, 0.14)), jug.transform(translate(-0.55, TOP, -0.16))]
    poles, tops = [], []
    for dx in (-1.25, 1.25):
        poles.append(shapes.prism(0.035, 1.9, 5, DARK_WOOD, p.rng, top_radius=0.025).transform(translate(dx, 0, -0.5)))
        poles.append(shapes.blob(0.06, MUSTARD, p.rng, subdivisions=0).transform(translate(dx, 1.92, -0.5)))
        tops.append((dx, 1.85, -0.5))
    flags = bunting(tops[0], tops[1], 0.35, 9, p.rng)
    mesh = merge(*on_top, *poles, flags)
    p.write([p.at(mesh, *TABLE, yaw=table_yaw(p))])
