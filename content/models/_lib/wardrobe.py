"""Orrin and his wardrobe: his measures and colours, his hair, the clothes he arrives in, and how an outfit item is
written.

Every item is a file of its own that dresses one slot. Items worn on the body (clothes, shoes, backpacks, things on
the face) are skinned meshes over a copy of Orrin's joints, under the same names, so that the game binds them to
his skeleton; a hat or a prop is a plain mesh made in the space of its socket (`HatSocket`, `PropSocket`).
"""

import math

import numpy as np

import color
import figure
from figure import Build
from glb import Node, write
from mesh import Mesh
from skin import SkinnedMesh, bind

BUILD = Build(figure.ORRIN)
SKELETON = figure.skeleton(BUILD)

PALETTE = {
    "skin": ("#FFDDBA", "#F1AC80"), "hair": ("#A8653A", "#6E3C1F"), "hat": ("#F7CB5A", "#D9982B"),
    "band": ("#E9604A", "#B83A2C"), "quill": ("#FFFDF4", "#E9DBB4"), "coat": ("#5DB6D6", "#2E7DA5"),
    "scarf": ("#F26A4F", "#C33B2D"), "satchel": ("#C98448", "#8E5226"), "trousers": ("#917060", "#6B4D3E"),
    "boots": ("#9A6038", "#623A20"), "brass": ("#FFE27A", "#D99A26"), "eyes": "#3A2418", "outline": "#4A2C1A",
}


def tone(name, share=0.5):
    """A colour of the palette between its dark (0) and light (1) ends."""
    light, dark = PALETTE[name]
    return color.mix(color.hex(dark), color.hex(light), share)


# Hair: chestnut, a wavy fringe over the brows, down to the ears at the sides and to the nape behind; and the curl on
# top that pokes out from under every hat in the drawings.

def _hairline(phi, fringe=0.34, nape=-0.62):
    degrees = abs(math.degrees((phi + math.pi) % (2 * math.pi) - math.pi))
    if degrees < 72:
        lobe = (degrees / 72 * 2.6) % 1
        return fringe + 0.1 * (1 - math.sin(math.pi * lobe)) * (1 - degrees / 140)
    if degrees < 100:
        share = (degrees - 72) / 28
        return fringe + 0.05 + share * (-0.08 - fringe - 0.05)
    share = (degrees - 100) / 80
    return -0.08 + share * (nape + 0.08) + 0.05 * math.sin(share * 9) * share


def _curl():
    c = np.asarray(BUILD["skull_center"])
    r = np.asarray(BUILD["skull"])
    turns = np.linspace(0, 1.6 * math.pi, 11)
    base = c + [0.0, r[1] - 0.004, 0.075]
    points = [base + [0.026 * math.sin(t) * (0.4 + t / 8), 0.012 + 0.028 * t / 5, 0.026 * math.cos(t) * (0.4 + t / 8)
                      - 0.01] for t in turns]
    radius = 0.013 * (1 - np.linspace(0, 0.75, len(points)))
    return figure.tube(points, radius, tone("hair", 0.6), sides=6, smooth=False)


def hair(under_hat=False):
    """The hair, bare (with its curl) or pressed flat under a hat."""
    thickness = 0.006 if under_hat else 0.015
    tufts = () if under_hat else (_curl(),)
    line = (lambda phi: _hairline(phi, fringe=0.3)) if under_hat else _hairline
    light, dark = PALETTE["hair"]
    # The crown faces the sun; painted no lighter than halfway to the light chestnut, lit it stays hair, not skin.
    top = color.linear_to_srgb(color.mix(color.hex(dark), color.hex(light), 0.5))
    top_hex = "#" + "".join(f"{round(v * 255):02X}" for v in top)
    return figure.hair_cap(BUILD, SKELETON, (top_hex, dark), line, thickness=thickness, tufts=tufts)


# The clothes he arrives in.

def casual():
    """The teal travelling coat with brass buttons over grey-brown trousers, and the red scarf; its sleeves show."""
    coat_light, coat_dark = color.hex(PALETTE["coat"][0]), color.hex(PALETTE["coat"][1])
    levels = [(0.652, 0.064, 0.058, -0.004), (0.628, 0.118, 0.092, -0.002), (0.6, 0.148, 0.104, 0.0),
              (0.55, 0.152, 0.11, 0.004), (0.47, 0.148, 0.112, 0.006), (0.4, 0.15, 0.115, 0.004),
              (0.33, 0.162, 0.122, 0.002), (0.258, 0.172, 0.128, 0.0), (0.262, 0.15, 0.11, 0.0)]
    sides = 20

    def coat(level, side):
        height = levels[min(level, len(levels) - 1)][0]
        share = np.clip((height - 0.26) / 0.38, 0, 1)
        base = color.mix(coat_dark, coat_light, 0.35 + 0.55 * share)
        if side in (0, sides - 1) and level < 7:
            return color.shade(coat_dark, 0.85)
        if level >= 6:
            return color.shade(coat_dark, 0.95)
        return base

    body, influence = figure.torso(BUILD, SKELETON, levels, coat, sides=sides)
    parts = [bind(body, SKELETON, influence)]
    brass = tone("brass", 0.65)
    for y in (0.535, 0.46, 0.385):
        point = np.array([0.018, y, _front(levels, y) + 0.004])
        parts.append(bind(figure.ellipsoid(point, (0.012, 0.012, 0.007), brass, rows=5, cols=8, shade=0.35),
                          SKELETON, "Spine" if y < 0.5 else "Chest"))
    for sign in (-1, 1):
        flap = figure.loft([((0.085 * sign, 0.335, _front(levels, 0.335) - 0.006), np.array(
            [[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.036, 0.006), ((0.085 * sign, 0.335, _front(levels, 0.335) + 0.004),
                                                                  np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]),
                                                                  0.038, 0.007)], color.shade(coat_dark, 0.8),
                           sides=6, caps=True, squareness=0.6)
        parts.append(bind(flap, SKELETON, "Hips"))
    parts.append(scarf())
    parts += trousers(PALETTE["trousers"])
    return SkinnedMesh().extend(*parts)


def _front(levels, y):
    """How far forward a garment made of `levels` reaches at height y."""
    ys = [level[0] for level in levels[:-1]]
    depths = [level[2] + level[3] for level in levels[:-1]]
    return float(np.interp(y, ys[::-1], depths[::-1]))


def scarf():
    """The red scarf: wound twice round the neck, one end hanging down his right side with cream stripes."""
    light, dark = color.hex(PALETTE["scarf"][0]), color.hex(PALETTE["scarf"][1])
    cream = color.hex(PALETTE["quill"][0])
    parts = []
    for k, (y, rx, rz) in enumerate(((0.648, 0.082, 0.074), (0.672, 0.074, 0.068))):
        sections = []
        for a in np.linspace(0, 2 * math.pi, 19):
            center = np.array([math.sin(a) * rx, y + 0.006 * math.sin(a * 2 + k), math.cos(a) * rz - 0.004])
            tangent = np.array([math.cos(a) * rx, 0, -math.sin(a) * rz])
            sections.append((center, figure.frame_along(tangent, (0, 1, 0)), 0.024, 0.02))
        parts.append(figure.loft(sections, color.mix(dark, light, 0.6 + 0.2 * k), sides=7, caps=False))
    tail_top = np.array([0.05, 0.64, 0.075])
    points = [tail_top, tail_top + [0.012, -0.045, 0.02], tail_top + [0.018, -0.1, 0.022],
              tail_top + [0.02, -0.15, 0.02]]
    sections = figure.limb_sections(points, [0.026, 0.028, 0.028, 0.028], squash=0.28, side=(1, 0, 0))

    def stripes(section, side):
        return cream if section in (2,) else color.mix(dark, light, 0.55 + 0.1 * (section % 2))

    parts.append(figure.loft(sections, stripes, sides=8, caps=True, squareness=0.5))
    end = points[-1]
    for k in range(5):
        x = end[0] - 0.02 + k * 0.01
        parts.append(figure.tube([[x, end[1] - 0.002, end[2] + 0.006], [x + 0.001, end[1] - 0.022, end[2] + 0.008]],
                                 0.0032, dark, sides=4, smooth=False))
    mesh = Mesh().extend(*parts)
    return bind(mesh, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Chest", "Neck"], {"Neck": 0.6}))


def trousers(colours, reach=1.0):
    light, dark = color.hex(colours[0]), color.hex(colours[1])
    legs = []
    for sign in (-1, 1):
        shades = [color.mix(dark, light, share) for share in (0.95, 0.95, 0.9, 0.85, 0.8, 0.75)]
        legs.append(figure.legging(BUILD, SKELETON, sign, [0.058, 0.056, 0.05, 0.046, 0.044, 0.043], np.array(shades),
                                   reach=reach))
    seat = figure.loft([((0, 0.375, 0.0), np.eye(3), 0.118, 0.09), ((0, 0.3, 0.0), np.eye(3), 0.118, 0.088),
                        ((0, 0.262, 0.0), np.eye(3), 0.06, 0.05)], color.mix(dark, light, 0.9), sides=14,
                       caps=True)
    legs.append(bind(seat, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Leg_L", "Leg_R"],
                                                          {"Leg_L": 0.25, "Leg_R": 0.25})))
    return legs


def sleeves(colours, cuff=None, reach=1.0):
    light, dark = color.hex(colours[0]), color.hex(colours[1])
    cuff = color.shade(dark, 0.9) if cuff is None else cuff
    parts = []
    for sign in (-1, 1):
        shades = np.array([color.mix(dark, light, 0.75), color.mix(dark, light, 0.8), color.mix(dark, light, 0.65),
                           color.mix(dark, light, 0.55), color.mix(dark, light, 0.5), cuff])
        parts.append(figure.sleeve(BUILD, SKELETON, sign, [0.05, 0.052, 0.047, 0.043, 0.041, 0.042], shades,
                                   reach=reach))
    return SkinnedMesh().extend(*parts)


def shoes():
    """The low, rounded brown boots he walks in."""
    upper = tone("boots", 0.75)
    sole = tone("boots", 0.0)
    return SkinnedMesh().extend(*(figure.boot(BUILD, SKELETON, sign, upper, sole, cuff=tone("boots", 0.45))
                                  for sign in (-1, 1)))


def skin_tone(share=0.7):
    return color.mix(color.hex(PALETTE["skin"][1]), color.hex(PALETTE["skin"][0]), share)


def bare_arms(start=0.0):
    """Skin from `start` of the way from the shoulder (0) to the wrist (1), for clothes whose sleeves stop short."""
    parts = []
    for sign in (-1, 1):
        shoulder, elbow, wrist = BUILD.arm_points(sign)
        points = figure.along_path([shoulder, elbow, wrist], np.linspace(start, 1, 4))
        sections = figure.limb_sections(points, np.linspace(0.034, 0.026, 4), 0.95, (0, 0, 1))
        mesh = figure.loft(sections, skin_tone(0.75), sides=9, smooth=True)
        side = "R" if sign > 0 else "L"
        parts.append(bind(mesh, SKELETON, figure.nearest_bones(BUILD, SKELETON, [f"Arm_{side}", f"Forearm_{side}"])))
    return SkinnedMesh().extend(*parts)


def bare_legs(top=0.2, socks=None):
    """Skin from a height on the thigh down to the ankle, with socks above the boots if given."""
    parts = []
    for sign in (-1, 1):
        hip, knee, ankle = BUILD.leg_points(sign)
        start = hip + (knee - hip) * np.clip((hip[1] - top) / (hip[1] - knee[1]), 0, 1)
        points = [start, knee, ankle + [0, 0.01, 0]]
        mesh = figure.loft(figure.limb_sections(points, [0.036, 0.032, 0.027], 1.0, (1, 0, 0)), skin_tone(0.75),
                           sides=9, smooth=True)
        if socks is not None:
            sock = figure.loft([((ankle[0], 0.06, -0.004), np.eye(3), 0.034, 0.034),
                                ((ankle[0], 0.13, -0.002), np.eye(3), 0.032, 0.032)], socks, sides=10, caps=False)
            mesh = Mesh().extend(mesh, sock)
        side = "R" if sign > 0 else "L"
        parts.append(bind(mesh, SKELETON, figure.nearest_bones(BUILD, SKELETON, [f"Leg_{side}", f"Shin_{side}",
                                                                                  f"Foot_{side}"])))
    return SkinnedMesh().extend(*parts)


def skull_shell(colours, brim, lift=0.012, crown=1.0, rows=8, cols=28, wave=None):
    """A cap over the top of the skull, down to the height `brim` (as a share of the skull's height from its
    centre), `lift` outside it; made in the hat socket's space. `colours(row, col)` paints it; `wave(phi)` lets the
    edge rise and fall round the head."""
    c = np.asarray(BUILD["skull_center"])
    r = np.asarray(BUILD["skull"]) + 0.006 + lift
    origin = socket("HatSocket")
    points = np.empty((rows + 2, cols, 3))
    inner = []
    phi = np.arange(cols) * 2 * math.pi / cols
    for i in range(rows + 1):
        inner.append(c - origin)
        for j in range(cols):
            edge = brim + (wave(phi[j]) if wave else 0.0)
            theta_end = math.acos(np.clip(edge, -0.99, 0.99))
            theta = 0.001 + theta_end * i / rows
            unit = np.array([math.sin(theta) * math.sin(phi[j]), math.cos(theta) * crown,
                             math.sin(theta) * math.cos(phi[j])])
            points[i, j] = c + unit * r - origin
    for j in range(cols):
        points[rows + 1, j] = c - origin + (points[rows, j] - (c - origin)) * 0.93
    inner.append(c - origin)
    table = np.array([[colours(min(i, rows - 1), j) for j in range(cols)] for i in range(rows + 1)])
    return figure.surface(points, table, np.array(inner), smooth=False)


def brimmed(crown, brim, colours, sides=24, droop=0.0, tilt=0.0, weave=0):
    """A hat with a crown and a brim, in the hat socket's space: `crown` is (height above the brim, radius at the
    brim, radius at the top, how round the top is); `brim` (width, thickness). `colours` gives "crown", "top",
    "brim" and "under". `droop` bends the brim's edge down, `tilt` tips the hat back (degrees)."""
    height, base, top, dome = crown
    width, thickness = brim
    y0 = -0.045
    levels = np.linspace(0, 1, 6)
    sections = []
    for t in levels:
        radius = base + (top - base) * t ** 1.5
        sections.append(((0, y0 + height * t, 0.0), np.eye(3), radius, radius * 0.93))
    for t in (0.5, 0.85):
        radius = top * math.sqrt(1 - t * t)
        sections.append(((0, y0 + height + dome * t, 0.0), np.eye(3), radius, radius * 0.93))
    crown_colours = np.array([colours["crown"]] * (len(sections) - 2) + [colours["top"]] * 2)
    parts = [figure.loft(sections, crown_colours, sides=sides, caps=True)]
    rim = []
    shares = np.linspace(0, 1, 3 + 2 * weave)
    for k, share in enumerate(shares):
        radius = base + width * share
        drop = droop * share ** 2
        rim.append(((0, y0 - drop, 0.0), np.eye(3), radius, radius * 0.93))
    top_rings = [figure.ring(center, frame, rx, rz, sides) for center, frame, rx, rz in rim]
    under_rings = [ring - [0, thickness, 0] for ring in top_rings]
    points = np.array(top_rings + under_rings[::-1])
    inner = [np.array([0, y0 - 0.3, 0])] * len(top_rings) + [np.array([0, y0 + 0.3, 0])] * len(under_rings)
    rows = [[colours["brim"] if k % 2 == 0 or not weave else color.shade(colours["brim"], 0.85)] * sides
            for k in range(len(top_rings) - 1)]
    table = np.array(rows + [[color.shade(colours["brim"], 0.9)] * sides]
                     + [[colours["under"]] * sides] * (len(under_rings) - 1))
    brim_mesh = figure.surface(points, table, np.array(inner), smooth=False)
    parts.append(brim_mesh)
    hat = Mesh().extend(*parts)
    if tilt:
        hat.transform(rotate_about_x(tilt, [0, y0, 0]))
    return hat


def rotate_about_x(degrees, pivot):
    from mesh import chain, rotate_x, translate
    return chain(translate(*(-np.asarray(pivot))), rotate_x(degrees), translate(*pivot))


def glasses(frame_colour, lenses=None, build=BUILD, skeleton=SKELETON, rim=0.038, thickness=0.0035):
    """Round glasses over the eyes, their arms back to the ears; `lenses` fills them with a colour. They fit Orrin
    unless given another figure's `build` and `skeleton`; `rim` is the lenses' radius."""
    frame = color.hex(frame_colour)
    parts = []
    ear_y, _ = build["ear"]
    for sign in (-1, 1):
        center, normal = build.eye_center(sign)
        front = center + normal * (build["eye_radius"] + 0.012)
        basis = figure.eye_frame(normal)
        ring = [front + (basis[:, 0] * math.cos(a) + basis[:, 1] * math.sin(a)) * rim
                for a in np.linspace(0, 2 * math.pi, 17)]
        parts.append(figure.tube(ring, thickness, frame, sides=5, caps=False))
        if lenses is not None:
            parts.append(figure.disc(front - normal * 0.001, normal, rim - 0.002, color.hex(lenses), sides=16))
        hinge = ring[0] if sign > 0 else ring[8]
        ear = np.array([build["skull"][0] * 0.98 * sign, ear_y + 0.015, build["skull_center"][2] - 0.01])
        parts.append(figure.tube([hinge, hinge + (ear - hinge) * 0.5 + [0.008 * sign, 0, 0], ear], 0.003, frame,
                                 sides=4))
    bridge_l, bridge_r = (build.eye_center(s)[0] + build.eye_center(s)[1] * (build["eye_radius"] + 0.014)
                          for s in (-1, 1))
    middle = (bridge_l + bridge_r) / 2 + [0, 0.01, 0.01]
    inset = rim - 0.004
    parts.append(figure.tube([bridge_l + [inset, 0.008, 0], middle, bridge_r - [inset, -0.008, 0]], 0.003, frame,
                             sides=4))
    return bind(Mesh().extend(*parts), skeleton, "Head")


def phone(case_colour="#E9604A"):
    """A phone in its case, in the space of `PropSocket`: the screen faces out of the palm, which faces -x, and the
    top runs along the fingers, which point along -y."""
    case, screen, glint = color.hex(case_colour), color.hex("#2B3A4E"), color.hex("#7FB2D8")
    turn = np.array([[0, 0, 1.0], [0, 1, 0], [-1, 0, 0]])
    body = figure.loft([((-0.03, y, 0.0), turn, 0.028, 0.007) for y in np.linspace(-0.075, 0.035, 6)], case,
                       sides=12, caps=True, squareness=0.8)
    face = figure.loft([((-0.0372, y, 0.0), turn, 0.023, 0.0008) for y in (-0.066, 0.026)], screen, sides=8,
                       caps=True, squareness=0.95)
    shine = figure.disc((-0.0384, -0.035, 0.008), (-1, 0, 0), 0.006, glint, sides=6)
    return Mesh().extend(body, face, shine)


def gripping_hands():
    """Both hands, the right one curled round what it holds."""
    return figure.hands(BUILD, SKELETON, "grip")


# Writing items.

def skinned_item(path, meshes, extras=None):
    """An item worn on the body: `meshes` maps node names to skinned meshes over Orrin's joints."""
    root, made = SKELETON.nodes()
    skin = SKELETON.skin("Orrin", made)
    children = [root] + [Node(name, mesh, skin=skin) for name, mesh in meshes.items()]
    write(path, Node("Item", children=children, extras=extras))


def socket_item(path, name, mesh, hand=None):
    """A hat or a prop: one mesh in its socket's space (`name` "Hat" or "Prop"). A prop may bring the hands that
    hold it, a skinned mesh shown instead of the open hands while it is out."""
    roots = [Node(name, mesh)]
    if hand is not None:
        root, made = SKELETON.nodes()
        roots.append(Node("Item", children=[root, Node("HandOverride", hand, skin=SKELETON.skin("Orrin", made))]))
    write(path, roots)


def socket(name):
    """Where a socket rests, for making an item in its space."""
    return SKELETON.rest(name)
