"""The game's chunky people: one rig for all, a big head with a face that moves, mitten hands, and the shapes their
clothes are made of.

A figure stands on y = 0 facing +z, its right hand on +x. Every measure comes from its `Build` (a dict, see ORRIN),
so that people of other sizes share the joints, the clips and the clothes' makers.

The face is made for joints, the eyes excepted: each eye is a ball of white that the head carries, and the pupils
are a picture on it, which the game slides to look about; skin-coloured lids above and below (`Lid_`, `LidLow_`)
close over it; the brows (`Brow_`) lift and tilt; the mouth is a band whose top follows the head, whose bottom follows `Jaw` and whose ends follow `Mouth_`, so
that it opens, smiles and frowns.
"""

import math

import numpy as np

import color
import eye_picture
from glb import Node, write
from mesh import Mesh
from skin import Skeleton, SkinnedMesh, bind

OUTLINE = color.hex("#4A2C1A")

# Orrin's measures, in metres (y up from the ground, x to his right, z forward).
ORRIN = {
    "hips": 0.335, "spine": 0.42, "chest": 0.52, "neck": 0.645, "head": 0.685,
    "skull_center": (0.0, 0.858, 0.004), "skull": (0.195, 0.18, 0.172),
    "shoulder": (0.105, 0.598), "arm": (0.152, 0.592), "upper_arm": 0.122, "forearm": 0.105, "arm_angle": 14.0,
    "hand": 0.084,
    "leg": (0.068, 0.312), "thigh": 0.124, "shin": 0.121, "ankle": 0.066, "ball": 0.062,
    "eye": (0.068, 0.846), "eye_radius": 0.034, "eye_depth": 0.022, "iris": 0.56, "pupil_colour": "#3A2418",
    "brow": (0.072, 0.902), "brow_length": 0.05, "mouth": 0.772, "mouth_width": 0.036, "nose": (0.812, 0.021),
    "ear": (0.833, 0.042),
    "skin": ("#FFDDBA", "#F1AC80"), "blush": "#F4A48E", "lips": "#4A2C1A", "brow_colour": "#6E3C1F",
}


def radians(degrees):
    return math.radians(degrees)


# The measures that are lengths, which a figure made larger or smaller scales.
LENGTHS = {"hips", "spine", "chest", "neck", "head", "skull_center", "skull", "shoulder", "arm", "upper_arm",
           "forearm", "hand", "leg", "thigh", "shin", "ankle", "ball", "eye", "eye_radius", "eye_depth", "brow",
           "brow_length", "mouth", "mouth_width", "nose", "ear"}


class Build(dict):
    """A figure's measures, with the joint positions they make."""

    def __init__(self, base, **changes):
        super().__init__(base)
        self.update(changes)

    def scaled(self, factor):
        """The same figure `factor` times the size."""
        return Build({key: (tuple(v * factor for v in value) if isinstance(value, tuple) else value * factor)
                      if key in LENGTHS else value for key, value in self.items()})

    def side(self, name, sign):
        return f"{name}_{'R' if sign > 0 else 'L'}"

    def arm_points(self, sign):
        """Shoulder ball, elbow and wrist of one arm, hanging a little out from the body, at rest."""
        x, y = self["arm"]
        angle = radians(self["arm_angle"])
        down = np.array([math.sin(angle) * sign, -math.cos(angle), 0.0])
        shoulder = np.array([x * sign, y, 0.0])
        elbow = shoulder + down * self["upper_arm"]
        wrist = elbow + np.array([math.sin(angle * 0.7) * sign, -math.cos(angle * 0.7), 0.0]) * self["forearm"]
        return shoulder, elbow, wrist

    def leg_points(self, sign):
        x, y = self["leg"]
        hip = np.array([x * sign, y, 0.0])
        knee = np.array([x * sign, y - self["thigh"], 0.006])
        ankle = np.array([x * sign, self["ankle"], 0.0])
        return hip, knee, ankle

    def skull_point(self, x, y, out=0.0):
        """The point of the skull's front at (x, y), and its normal; `out` moves it along the normal."""
        c = np.asarray(self["skull_center"])
        r = np.asarray(self["skull"])
        u, v = (x - c[0]) / r[0], (y - c[1]) / r[1]
        w = math.sqrt(max(1e-6, 1 - u * u - v * v))
        point = c + r * [u, v, w]
        normal = np.array([u / r[0], v / r[1], w / r[2]])
        normal /= np.linalg.norm(normal)
        return point + normal * out, normal

    def eye_center(self, sign):
        x, y = self["eye"]
        point, normal = self.skull_point(x * sign, y)
        return point - normal * self["eye_depth"], normal


def skeleton(build):
    """The rig every figure shares. Joints rest unturned; sockets carry what is held or worn."""
    b = build
    s = Skeleton()
    s.add("Root", None, (0, 0, 0))
    s.add("Hips", "Root", (0, b["hips"], 0))
    s.add("Spine", "Hips", (0, b["spine"] - b["hips"], 0))
    s.add("Chest", "Spine", (0, b["chest"] - b["spine"], 0))
    s.add("Neck", "Chest", (0, b["neck"] - b["chest"], -0.004))
    s.add("Head", "Neck", (0, b["head"] - b["neck"], 0.004))
    head = np.array([0, b["head"], 0])
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        eye, normal = b.eye_center(sign)
        s.add(f"Lid_{side}", "Head", eye - head)
        s.add(f"LidLow_{side}", "Head", eye - head)
        x, y = b["brow"]
        brow, _ = b.skull_point(x * sign, y)
        s.add(f"Brow_{side}", "Head", brow - head)
    mouth, _ = b.skull_point(0, b["mouth"])
    s.add("Jaw", "Head", mouth - head)
    for sign in (-1, 1):
        corner, _ = b.skull_point(b["mouth_width"] * sign, b["mouth"])
        s.add(f"Mouth_{'R' if sign > 0 else 'L'}", "Head", corner - head)
    c, r = np.asarray(b["skull_center"]), np.asarray(b["skull"])
    s.add("HatSocket", "Head", c + [0, r[1] * 0.62, 0] - head)
    chest = np.array([0, b["chest"], 0])
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        shoulder, elbow, wrist = b.arm_points(sign)
        clavicle = np.array([b["shoulder"][0] * sign, b["shoulder"][1], 0])
        s.add(f"Shoulder_{side}", "Chest", clavicle - chest)
        s.add(f"Arm_{side}", f"Shoulder_{side}", shoulder - clavicle)
        s.add(f"Forearm_{side}", f"Arm_{side}", elbow - shoulder)
        s.add(f"Hand_{side}", f"Forearm_{side}", wrist - elbow)
        if sign > 0:
            s.add("PropSocket", "Hand_R", (0.004, -b["hand"] * 0.55, 0.004))
    hips = np.array([0, b["hips"], 0])
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        hip, knee, ankle = b.leg_points(sign)
        s.add(f"Leg_{side}", "Hips", hip - hips)
        s.add(f"Shin_{side}", f"Leg_{side}", knee - hip)
        s.add(f"Foot_{side}", f"Shin_{side}", ankle - knee)
        s.add(f"Toe_{side}", f"Foot_{side}", (0, 0.02 - b["ankle"], b["ball"]))
    return s


# Shapes. A grid of points (rows x columns, wrapping round the columns) becomes a surface; `inner` gives, for each
# row, a point inside the shape, so that every face turns outwards.

def surface(points, colours, inner, smooth=True, wrap=True, material="Scenery"):
    """A mesh over a grid of points (R, C, 3): smooth (shared vertices, averaged normals; colours per point) or flat
    (colours per face, (R - 1, C', 3), or per point, averaged)."""
    points = np.asarray(points, dtype=np.float64)
    rows, cols = points.shape[:2]
    colours = np.asarray(colours, dtype=np.float64)
    if colours.ndim == 1:
        colours = np.broadcast_to(colours, points.shape)
    inner = np.broadcast_to(np.asarray(inner, dtype=np.float64), (rows, 3))
    span = cols if wrap else cols - 1
    index = np.arange(rows * cols).reshape(rows, cols)
    triangles, owners = [], []
    for r in range(rows - 1):
        for c in range(span):
            d = (c + 1) % cols
            a, b, e, f = index[r, c], index[r, d], index[r + 1, d], index[r + 1, c]
            triangles += [(a, b, e), (a, e, f)]
            owners += [(r, c), (r, c)]
    flat_points = points.reshape(-1, 3)
    triangles = np.array(triangles)
    corners = flat_points[triangles]
    normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    middles = np.array([(inner[r] + inner[r + 1]) / 2 for r, _ in owners])
    backwards = np.einsum("ij,ij->i", normals, corners.mean(axis=1) - middles) < 0
    triangles[backwards] = triangles[backwards][:, [0, 2, 1]]
    normals[backwards] *= -1
    area = np.linalg.norm(normals, axis=1)
    keep = area > 1e-12
    mesh = Mesh(material)
    if smooth:
        vertex_normals = np.zeros_like(flat_points)
        for k in range(3):
            np.add.at(vertex_normals, triangles[keep, k], normals[keep])
        length = np.linalg.norm(vertex_normals, axis=1, keepdims=True)
        fallback = flat_points - np.repeat(inner, cols, axis=0)
        vertex_normals = np.where(length > 1e-12, vertex_normals / np.maximum(length, 1e-12),
                                  fallback / np.maximum(np.linalg.norm(fallback, axis=1, keepdims=True), 1e-12))
        if colours.shape[:2] == (rows, cols):
            vertex_colours = colours.reshape(-1, 3)
        else:
            raise ValueError("a smooth surface takes a colour for each point")
        used = np.unique(triangles[keep])
        remap = np.full(len(flat_points), -1)
        remap[used] = np.arange(len(used))
        return mesh.add_smooth(flat_points[used], vertex_normals[used], vertex_colours[used], remap[triangles[keep]])
    if colours.shape[:2] == (rows, cols):
        per_face = colours.reshape(-1, 3)[triangles].mean(axis=1)
    else:
        per_face = np.array([colours[r, c] for r, c in owners])
    return mesh.add_faces(flat_points[triangles[keep]], per_face[keep])


def ring(center, frame, radius_x, radius_z, sides, start=0.0, squareness=0.0):
    """Points round a ring in the plane of frame's x and z columns; `squareness` (0..1) rounds a box."""
    angles = np.radians(start) + np.arange(sides) * 2 * math.pi / sides
    c, s = np.cos(angles), np.sin(angles)
    if squareness:
        power = 2 / (1 + squareness * 3)
        c = np.sign(c) * np.abs(c) ** power
        s = np.sign(s) * np.abs(s) ** power
    frame = np.asarray(frame, dtype=np.float64)
    return np.asarray(center) + np.outer(s * radius_x, frame[:, 0]) + np.outer(c * radius_z, frame[:, 2])


def loft(sections, colours, sides=10, smooth=False, caps=True, squareness=0.0, start=0.0, material="Scenery"):
    """A tube through sections (center, frame, radius_x, radius_z); caps close its ends with fans. `colours` is
    one colour, one per section, or a function of (section index, angle index) for flat faces."""
    rings, inner = [], []
    for center, frame, rx, rz in sections:
        rings.append(ring(center, frame, rx, rz, sides, start, squareness))
        inner.append(np.asarray(center, dtype=np.float64))
    points = np.array(rings)
    if caps:
        points = np.concatenate([np.repeat(np.array(inner[:1])[:, None], sides, axis=1), points,
                                 np.repeat(np.array(inner[-1:])[:, None], sides, axis=1)])
        # A cap's faces turn away from a point just inside the tube's end.
        inner = [inner[0] + (inner[1] - inner[0]) * 0.5] + inner + [inner[-1] - (inner[-1] - inner[-2]) * 0.5]
    count = len(points)
    if callable(colours):
        table = np.array([[colours(min(max(r - (1 if caps else 0), 0), len(sections) - 1), c)
                           for c in range(sides)] for r in range(count - 1)])
        return surface(points, table, inner, smooth=False, material=material)
    colours = np.asarray(colours, dtype=np.float64)
    if colours.ndim == 2:
        if caps:
            colours = np.concatenate([colours[:1], colours, colours[-1:]])
        per_point = np.repeat(colours[:, None], sides, axis=1)
    else:
        per_point = np.broadcast_to(colours, points.shape)
    return surface(points, per_point, inner, smooth=smooth, material=material)


def frame_along(direction, side=(1, 0, 0)):
    """A frame whose y column runs along `direction` and whose x column lies towards `side`."""
    y = np.asarray(direction, dtype=np.float64)
    y = y / np.linalg.norm(y)
    x = np.asarray(side, dtype=np.float64) - y * (y @ side)
    if np.linalg.norm(x) < 1e-9:
        x = np.array([0.0, 0.0, 1.0]) - y * y[2]
    x /= np.linalg.norm(x)
    return np.stack([x, y, np.cross(x, y)], axis=1)


def ellipsoid(center, radii, colour, rows=8, cols=12, smooth=True, frame=None, shade=None, material="Scenery"):
    """An egg of three radii; `shade` darkens it towards its bottom (0..1), as if lit from above."""
    center = np.asarray(center, dtype=np.float64)
    frame = np.eye(3) if frame is None else np.asarray(frame, dtype=np.float64)
    theta = np.linspace(0, math.pi, rows + 1)
    phi = np.arange(cols) * 2 * math.pi / cols
    unit = np.stack([np.sin(theta)[:, None] * np.sin(phi)[None], np.cos(theta)[:, None] * np.ones(cols)[None],
                     np.sin(theta)[:, None] * np.cos(phi)[None]], axis=-1)
    points = center + (unit * radii) @ frame.T
    colour = np.asarray(colour, dtype=np.float64)
    if shade:
        t = (1 - np.cos(theta)) / 2
        per_row = color.mix(colour, color.shade(colour, 1 - shade), t)
        colours = np.repeat(per_row[:, None], cols, axis=1)
    else:
        colours = np.broadcast_to(colour, points.shape)
    inner = np.repeat(center[None], rows + 1, axis=0)
    return surface(points, colours, inner, smooth=smooth, material=material)


def tube(points, radius, colour, sides=6, smooth=True, caps=True):
    """A round tube along a polyline, for brows, straps and piping."""
    points = np.asarray(points, dtype=np.float64)
    radii = np.broadcast_to(np.asarray(radius, dtype=np.float64), (len(points),))
    tangents = np.gradient(points, axis=0)
    sections = []
    for p, t, r in zip(points, tangents, radii):
        frame = frame_along(t, (0, 0, 1) if abs(t[2]) < 0.9 * np.linalg.norm(t) else (1, 0, 0))
        sections.append((p, frame[:, [0, 1, 2]], r, r))
    # The ring lies across the tube: frame_along puts the tube along y, and the ring in x and z.
    return loft(sections, colour, sides=sides, smooth=smooth, caps=caps)


def sphere_patch(center, radius, azimuths, elevations, colours, frame=None, smooth=True):
    """Part of a sphere seen from its +z: azimuth (about y) and elevation (about x) ranges in degrees, a grid of
    colours for each point or one colour."""
    frame = np.eye(3) if frame is None else np.asarray(frame, dtype=np.float64)
    a = np.radians(np.asarray(azimuths, dtype=np.float64))
    e = np.radians(np.asarray(elevations, dtype=np.float64))
    unit = np.stack([np.cos(e)[:, None] * np.sin(a)[None], np.sin(e)[:, None] * np.ones_like(a)[None],
                     np.cos(e)[:, None] * np.cos(a)[None]], axis=-1)
    points = np.asarray(center) + (unit * radius) @ frame.T
    colours = np.asarray(colours, dtype=np.float64)
    if colours.ndim == 1:
        colours = np.broadcast_to(colours, points.shape)
    inner = np.repeat(np.asarray(center, dtype=np.float64)[None], len(e), axis=0)
    return surface(points, colours, inner, smooth=smooth, wrap=False)


def sphere_cap(center, radius, angle, colour, frame=None, toward=(0.0, 0.0), rings=3, segments=12, squash=1.0):
    """A round cap on a sphere: `angle` degrees across from its middle, which lies `toward` (azimuth, elevation)
    degrees from the sphere's +z; `squash` makes it taller (above 1) or wider."""
    frame = np.eye(3) if frame is None else np.asarray(frame, dtype=np.float64)
    middle = frame @ axis_angle_matrix([0, 1, 0], toward[0]) @ axis_angle_matrix([-1, 0, 0], toward[1])
    spokes = np.arange(segments) * 2 * math.pi / segments
    points, inner = [], []
    for k in range(rings + 1):
        spread = math.radians(angle) * k / rings
        row = []
        for a in spokes:
            tilt = np.array([math.sin(spread) * math.cos(a), math.sin(spread) * math.sin(a) * squash, math.cos(spread)])
            row.append(np.asarray(center) + middle @ (tilt / np.linalg.norm(tilt)) * radius)
        points.append(row)
        inner.append(np.asarray(center))
    return surface(np.array(points), colour, np.array(inner), smooth=True)


def axis_angle_matrix(axis, degrees):
    axis = np.asarray(axis, dtype=np.float64) / np.linalg.norm(axis)
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    x, y, z = axis
    return np.array([[c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s],
                     [y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s],
                     [z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)]])


def eye_frame(normal):
    """The frame of an eye looking along `normal`, its y up (or, looking up or down, towards +z)."""
    z = np.asarray(normal, dtype=np.float64)
    z = z / np.linalg.norm(z)
    x = np.cross([0, 1, 0] if abs(z[1]) < 0.99 else [0, 0, 1], z)
    x /= np.linalg.norm(x)
    return np.stack([x, np.cross(z, x), z], axis=1)


# The head.

def skull_shape(unit):
    """Where the skull's surface lies in each direction `unit` (.., 3), as a share of its radii: a flatter face and
    a fuller jaw read as friendlier than an egg."""
    shaped = unit * (1 - 0.06 * np.clip(unit[..., 2:3], 0, 1) ** 3)
    shaped[..., 0] *= 1 + 0.05 * np.clip(-shaped[..., 1], 0, 1)
    return shaped


def head(build, skeleton, hair, palette_override=None):
    """The face: skull, ears, nose, cheeks, neck, lids, brows and mouth, skinned to the head's joints. `hair` is a
    function that gives the hair's meshes; see `hair_cap`."""
    b = build
    skin_light, skin_dark = color.hex(b["skin"][0]), color.hex(b["skin"][1])
    c, r = np.asarray(b["skull_center"]), np.asarray(b["skull"])
    parts = []

    # The skull: lit from above, warmer and darker under the chin.
    rows, cols = 14, 22
    theta = np.linspace(0, math.pi, rows + 1)
    phi = np.arange(cols) * 2 * math.pi / cols
    unit = np.stack([np.sin(theta)[:, None] * np.sin(phi)[None], np.cos(theta)[:, None] * np.ones(cols)[None],
                     np.sin(theta)[:, None] * np.cos(phi)[None]], axis=-1)
    points = c + skull_shape(unit) * r
    height = (points[..., 1] - (c[1] - r[1])) / (2 * r[1])
    tone = color.mix(skin_dark, skin_light, np.clip(height * 1.6 - 0.05, 0, 1))
    blush = color.hex(b["blush"])
    for sign in (-1, 1):
        spot, _ = b.skull_point(0.118 * sign, b["mouth"] + 0.022)
        distance = np.linalg.norm((points - spot) * [1, 1.35, 1], axis=-1)
        tone = tone + (blush - tone) * np.clip(1.25 - distance / 0.03, 0, 0.85)[..., None]
    parts.append(surface(points, tone, np.repeat(c[None], rows + 1, axis=0)))

    # Freckles over the cheeks.
    for sign in (-1, 1):
        for dx, dy in ((-0.012, 0.004), (0.0, -0.007), (0.012, 0.003), (0.005, 0.011)):
            spot, normal = b.skull_point(0.118 * sign + dx, b["mouth"] + 0.024 + dy, 0.0005)
            parts.append(disc(spot, normal, 0.0035, color.hex("#D9826A")))

    # Nose: a soft button.
    ny, nr = b["nose"]
    tip, normal = b.skull_point(0, ny, nr * 0.25)
    parts.append(ellipsoid(tip, (nr * 1.15, nr * 0.95, nr * 0.9), color.mix(skin_dark, skin_light, 0.35),
                           rows=6, cols=10, frame=eye_frame(normal)))

    # Ears, half buried in the sides.
    ey, er = b["ear"]
    for sign in (-1, 1):
        x = r[0] * math.sqrt(max(0.0, 1 - ((ey - c[1]) / r[1]) ** 2)) * sign * 0.97
        parts.append(ellipsoid((x, ey, c[2] - 0.012), (er * 0.45, er, er * 0.75), color.mix(skin_dark, skin_light,
                                                                                             0.55), rows=6, cols=10))
        parts.append(ellipsoid((x + 0.008 * sign, ey, c[2] - 0.008), (er * 0.2, er * 0.6, er * 0.45), skin_dark,
                               rows=5, cols=8))

    # Neck, into the collar.
    neck_top = c[1] - r[1] * 0.8
    sections = [((0, b["chest"] + 0.06, -0.008), np.eye(3), 0.052, 0.048),
                ((0, neck_top, -0.006), np.eye(3), 0.058, 0.052)]
    parts.append(loft(sections, skin_dark, sides=10, smooth=True, caps=False))
    face = Mesh().extend(*parts)

    def head_weights(positions):
        neck = np.clip((positions[:, 1] - (b["chest"] + 0.06)) / (neck_top - (b["chest"] + 0.06)), 0, 1)
        neck = neck * neck * (3 - 2 * neck)
        return {"Head": neck, "Neck": 1 - neck}

    meshes = [bind(face, skeleton, head_weights)]
    meshes += lids(build, skeleton)
    meshes += brows(build, skeleton)
    meshes.append(mouth(build, skeleton))
    for sign in (-1, 1):
        meshes.append(eye_rim(build, skeleton, sign))
    return SkinnedMesh().extend(*meshes)


def disc(center, normal, radius, colour, sides=7):
    frame = eye_frame(normal)
    angles = np.arange(sides) * 2 * math.pi / sides
    rim = np.asarray(center) + np.outer(np.cos(angles) * radius, frame[:, 0]) + np.outer(np.sin(angles) * radius,
                                                                                          frame[:, 1])
    corners = [[center, rim[(i + 1) % sides], rim[i]] for i in range(sides)]
    mesh = Mesh().add_faces(corners, colour)
    if mesh.normals[0] @ normal < 0:
        mesh.triangles = mesh.triangles[:, [0, 2, 1]]
        mesh.normals = -mesh.normals
    return mesh


def eye_rim(build, skeleton, sign):
    """A dark ring round the eye where it meets the face, the outline of the drawings."""
    b = build
    center, normal = b.eye_center(sign)
    radius = b["eye_radius"]
    frame = eye_frame(normal)
    visible = math.radians(math.degrees(math.acos(b["eye_depth"] / radius)))
    # The ring lies on the skull round the eye's opening.
    points, inner = [], []
    angles = np.linspace(0, 2 * math.pi, 21)[:-1]
    for k, widen in enumerate((0.0, 0.0045)):
        row = []
        for angle in angles:
            direction = frame[:, 0] * math.cos(angle) + frame[:, 1] * math.sin(angle)
            rim = center + (normal * math.cos(visible) + direction * math.sin(visible)) * radius
            p = rim + direction * widen
            point, n = b.skull_point(p[0], p[1], 0.0008)
            row.append(point)
        points.append(row)
        inner.append(center)
    mesh = surface(np.array(points), OUTLINE, np.array(inner) - normal * 0.05, smooth=False)
    return bind(mesh, skeleton, "Head")


def eyes(build, skeleton):
    """The eyes: two balls of white that the head carries, drawn with a picture of the iris (see `eye_picture`)
    which the game slides over them to look about. The whites are shaded round and darker under the lids; the
    picture sits on them by angle, so its middle looks straight out and its edges lie at the opening's rim."""
    b = build
    radius = b["eye_radius"]
    white, shadow = color.hex("#FFFDF4"), color.hex("#E3D2C0")
    parts = []
    for sign in (-1, 1):
        center, normal = b.eye_center(sign)
        frame = eye_frame(normal)
        ball = sphere_patch(center, radius, np.linspace(-70, 70, 15), np.linspace(-70, 70, 15), white, frame)
        local = (ball.positions - center) @ frame / radius
        across = np.degrees(np.arctan2(local[:, 0], local[:, 2]))
        up = np.degrees(np.arcsin(np.clip(local[:, 1], -1, 1)))
        # u runs from the face's right to its left as one looks at it, v down from the top: sliding the picture
        # by +x turns the look towards the figure's right, by +y up.
        ball.uvs = np.stack([0.5 - across / eye_picture.SPAN, 0.5 - up / eye_picture.SPAN], axis=1)
        off_middle = np.degrees(np.arccos(np.clip(local[:, 2], -1, 1))) / 70
        darkening = np.clip(0.55 * off_middle ** 2 + 0.5 * np.clip((up - 8) / 45, 0, 1), 0, 0.8)
        ball.colours = color.mix(white, shadow, darkening)
        parts.append(bind(ball, skeleton, "Head"))
    made = SkinnedMesh("Eyes").extend(*parts)
    # The iris a little larger than the opening's half, for the big, bright eyes of a storybook face.
    iris = math.degrees(math.asin(b["iris"] * 0.75)) * 1.12
    made.picture = eye_picture.png(eye_picture.paint(b["pupil_colour"], iris))
    return made


def lids(build, skeleton, closed=False):
    """Upper and lower lids: caps of skin a little outside the eye, their edges dark as the drawings' outlines.

    Open (the rest pose), each lid is tucked round the eye's edge; the `Lid_` and `LidLow_` joints turn them over
    it. `closed` gives the lids of a blink instead, meeting across the eye, for the eyelids that blinking shows.
    """
    b = build
    radius = b["eye_radius"]
    skin_light, skin_dark = color.hex(b["skin"][0]), color.hex(b["skin"][1])
    visible = math.degrees(math.acos(b["eye_depth"] / radius))
    parts = []
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        center, normal = b.eye_center(sign)
        frame = eye_frame(normal)
        azimuths = np.linspace(-visible - 14, visible + 14, 17)
        lid_skin = color.mix(skin_dark, skin_light, 0.78)
        for upper in (True, False):
            direction = 1 if upper else -1
            if closed:
                edge = -12.0
                reach = 108 if upper else 84
            else:
                edge = (visible - 3) * direction
                reach = 60
            span = edge + direction * np.concatenate([[0, 2.5, 6], np.linspace(12, reach, 6)])
            colours = np.empty((len(span), len(azimuths), 3))
            colours[:] = lid_skin
            colours[0] = OUTLINE
            colours[1] = OUTLINE if upper else color.mix(OUTLINE, lid_skin, 0.5)
            shell = radius * (1.11 if closed else 1.07) if upper else radius * (1.09 if closed else 1.05)
            patch = sphere_patch(center, shell, azimuths, span, colours, frame, smooth=True)
            joint = "Head" if closed else (f"Lid_{side}" if upper else f"LidLow_{side}")
            parts.append(bind(patch, skeleton, joint))
    return parts if not closed else SkinnedMesh().extend(*parts)


def brows(build, skeleton):
    b = build
    parts = []
    x, y = b["brow"]
    length = b["brow_length"]
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        points = []
        for t in np.linspace(-1, 1, 7):
            px = x * sign + t * length / 2 * sign
            py = y + 0.008 * (1 - t * t) - 0.002 * t
            point, _ = b.skull_point(px, py, b["brow_length"] * 0.1)
            points.append(point)
        radius = b["brow_length"] * 0.16 * (1 - 0.5 * np.linspace(-1, 1, 7) ** 2)
        parts.append(bind(tube(points, radius, color.hex(b["brow_colour"]), sides=6), skeleton, f"Brow_{side}"))
    return parts


def mouth(build, skeleton):
    """The mouth, a band across the face: at rest a small smile, a line; opened, lips round teeth, a dark inside and
    a tongue."""
    b = build
    width = b["mouth_width"]
    columns = np.linspace(-1, 1, 11)
    # Rows from the top lip's upper edge to the bottom lip's lower edge, and their height at rest. Closed, the lips
    # make a line some 7 mm tall in the middle, more than a pixel even in the smallest portrait, so that it is drawn
    # whole; it thins towards the corners, as an inked smile does.
    rows = [(0.0, 0.0036), (0.25, 0.0004), (0.35, 0.0003), (0.55, 0.0002), (0.75, 0.0001), (0.85, -0.0003),
            (1.0, -0.0038)]
    colours = [OUTLINE, color.hex("#FFFDF4"), color.hex("#8C2F2A"), color.hex("#6B1F1E"), color.hex("#E2737A"),
               OUTLINE]
    points = np.empty((len(rows), len(columns), 3))
    normals = np.empty_like(points)
    for i, (_, dy) in enumerate(rows):
        for j, u in enumerate(columns):
            x = u * width * 1.12
            y = b["mouth"] + 0.21 * width * (u * u) + dy * (1 - 0.45 * u ** 4) * width / 0.036
            points[i, j], normals[i, j] = b.skull_point(x, y, 0.0012)
    table = np.array([[colours[i]] * (len(columns) - 1) for i in range(len(rows) - 1)])
    inner = points.mean(axis=1) - normals.mean(axis=1) * 0.05
    band = surface(points, table, inner, smooth=False, wrap=False)

    v_of = np.array([v for v, _ in rows])

    def weights(positions):
        # The nearest grid point tells each vertex where it lies in the band.
        flat = points.reshape(-1, 3)
        nearest = np.argmin(((positions[:, None] - flat[None]) ** 2).sum(-1), axis=1)
        i, j = np.divmod(nearest, len(columns))
        u = columns[j]
        v = v_of[i]
        lower = np.clip((v - 0.35) / 0.5, 0, 1) * 0.9 + (v > 0.84) * 0.1
        corner = np.clip((np.abs(u) - 0.25) / 0.75, 0, 1) ** 1.4
        middle = 1 - corner
        return {"Head": middle * (1 - lower), "Jaw": middle * lower,
                "Mouth_L": corner * (u < 0), "Mouth_R": corner * (u >= 0)}

    return bind(band, skeleton, weights)


def hands(build, skeleton, pose="open"):
    """Both hands, mittens with a thumb: "open" hangs relaxed, "fist" is clenched for running, "grip" curls round
    what the right hand holds."""
    b = build
    skin_light, skin_dark = color.hex(b["skin"][0]), color.hex(b["skin"][1])
    tone = color.mix(skin_dark, skin_light, 0.8)
    length = b["hand"]
    parts = []
    for sign in (-1, 1):
        side = "R" if sign > 0 else "L"
        _, elbow, wrist = b.arm_points(sign)
        down = (wrist - elbow) / np.linalg.norm(wrist - elbow)
        frame = frame_along(-down, (sign, 0, 0))
        shape = pose if sign > 0 or pose != "grip" else "open"
        if shape == "open":
            palm = wrist + down * length * 0.52
            mitt = ellipsoid(palm, (length * 0.28, length * 0.52, length * 0.42), tone, rows=7, cols=10,
                             frame=frame, shade=0.12)
            thumb = ellipsoid(palm + frame[:, 2] * length * 0.36 - down * length * 0.1 - frame[:, 0] * length * 0.05,
                              (length * 0.14, length * 0.26, length * 0.14), tone, rows=5, cols=8,
                              frame=frame_along(-down + frame[:, 2] * 0.8, (sign, 0, 0)))
        else:
            palm = wrist + down * length * 0.45
            scale = 0.92 if shape == "fist" else 1.0
            mitt = ellipsoid(palm, (length * 0.34 * scale, length * 0.42 * scale, length * 0.4 * scale), tone,
                             rows=7, cols=10, frame=frame, shade=0.12)
            thumb = ellipsoid(palm + frame[:, 2] * length * 0.3,
                              (length * 0.14, length * 0.2, length * 0.14), tone, rows=5, cols=8,
                              frame=frame_along(frame[:, 2] - down * 0.3, (sign, 0, 0)))
            if shape == "grip":
                # Fingers curled round the socket, open towards the thumb.
                mitt = ellipsoid(palm - frame[:, 0] * length * 0.1 * sign, (length * 0.24, length * 0.44,
                                                                            length * 0.42), tone, rows=7, cols=10,
                                 frame=frame, shade=0.12)
        cuff = ellipsoid(wrist + down * length * 0.04, (length * 0.3, length * 0.12, length * 0.3), tone,
                         rows=5, cols=10, frame=frame)
        hand_mesh = Mesh().extend(mitt, thumb, cuff)

        def weights(positions, wrist=wrist, down=down, side=side):
            t = np.clip((positions - wrist) @ down / (length * 0.25) + 0.5, 0, 1)
            return {f"Hand_{side}": t, f"Forearm_{side}": 1 - t}

        parts.append(bind(hand_mesh, skeleton, weights))
    return SkinnedMesh().extend(*parts)


def hair_cap(build, skeleton, colours, hairline, thickness=0.014, tufts=(), underside=None, ends=1.0):
    """Hair over the skull: a shell `thickness` thick above a hairline. `hairline(phi)` gives the line's height (as
    a fraction of the skull's, from -1 at the chin to 1 at the crown) at each angle round the head, 0 being the
    front. `colours` are (top, bottom); `tufts` are more meshes of hair, made in the head's space. The band under
    the edge, which faces down out of the sun, is a little darker than the bottom unless `underside` colours it.
    With `ends` below 1 the hair thins to that share of its thickness at the edge, turning in as a bob's ends do."""
    b = build
    c = np.asarray(b["skull_center"])
    cols = 72
    phi = np.arange(cols) * 2 * math.pi / cols
    lines = np.array([hairline(p) for p in phi])
    rows = 9
    points = np.empty((rows + 2, cols, 3))
    inner = []
    top, bottom = color.hex(colours[0]), color.hex(colours[1])
    for i in range(rows + 1):
        t = i / rows
        r = np.asarray(b["skull"]) + thickness * (1 - (1 - ends) * t * t)
        inner.append(c.copy())
        for j in range(cols):
            y_line = lines[j]
            theta_end = math.acos(np.clip(y_line, -0.999, 0.999))
            theta = 0.02 + (theta_end - 0.02) * t
            unit = np.array([math.sin(theta) * math.sin(phi[j]), math.cos(theta), math.sin(theta) * math.cos(phi[j])])
            bulge = 1 + 0.035 * math.sin(theta) ** 2
            points[i, j] = c + unit * r * bulge
    # The edge turns in until it is under the skin, so the hair has a visible thickness and no gap between it and
    # the head lets the eye in under it (where the inside of the shell, drawn from one side only, is not there).
    # The skull's faces cut inside its curve by up to 2 % of its radius; the edge ends deeper than that.
    skull = np.asarray(b["skull"])
    for j in range(cols):
        unit = (points[rows, j] - c) / r
        unit /= np.linalg.norm(unit)
        points[rows + 1, j] = c + skull_shape(unit) * skull * 0.95
    heights = (points[:rows, :, 1] - c[1]) / r[1]
    shade = color.mix(bottom, top, np.clip(heights * 0.8 + 0.45, 0, 1))
    rng = np.random.default_rng(4)
    table = color.vary(shade.reshape(-1, 3), rng, 0.025).reshape(shade.shape)
    cap = surface(points[:rows + 1], table, np.array(inner), smooth=False)
    # The band under the edge turns its faces away from the crown, towards the bare skin, where it is seen from.
    crown = c + [0.0, 2 * r[1], 0.0]
    band_colour = color.hex(underside) if underside else color.shade(bottom, 0.92)
    band = surface(points[rows:], np.broadcast_to(band_colour, (1, cols, 3)), [crown, crown],
                   smooth=False)
    parts = [cap, band]
    for tuft in tufts:
        parts.append(tuft)
    return bind(Mesh().extend(*parts), skeleton, "Head")


# Clothes. Garments are made at rest, round the rig, and follow the bones nearest them.

def bones(build, skeleton):
    """Each joint's bone as a segment (start, end) at rest."""
    rest = dict(zip((j.name for j in skeleton.joints), skeleton.rest_positions()))
    children = {}
    for joint in skeleton.joints:
        if joint.parent:
            children.setdefault(joint.parent, []).append(joint.name)
    lengths = {"Head": (0, build["skull"][1] * 1.6, 0), "Toe": (0, 0, 0.05), "Hips": (0, 0.06, 0)}
    segments = {}
    for name, start in rest.items():
        follow = {"Hips": "Spine", "Spine": "Chest", "Chest": "Neck", "Neck": "Head"}.get(name)
        kids = [k for k in children.get(name, []) if not k.startswith(("Eye", "Lid", "Brow", "Mouth", "Jaw",
                                                                        "HatSocket", "PropSocket", "Shoulder"))]
        if name.startswith("Leg_"):
            kids = [k for k in kids if k.startswith("Shin")]
        if follow:
            end = rest[follow]
        elif name.startswith("Hand_"):
            end = start + (start - rest[skeleton[name].parent]) / np.linalg.norm(
                start - rest[skeleton[name].parent]) * build["hand"]
        elif kids:
            end = rest[kids[0]]
        else:
            end = start + np.asarray(lengths.get(name.split("_")[0], (0, 0.02, 0)))
        segments[name] = (start, end)
    return segments


def nearest_bones(build, skeleton, joints, stiffness=None, power=4.0):
    """An influence that shares each vertex among `joints` by its distance to their bones; `stiffness` scales a
    joint's pull (below 1: it moves the garment less)."""
    segments = bones(build, skeleton)
    stiffness = stiffness or {}

    def influence(positions):
        table = {}
        for name in joints:
            start, end = segments[name]
            axis = end - start
            t = np.clip((positions - start) @ axis / max(axis @ axis, 1e-12), 0, 1)
            distance = np.linalg.norm(positions - (start + t[:, None] * axis), axis=1)
            table[name] = stiffness.get(name, 1.0) / (distance + 0.012) ** power
        return table

    return influence


def rounded_rings(levels):
    """Sections for a body garment from (y, half width, half depth, forward offset) levels, along y."""
    return [((0.0, y, dz), np.eye(3), hw, hd) for y, hw, hd, dz in levels]


def torso(build, skeleton, levels, colours, sides=18, squareness=0.3, skirt_joints=True):
    """A garment round the body from its top level down; `colours(level index, side index)` paints its faces."""
    mesh = loft(rounded_rings(levels), colours, sides=sides, caps=False, squareness=squareness)
    joints = ["Hips", "Spine", "Chest", "Neck"] + (["Leg_L", "Leg_R"] if skirt_joints else [])
    stiffness = {"Leg_L": 0.35, "Leg_R": 0.35, "Neck": 0.5}
    return mesh, nearest_bones(build, skeleton, joints, stiffness)


def limb_sections(points, radii, squash=1.0, side=(1, 0, 0)):
    sections = []
    points = np.asarray(points, dtype=np.float64)
    for i, (p, r) in enumerate(zip(points, radii)):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        sections.append((p, frame_along(b - a, side), r, r * squash))
    return sections


def along_path(points, shares):
    """Points at shares (0..1) of a polyline's length."""
    points = np.asarray(points, dtype=np.float64)
    lengths = np.concatenate([[0], np.cumsum(np.linalg.norm(np.diff(points, axis=0), axis=1))])
    at = np.asarray(shares) * lengths[-1]
    return np.stack([np.interp(at, lengths, points[:, k]) for k in range(3)], axis=1)


def sleeve(build, skeleton, sign, radii, colours, reach=1.0, sides=10):
    """A sleeve from the shoulder down the arm: `reach` is how far, as a share of the way from the collar to the
    wrist (about 0.5 ends at the elbow)."""
    shoulder, elbow, wrist = build.arm_points(sign)
    clavicle = np.array([build["shoulder"][0] * sign, build["shoulder"][1] + 0.015, 0.0])
    path = [clavicle, shoulder + [0.0, 0.012, 0.0], elbow, wrist]
    points = along_path(path, np.linspace(0, reach, len(radii)))
    sections = limb_sections(points, radii, 0.95, (0, 0, 1))
    mesh = loft(sections, colours, sides=sides, caps=True)
    side = "R" if sign > 0 else "L"
    joints = ["Chest", f"Shoulder_{side}", f"Arm_{side}", f"Forearm_{side}"]
    return bind(mesh, skeleton, nearest_bones(build, skeleton, joints, {"Chest": 0.4, f"Shoulder_{side}": 0.5}))


def legging(build, skeleton, sign, radii, colours, reach=1.0, sides=10):
    """A trouser leg from the hip down: `reach` is how far, as a share of the way to the ankle (about 0.5 ends at
    the knee)."""
    hip, knee, ankle = build.leg_points(sign)
    top = np.array([hip[0] * 0.55, hip[1] + 0.03, 0.0])
    path = [top, hip + [0.0, -0.02, 0.0], knee, ankle + [0, 0.012, 0]]
    points = along_path(path, np.linspace(0, reach, len(radii)))
    mesh = loft(limb_sections(points, radii, 1.0, (1, 0, 0)), colours, sides=sides, caps=True)
    side = "R" if sign > 0 else "L"
    return bind(mesh, skeleton, nearest_bones(build, skeleton, ["Hips", f"Leg_{side}", f"Shin_{side}"],
                                              {"Hips": 0.5}))


def boot(build, skeleton, sign, upper, sole, shaft=0.105, length=0.15, width=0.048, toe=0.052, heel=-0.048,
         cuff=None, sides=12):
    """A rounded boot: a shaft round the ankle up to `shaft`, a foot from `heel` to the toe, and a darker sole."""
    _, _, ankle = build.leg_points(sign)
    x = ankle[0]
    along_z = np.array([[1, 0, 0], [0, 0, 1], [0, -1, 0.0]])
    front = heel + length
    sections = []
    zs = np.linspace(heel, front, 10)
    for k, z in enumerate(zs):
        t = k / (len(zs) - 1)
        top = 0.064 - 0.014 * smoothstep(0.5, 1.0, t)
        end = math.sqrt(max(0.0, 1 - (2 * t - 1) ** 8))
        half = width * (0.86 + 0.16 * math.sin(math.pi * min(1.0, t * 1.25))) * max(end, 0.35)
        rise = max((top - 0.012) * max(end, 0.45), 0.01)
        sections.append(((x, 0.012 + rise / 2, z), along_z, half, rise / 2))
    parts = [loft(sections, upper, sides=sides, caps=True, squareness=0.5)]
    sole_sections = [((x, 0.007, center[2]), along_z, half + 0.004, 0.007) for center, _, half, _ in sections]
    parts.append(loft(sole_sections, sole, sides=sides, caps=True, squareness=0.7))
    shaft_rings = [((x, 0.03, -0.008), np.eye(3), width * 0.96, width * 0.98),
                   ((x, shaft - 0.012, -0.006), np.eye(3), width * 0.9, width * 0.92)]
    parts.append(loft(shaft_rings, upper, sides=sides, caps=True))
    if cuff is not None:
        parts.append(loft([((x, shaft - 0.016, -0.006), np.eye(3), width * 0.98, width),
                           ((x, shaft + 0.004, -0.006), np.eye(3), width * 0.95, width * 0.97)], cuff, sides=sides,
                          caps=True))
    side = "R" if sign > 0 else "L"
    ball = build["ball"]
    ankle_height = build["ankle"]

    def weights(positions):
        t = np.clip((positions[:, 2] - ball + 0.015) / 0.03, 0, 1)
        t = t * t * (3 - 2 * t)
        up = np.clip((positions[:, 1] - ankle_height - 0.005) / 0.04, 0, 1) * (positions[:, 2] < 0.03)
        return {f"Foot_{side}": (1 - t) * (1 - up), f"Toe_{side}": t * (1 - up), f"Shin_{side}": up}

    return bind(Mesh().extend(*parts), skeleton, weights)


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def rigid(mesh, skeleton, joint):
    return bind(mesh, skeleton, joint)


def write_person(path, name, build, skeleton, parts, clips):
    """Writes a person who is all of one piece: the rig, the face, eyes and shut lids (shown while blinking) that
    everyone has, then `parts` (node name to skinned mesh), and `clips`."""
    root, joints = skeleton.nodes()
    skin = skeleton.skin(name, joints)
    meshes = {"Face": head(build, skeleton, None), "Eyes": eyes(build, skeleton),
              "Eyelids": lids(build, skeleton, closed=True), **parts}
    nodes = [root] + [Node(part, mesh, skin=skin) for part, mesh in meshes.items()]
    write(path, Node(name, children=nodes), [clip.animation(skeleton) for clip in clips])
