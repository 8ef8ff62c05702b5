"""What every canyon place shares: its frame, its ground, and the slot and area empties that code looks for.

A place is modelled in its own space, its front facing +z towards the camera, its origin at the ground where it
stands in the canyon. `slot_<name>` marks where quest objects stand and which way they face; `area_<name>` is a
unit cube (-0.5..0.5) under its transform: its ground face is the walking area, the whole box the trigger.
"""

import math
import sys

import numpy as np

import color
from canyon import Canyon
from glb import Node, write
from mesh import Mesh, merge


# The slots of the places where the story sets its objects, (x, z, yaw) in the place's own space: the place writes
# its empty there, and the objects (`props`) are modelled round it.
SLOTS = {
    "camp": (3.4, 1.2, -60),
    "bridge": (7.2, 1.6, -90),
    "water_wheel": (-3.4, -0.65, 160),
    "signpost": (1.3, 1.1, -30),
    "boulder": (-1.9, 1.3, 30),
    "picnic": (2.4, 1.6, -40),
}


class Piece:
    def __init__(self, name):
        self.name = name
        self.canyon = Canyon()
        self.place = self.canyon.places[name]
        self.rng = np.random.default_rng(sum(map(ord, name)))
        self.slot = SLOTS.get(name)

    def ground(self, x, z):
        """The canyon's ground height below a point of the place, in its own space."""
        return float(self.canyon.local_ground(self.place, np.array([x]), np.array([z]))[0])

    @property
    def water(self):
        """The height of the river's and the lake's surface, in the place's own space."""
        return self.canyon.surface - self.place.y

    def river(self):
        """The river's middle line (n, 2) and half widths, in the place's own (x, z)."""
        points = np.stack([self.canyon.river[:, 0], np.zeros(len(self.canyon.river)), self.canyon.river[:, 1]], 1)
        local = self.place.to_local(points)
        return local[:, [0, 2]], self.canyon.river_width / 2

    def water_surface(self, radius, level, shrink=-0.6, shallow="#7fd3d6", deep="#3f9fb8"):
        """A water body's surface: a flat fan over its basin's rim, reaching a little under the banks."""
        outline = self.canyon.outline(self.place, radius, 36, shrink)
        centre = np.array([0, level, 0])
        corners = np.array([[centre, [b[0], level, b[1]], [a[0], level, a[1]]]
                            for a, b in zip(outline, np.roll(outline, -1, axis=0))])
        distance = np.linalg.norm(corners.mean(axis=1)[:, [0, 2]], axis=1)
        colours = color.mix(color.hex(deep), color.hex(shallow), np.clip(distance / np.max(radius), 0, 1))
        mesh = Mesh("Water").add_faces(corners, colours)
        if mesh.normals[0, 1] < 0:
            mesh.triangles = mesh.triangles[:, [0, 2, 1]]
            mesh.normals = -mesh.normals
        return mesh

    def write(self, parts, slot, area, states=(), nodes=(), soft=()):
        """Writes the place: its fixed parts (merged), its states ({name: meshes or Node}) and its empties.

        `slot` is (x, z, yaw); `area` is (x, z, width, depth, yaw). `soft` are the grass and flowers, merged into
        `Plants`, which Orrin walks through as he does the terrain's.
        """
        sx, sz, syaw = slot
        ax, az, width, depth, ayaw = area
        children = [Node("Base", merge(*parts))] if parts else []
        if soft:
            children.append(Node("Plants", merge(*soft)))
        for state, content in states:
            children.append(content if isinstance(content, Node) else Node(state, merge(*content)))
        children += list(nodes)
        children.append(Node(f"slot_{self.name}", translation=(sx, self.ground(sx, sz), sz), rotation=syaw,
                             extras={"cameraPathPoint": round(self.canyon.camera_point(self.name), 3)}))
        children.append(Node(f"area_{self.name}", translation=(ax, self.ground(ax, az) + 1, az), rotation=ayaw,
                             scale=(width, 2, depth)))
        title = "".join(part.capitalize() for part in self.name.split("_"))
        write(sys.argv[1], Node(title, children=children))


def ring_points(count, radius, y=0.0, start=0.0):
    angles = start + np.arange(count) * 2 * math.pi / count
    return np.stack([np.sin(angles) * radius, np.full(count, y), np.cos(angles) * radius], axis=1)
