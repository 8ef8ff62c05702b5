"""Virer, who looks after the canyon: silver hair in a bun under a ranger's hat, a green jumper she knitted herself,
an orange neckerchief, canvas trousers and tall boots.

She has Orrin's rig and moves with the same clips, made for her measures. She is made at two thirds of her size,
because the game shows her at one and a half times: there she stands a little taller than him.
"""

import math
import sys

import numpy as np

import color
import figure
import moves
import wardrobe
from figure import ORRIN, Build
from mesh import Mesh, scale, translate
from skin import SkinnedMesh, bind

SIZE = 2 / 3 * 1.08
LOCAL = Build(ORRIN, hips=0.37, spine=0.46, chest=0.565, neck=0.69, head=0.73, skull_center=(0.0, 0.9, 0.004),
              skull=(0.185, 0.172, 0.168), shoulder=(0.11, 0.643), arm=(0.158, 0.637), upper_arm=0.13,
              forearm=0.112, leg=(0.07, 0.345), thigh=0.14, shin=0.139, eye=(0.066, 0.888), eye_radius=0.03,
              eye_depth=0.02, iris=0.52, pupil_colour="#33432C", brow=(0.07, 0.94), brow_length=0.054,
              mouth=0.812, mouth_width=0.03, nose=(0.85, 0.027), ear=(0.876, 0.04), skin=("#EDBE95", "#C98A5E"),
              blush="#E59A80", brow_colour="#8A8078")
BUILD = LOCAL.scaled(SIZE)
SKELETON = figure.skeleton(BUILD)
K = SIZE


def at(*values):
    """A point or size given at Orrin's scale, at hers."""
    return np.array(values, dtype=np.float64) * K


jumper, jumper_dark, cream = color.hex("#4F8A5B"), color.hex("#2F5E3C"), color.hex("#F3E7C8")
canvas, canvas_dark = color.hex("#8A6A45"), color.hex("#5E452B")
boots_colour, sole = color.hex("#5A3B24"), color.hex("#2E2118")
hair_light, hair_dark = "#DCD7CF", "#9C958B"


def knit(level, col):
    # A ribbed roll collar, a cream zigzag round the chest, ribs at the hem.
    if level <= 1:
        return jumper_dark if col % 2 else jumper
    if level in (3, 4):
        return cream if (col + level) % 2 == 0 else jumper
    if level >= 7:
        return jumper_dark if col % 2 else color.shade(jumper_dark, 1.15)
    return color.shade(jumper, 0.93) if col % 2 else jumper


levels = [(0.742, 0.064, 0.06, -0.006), (0.7, 0.074, 0.066, -0.004), (0.672, 0.122, 0.094, -0.002),
          (0.645, 0.152, 0.106, 0.0),
          (0.6, 0.156, 0.113, 0.006), (0.55, 0.152, 0.112, 0.008), (0.46, 0.15, 0.112, 0.006),
          (0.38, 0.156, 0.116, 0.004), (0.355, 0.152, 0.112, 0.004), (0.358, 0.13, 0.1, 0.0)]
levels = [(y * K, w * K, d * K, z * K) for y, w, d, z in levels]
body, influence = figure.torso(BUILD, SKELETON, levels, knit, sides=20, skirt_joints=False)
clothes = [bind(body, SKELETON, influence)]

for sign in (-1, 1):
    clothes.append(figure.sleeve(BUILD, SKELETON, sign, at(0.05, 0.052, 0.047, 0.043, 0.041, 0.044),
                                 np.array([jumper, jumper, jumper, color.shade(jumper, 0.95), jumper, jumper_dark])))
    clothes.append(figure.legging(BUILD, SKELETON, sign, at(0.06, 0.058, 0.052, 0.048, 0.046, 0.046),
                                  np.array([canvas] * 4 + [canvas_dark] * 2), reach=0.8))
    clothes.append(figure.boot(BUILD, SKELETON, sign, boots_colour, sole, shaft=0.17 * K, length=0.16 * K,
                               width=0.052 * K, heel=-0.05 * K, cuff=color.shade(boots_colour, 0.8)))
seat = figure.loft([((0, 0.41 * K, 0.0), np.eye(3), 0.125 * K, 0.095 * K), ((0, 0.32 * K, 0.0), np.eye(3), 0.125 * K,
                                                                          0.092 * K),
                    ((0, 0.29 * K, 0.0), np.eye(3), 0.06 * K, 0.05 * K)], canvas, sides=14, caps=True)
clothes.append(bind(seat, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Leg_L", "Leg_R"],
                                                         {"Leg_L": 0.25, "Leg_R": 0.25})))
belt = figure.loft([((0, 0.37 * K, 0.004 * K), np.eye(3), 0.158 * K, 0.118 * K),
                    ((0, 0.395 * K, 0.004 * K), np.eye(3), 0.156 * K, 0.116 * K)], color.hex("#4A3020"), sides=20,
                   caps=False)
pouch = figure.loft([(at(0.13, 0.35, 0.07 + dz), np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.035 * K, 0.04 * K)
                     for dz in (-0.02, 0.02)], color.hex("#7A5030"), sides=4, caps=True, squareness=0.7, start=45)
clothes.append(bind(Mesh().extend(belt, pouch), SKELETON, "Hips"))

# The neckerchief: a band round the neck and a triangle down the front, knotted at the side.
orange, orange_dark = color.hex("#E88A3A"), color.hex("#B85E22")
sections = []
for a in np.linspace(0, 2 * math.pi, 17):
    center = at(math.sin(a) * 0.082, 0.705 + 0.005 * math.cos(a), math.cos(a) * 0.074 - 0.004)
    tangent = np.array([math.cos(a), 0, -math.sin(a)])
    sections.append((center, figure.frame_along(tangent, (0, 1, 0)), 0.016 * K, 0.013 * K))
band = figure.loft(sections, orange, sides=6, caps=False)
triangle = Mesh().add_faces([[at(-0.058, 0.702, 0.078), at(0.058, 0.702, 0.078), at(0.0, 0.6, 0.121)]], orange_dark)
back = triangle.copy()
back.triangles = back.triangles[:, [0, 2, 1]]
back.normals = -back.normals
knot = figure.ellipsoid(at(0.062, 0.69, 0.062), at(0.018, 0.016, 0.014), orange, rows=4, cols=6)
clothes.append(bind(Mesh().extend(band, triangle, back, knot), SKELETON,
                    figure.nearest_bones(BUILD, SKELETON, ["Chest", "Neck"], {"Neck": 0.6})))


def hairline(phi):
    # Swept from a parting on her left, over the ears, down to the nape.
    degrees = math.degrees((phi + math.pi) % (2 * math.pi) - math.pi)
    if abs(degrees) < 80:
        return 0.42 + 0.18 * max(0.0, -degrees / 80) - 0.06 * math.sin(math.radians(degrees) * 2)
    if abs(degrees) < 110:
        return 0.3 + (abs(degrees) - 80) / 30 * -0.5
    return -0.2 - (abs(degrees) - 110) / 70 * 0.4


hair = figure.hair_cap(BUILD, SKELETON, (hair_light, hair_dark), hairline, thickness=0.014 * K)
center = np.asarray(BUILD["skull_center"])
skull = np.asarray(BUILD["skull"])
bun = figure.ellipsoid(center + [0, -skull[1] * 0.35, -skull[2] * 1.02], at(0.075, 0.065, 0.06),
                       color.hex(hair_light), rows=6, cols=10, smooth=False, shade=0.25)
stick = figure.tube([center + [-0.1 * K, -skull[1] * 0.22, -skull[2] * 1.05],
                     center + [0.1 * K, -skull[1] * 0.45, -skull[2] * 1.1]], 0.006 * K, color.hex("#9A6038"), sides=5)
hair = SkinnedMesh().extend(hair, bind(Mesh().extend(bun, stick), SKELETON, "Head"))

# Her ranger's hat, worn a little back.
hat = wardrobe.brimmed((0.1, 0.19, 0.165, 0.04), (0.13, 0.012),
                       {"crown": color.hex("#A88A58"), "top": color.hex("#B89A66"), "brim": color.hex("#9A7C4C"),
                        "under": color.hex("#6E5634")}, droop=0.01, tilt=-10)
hat.extend(figure.loft([((0, -0.044, 0), np.eye(3), 0.194, 0.181), ((0, -0.016, 0), np.eye(3), 0.191, 0.178)],
                       color.hex("#5A3B24"), sides=24, caps=False))
hat.transform(scale(K))
hat.transform(translate(*SKELETON.rest("HatSocket")))
hat = bind(hat, SKELETON, "Head")

body = moves.Body(BUILD, SKELETON)
stride = K * 1.08
# At rest she looks at the world from under her brows, half unimpressed.
dry = moves.Face(lid=0.22, low=0.12, brow=-0.002, brow_tilt=4, smile=-0.002, pinch=0.002)
clips = [
    moves.mood(body, "Idle", dry),
    moves.idle_look_around(body),
    moves.idle_stretch(body),
    moves.idle_scratch_head(body),
    moves.idle_tap_foot(body),
    moves.walk(body, "Walk", period=0.62, stride=0.34 * stride, duty=0.6, lift=0.032 * stride, bob=0.009 * stride,
               crouch=0.02 * stride, arm_swing=12),
    moves.turn(body, "TurnLeft90", -90, 1.0),
    moves.turn(body, "TurnRight90", 90, 1.0),
    moves.turn(body, "TurnLeft180", -180, 1.4),
    moves.turn(body, "TurnRight180", 180, 1.4),
    moves.knock(body, height=0.3, reach=0.17, done="knocked"),
    moves.talk(body),
    moves.blink(body),
] + moves.moods(body, ["Neutral", "Happy", "Laugh", "Surprised", "Suspicious", "Sad"], faces={"Neutral": dry})

parts = {
    "Hair": hair,
    "Hat": hat,
    "Hands": figure.hands(BUILD, SKELETON, "open"),
    "Clothes": SkinnedMesh().extend(*clothes),
}
figure.write_person(sys.argv[1], "Virer", BUILD, SKELETON, parts, clips)
