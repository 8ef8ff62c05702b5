"""Writes binary glTF 2.0 files from the game's space.

The game's space is left-handed (x right, y up, z forward); glTF's is right-handed. The file holds the game's space
with z negated: a point (x, y, z) is stored as (x, y, -z), a normal likewise, a rotation (x, y, z, w) as
(-x, -y, z, w), and every triangle's corners in reverse order, so its front winds counter-clockwise as glTF wants.
The loader applies the same rule to come back. Forward in the game (+z) is -z in the file, the way a glTF camera
looks.
"""

import json
import struct

import numpy as np

from mesh import Mesh, quaternion, rotate_y

MATERIALS = {
    # Lit by the sun; the vertex colours are the surface.
    "Scenery": {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1}},
    # Water surfaces, drawn after the scenery and see-through.
    "Water": {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 0.82], "metallicFactor": 0,
                                       "roughnessFactor": 0.3}, "alphaMode": "BLEND"},
    # The sky: its colours as they are, without light or fog.
    "Sky": {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1},
            "extensions": {"KHR_materials_unlit": {}}},
}


class Node:
    """A named node: an optional mesh (one Mesh, or several of different materials), a placement and children.

    `rotation` is a 4x4 matrix or a yaw in degrees; `extras` is stored as it is, in the game's space.
    """

    def __init__(self, name, mesh=None, translation=(0, 0, 0), rotation=None, scale=(1, 1, 1), children=(),
                 extras=None):
        self.name = name
        self.meshes = [] if mesh is None else ([mesh] if isinstance(mesh, Mesh) else list(mesh))
        self.translation = np.asarray(translation, dtype=np.float64)
        if rotation is None:
            self.rotation = np.array([0.0, 0.0, 0.0, 1.0])
        elif np.ndim(rotation) == 0:
            self.rotation = quaternion(rotate_y(float(rotation)))
        elif np.shape(rotation) == (4,):
            self.rotation = np.asarray(rotation, dtype=np.float64)
        else:
            self.rotation = quaternion(rotation)
        self.scale = np.broadcast_to(np.asarray(scale, dtype=np.float64), (3,)).copy()
        self.children = list(children)
        self.extras = extras

    def add(self, *children):
        self.children.extend(child for child in children if child is not None)
        return self

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def triangle_count(self):
        return sum(mesh.triangle_count for node in self.walk() for mesh in node.meshes)


def _to_file(vectors):
    vectors = np.array(vectors, dtype=np.float64, copy=True)
    vectors[..., 2] *= -1
    return vectors


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, array, component, kind, target, bounds=False, normalized=False):
        array = np.ascontiguousarray(array)
        while len(self.data) % 4:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": array.nbytes, "target": target})
        self.data.extend(array.tobytes())
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(array), "type": kind}
        if normalized:
            accessor["normalized"] = True
        if bounds:
            accessor["min"] = [float(v) for v in array.min(axis=0)]
            accessor["max"] = [float(v) for v in array.max(axis=0)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def write(path, roots, generator="Brindlemoor model kit"):
    """Writes the nodes (and their children) as the one scene of a GLB file."""
    roots = [roots] if isinstance(roots, Node) else list(roots)
    buffer = _Buffer()
    nodes, meshes, materials = [], [], []
    material_index = {}
    names = set()

    def material(name):
        if name not in material_index:
            if name not in MATERIALS:
                raise ValueError(f"unknown material {name!r}")
            material_index[name] = len(materials)
            materials.append(dict(MATERIALS[name], name=name))
        return material_index[name]

    def add_node(node):
        if node.name in names:
            raise ValueError(f"two nodes are named {node.name!r}")
        names.add(node.name)
        entry = {"name": node.name}
        index = len(nodes)
        nodes.append(entry)
        if np.any(node.translation != 0):
            entry["translation"] = [float(v) for v in _to_file(node.translation)]
        q = node.rotation / np.linalg.norm(node.rotation)
        if abs(q[3]) < 1 - 1e-12:
            entry["rotation"] = [float(-q[0]), float(-q[1]), float(q[2]), float(q[3])]
        if np.any(node.scale != 1):
            entry["scale"] = [float(v) for v in node.scale]
        if node.extras is not None:
            entry["extras"] = node.extras
        primitives = []
        for mesh in node.meshes:
            if not mesh.triangle_count:
                continue
            positions = _to_file(mesh.positions).astype(np.float32)
            normals = _to_file(mesh.normals).astype(np.float32)
            colours = np.clip(mesh.colours, 0, 1).astype(np.float32)
            triangles = mesh.triangles[:, [0, 2, 1]]
            small = len(positions) < 65536
            attributes = {
                "POSITION": buffer.add(positions, 5126, "VEC3", 34962, bounds=True),
                "NORMAL": buffer.add(normals, 5126, "VEC3", 34962),
                "COLOR_0": buffer.add(colours, 5126, "VEC3", 34962),
            }
            indices = buffer.add(triangles.reshape(-1).astype(np.uint16 if small else np.uint32),
                                 5123 if small else 5125, "SCALAR", 34963)
            primitives.append({"attributes": attributes, "indices": indices, "material": material(mesh.material),
                               "mode": 4})
        if primitives:
            entry["mesh"] = len(meshes)
            meshes.append({"name": node.name, "primitives": primitives})
        children = [add_node(child) for child in node.children]
        if children:
            entry["children"] = children
        return index

    scene_nodes = [add_node(root) for root in roots]
    document = {
        "asset": {"version": "2.0", "generator": generator},
        "scene": 0,
        "scenes": [{"nodes": scene_nodes}],
        "nodes": nodes,
    }
    if meshes:
        document.update(meshes=meshes, materials=materials, accessors=buffer.accessors, bufferViews=buffer.views,
                        buffers=[{"byteLength": len(buffer.data)}])
    if any("extensions" in entry for entry in materials):
        document["extensionsUsed"] = ["KHR_materials_unlit"]
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary = bytes(buffer.data) + b"\0" * (-len(buffer.data) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text
    if meshes:
        chunks += struct.pack("<I4s", len(binary), b"BIN\0") + binary
    with open(path, "wb") as file:
        file.write(struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks)
