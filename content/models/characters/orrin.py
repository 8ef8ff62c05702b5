"""Orrin, the player's travelling writer: his rig, his face and hands, the clothes he arrives in, and every clip he
plays.

The file holds the parts the outfit swaps meshes on (`ClothesBody`, `Sleeves`, `Shoes`, `ShoesSub`, `Backpack`,
`FaceWear`, and `Hat` and `Prop` under their sockets), dressed in the default look; the other items are files of
their own under `outfit/`. `Eyelids` (closed, shown while he blinks), `HairHat` (shown under a hat, instead of
`Hair`) and `HandsFist` (the hands while he runs) are there for the game to show when it needs them.
"""

import sys

import figure
import moves
import wardrobe
from glb import Node, write
from wardrobe import BUILD, PALETTE, SKELETON

body = moves.Body(BUILD, SKELETON)

# Degrees a loop of the walk, the run and the sprint turn when bending as far as they do.
WALK_BEND = 40
RUN_BEND = 30
SPRINT_BEND = 36
BENDS = (("", 0), ("Left", -1), ("Right", 1))

clips = [
    moves.idle(body),
    moves.idle_look_around(body),
    moves.idle_stretch(body),
    moves.idle_scratch_head(body),
    moves.idle_tap_foot(body),
] + [
    # The walk and the run, straight on and bending round to either side: "Direction" blends them.
    moves.walk(body, f"Walk{side}", period=0.56, stride=0.32, duty=0.58, lift=0.035, bob=0.01, crouch=0.022,
               bend=WALK_BEND * sign)
    for side, sign in BENDS
] + [
    moves.walk(body, f"Run{side}", period=0.4, stride=0.56, duty=0.34, lift=0.06, bob=0.014, crouch=0.03, lean=12,
               arm_swing=30, elbow=70, run=True, bend=RUN_BEND * sign)
    for side, sign in BENDS
] + [
    # The sprint that carries him across the valley, 6 m a second: long bounds with a short touch of each foot,
    # so that a planted foot stays within the reach of his short legs.
    moves.walk(body, f"Sprint{side}", period=0.24, stride=1.44, duty=0.13, lift=0.09, bob=0.02, crouch=0.05,
               lean=18, arm_swing=40, elbow=85, run=True, bend=SPRINT_BEND * sign)
    for side, sign in BENDS
] + [
    moves.turn(body, "TurnLeft0", 0, 0.9, left=True),
    moves.turn(body, "TurnRight0", 0, 0.9, left=False),
    moves.turn(body, "TurnLeft90", -90, 0.9),
    moves.turn(body, "TurnRight90", 90, 0.9),
    moves.turn(body, "TurnLeft180", -180, 1.3),
    moves.turn(body, "TurnRight180", 180, 1.3),
    moves.turn_standing(body, "IdleTurnLeft", -180),
    moves.turn_standing(body, "IdleTurnRight", 180),
    moves.wave_hello(body),
    moves.take_photo(body),
    moves.change_clothes(body),
    moves.knock(body),
    moves.talk(body),
    moves.idle_prop(body),
    moves.sit_down(body),
    moves.writing(body),
    moves.stand_up(body),
    moves.driving(body),
    moves.play_game_start(body),
    moves.play_game(body),
    moves.play_game_end(body),
    moves.blink(body),
] + moves.moods(body, ["Neutral", "Happy", "Laugh", "Sad", "Surprised", "Angry", "Thinking", "Worried", "Phone"])

root, joints = SKELETON.nodes()
joints["HatSocket"].add(Node("Hat"))
joints["PropSocket"].add(Node("Prop"))
skin = SKELETON.skin("Orrin", joints)
parts = {
    "Face": figure.head(BUILD, SKELETON, None),
    "Eyes": figure.eyes(BUILD, SKELETON),
    "Eyelids": figure.lids(BUILD, SKELETON, closed=True),
    "Hair": wardrobe.hair(),
    "HairHat": wardrobe.hair(under_hat=True),
    "Hands": figure.hands(BUILD, SKELETON, "open"),
    "HandsFist": figure.hands(BUILD, SKELETON, "fist"),
    "ClothesBody": wardrobe.casual(),
    "Sleeves": wardrobe.sleeves(PALETTE["coat"]),
    "Shoes": wardrobe.shoes(),
}
empty = ["ShoesSub", "Backpack", "FaceWear", "FaceBeard", "FaceSideburns"]
nodes = [root] + [Node(name, mesh, skin=skin) for name, mesh in parts.items()] + [Node(name) for name in empty]
write(sys.argv[1], Node("Orrin", children=nodes), [clip.animation(SKELETON) for clip in clips])
