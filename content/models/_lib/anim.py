"""Animation clips for skeletons (see `skin`), in the game's space.

A clip is written as a pose function of time: `pose(t)` gives, for the joints it moves, a rotation (3x3) or a pair
(translation, rotation), the translation being the joint's whole offset from its parent. The clip samples it at a
steady rate (higher for clips whose feet must not slip), drops the keys that a straight line between their
neighbours gives back, and becomes a glTF animation with linear keys. Events are calls at a time, stored in the
animation's extras:

    {"loop": true, "events": [{"t": 0.42, "name": "OnStep"}, {"t": 1.2, "name": "PropShow", "string": "phone"}]}

An event has a time `t` in seconds, an operation `name` and at most one argument: `int`, `float` or `string`.
"""

import math

import numpy as np

from glb import Animation
from mesh import chain, quaternion, rotate_x, rotate_y, rotate_z

RATE = 30


def euler(x=0.0, y=0.0, z=0.0):
    """The 3x3 rotation of the game's Euler angles in degrees: about z, then x, then y."""
    return chain(rotate_z(z), rotate_x(x), rotate_y(y))[:3, :3]


def matrix(q):
    """The 3x3 rotation of an (x, y, z, w) quaternion."""
    x, y, z, w = np.asarray(q, dtype=np.float64) / np.linalg.norm(q)
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def quat(rotation):
    m = np.eye(4)
    m[:3, :3] = rotation
    return quaternion(m)


def slerp(a, b, t):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    if a @ b < 0:
        b = -b
    cosine = min(1.0, float(a @ b))
    if cosine > 0.9995:
        q = a + (b - a) * t
    else:
        angle = math.acos(cosine)
        q = (math.sin((1 - t) * angle) * a + math.sin(t * angle) * b) / math.sin(angle)
    return q / np.linalg.norm(q)


def blend(a, b, t):
    """Rotations (3x3) blended the short way."""
    return matrix(slerp(quat(a), quat(b), t))


def axis_angle(axis, degrees):
    axis = np.asarray(axis, dtype=np.float64)
    axis = axis / np.linalg.norm(axis)
    half = math.radians(degrees) / 2
    return matrix(np.append(axis * math.sin(half), math.cos(half)))


def aim(rest_direction, rest_side, direction, side):
    """The rotation that turns a bone lying along `rest_direction` to lie along `direction`, and its `rest_side`
    towards `side` (the way the joint bends)."""
    def basis(d, s):
        d = np.asarray(d, dtype=np.float64)
        d = d / np.linalg.norm(d)
        s = np.asarray(s, dtype=np.float64) - d * (d @ s)
        s = s / np.linalg.norm(s)
        return np.stack([d, s, np.cross(d, s)], axis=1)

    return basis(direction, side) @ basis(rest_direction, rest_side).T


def two_bone(root, target, upper, lower, bend):
    """The directions of the two bones of a limb from `root` reaching for `target`, of lengths `upper` and `lower`,
    the middle joint pushed towards `bend`. An unreachable target straightens the limb towards it."""
    root, target = np.asarray(root, dtype=np.float64), np.asarray(target, dtype=np.float64)
    reach = target - root
    distance = float(np.linalg.norm(reach))
    towards = reach / distance
    distance = min(distance, (upper + lower) * 0.99999)
    cosine = (upper * upper + distance * distance - lower * lower) / (2 * upper * distance)
    angle = math.acos(max(-1.0, min(1.0, cosine)))
    side = np.asarray(bend, dtype=np.float64) - towards * (towards @ bend)
    side = side / np.linalg.norm(side)
    first = towards * math.cos(angle) + side * math.sin(angle)
    middle = root + first * upper
    second = root + towards * distance - middle
    return first, second / np.linalg.norm(second)


def smooth(t):
    t = np.clip(t, 0, 1)
    return t * t * (3 - 2 * t)


def bell(t, start, end):
    """0 outside start..end, rising smoothly to 1 in the middle and back."""
    if end <= start:
        return 0.0
    u = (t - start) / (end - start)
    return float(np.sin(np.pi * np.clip(u, 0, 1)) ** 2) if 0 < u < 1 else 0.0


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * (t / period + phase))


class Clip:
    """A named clip of `duration` seconds; a looping one's last pose should be its first."""

    def __init__(self, name, duration, loop, pose, rate=RATE):
        self.name = name
        self.duration = float(duration)
        self.loop = loop
        self.pose = pose
        self.rate = rate
        self.events = []

    def event(self, t, name, argument=None):
        if not 0 <= t <= self.duration:
            raise ValueError(f"clip {self.name!r}: event {name!r} at {t} lies outside its {self.duration} s")
        entry = {"t": round(float(t), 4), "name": name}
        if isinstance(argument, bool):
            raise ValueError("an event's argument is an int, a float or a string")
        if isinstance(argument, int):
            entry["int"] = argument
        elif isinstance(argument, float):
            entry["float"] = argument
        elif isinstance(argument, str):
            entry["string"] = argument
        elif argument is not None:
            raise ValueError("an event's argument is an int, a float or a string")
        self.events.append(entry)
        self.events.sort(key=lambda e: e["t"])
        return self

    def times(self):
        count = max(2, int(math.ceil(self.duration * self.rate)) + 1)
        return np.linspace(0, self.duration, count)

    def sample(self, skeleton, t):
        """Every joint's (translation, rotation) at t, resting joints included."""
        local = {joint.name: (joint.offset, np.eye(3)) for joint in skeleton.joints}
        for name, value in self.pose(t).items():
            if name not in local:
                raise ValueError(f"clip {self.name!r} moves {name!r}, which the skeleton lacks")
            if isinstance(value, tuple):
                local[name] = (np.asarray(value[0], dtype=np.float64), np.asarray(value[1], dtype=np.float64))
            else:
                local[name] = (local[name][0], np.asarray(value, dtype=np.float64))
        return local

    def animation(self, skeleton, extras=None):
        times = self.times()
        poses = [self.sample(skeleton, t) for t in times]
        channels = []
        for joint in skeleton.joints:
            translations = np.array([pose[joint.name][0] for pose in poses])
            rotations = np.array([quat(pose[joint.name][1]) for pose in poses])
            for i in range(1, len(rotations)):
                if rotations[i] @ rotations[i - 1] < 0:
                    rotations[i] = -rotations[i]
            if np.abs(translations - joint.offset).max() > 1e-6:
                channels.append((joint.name, "translation") + _reduced(times, translations, 1e-4, _line))
            if np.abs(rotations - [0, 0, 0, 1]).max() > 1e-6 and np.abs(rotations + [0, 0, 0, 1]).max() > 1e-6:
                channels.append((joint.name, "rotation") + _reduced(times, rotations, 2e-4, _arc))
        if not channels:
            # A clip that holds the rest pose still says how long it lasts.
            root = skeleton.joints[0]
            channels.append((root.name, "translation", times[[0, -1]], np.array([root.offset, root.offset])))
        info = {"loop": self.loop}
        if self.events:
            info["events"] = self.events
        info.update(extras or {})
        return Animation(self.name, channels, info)


def _line(a, b, shares):
    return a + (b - a) * shares[:, None]


def _arc(a, b, shares):
    if a @ b < 0:
        b = -b
    cosine = min(1.0, float(a @ b))
    if cosine > 0.9995:
        q = a + (b - a) * shares[:, None]
    else:
        angle = math.acos(cosine)
        q = (np.sin((1 - shares) * angle)[:, None] * a + np.sin(shares * angle)[:, None] * b) / math.sin(angle)
    return q / np.linalg.norm(q, axis=1, keepdims=True)


def _reduced(times, values, tolerance, between):
    """The keys that the player's interpolation (`between`) needs to stay within `tolerance` of every sample."""
    keep = [0]
    start = 0
    for end in range(2, len(times)):
        span = times[start:end + 1]
        shares = (span - times[start]) / (times[end] - times[start])
        line = between(values[start], values[end], shares)
        if np.abs(line - values[start:end + 1]).max() > tolerance:
            keep.append(end - 1)
            start = end - 1
    keep.append(len(times) - 1)
    return times[keep], values[keep]

