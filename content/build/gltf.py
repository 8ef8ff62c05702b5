"""Checks a binary glTF 2.0 file: its chunks, JSON, buffers, accessors, meshes and node tree.

Beyond the format, models of the game follow two rules that code relies on to find their parts: every node has a
name, and no two nodes of a file share one.
"""

import json
import math
import struct

import numpy as np

COMPONENTS = {5120: np.int8, 5121: np.uint8, 5122: np.int16, 5123: np.uint16, 5125: np.uint32, 5126: np.float32}
WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}
JSON_CHUNK, BIN_CHUNK = 0x4E4F534A, 0x004E4942
KNOWN_EXTENSIONS = {"KHR_materials_unlit"}


class Invalid(Exception):
    """What makes the file unfit, in words for its author."""


def _require(condition, reason):
    if not condition:
        raise Invalid(reason)


def _index(document, kind, value, where):
    items = document.get(kind, [])
    _require(isinstance(value, int) and not isinstance(value, bool) and 0 <= value < len(items),
             f"{where} names {kind} {value!r}, and there are {len(items)}")
    return items[value]


def _chunks(data):
    _require(len(data) >= 12, "shorter than a GLB header")
    magic, version, length = struct.unpack_from("<4sII", data)
    _require(magic == b"glTF", "not a GLB file (no 'glTF' magic)")
    _require(version == 2, f"GLB version {version}, not 2")
    _require(length == len(data), f"the header gives {length} bytes, the file has {len(data)}")
    chunks, offset = [], 12
    while offset < length:
        _require(offset + 8 <= length, "a chunk header runs past the end of the file")
        size, kind = struct.unpack_from("<II", data, offset)
        _require(size % 4 == 0, f"chunk {len(chunks)} is {size} bytes, not a multiple of 4")
        _require(offset + 8 + size <= length, f"chunk {len(chunks)} runs past the end of the file")
        chunks.append((kind, data[offset + 8:offset + 8 + size]))
        offset += 8 + size
    _require(chunks and chunks[0][0] == JSON_CHUNK, "the first chunk is not JSON")
    _require(all(kind != JSON_CHUNK for kind, _ in chunks[1:]), "more than one JSON chunk")
    binaries = [body for kind, body in chunks[1:] if kind == BIN_CHUNK]
    _require(len(binaries) <= 1, "more than one binary chunk")
    return chunks[0][1], binaries[0] if binaries else None


def _accessor_data(document, buffers, index, where):
    accessor = _index(document, "accessors", index, where)
    where = f"accessor {index}"
    _require(accessor.get("type") in WIDTHS, f"{where} has the type {accessor.get('type')!r}")
    _require(accessor.get("componentType") in COMPONENTS,
             f"{where} has the component type {accessor.get('componentType')!r}")
    count = accessor.get("count")
    _require(isinstance(count, int) and count >= 1, f"{where} has the count {count!r}")
    _require("sparse" not in accessor, f"{where} is sparse, which the game does not read")
    view_index = accessor.get("bufferView")
    _require(view_index is not None, f"{where} has no buffer view")
    view = _index(document, "bufferViews", view_index, where)
    buffer = buffers[view.get("buffer")] if view.get("buffer") in buffers else None
    _require(buffer is not None, f"buffer view {view_index} names a buffer that has no data")
    dtype = np.dtype(COMPONENTS[accessor["componentType"]]).newbyteorder("<")
    width = WIDTHS[accessor["type"]]
    element = dtype.itemsize * width
    offset = accessor.get("byteOffset", 0)
    stride = view.get("byteStride", element)
    _require(stride >= element and stride % dtype.itemsize == 0, f"{where} has a stride of {stride} bytes")
    _require(offset % dtype.itemsize == 0 and (view.get("byteOffset", 0) + offset) % dtype.itemsize == 0,
             f"{where} is not aligned to its component size")
    end = offset + stride * (count - 1) + element
    _require(end <= view["byteLength"], f"{where} needs {end} bytes of buffer view {view_index}, "
             f"which has {view['byteLength']}")
    start = view.get("byteOffset", 0) + offset
    raw = np.frombuffer(buffer, np.uint8, stride * (count - 1) + element, start)
    if stride == element:
        values = raw.view(dtype).reshape(count, width)
    else:
        values = np.stack([raw[i * stride:i * stride + element].view(dtype) for i in range(count)])
    if dtype.kind == "f":
        _require(np.isfinite(values).all(), f"{where} holds a value that is not finite")
    return accessor, values


def _check_bounds(accessor, values, where):
    for key, actual in (("min", values.min(axis=0)), ("max", values.max(axis=0))):
        stated = accessor.get(key)
        _require(isinstance(stated, list) and len(stated) == values.shape[1], f"{where} lacks its {key}")
        tolerance = 1e-5 * np.maximum(1, np.abs(actual))
        _require(np.all(np.abs(np.asarray(stated, dtype=np.float64) - actual) <= tolerance),
                 f"{where} states the {key} {stated}, its data has {[float(v) for v in actual]}")


def _check_mesh(document, buffers, index, mesh):
    where = f"mesh {index}"
    primitives = mesh.get("primitives")
    _require(isinstance(primitives, list) and primitives, f"{where} has no primitives")
    triangles = 0
    for number, primitive in enumerate(primitives):
        here = f"{where} primitive {number}"
        attributes = primitive.get("attributes", {})
        _require("POSITION" in attributes, f"{here} has no POSITION")
        counts = {}
        for name, accessor_index in attributes.items():
            accessor, values = _accessor_data(document, buffers, accessor_index, f"{here} {name}")
            counts[name] = accessor["count"]
            if name in ("POSITION", "NORMAL"):
                _require(accessor["type"] == "VEC3" and accessor["componentType"] == 5126,
                         f"{here} {name} is not float VEC3")
            if name == "POSITION":
                _check_bounds(accessor, values, f"{here} POSITION")
            elif name == "NORMAL":
                lengths = np.linalg.norm(values.astype(np.float64), axis=1)
                _require(np.all(np.abs(lengths - 1) < 1e-3), f"{here} has a NORMAL that is not of unit length")
            elif name.startswith("COLOR_"):
                _require(accessor["type"] in ("VEC3", "VEC4"), f"{here} {name} is not VEC3 or VEC4")
                if accessor["componentType"] == 5126:
                    _require(values.min() >= 0 and values.max() <= 1, f"{here} {name} leaves 0..1")
                else:
                    _require(accessor["componentType"] in (5121, 5123) and accessor.get("normalized"),
                             f"{here} {name} is neither float nor normalised")
        _require(len(set(counts.values())) == 1, f"{here} has attributes of different counts: {counts}")
        vertices = counts["POSITION"]
        mode = primitive.get("mode", 4)
        _require(mode in range(7), f"{here} has the mode {mode!r}")
        if "indices" in primitive:
            accessor, values = _accessor_data(document, buffers, primitive["indices"], f"{here} indices")
            _require(accessor["type"] == "SCALAR" and accessor["componentType"] in (5121, 5123, 5125),
                     f"{here} indices are not unsigned integer scalars")
            _require(int(values.max()) < vertices, f"{here} has an index {int(values.max())} past its "
                     f"{vertices} vertices")
            drawn = accessor["count"]
        else:
            drawn = vertices
        if mode == 4:
            _require(drawn % 3 == 0, f"{here} draws {drawn} corners, not whole triangles")
            triangles += drawn // 3
        if "material" in primitive:
            _index(document, "materials", primitive["material"], here)
    return triangles


def _check_nodes(document):
    nodes = document.get("nodes", [])
    parents = {}
    for index, node in enumerate(nodes):
        where = f"node {index} ({node.get('name', 'unnamed')})"
        if "mesh" in node:
            _index(document, "meshes", node["mesh"], where)
        for child in node.get("children", []):
            _index(document, "nodes", child, where)
            _require(child not in parents, f"node {child} has two parents")
            _require(child != index, f"{where} is its own child")
            parents[child] = index
        for key, size in (("translation", 3), ("rotation", 4), ("scale", 3), ("matrix", 16)):
            if key in node:
                value = node[key]
                _require(isinstance(value, list) and len(value) == size and all(
                    isinstance(v, (int, float)) and math.isfinite(v) for v in value), f"{where} has a bad {key}")
        _require("matrix" not in node or not any(k in node for k in ("translation", "rotation", "scale")),
                 f"{where} has both a matrix and a placement")
        if "rotation" in node:
            _require(abs(math.hypot(*node["rotation"]) - 1) < 1e-4, f"{where} has a rotation of length other than 1")
    for index in range(len(nodes)):
        seen, at = set(), index
        while at in parents:
            _require(at not in seen, f"node {index} lies in a cycle")
            seen.add(at)
            at = parents[at]
    scenes = document.get("scenes", [])
    _require(scenes, "there is no scene")
    for number, scene in enumerate(scenes):
        for root in scene.get("nodes", []):
            _index(document, "nodes", root, f"scene {number}")
            _require(root not in parents, f"scene {number} holds node {root}, which has a parent")
    if "scene" in document:
        _index(document, "scenes", document["scene"], "the document")
    names = {}
    for index, node in enumerate(nodes):
        name = node.get("name")
        _require(isinstance(name, str) and name, f"node {index} has no name")
        _require(name not in names, f"nodes {names.get(name)} and {index} are both named {name!r}")
        names[name] = index
    return names


def check(data):
    """A summary of a valid GLB ({'triangles', 'nodes'}), or Invalid with the first fault found."""
    text, binary = _chunks(data)
    try:
        document = json.loads(text.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as error:
        raise Invalid(f"its JSON cannot be read: {error}")
    _require(isinstance(document, dict), "its JSON is not an object")
    _require(str(document.get("asset", {}).get("version")) == "2.0", "its asset version is not 2.0")
    required = set(document.get("extensionsRequired", []))
    _require(required <= KNOWN_EXTENSIONS, f"it requires extensions the game does not know: {sorted(required)}")
    buffers = {}
    for index, buffer in enumerate(document.get("buffers", [])):
        _require("uri" not in buffer, f"buffer {index} lies in another file")
        _require(index == 0 and binary is not None, f"buffer {index} has no binary chunk to hold it")
        length = buffer.get("byteLength")
        _require(isinstance(length, int) and 0 < length <= len(binary) < length + 4,
                 f"buffer {index} is {length} bytes, its chunk {len(binary)}")
        buffers[index] = binary[:length]
    for index, view in enumerate(document.get("bufferViews", [])):
        _require(view.get("buffer") in buffers, f"buffer view {index} names a buffer that has no data")
        offset, length = view.get("byteOffset", 0), view.get("byteLength")
        _require(isinstance(length, int) and length > 0 and offset >= 0 and offset + length <= len(
            buffers[view["buffer"]]), f"buffer view {index} lies outside its buffer")
    triangles = sum(_check_mesh(document, buffers, index, mesh) for index, mesh in
                    enumerate(document.get("meshes", [])))
    names = _check_nodes(document)
    return {"triangles": triangles, "nodes": names}


def check_file(path):
    with open(path, "rb") as file:
        return check(file.read())
