"""The story's objects at a canyon place: a tent pitched, a table mended, a bridge rebuilt.

Each is modelled in its place's own space, where the place's script drew the ground and the camera frames it, and
written in the frame of the place's slot, which is where the game hangs it and where Orrin stands to work, facing
it. The file's one root, `Prop`, stands on the ground at the object's middle, so that it can pop up and shrink away
about its own foot; a script keeps its parts clear of the slot's point, so that Orrin never stands in them.

Every object of a chain is drawn by the same function with the same seed, so that the step after looks like the
same thing further along.
"""

import math
import sys

import numpy as np

import color
import shapes
from glb import Node, write
from mesh import Mesh, chain, merge, rotate_y, rotate_z, scale, translate
from piece import Piece

# Orrin keeps this far from anything the story puts at his slot.
CLEARANCE = 0.9

INK = color.hex("#4a2c1a")
WOOD = color.hex("#c98f52")
OLD_WOOD = color.hex("#9c8466")
DARK_WOOD = color.hex("#7a4e2e")
BARK = color.hex("#7a4b2c")
DRIFTWOOD = color.hex("#cdbb9c")
STONE = color.hex("#a89a8c")
ROPE = color.hex("#d9b878")
PAPER = color.hex("#fbf3de")
RED = color.hex("#d9453a")
CREAM = color.hex("#fff1d6")
TEAL = color.hex("#2f8f8a")
MUSTARD = color.hex("#e0a82e")
GRASS = color.hex("#6cb844")


class Prop:
    def __init__(self, place, seed=0):
        self.piece = Piece(place)
        self.rng = np.random.default_rng(seed)
        sx, sz, syaw = self.piece.slot
        self.slot_point = np.array([sx, sz])
        self.slot_frame = chain(rotate_y(syaw), translate(sx, self.piece.ground(sx, sz), sz))

    def ground(self, x, z):
        return self.piece.ground(x, z)

    @property
    def water(self):
        return self.piece.water

    def at(self, mesh, x, z, yaw=0.0, lift=0.0, size=1.0, tilt=(0.0, 0.0)):
        """A copy of the mesh standing on the ground at (x, z) of the place."""
        return shapes.placed(mesh, x, self.ground(x, z) + lift, z, yaw, size, tilt)

    def write(self, parts, nodes=(), clearance=CLEARANCE):
        """Writes the parts (place space, merged into one mesh for each material) and any moving nodes below the
        root `Prop`.

        Only a thing that Orrin uses where he stands (the desk he sits at) comes nearer his point than `clearance`.
        """
        by_material = {}
        for part in parts:
            by_material.setdefault(part.material, []).append(part)
        meshes = [merge(*group) for group in by_material.values()]
        positions = np.concatenate([mesh.positions for mesh in meshes])
        low, high = positions.min(axis=0), positions.max(axis=0)
        centre = (low + high) / 2
        distance = np.min(np.hypot(positions[:, 0] - self.slot_point[0], positions[:, 2] - self.slot_point[1]))
        if distance < clearance:
            raise SystemExit(f"{sys.argv[0]}: a part reaches {distance:.2f} m from the slot, where Orrin stands")
        foot = np.array([centre[0], self.ground(centre[0], centre[2]), centre[2]])
        # Prop sits at the foot, turned as the place; below it the parts keep their place coordinates.
        root = chain(translate(foot), np.linalg.inv(self.slot_frame))
        children = [Node("Body", meshes, translation=-foot)]
        for node in nodes:
            node.translation = node.translation - foot
            children.append(node)
        write(sys.argv[1], Node("Prop", translation=root[:3, 3], rotation=root, children=children))


def letters(text, height, depth, colour, spacing=0.25):
    """Chunky capitals of square strokes on the plane z = 0, standing `depth` proud of it, centred on x = 0 and
    reading from +z (where the camera stands, for whom +x is on the left); and the text's width."""
    strokes = {
        "A": [(0, 0, 0, 4), (2, 0, 2, 4), (0, 4, 2, 4), (0, 2, 2, 2)],
        "B": [(0, 0, 0, 4), (0, 4, 1.6, 4), (0, 2, 2, 2), (0, 0, 2, 0), (2, 0, 2, 2), (1.6, 2, 1.6, 4)],
        "D": [(0, 0, 0, 4), (0, 4, 1.4, 4), (0, 0, 1.4, 0), (2, 0.6, 2, 3.4), (1.4, 4, 2, 3.4), (1.4, 0, 2, 0.6)],
        "E": [(0, 0, 0, 4), (0, 4, 2, 4), (0, 2, 1.5, 2), (0, 0, 2, 0)],
        "G": [(0, 0, 0, 4), (0, 4, 2, 4), (0, 0, 2, 0), (2, 0, 2, 2), (1, 2, 2, 2)],
        "I": [(1, 0, 1, 4), (0.3, 4, 1.7, 4), (0.3, 0, 1.7, 0)],
        "L": [(0, 0, 0, 4), (0, 0, 2, 0)],
        "R": [(0, 0, 0, 4), (0, 4, 2, 4), (2, 2, 2, 4), (0, 2, 2, 2), (0.8, 2, 2, 0)],
    }
    unit = height / 4
    width = 0.45 * unit
    parts = []
    x = 0.0
    for letter in text:
        for x0, y0, x1, y1 in strokes[letter]:
            a = np.array([x + x0 * unit, y0 * unit - height / 2])
            b = np.array([x + x1 * unit, y1 * unit - height / 2])
            length = float(np.linalg.norm(b - a)) + width
            angle = math.degrees(math.atan2(*(b - a)[::-1]))
            bar = shapes.box((length, width, depth), colour, center=(0, 0, depth / 2), vary=0)
            parts.append(bar.transform(chain(rotate_z(angle), translate((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0))))
        x += (2 + spacing * 4) * unit
    width = x - spacing * 4 * unit
    return merge(*parts).transform(chain(translate(-width / 2, 0, 0), scale(-1, 1, 1))), width


def rope_between(points, colour=ROPE, radius=0.03, rng=None):
    return shapes.rope(points, colour, radius, rng)


def bunting(a, b, drop, count, rng, size=0.22):
    """A string of triangular flags hung from a to b, in the canyon's bright colours, seen from both sides."""
    line = shapes.sag(a, b, drop, count + 1)
    flags = Mesh()
    palette = [RED, MUSTARD, TEAL, color.hex("#f07d9e"), color.hex("#7bbf3a")]
    for k in range(count):
        p, q = line[k], line[k + 1]
        middle = (p + q) / 2
        corners = np.array([[p, q, middle - [0, size, 0]]])
        colour = palette[k % len(palette)]
        flags.add_faces(corners, color.vary(np.array([colour]), rng, 0.04))
    return merge(shapes.rope(line, ROPE, 0.015), shapes.double_sided(flags))


def strip(points, width, level_of, colours, material="Scenery"):
    """A flat band along a line (n, 2) of (x, z), `width` across, at the height `level_of(x, z)`: a stream's water,
    the bed it runs in. `colours` gives each segment its colour from its index."""
    points = np.asarray(points, dtype=np.float64)
    tangents = np.gradient(points, axis=0)
    tangents /= np.linalg.norm(tangents, axis=1, keepdims=True)
    sides = np.stack([-tangents[:, 1], tangents[:, 0]], axis=1) * (width / 2)
    left, right = points + sides, points - sides
    mesh = Mesh(material)
    for i in range(len(points) - 1):
        quad = [np.array([x, level_of(x, z), z]) for x, z in (left[i], right[i], right[i + 1], left[i + 1])]
        for tri in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
            tri = np.array(tri)
            if np.cross(tri[1] - tri[0], tri[2] - tri[0])[1] < 0:
                tri = tri[[0, 2, 1]]
            mesh.add_faces(tri[None], colours(i))
    return mesh


def water_strip(points, width, level_of, shallow="#8fdde0", deep="#4aa8c0"):
    """Running water along a line, its colour rippling from shallow to deep."""
    return strip(points, width, level_of,
                 lambda i: color.mix(color.hex(deep), color.hex(shallow), 0.5 + 0.5 * math.sin(i * 1.7)), "Water")
