"""The camp: logs to sit on round the fire's spot, a stack of crates with a lantern and a woodpile, in a glade
ringed by trees, bushes and rocks, with flowers in the grass."""

import math

import color
import shapes
from dressing import Dressing
from mesh import chain, merge, rotate_y, translate
from piece import Piece

piece = Piece("camp")
AREA = (0.6, 0.6, 8, 6)
rng = piece.rng
BARK = color.hex("#7a4b2c")
WOOD = color.hex("#c98f52")


def on_ground(mesh, x, z, yaw=0.0, size=1.0, tilt=(0.0, 0.0)):
    return shapes.placed(mesh, x, piece.ground(x, z), z, yaw, size, tilt)


def crate(size):
    body = shapes.box((size, size, size), WOOD, rng, center=(0, size / 2, 0), top=color.shade(WOOD, 1.1))
    slats = [shapes.box((size * 1.02, size * 0.12, size * 1.02), color.shade(WOOD, 0.7), center=(0, y, 0))
             for y in (size * 0.12, size * 0.88)]
    return merge(body, *slats)


parts = []
soft = []
# The tent, the fire and Orrin's things come with the story; the camp keeps what stands round them.
fire_x, fire_z = 1.0, 0.6
# Logs to sit on.
for angle, distance in ((-60, 1.7), (40, 1.8)):
    a = math.radians(angle)
    x, z = fire_x + math.sin(a) * distance, fire_z + math.cos(a) * distance
    parts.append(on_ground(shapes.log(1.7, 0.22, BARK, rng), x, z, yaw=angle + 90))
# Crates and what stands on them.
parts.append(on_ground(crate(0.7), 2.9, -2.2, yaw=12))
parts.append(on_ground(crate(0.62), 3.7, -1.7, yaw=-20))
parts.append(crate(0.55).transform(chain(rotate_y(30), translate(2.95, piece.ground(2.9, -2.2) + 0.7, -2.2))))
glass = shapes.prism(0.1, 0.22, 6, color.hex("#ffe28a"), rng)
cap = shapes.prism(0.12, 0.07, 6, color.hex("#3d3a36"), rng, top_radius=0.04).transform(translate(0, 0.22, 0))
parts.append(merge(glass, cap).transform(translate(3.7, piece.ground(3.7, -1.7) + 0.62, -1.7)))
# A woodpile.
for row in range(3):
    for k in range(3 - row):
        log = shapes.log(1.0, 0.12, BARK, rng, sides=6).transform(
            translate(0, row * 0.2, (k - (2 - row) / 2) * 0.25))
        parts.append(on_ground(log, -4.4, 0.8, yaw=80))
for _ in range(14):
    x, z = rng.uniform(-5, 5), rng.uniform(-4, 4)
    if math.hypot(x - fire_x, z - fire_z) > 2.4 and math.hypot(x + 2.6, z + 1.8) > 2:
        soft.append(on_ground(shapes.grass_tuft(rng, 0.4), x, z))

# The glade round it. The woodpile keeps its place beside the area.
green = Dressing(piece, AREA, keep=[(-4.4, 0.8, 1.2)])
green.trees(5, (-9, -5), (-9, 1), height=(3.8, 6.0))
green.trees(5, (5.5, 9.5), (-9, 1), height=(3.8, 6.0))
green.trees(5, (-7, 7), (-14, -9), height=(4.2, 6.4), pines=0.6)
green.bushes(10, (-8, 8), (-8, -2.6))
green.rocks(7, (-8, 8), (-10, -2.8), size=(0.4, 1.2))
green.flowers(5, (-6, 6), (-8, -3), per_drift=(6, 11))
green.flowers(2, (-5, 5), (3.8, 5), per_drift=(4, 7), size=(1.0, 1.3))
green.tufts(40, (-8, 8), (-10, 6))

piece.write(parts + green.parts, slot=piece.slot, area=(*AREA, 0), soft=soft + green.soft)
