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
    base = c + [0.01, r[1] + 0.008, 0.07]
    points = [base + [0.028 * math.sin(t) * (1 - t / 9), 0.018 + 0.03 * t / 5, 0.028 * math.cos(t) * (1 - t / 9)]
              for t in turns]
    radius = 0.012 * (1 - np.linspace(0, 0.7, len(points)))
    return figure.tube(points, radius, tone("hair", 0.6), sides=6, smooth=False)


def hair(under_hat=False):
    """The hair, bare (with its curl) or pressed flat under a hat."""
    thickness = 0.006 if under_hat else 0.015
    tufts = () if under_hat else (_curl(),)
    line = (lambda phi: _hairline(phi, fringe=0.3)) if under_hat else _hairline
    return figure.hair_cap(BUILD, SKELETON, PALETTE["hair"], line, thickness=thickness, tufts=tufts)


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


# Writing items.

def skinned_item(path, meshes, extras=None):
    """An item worn on the body: `meshes` maps node names to skinned meshes over Orrin's joints."""
    root, made = SKELETON.nodes()
    skin = SKELETON.skin("Orrin", made)
    children = [root] + [Node(name, mesh, skin=skin) for name, mesh in meshes.items()]
    write(path, Node("Item", children=children, extras=extras))


def socket_item(path, name, mesh, extras=None):
    """A hat or a prop: one mesh in its socket's space (`name` "Hat" or "Prop")."""
    write(path, Node(name, mesh, extras=extras))


def socket(name):
    """Where a socket rests, for making an item in its space."""
    return SKELETON.rest(name)
