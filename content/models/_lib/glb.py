"""Writes binary glTF 2.0 files from the game's space.

The game's space is left-handed (x right, y up, z forward); glTF's is right-handed. The file holds the game's space
with z negated: a point (x, y, z) is stored as (x, y, -z), a normal likewise, a rotation (x, y, z, w) as
(-x, -y, z, w), and every triangle's corners in reverse order, so its front winds counter-clockwise as glTF wants.
The loader applies the same rule to come back. Forward in the game (+z) is -z in the file, the way a glTF camera
looks.

Skinned meshes (see `skin`) add JOINTS_0 and WEIGHTS_0, and their node names the skin whose joints they follow; a
skin's inverse bind matrices are stored in the file's space. Animations key translations, rotations and scales of
named nodes, linearly, converted by the same rule; their extras are stored as they are.

A mesh with a `picture` (PNG bytes) adds TEXCOORD_0, and its material draws the picture, kept inside the file, over
the vertex colours; the picture's edges stretch outwards, so a surface whose coordinates leave 0..1 takes its border.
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
    # Eyes: a picture of the iris and pupil over the whites, which the game slides to look about.
    "Eyes": {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 0.4}},
    # The sky: its colours as they are, without light or fog.
    "Sky": {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1},
            "extensions": {"KHR_materials_unlit": {}}},
}


class Node:
    """A named node: an optional mesh (one Mesh, or several of different materials), a placement and children.

    `rotation` is a 4x4 matrix or a yaw in degrees; `extras` is stored as it is, in the game's space.
    """

    def __init__(self, name, mesh=None, translation=(0, 0, 0), rotation=None, scale=(1, 1, 1), children=(),
                 extras=None, skin=None):
        self.name = name
        self.skin = skin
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


class Animation:
    """A named animation: channels of (node name, "translation" | "rotation" | "scale", times, values)."""

    def __init__(self, name, channels, extras=None):
        self.name = name
        self.channels = list(channels)
        self.extras = extras


_FLIP = np.diag([1.0, 1.0, -1.0, 1.0])


def _to_file(vectors):
    vectors = np.array(vectors, dtype=np.float64, copy=True)
    vectors[..., 2] *= -1
    return vectors


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def view(self, data, target=None):
        """A buffer view over the bytes; gives its index."""
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.views.append(view)
        self.data.extend(data)
        return len(self.views) - 1

    def add(self, array, component, kind, target, bounds=False, normalized=False):
        array = np.ascontiguousarray(array)
        self.view(array.tobytes(), target)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(array), "type": kind}
        if normalized:
            accessor["normalized"] = True
        if bounds:
            accessor["min"] = [float(v) for v in array.min(axis=0)]
            accessor["max"] = [float(v) for v in array.max(axis=0)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def write(path, roots, animations=(), generator="Brindlemoor model kit"):
    """Writes the nodes (and their children) as the one scene of a GLB file, with the animations of its nodes."""
    roots = [roots] if isinstance(roots, Node) else list(roots)
    buffer = _Buffer()
    nodes, meshes, materials, images = [], [], [], []
    material_index = {}
    names = set()
    node_index = {}
    skinned = []

    def material(name, picture=None):
        key = (name, picture)
        if key not in material_index:
            if name not in MATERIALS:
                raise ValueError(f"unknown material {name!r}")
            material_index[key] = len(materials)
            entry = dict(MATERIALS[name], name=name)
            if picture is not None:
                entry["pbrMetallicRoughness"] = dict(entry["pbrMetallicRoughness"],
                                                     baseColorTexture={"index": len(images)})
                images.append({"bufferView": buffer.view(picture), "mimeType": "image/png"})
            materials.append(entry)
        return material_index[key]

    def add_node(node):
        if node.name in names:
            raise ValueError(f"two nodes are named {node.name!r}")
        names.add(node.name)
        entry = {"name": node.name}
        index = len(nodes)
        nodes.append(entry)
        node_index[id(node)] = index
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
            if mesh.picture is not None:
                attributes["TEXCOORD_0"] = buffer.add(mesh.uvs.astype(np.float32), 5126, "VEC2", 34962)
            if getattr(mesh, "joints", None) is not None:
                if node.skin is None:
                    raise ValueError(f"node {node.name!r} holds a skinned mesh and no skin")
                attributes["JOINTS_0"] = buffer.add(mesh.joints.astype(np.uint8 if len(node.skin.joints) < 256
                                                                       else np.uint16),
                                                    5121 if len(node.skin.joints) < 256 else 5123, "VEC4", 34962)
                attributes["WEIGHTS_0"] = buffer.add(mesh.weights.astype(np.float32), 5126, "VEC4", 34962)
            indices = buffer.add(triangles.reshape(-1).astype(np.uint16 if small else np.uint32),
                                 5123 if small else 5125, "SCALAR", 34963)
            primitives.append({"attributes": attributes, "indices": indices,
                               "material": material(mesh.material, mesh.picture), "mode": 4})
        if primitives:
            entry["mesh"] = len(meshes)
            meshes.append({"name": node.name, "primitives": primitives})
            if node.skin is not None:
                skinned.append((entry, node.skin))
        children = [add_node(child) for child in node.children]
        if children:
            entry["children"] = children
        return index

    scene_nodes = [add_node(root) for root in roots]
    skins, skin_index = [], {}
    for entry, skin in skinned:
        if id(skin) not in skin_index:
            missing = [joint.name for joint in skin.joints if id(joint) not in node_index]
            if missing:
                raise ValueError(f"skin {skin.name!r} follows joints that are not in the file: {missing}")
            binds = np.array([_FLIP @ matrix @ _FLIP for matrix in skin.inverse_binds])
            skin_index[id(skin)] = len(skins)
            skins.append({"name": skin.name, "joints": [node_index[id(joint)] for joint in skin.joints],
                          "inverseBindMatrices": buffer.add(binds.transpose(0, 2, 1).reshape(-1, 16)
                                                            .astype(np.float32), 5126, "MAT4", None)})
        entry["skin"] = skin_index[id(skin)]
    by_name = {entry["name"]: index for index, entry in enumerate(nodes)}
    written = []
    for animation in animations:
        channels, samplers, inputs = [], [], {}
        for name, target, times, values in animation.channels:
            if name not in by_name:
                raise ValueError(f"animation {animation.name!r} moves {name!r}, which the file lacks")
            times = np.asarray(times, dtype=np.float32)
            values = np.asarray(values, dtype=np.float64)
            if target == "translation":
                values = _to_file(values)
            elif target == "rotation":
                values = values / np.linalg.norm(values, axis=1, keepdims=True) * [-1, -1, 1, 1]
            elif target != "scale":
                raise ValueError(f"animation {animation.name!r} keys {target!r}")
            key = times.tobytes()
            if key not in inputs:
                inputs[key] = buffer.add(times[:, None], 5126, "SCALAR", None, bounds=True)
            output = buffer.add(values.astype(np.float32), 5126, "VEC4" if target == "rotation" else "VEC3", None)
            channels.append({"sampler": len(samplers), "target": {"node": by_name[name], "path": target}})
            samplers.append({"input": inputs[key], "output": output, "interpolation": "LINEAR"})
        entry = {"name": animation.name, "channels": channels, "samplers": samplers}
        if animation.extras is not None:
            entry["extras"] = animation.extras
        written.append(entry)
    document = {
        "asset": {"version": "2.0", "generator": generator},
        "scene": 0,
        "scenes": [{"nodes": scene_nodes}],
        "nodes": nodes,
    }
    if skins:
        document["skins"] = skins
    if written:
        document["animations"] = written
    if buffer.accessors:
        document.update(accessors=buffer.accessors, bufferViews=buffer.views,
                        buffers=[{"byteLength": len(buffer.data)}])
    if meshes:
        document.update(meshes=meshes, materials=materials)
    if images:
        # Smooth at every distance; clamped, so that the picture's border is all that lies beyond it.
        document.update(images=images, samplers=[{"magFilter": 9729, "minFilter": 9987, "wrapS": 33071,
                                                  "wrapT": 33071}],
                        textures=[{"sampler": 0, "source": index} for index in range(len(images))])
    if any("extensions" in entry for entry in materials):
        document["extensionsUsed"] = ["KHR_materials_unlit"]
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary = bytes(buffer.data) + b"\0" * (-len(buffer.data) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text
    if buffer.accessors:
        chunks += struct.pack("<I4s", len(binary), b"BIN\0") + binary
    with open(path, "wb") as file:
        file.write(struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks)
