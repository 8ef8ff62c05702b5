"""Orrin's camp as the story builds it: his luggage, the tent, the fire, the driftwood desk and what he writes on it,
and the flag that marks the one spot with a signal.

Where each thing stands, in the camp's own space: the tent at the back on the left, the fire in the middle, the desk
at the slot (Orrin sits there to write, so it alone comes up to his point), the suitcase and the washing line on the
right behind the fire.
"""

import math

import numpy as np

import color
import shapes
from mesh import chain, merge, rotate_x, rotate_y, rotate_z, translate
from props import BARK, CREAM, DARK_WOOD, DRIFTWOOD, INK, MUSTARD, PAPER, RED, ROPE, STONE, TEAL, Prop

TENT = (-2.6, -1.8, 24)
FIRE = (1.0, 0.3)
SUITCASE = (2.2, -1.3, -28)
LINE = ((-0.2, -3.3), (2.3, -3.6))
FLAG = (4.6, -3.0)
DRIFT = (-0.9, 1.7)
CANVAS = color.hex("#ec7a3c")
CANVAS_DARK = color.hex("#8e3d24")
LEATHER = color.hex("#8a5a34")
CITY = color.hex("#4e5a66")


def prop(seed):
    return Prop("camp", seed)


def backpack():
    """Orrin's satchel-green pack, dropped on its side by the rolled tent."""
    p = prop(1)
    body = shapes.blob(0.3, color.hex("#5d8a4a"), p.rng, squash=1.25, jitter=0.06, subdivisions=1, center=(0, 0.3, 0))
    flap = shapes.box((0.42, 0.08, 0.34), color.hex("#4c7a3c"), p.rng, jitter=0.02, center=(0, 0.62, 0.04))
    pocket = shapes.box((0.3, 0.22, 0.1), color.hex("#4c7a3c"), p.rng, center=(0, 0.28, 0.27))
    buckle = shapes.box((0.07, 0.09, 0.04), MUSTARD, center=(0, 0.52, 0.23))
    straps = [shapes.tube([(x, 0.62, -0.1), (x * 1.2, 0.3, -0.34), (x, 0.05, -0.15)], 0.03, LEATHER, p.rng, sides=4)
              for x in (-0.12, 0.12)]
    pack = merge(body, flap, pocket, buckle, *straps).transform(chain(rotate_z(-70), translate(0, 0.28, 0)))
    x, z = -0.9, -0.5
    p.write([p.at(pack, x, z, yaw=40)] + tufts(p, x, z, 3))


def tufts(p, x, z, count, spread=0.6):
    return [p.at(shapes.grass_tuft(p.rng, 0.3), x + p.rng.uniform(-spread, spread), z + p.rng.uniform(-spread, spread))
            for _ in range(count)]


def tent_bundle():
    """The tent rolled in its orange canvas, tied with two straps, its poles and pegs beside it."""
    p = prop(2)
    x, z, yaw = TENT
    roll = shapes.log(1.3, 0.24, CANVAS, p.rng, sides=7, wood=CANVAS_DARK)
    ties = [shapes.prism(0.255, 0.07, 7, LEATHER, p.rng).transform(chain(rotate_z(90), translate(dx, 0.24, 0)))
            for dx in (-0.35, 0.35)]
    poles = [shapes.tube([(-0.8, 0.04, 0), (0.8, 0.04, 0)], 0.03, DARK_WOOD, p.rng, sides=4).transform(
        chain(rotate_y(8 * k), translate(0, 0.03 * k, 0.45 + 0.06 * k))) for k in range(3)]
    pegs = [shapes.prism(0.025, 0.25, 3, color.hex("#d8d2c4"), p.rng, top_radius=0).transform(
        chain(rotate_z(90), rotate_y(a), translate(0.6 + 0.07 * k, 0.03, -0.45))) for k, a in enumerate((5, 20, -10))]
    p.write([p.at(merge(roll, *ties, *poles, *pegs), x + 0.4, z + 0.6, yaw=yaw + 70)])


def tent_pitched():
    """The tent up, a little lopsided, its door open to the fire, guy ropes pegged out."""
    p = prop(2)
    x, z, yaw = TENT
    tent = shapes.tent(2.2, 2.3, 1.55, CANVAS, CANVAS_DARK, p.rng)
    # One side a touch slack: the ridge leans, as a first pitch does.
    tent.positions[:, 0] += np.where(tent.positions[:, 1] > 1.0, 0.08, 0.0)
    ground = shapes.disc(1.35, color.hex("#b48c5c"), p.rng, sides=8, jitter=0.1, y=0.02)
    guys = []
    for side in (-1, 1):
        for end in (-1, 1):
            top = (side * 0.1, 1.5, end * 1.2)
            peg = (side * 1.6, 0.0, end * 1.6)
            guys.append(shapes.rope([top, peg], ROPE, 0.012))
            guys.append(shapes.prism(0.03, 0.1, 3, color.hex("#d8d2c4"), None).transform(translate(*peg)))
    pennant = shapes.double_sided(shapes.polygons([(0, 1.8, -1.27), (0, 1.64, -1.27), (0.32, 1.72, -1.27)],
                                                  [[0, 1, 2]], MUSTARD))
    p.write([p.at(merge(tent, ground, pennant, *guys), x, z, yaw=yaw)])


def stones(p, x, z, count=9, radius=0.62):
    ring = []
    for k in range(count):
        a = k * 2 * math.pi / count
        ring.append(p.at(shapes.rock((0.3, 0.22, 0.28), STONE, p.rng), x + math.sin(a) * radius,
                         z + math.cos(a) * radius))
    return ring


def firepit(lit):
    """A ring of stones round a pile of sticks: cold and grey, or lit with a cheerful fire and a kettle on."""
    p = prop(3)
    x, z = FIRE
    parts = stones(p, x, z)
    parts.append(p.at(shapes.disc(0.5, color.hex("#6b5a4c") if not lit else color.hex("#5a4034"), p.rng, sides=9,
                                  y=0.02), x, z))
    for angle in (10, 70, 130, 190, 250, 310):
        stick = shapes.log(0.75, 0.045, BARK if lit else color.hex("#8f8a82"), p.rng, sides=5)
        lean = chain(rotate_z(32), translate(0.2, 0.08, 0), rotate_y(angle))
        parts.append(p.at(stick.transform(lean), x, z))
    if lit:
        for size, colour, dx, dz in ((0.62, "#f28a2e", 0, 0), (0.46, "#ffd04a", 0.05, 0.06),
                                     (0.38, "#f2602e", -0.12, -0.04), (0.3, "#ffe9a0", 0.02, 0.02)):
            flame = shapes.prism(0.09 + size * 0.3, size + 0.25, 5, color.hex(colour), p.rng, top_radius=0,
                                 jitter=0.03, vary=0)
            parts.append(p.at(flame, x + dx, z + dz, yaw=p.rng.uniform(0, 72), lift=0.05))
        for k in range(4):
            a = k * 1.9
            parts.append(p.at(shapes.box((0.05, 0.05, 0.05), color.hex("#ffcf5a"), vary=0),
                              x + math.sin(a) * 0.2, z + math.cos(a) * 0.2, yaw=k * 30, lift=0.95 + 0.15 * k))
        kettle = merge(shapes.prism(0.15, 0.18, 7, color.hex("#3d4a56"), p.rng, top_radius=0.1),
                       shapes.prism(0.04, 0.05, 5, INK, None).transform(translate(0, 0.18, 0)),
                       shapes.tube([(0.12, 0.07, 0), (0.26, 0.16, 0), (0.3, 0.2, 0)], 0.025, color.hex("#3d4a56"),
                                   p.rng, sides=4))
        parts.append(p.at(kettle, x + 0.78, z + 0.35, yaw=-30, lift=0.04))
    else:
        parts.append(p.at(shapes.blob(0.16, color.hex("#b8b2aa"), p.rng, squash=0.4, subdivisions=0), x, z))
    p.write(parts)


def driftwood_pile():
    """Bleached river driftwood in a heap, a few long pieces leaning on the short ones."""
    p = prop(4)
    x, z = DRIFT
    parts = []
    for k in range(9):
        length = p.rng.uniform(0.7, 1.5)
        log = shapes.log(length, p.rng.uniform(0.05, 0.1), color.shade(DRIFTWOOD, p.rng.uniform(0.85, 1.08)), p.rng,
                         sides=5, wood=color.hex("#e9dcc2"))
        log = log.transform(chain(rotate_z(p.rng.uniform(-12, 12)), translate(0, 0.09 * (k // 3), 0)))
        parts.append(p.at(log, x + p.rng.uniform(-0.3, 0.3), z + p.rng.uniform(-0.25, 0.25),
                          yaw=p.rng.uniform(-35, 35) + (90 if k % 4 == 3 else 0)))
    branch = shapes.tube([(0, 0, 0), (0.4, 0.2, 0.05), (0.75, 0.45, 0.0), (0.95, 0.62, 0.12)], 0.04, DRIFTWOOD,
                         p.rng, sides=4)
    parts.append(p.at(branch, x - 0.6, z - 0.1, yaw=-20))
    p.write(parts + tufts(p, x, z, 3, 0.8))


# The desk stands at the slot, made in the slot's own space: Orrin sits on the stump at the point, his page on the
# top in front of him (the height his writing clip reaches for).
SEAT, TOP = 0.17, 0.37
DESK_NEAR, DESK_FAR = 0.1, 0.58


def from_slot(p, mesh):
    return mesh.transform(p.slot_frame)


def writing_desk():
    """A driftwood desk on four branch legs, a stump for a stool, an inkpot and his notebook."""
    p = prop(5)
    parts = []
    for k in range(4):
        board = shapes.plank(1.0, (DESK_FAR - DESK_NEAR) / 4 + 0.01, 0.05,
                             color.shade(DRIFTWOOD, p.rng.uniform(0.9, 1.05)), p.rng)
        parts.append(board.transform(translate(0, TOP - 0.05, DESK_NEAR + (k + 0.5) * (DESK_FAR - DESK_NEAR) / 4)))
    for dx in (-0.44, 0.44):
        for dz in (DESK_NEAR + 0.06, DESK_FAR - 0.06):
            leg = shapes.tube([(dx * 1.08, 0, dz), (dx, TOP - 0.05, dz)], 0.035, color.shade(DRIFTWOOD, 0.8), p.rng,
                              sides=4)
            parts.append(leg)
    parts.append(shapes.tube([(-0.44, 0.12, DESK_FAR - 0.06), (0.44, 0.12, DESK_FAR - 0.06)], 0.025,
                             color.shade(DRIFTWOOD, 0.8), p.rng, sides=4))
    stump = shapes.prism(0.15, SEAT, 7, BARK, p.rng, top=color.hex("#e8c48a"), jitter=0.01)
    parts.append(stump.transform(translate(0, 0, -0.16)))
    ink = merge(shapes.prism(0.045, 0.07, 6, INK, p.rng), shapes.prism(0.02, 0.03, 5, INK, None).transform(
        translate(0, 0.07, 0)))
    parts.append(ink.transform(translate(-0.34, TOP, 0.42)))
    quill = shapes.tube([(-0.34, TOP + 0.08, 0.42), (-0.3, TOP + 0.26, 0.47)], 0.012, color.hex("#f5efe4"), None,
                        sides=3)
    book = merge(shapes.box((0.22, 0.03, 0.28), TEAL, p.rng, center=(0, 0.015, 0)),
                 shapes.box((0.2, 0.012, 0.26), PAPER, center=(0.005, 0.035, 0)))
    parts += [quill, book.transform(chain(rotate_y(-12), translate(0.28, TOP, 0.38)))]
    p.write([from_slot(p, merge(*parts))], clearance=0)


def manuscript():
    """The finished article: a tall stack of written pages on the desk, held down by a river stone."""
    p = prop(6)
    pages = []
    for k in range(14):
        sheet = shapes.box((0.26, 0.012, 0.34), color.shade(PAPER, p.rng.uniform(0.93, 1.02)), vary=0,
                           center=(0, 0.006, 0))
        pages.append(sheet.transform(chain(rotate_y(p.rng.uniform(-6, 6)), translate(0, 0.013 * k, 0))))
    lines = [shapes.box((0.18, 0.004, 0.012), INK, vary=0, center=(-0.01, 14 * 0.013 + 0.002, dz))
             for dz in np.linspace(-0.12, 0.1, 7)]
    stone = shapes.rock((0.12, 0.08, 0.1), color.hex("#9aa3a8"), p.rng).transform(translate(0.02, 14 * 0.013 + 0.02, 0.03))
    ribbon = shapes.box((0.03, 0.2, 0.004), RED, vary=0, center=(0.1, 0.1, 0.172))
    stack = merge(*pages, *lines, stone, ribbon).transform(chain(rotate_y(8), translate(-0.06, TOP, 0.34)))
    p.write([from_slot(p, stack)], clearance=0)


def signal_flag():
    """A cairn of flat stones with a stick in it and a little red flag: the spot where the phone gets a bar."""
    p = prop(7)
    x, z = FLAG
    parts = []
    for k, size in enumerate((0.6, 0.46, 0.34, 0.24)):
        parts.append(p.at(shapes.rock((size, 0.18, size * 0.9), STONE, p.rng, sink=0.05), x, z, lift=0.15 * k))
    pole = shapes.prism(0.025, 1.5, 4, DARK_WOOD, p.rng)
    cloth = shapes.double_sided(shapes.polygons([(0, 1.45, 0), (0, 1.1, 0), (0.5, 1.3, 0.05)], [[0, 1, 2]], RED))
    wave = shapes.double_sided(shapes.polygons([(0, 1.45, 0), (0.5, 1.3, 0.05), (0.55, 1.42, -0.04)], [[0, 1, 2]],
                                               color.shade(RED, 1.15)))
    parts.append(p.at(merge(pole, cloth, wave), x, z, yaw=-70, lift=0.35))
    p.write(parts)


def suitcase(open_):
    """Orrin's city suitcase, brown with brass corners: shut, or open with his office clothes spilling out."""
    p = prop(8)
    x, z, yaw = SUITCASE
    w, h, d = 0.8, 0.24, 0.55
    shell = color.hex("#a0623a")
    lower = shapes.box((w, h / 2, d), shell, p.rng, center=(0, h / 4, 0))
    lid = shapes.box((w, h / 2, d), color.shade(shell, 1.08), p.rng, center=(0, h / 4, -d / 2))
    corners = [shapes.box((0.08, 0.1, 0.08), MUSTARD, vary=0, center=(sx * (w / 2 - 0.02), 0.05, sz * (d / 2 - 0.02)))
               for sx in (-1, 1) for sz in (-1, 1)]
    parts = [lower] + corners
    if open_:
        # The lid stands open, hinged at the back; shirts and a tie spill over the front.
        parts.append(lid.transform(chain(translate(0, 0, d / 2), rotate_x(-105), translate(0, h / 2, -d / 2))))
        parts.append(shapes.box((w - 0.08, 0.06, d - 0.08), color.hex("#e8ecf0"), p.rng, center=(0, h / 2, 0)))
        shirt = shapes.box((0.42, 0.05, 0.34), color.hex("#dfe8f2"), p.rng, jitter=0.02)
        parts.append(shirt.transform(chain(rotate_x(25), translate(0.12, h / 2 - 0.02, d / 2 + 0.1))))
        parts.append(shapes.box((0.36, 0.05, 0.3), CITY, p.rng, jitter=0.02).transform(
            chain(rotate_z(-8), translate(-0.45, 0.03, 0.15))))
        tie = shapes.tube([(0.0, h / 2 + 0.04, 0.0), (0.05, h / 2, d / 2 + 0.02), (0.12, 0.03, d / 2 + 0.25)], 0.03,
                          RED, p.rng, sides=3)
        parts.append(tie)
        sock = shapes.blob(0.06, color.hex("#3d3a36"), p.rng, squash=0.6, subdivisions=0, center=(0.52, 0.04, -0.12))
        parts.append(sock)
    else:
        parts.append(lid.transform(translate(0, h / 2, d / 2)))
        handle = shapes.tube([(-0.12, h, d / 2 + 0.01), (-0.1, h + 0.06, d / 2 + 0.04), (0.1, h + 0.06, d / 2 + 0.04),
                              (0.12, h, d / 2 + 0.01)], 0.02, INK, None, sides=4)
        strap = shapes.box((0.07, h + 0.01, d + 0.02), LEATHER, vary=0, center=(0.22, h / 2, 0))
        parts += [handle, strap]
    p.write([p.at(merge(*parts), x, z, yaw=yaw, lift=0.01)])


def washing_line():
    """A line between two forked sticks, Orrin's grey city suit and white shirt pegged on it to air."""
    p = prop(9)
    (x0, z0), (x1, z1) = LINE
    parts = []
    tops = []
    for x, z in LINE:
        y = p.ground(x, z)
        stick = shapes.tube([(x, y - 0.1, z), (x + 0.03, y + 1.3, z), (x + 0.02, y + 1.45, z)], 0.04, BARK, p.rng,
                            sides=4)
        fork = shapes.tube([(x + 0.03, y + 1.3, z), (x + 0.14, y + 1.5, z)], 0.025, BARK, p.rng, sides=4)
        parts += [stick, fork]
        tops.append((x + 0.03, y + 1.38, z))
    line = shapes.sag(tops[0], tops[1], 0.12, 9)
    parts.append(shapes.rope(line, ROPE, 0.012))
    along = np.array(tops[1]) - np.array(tops[0])
    yaw = math.degrees(math.atan2(along[0], along[2])) - 90

    def hang(t, mesh):
        point = shapes.sag(tops[0], tops[1], 0.12, 41)[int(t * 40)]
        return mesh.transform(chain(rotate_y(yaw), translate(*point)))

    jacket = merge(shapes.box((0.46, 0.5, 0.05), CITY, p.rng, center=(0, -0.27, 0)),
                   shapes.box((0.14, 0.44, 0.05), color.shade(CITY, 0.9), p.rng, center=(-0.3, -0.26, 0)),
                   shapes.box((0.14, 0.44, 0.05), color.shade(CITY, 0.9), p.rng, center=(0.3, -0.26, 0)),
                   shapes.polygons([(-0.08, -0.02, 0.03), (0.08, -0.02, 0.03), (0, -0.2, 0.03)], [[0, 1, 2]],
                                   color.hex("#f2f2ee")))
    trousers = merge(shapes.box((0.34, 0.1, 0.05), CITY, p.rng, center=(0, -0.05, 0)),
                     shapes.box((0.15, 0.5, 0.05), CITY, p.rng, center=(-0.09, -0.33, 0)),
                     shapes.box((0.15, 0.5, 0.05), CITY, p.rng, center=(0.09, -0.33, 0)))
    shirt = shapes.box((0.36, 0.4, 0.04), color.hex("#f4f6f8"), p.rng, center=(0, -0.2, 0))
    parts += [hang(0.25, jacket), hang(0.52, trousers), hang(0.76, shirt)]
    for t in (0.12, 0.38, 0.64, 0.9):
        parts.append(hang(t, shapes.box((0.025, 0.06, 0.025), color.hex("#e8c48a"), vary=0)))
    p.write(parts)


def present():
    """A parcel in brown paper tied with string and a bow: the woolly hat Virer knitted."""
    p = prop(10)
    box = shapes.box((0.42, 0.3, 0.36), color.hex("#c89a64"), p.rng, center=(0, 0.15, 0), top=color.hex("#d6aa72"))
    strings = [shapes.box((0.44, 0.31, 0.03), color.hex("#f2e6cc"), vary=0, center=(0, 0.152, 0)),
               shapes.box((0.03, 0.31, 0.38), color.hex("#f2e6cc"), vary=0, center=(0, 0.152, 0))]
    bow = [shapes.blob(0.06, RED, p.rng, squash=0.6, subdivisions=0, center=(dx, 0.33, 0)) for dx in (-0.06, 0.06)]
    tag = shapes.box((0.1, 0.005, 0.07), CREAM, vary=0).transform(chain(rotate_y(25), translate(0.14, 0.302, 0.1)))
    p.write([p.at(merge(box, *strings, *bow, tag), -0.2, 0.9, yaw=15)])
