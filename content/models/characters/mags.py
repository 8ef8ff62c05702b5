"""Mags, Orrin's editor, as his phone shows her when she calls from the city: a short grey bob, big red glasses, a
pencil behind her ear, a plum cardigan over a cream blouse, a slate skirt, and her phone always in her right hand.

She has Orrin's rig and moves with the same clips, made for her measures: a little shorter than him and rounder.
Only the dialogue shows her, at her own size.
"""

import math
import sys

import numpy as np

import color
import figure
import moves
import wardrobe
from figure import ORRIN, Build
from mesh import Mesh, translate
from skin import SkinnedMesh, bind

BUILD = Build(ORRIN, hips=0.32, spine=0.405, chest=0.5, neck=0.622, head=0.66, skull_center=(0.0, 0.828, 0.004),
              skull=(0.19, 0.172, 0.168), shoulder=(0.108, 0.578), arm=(0.156, 0.572), upper_arm=0.118,
              forearm=0.102, leg=(0.07, 0.298), thigh=0.118, shin=0.116, eye=(0.066, 0.82), eye_radius=0.03,
              eye_depth=0.02, iris=0.54, pupil_colour="#4A3A2E", brow=(0.07, 0.872), brow_length=0.05,
              mouth=0.748, mouth_width=0.034, nose=(0.786, 0.024), ear=(0.81, 0.04), skin=("#F8D2B4", "#D99A78"),
              blush="#EC9C8C", brow_colour="#7E7870", lips="#8E3E3A")
SKELETON = figure.skeleton(BUILD)

plum, plum_dark = color.hex("#9B4A7C"), color.hex("#6A2E55")
blouse = color.hex("#FBF1DC")
slate, slate_dark = color.hex("#4F5E78"), color.hex("#36425A")
tights, shoe, sole = color.hex("#6B5A55"), color.hex("#3E2A22"), color.hex("#241812")
hair_light, hair_dark = "#CDC9C3", "#A39D96"

# The cardigan: open down the front over the blouse, ribbed at the hem; below it the skirt.
levels = [(0.708, 0.062, 0.058, -0.006), (0.668, 0.07, 0.064, -0.004), (0.642, 0.124, 0.096, -0.002),
          (0.615, 0.158, 0.11, 0.0), (0.57, 0.164, 0.122, 0.008), (0.52, 0.16, 0.124, 0.012),
          (0.44, 0.158, 0.122, 0.01), (0.37, 0.166, 0.124, 0.006), (0.33, 0.17, 0.126, 0.004),
          (0.32, 0.15, 0.11, 0.0)]
SIDES = 20


def knit(level, col):
    front = col in (0, SIDES - 1)
    if level <= 1:
        return blouse
    if front and level < 8:
        return blouse if level < 6 else color.shade(blouse, 0.92)
    if level >= 7:
        return plum_dark if col % 2 else color.shade(plum_dark, 1.12)
    return color.shade(plum, 0.94) if col % 2 else plum


body, influence = figure.torso(BUILD, SKELETON, levels, knit, sides=SIDES, skirt_joints=False)
clothes = [bind(body, SKELETON, influence)]
front = max(level[2] + level[3] for level in levels[4:7])
for y in (0.56, 0.49, 0.42):
    clothes.append(bind(figure.ellipsoid((0.03, y, front - 0.002), (0.01, 0.01, 0.006), color.hex("#F3E2B0"),
                                         rows=5, cols=8, shade=0.35), SKELETON, "Spine" if y < 0.5 else "Chest"))
# A pocket on each side, and a collar of the blouse turned out over the neckline.
for sign in (-1, 1):
    pocket = figure.loft([((0.085 * sign, 0.4, 0.12 + dz), np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]]), 0.036,
                           0.03) for dz in (0.0, 0.01)], plum_dark, sides=4, caps=True, squareness=0.8, start=45)
    clothes.append(bind(pocket, SKELETON, "Hips"))
    collar = Mesh().add_faces([[(0.0, 0.675, 0.07), (0.055 * sign, 0.692, 0.052), (0.04 * sign, 0.645, 0.09)]],
                              color.shade(blouse, 0.97))
    back = collar.copy()
    back.triangles = back.triangles[:, [0, 2, 1]]
    back.normals = -back.normals
    clothes.append(bind(Mesh().extend(collar, back), SKELETON, "Chest"))

skirt = figure.loft([((0, 0.34, 0.004), np.eye(3), 0.15, 0.112), ((0, 0.26, 0.002), np.eye(3), 0.156, 0.118),
                     ((0, 0.19, 0.0), np.eye(3), 0.15, 0.112), ((0, 0.17, 0.0), np.eye(3), 0.142, 0.106)],
                    [slate, slate, slate_dark], sides=18, caps=True)
clothes.append(bind(skirt, SKELETON, figure.nearest_bones(BUILD, SKELETON, ["Hips", "Leg_L", "Leg_R"],
                                                          {"Leg_L": 0.3, "Leg_R": 0.3})))
for sign in (-1, 1):
    clothes.append(figure.sleeve(BUILD, SKELETON, sign, (0.05, 0.05, 0.045, 0.042, 0.04, 0.043),
                                 np.array([plum, plum, plum, color.shade(plum, 0.95), plum, plum_dark])))
    clothes.append(figure.legging(BUILD, SKELETON, sign, (0.048, 0.046, 0.04, 0.036, 0.032, 0.031),
                                  np.array([tights] * 6)))
    clothes.append(figure.boot(BUILD, SKELETON, sign, shoe, sole, shaft=0.075, length=0.14, width=0.045,
                               heel=-0.046))


def hairline(phi):
    # A short bob: a fringe swept to her right that curves down over the temples, without a corner, to the level of
    # the jaw at the sides and behind.
    degrees = math.degrees((phi + math.pi) % (2 * math.pi) - math.pi)
    side = abs(degrees)
    fringe = 0.3 + 0.14 * min(1.0, max(0.0, degrees / 60)) - 0.04 * math.cos(math.radians(min(side, 60)) * 3)
    bob = -0.42 - 0.06 * math.sin(math.radians(max(0.0, side - 85)) * 2)
    blend = min(1.0, max(0.0, (side - 50) / 50))
    blend = blend * blend * (3 - 2 * blend)
    return fringe + (bob - fringe) * blend


center, skull = np.asarray(BUILD["skull_center"]), np.asarray(BUILD["skull"])
# The ends turn in and the band under them is as light as the crown: grey hair in its own shade would read as a dark
# rim round her face.
hair = figure.hair_cap(BUILD, SKELETON, (hair_light, hair_dark), hairline, thickness=0.02, underside=hair_light,
                       ends=0.4)
# The bob is full over the ears, which gives her head its wide, rounded outline.
ear_y, _ = BUILD["ear"]
locks = Mesh()
for sign in (-1, 1):
    locks.extend(figure.ellipsoid((sign * (skull[0] - 0.004), ear_y + 0.006, center[2] - 0.012), (0.04, 0.075, 0.085),
                                  color.mix(color.hex(hair_dark), color.hex(hair_light), 0.92), rows=6, cols=10,
                                  shade=0.25))
# Her pencil, tucked into the hair over the right ear, its point forward.
ear = np.array([skull[0] + 0.03, ear_y + 0.05, center[2] - 0.01])
tail, point = ear + [-0.006, 0.03, -0.075], ear + [0.004, -0.014, 0.075]
pencil = figure.tube([tail, point], 0.0095, color.hex("#F7CB5A"), sides=6)
pencil.extend(figure.tube([point, point + [0.001, -0.005, 0.022]], 0.005, color.hex("#E9DBB4"), sides=6))
pencil.extend(figure.tube([tail + [0, 0.003, -0.012], tail], 0.0098, color.hex("#E9807A"), sides=6))
hair = SkinnedMesh().extend(hair, bind(Mesh().extend(locks, pencil), SKELETON, "Head"))

# The phone she rings him on, in the right hand that always holds it.
phone = wardrobe.phone("#3F7F9E")
phone.transform(translate(*SKELETON.rest("PropSocket")))
phone = bind(phone, SKELETON, "Hand_R")

rig = moves.Body(BUILD, SKELETON)
# At rest she has the look of someone who already knows what the next line should say.
knowing = moves.Face(lid=0.16, brow_L=0.005, brow_R=0.001, smile_L=0.006, smile_R=0.002)
clips = [
    moves.idle(rig),
    moves.talk(rig),
    moves.blink(rig),
] + moves.moods(rig, ["Neutral", "Busy", "Happy", "Surprised"], faces={"Neutral": knowing})

parts = {
    "Hair": hair,
    "FaceWear": wardrobe.glasses("#C8374A", build=BUILD, skeleton=SKELETON, rim=0.036, thickness=0.0045),
    "Hands": figure.hands(BUILD, SKELETON, "grip"),
    "Phone": phone,
    "Clothes": SkinnedMesh().extend(*clothes),
}
figure.write_person(sys.argv[1], "Mags", BUILD, SKELETON, parts, clips)
