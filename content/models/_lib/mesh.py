"""Triangle meshes with vertex colours, in the game's space: x right, y up, z forward, metres, left-handed.

A triangle's front is the side from which its corners (a, b, c) run clockwise; its normal there is
cross(b - a, c - a). Flat pieces keep three vertices of their own per triangle, so every face has a hard normal.
"""

import math

import numpy as np


class Mesh:
    """Vertices (positions, normals, colours, texture coordinates) and triangles, with a material name.

    Texture coordinates are read only where the mesh has a `picture` (PNG bytes) to draw over its colours; u runs
    across the picture from its left edge and v down it from its top, as the picture's rows go.
    """

    def __init__(self, material="Scenery"):
        self.material = material
        self.picture = None
        self.positions = np.zeros((0, 3))
        self.normals = np.zeros((0, 3))
        self.colours = np.zeros((0, 3))
        self.uvs = np.zeros((0, 2))
        self.triangles = np.zeros((0, 3), dtype=np.int64)

    @property
    def triangle_count(self):
        return len(self.triangles)

    def copy(self):
        other = Mesh(self.material)
        other.picture = self.picture
        other.positions, other.normals = self.positions.copy(), self.normals.copy()
        other.colours, other.triangles = self.colours.copy(), self.triangles.copy()
        other.uvs = self.uvs.copy()
        return other

    def add_faces(self, corners, colours):
        """Flat triangles: corners is (n, 3, 3), colours one (3,) colour or (n, 3), one per face."""
        corners = np.asarray(corners, dtype=np.float64).reshape(-1, 3, 3)
        if not len(corners):
            return self
        normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
        length = np.linalg.norm(normals, axis=1)
        keep = length > 1e-12
        corners, normals = corners[keep], normals[keep] / length[keep, None]
        colours = np.broadcast_to(np.asarray(colours, dtype=np.float64), (len(keep), 3))[keep]
        start = len(self.positions)
        self.positions = np.concatenate([self.positions, corners.reshape(-1, 3)])
        self.normals = np.concatenate([self.normals, np.repeat(normals, 3, axis=0)])
        self.colours = np.concatenate([self.colours, np.repeat(colours, 3, axis=0)])
        self.uvs = np.concatenate([self.uvs, np.zeros((len(corners) * 3, 2))])
        self.triangles = np.concatenate([self.triangles, start + np.arange(len(corners) * 3).reshape(-1, 3)])
        return self

    def add_smooth(self, positions, normals, colours, triangles):
        """Shared vertices with their own normals, for surfaces that should read as soft (the sky)."""
        start = len(self.positions)
        self.positions = np.concatenate([self.positions, np.asarray(positions, dtype=np.float64)])
        self.normals = np.concatenate([self.normals, np.asarray(normals, dtype=np.float64)])
        self.colours = np.concatenate([self.colours, np.asarray(colours, dtype=np.float64)])
        self.uvs = np.concatenate([self.uvs, np.zeros((len(positions), 2))])
        self.triangles = np.concatenate([self.triangles, start + np.asarray(triangles, dtype=np.int64)])
        return self

    def extend(self, *others):
        for other in others:
            if other is None or not len(other.triangles):
                continue
            start = len(self.positions)
            self.positions = np.concatenate([self.positions, other.positions])
            self.normals = np.concatenate([self.normals, other.normals])
            self.colours = np.concatenate([self.colours, other.colours])
            self.uvs = np.concatenate([self.uvs, other.uvs])
            self.triangles = np.concatenate([self.triangles, other.triangles + start])
            self.picture = self.picture or other.picture
        return self

    def transform(self, matrix):
        """Moves the mesh by a 4x4 matrix; normals follow, and a mirroring matrix keeps the fronts in front."""
        matrix = np.asarray(matrix, dtype=np.float64)
        linear = matrix[:3, :3]
        self.positions = self.positions @ linear.T + matrix[:3, 3]
        normals = self.normals @ np.linalg.inv(linear)
        length = np.linalg.norm(normals, axis=1, keepdims=True)
        self.normals = normals / np.where(length > 0, length, 1)
        if np.linalg.det(linear) < 0:
            self.triangles = self.triangles[:, [0, 2, 1]]
        return self

    def moved(self, matrix):
        return self.copy().transform(matrix)

    def tint(self, colour, amount):
        """Blends every vertex colour towards a colour."""
        self.colours = self.colours + (np.asarray(colour) - self.colours) * amount
        return self

    def bounds(self):
        return self.positions.min(axis=0), self.positions.max(axis=0)


def merge(*meshes, material=None):
    meshes = [mesh for mesh in meshes if mesh is not None]
    result = Mesh(material or (meshes[0].material if meshes else "Scenery"))
    return result.extend(*meshes)


# Transforms, as 4x4 matrices applied to column vectors; angles in degrees, turning as the game's Euler angles do.

def translate(x, y=0.0, z=0.0):
    matrix = np.eye(4)
    matrix[:3, 3] = (x, y, z) if np.ndim(x) == 0 else x
    return matrix


def scale(x, y=None, z=None):
    y = x if y is None else y
    z = x if z is None else z
    return np.diag([x, y, z, 1.0])


def rotate_x(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return np.array([[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1.0]])


def rotate_y(degrees):
    """Positive yaw turns forward (+z) towards +x."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return np.array([[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1.0]])


def rotate_z(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return np.array([[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1.0]])


def chain(*matrices):
    """The matrices applied in the order given: chain(a, b) applies a first."""
    result = np.eye(4)
    for matrix in matrices:
        result = matrix @ result
    return result


def align(direction):
    """A rotation that turns +y onto a direction."""
    direction = np.asarray(direction, dtype=np.float64)
    direction = direction / np.linalg.norm(direction)
    up = np.array([0.0, 1.0, 0.0])
    axis = np.cross(up, direction)
    sine, cosine = np.linalg.norm(axis), float(np.dot(up, direction))
    if sine < 1e-9:
        return np.eye(4) if cosine > 0 else rotate_x(180)
    axis /= sine
    k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    result = np.eye(4)
    result[:3, :3] = np.eye(3) + k * sine + k @ k * (1 - cosine)
    return result


def quaternion(matrix):
    """The (x, y, z, w) quaternion of a 4x4 rotation."""
    m = np.asarray(matrix, dtype=np.float64)[:3, :3]
    trace = m[0, 0] + m[1, 1] + m[2, 2]
    if trace > 0:
        s = math.sqrt(trace + 1) * 2
        q = [(m[2, 1] - m[1, 2]) / s, (m[0, 2] - m[2, 0]) / s, (m[1, 0] - m[0, 1]) / s, s / 4]
    elif m[0, 0] > m[1, 1] and m[0, 0] > m[2, 2]:
        s = math.sqrt(1 + m[0, 0] - m[1, 1] - m[2, 2]) * 2
        q = [s / 4, (m[0, 1] + m[1, 0]) / s, (m[0, 2] + m[2, 0]) / s, (m[2, 1] - m[1, 2]) / s]
    elif m[1, 1] > m[2, 2]:
        s = math.sqrt(1 + m[1, 1] - m[0, 0] - m[2, 2]) * 2
        q = [(m[0, 1] + m[1, 0]) / s, s / 4, (m[1, 2] + m[2, 1]) / s, (m[0, 2] - m[2, 0]) / s]
    else:
        s = math.sqrt(1 + m[2, 2] - m[0, 0] - m[1, 1]) * 2
        q = [(m[0, 2] + m[2, 0]) / s, (m[1, 2] + m[2, 1]) / s, s / 4, (m[1, 0] - m[0, 1]) / s]
    q = np.array(q)
    return q / np.linalg.norm(q) * (1 if q[3] >= 0 else -1)
