"""Skeletons and skinned meshes, in the game's space.

A skeleton is a tree of named joints. Every joint rests unturned: its bind pose is its offset from its parent alone, so
a rotation keyed on a joint turns it from where the mesh was modelled. A skinned mesh keeps, for each vertex, up to four
joints and their weights (which add up to one); the writer stores them as JOINTS_0 and WEIGHTS_0 and the skeleton's
inverse bind matrices with the file's z negated.
"""

import numpy as np

from glb import Node
from mesh import Mesh


class Joint:
    def __init__(self, name, parent, offset):
        self.name = name
        self.parent = parent
        self.offset = np.asarray(offset, dtype=np.float64)


class Skeleton:
    """Joints in order, each after its parent; `add` takes the parent's name and the joint's rest offset from it."""

    def __init__(self):
        self.joints = []
        self.index = {}

    def add(self, name, parent, offset):
        if name in self.index:
            raise ValueError(f"two joints are named {name!r}")
        if parent is not None and parent not in self.index:
            raise ValueError(f"joint {name!r} hangs from {parent!r}, which comes later or not at all")
        self.index[name] = len(self.joints)
        self.joints.append(Joint(name, parent, offset))
        return name

    def __len__(self):
        return len(self.joints)

    def __getitem__(self, name):
        return self.joints[self.index[name]]

    def parent_indices(self):
        return [-1 if joint.parent is None else self.index[joint.parent] for joint in self.joints]

    def rest_positions(self):
        """Where each joint rests, in the space the skeleton is modelled in."""
        positions = np.zeros((len(self.joints), 3))
        for i, joint in enumerate(self.joints):
            base = positions[self.index[joint.parent]] if joint.parent else 0
            positions[i] = base + joint.offset
        return positions

    def rest(self, name):
        return self.rest_positions()[self.index[name]]

    def inverse_binds(self):
        """The inverse of each joint's rest placement: a translation back to the origin, as no joint is turned."""
        matrices = np.repeat(np.eye(4)[None], len(self.joints), axis=0)
        matrices[:, :3, 3] = -self.rest_positions()
        return matrices

    def nodes(self, extras=None):
        """The joints as a tree of nodes placed at rest; gives the root node and the nodes by name.

        `extras` maps joint names to the extras their nodes carry.
        """
        extras = extras or {}
        made = {}
        root = None
        for joint in self.joints:
            node = Node(joint.name, translation=joint.offset, extras=extras.get(joint.name))
            made[joint.name] = node
            if joint.parent is None:
                if root is not None:
                    raise ValueError("a skeleton has one root joint")
                root = node
            else:
                made[joint.parent].add(node)
        return root, made

    def skin(self, name, made):
        """The skin over these joints, for nodes whose skinned meshes follow them."""
        return Skin(name, [made[joint.name] for joint in self.joints], self.inverse_binds())


class Skin:
    """Joints (nodes of the same file) and their inverse bind matrices, in the game's space."""

    def __init__(self, name, joints, inverse_binds):
        self.name = name
        self.joints = list(joints)
        self.inverse_binds = np.asarray(inverse_binds, dtype=np.float64)
        if len(self.joints) != len(self.inverse_binds):
            raise ValueError(f"skin {name!r} has {len(self.joints)} joints and {len(self.inverse_binds)} matrices")


class SkinnedMesh(Mesh):
    """A mesh whose vertices follow joints: `joints` (n, 4) indices into a skeleton, `weights` (n, 4)."""

    def __init__(self, material="Scenery"):
        super().__init__(material)
        self.joints = np.zeros((0, 4), dtype=np.int64)
        self.weights = np.zeros((0, 4))

    def copy(self):
        other = SkinnedMesh(self.material)
        other.extend(self)
        return other

    def extend(self, *others):
        for other in others:
            if other is None or not len(other.triangles):
                continue
            if not isinstance(other, SkinnedMesh):
                raise ValueError("only skinned meshes join a skinned mesh; bind the part first")
            super().extend(other)
            self.joints = np.concatenate([self.joints, other.joints])
            self.weights = np.concatenate([self.weights, other.weights])
        return self

    def add_faces(self, corners, colours):
        raise ValueError("build the part as a plain mesh and bind it")

    def add_smooth(self, positions, normals, colours, triangles):
        raise ValueError("build the part as a plain mesh and bind it")


def _normalised(joints, weights):
    """Each vertex's four strongest joints, their weights adding up to one."""
    joints = np.asarray(joints, dtype=np.int64)
    weights = np.clip(np.asarray(weights, dtype=np.float64), 0, None)
    order = np.argsort(-weights, axis=1, kind="stable")[:, :4]
    joints = np.take_along_axis(joints, order, axis=1)
    weights = np.take_along_axis(weights, order, axis=1)
    if joints.shape[1] < 4:
        pad = 4 - joints.shape[1]
        joints = np.pad(joints, ((0, 0), (0, pad)))
        weights = np.pad(weights, ((0, 0), (0, pad)))
    total = weights.sum(axis=1, keepdims=True)
    if np.any(total <= 0):
        raise ValueError("a vertex follows no joint")
    weights = weights / total
    joints = np.where(weights > 0, joints, 0)
    return joints, weights


def bind(mesh, skeleton, influence):
    """The mesh made skinned: `influence` is a joint name (the whole part follows it) or a function that takes the
    vertex positions (n, 3) and gives a dict of joint name to weights (n,)."""
    skinned = SkinnedMesh(mesh.material)
    Mesh.extend(skinned, mesh)
    count = len(mesh.positions)
    if isinstance(influence, str):
        joints = np.full((count, 1), skeleton.index[influence])
        weights = np.ones((count, 1))
    else:
        table = influence(mesh.positions)
        names = list(table)
        joints = np.tile([skeleton.index[name] for name in names], (count, 1))
        weights = np.stack([np.broadcast_to(np.asarray(table[name], dtype=np.float64), (count,)) for name in names],
                           axis=1)
    skinned.joints, skinned.weights = _normalised(joints, weights)
    return skinned


def along(start, end, first, second, blend=0.3):
    """An influence for a limb from joint `first` (at `start`) to joint `second` (at `end`): vertices near the
    middle of the bend share the two, over `blend` of the segment's length around `end`."""
    start, end = np.asarray(start, dtype=np.float64), np.asarray(end, dtype=np.float64)
    axis = end - start
    length2 = float(axis @ axis)

    def influence(positions):
        t = (positions - start) @ axis / length2
        share = np.clip((t - (1 - blend / 2)) / blend, 0, 1)
        share = share * share * (3 - 2 * share)
        return {first: 1 - share, second: share}

    return influence


def pose_matrices(skeleton, local):
    """Each joint's placement in the model's space for a pose: `local` maps joint names to (translation, rotation)
    where the translation is the joint's whole offset from its parent and the rotation a 3x3 matrix; joints left out
    rest."""
    result = np.zeros((len(skeleton), 4, 4))
    for i, joint in enumerate(skeleton.joints):
        translation, rotation = local.get(joint.name, (joint.offset, np.eye(3)))
        matrix = np.eye(4)
        matrix[:3, :3] = rotation
        matrix[:3, 3] = translation
        result[i] = matrix if joint.parent is None else result[skeleton.index[joint.parent]] @ matrix
    return result


def deform(mesh, skeleton, world):
    """The skinned mesh's positions and normals in a pose given by `pose_matrices`."""
    skinning = world @ skeleton.inverse_binds()
    blended = np.einsum("vk,vkij->vij", mesh.weights, skinning[mesh.joints])
    positions = np.einsum("vij,vj->vi", blended[:, :3, :3], mesh.positions) + blended[:, :3, 3]
    normals = np.einsum("vij,vj->vi", blended[:, :3, :3], mesh.normals)
    normals /= np.maximum(np.linalg.norm(normals, axis=1, keepdims=True), 1e-12)
    return positions, normals
