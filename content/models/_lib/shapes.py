"""Low-poly primitives with a little jitter, each a Mesh, standing on y = 0 unless said otherwise."""

import math

import numpy as np

import color
from mesh import Mesh, chain, merge, rotate_x, rotate_y, rotate_z, scale, translate


def polygons(vertices, faces, colours, rng=None, vary=0.05, outward=None, material="Scenery"):
    """Flat faces from polygons (lists of vertex indices, fanned into triangles), one colour per face or one in all.

    With `outward` (a point), every face is turned to look away from it, which suits any convex-ish solid.
    """
    vertices = np.asarray(vertices, dtype=np.float64)
    corners, owners = [], []
    for index, face in enumerate(faces):
        for k in range(1, len(face) - 1):
            corners.append(vertices[[face[0], face[k], face[k + 1]]])
            owners.append(index)
    corners = np.array(corners).reshape(-1, 3, 3)
    if outward is not None:
        normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
        inward = np.einsum("ij,ij->i", normals, corners.mean(axis=1) - np.asarray(outward)) < 0
        corners[inward] = corners[inward][:, [0, 2, 1]]
    colours = np.asarray(colours, dtype=np.float64)
    per_face = colours[np.array(owners)] if colours.ndim == 2 else np.repeat(colours[None], len(corners), axis=0)
    if rng is not None and vary:
        per_face = color.vary(per_face, rng, vary)
    return Mesh(material).add_faces(corners, per_face)


def double_sided(mesh):
    """The mesh with every face copied facing the other way, for leaves, cloth and blades seen from both sides."""
    back = mesh.copy()
    back.triangles = back.triangles[:, [0, 2, 1]]
    back.normals = -back.normals
    return merge(mesh, back)


def box(size, colour, rng=None, jitter=0.0, vary=0.05, center=(0, 0, 0), top=None):
    """A box centred at `center`; corners moved by up to `jitter` metres; `top` colours its upper face."""
    sx, sy, sz = np.asarray(size, dtype=np.float64) / 2
    vertices = np.array([[x, y, z] for x in (-sx, sx) for y in (-sy, sy) for z in (-sz, sz)])
    if rng is not None and jitter:
        vertices += rng.uniform(-jitter, jitter, vertices.shape)
    faces = [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]]
    colours = np.array([colour] * 6, dtype=np.float64)
    if top is not None:
        colours[3] = top
    return polygons(vertices + center, faces, colours, rng, vary, outward=center)


def prism(radius, height, sides, colour, rng=None, top_radius=None, jitter=0.0, vary=0.05, top=None, bottom=True,
          turn=0.0):
    """A cylinder, frustum or cone (top_radius 0) along +y from y = 0, with `sides` flat sides."""
    top_radius = radius if top_radius is None else top_radius
    angles = np.radians(turn) + np.arange(sides) * 2 * math.pi / sides
    ring = np.stack([np.sin(angles), np.zeros(sides), np.cos(angles)], axis=1)
    low = ring * radius
    high = ring * top_radius + [0, height, 0]
    if rng is not None and jitter:
        low = low + rng.uniform(-jitter, jitter, low.shape) * [1, 0, 1]
        high = high + rng.uniform(-jitter, jitter, high.shape)
    vertices = np.concatenate([low, high, [[0, 0, 0], [0, height, 0]]])
    faces = [[i, (i + 1) % sides, sides + (i + 1) % sides, sides + i] for i in range(sides)]
    colours = [colour] * sides
    if top_radius > 0:
        faces.append(list(range(sides, 2 * sides)))
        colours.append(colour if top is None else top)
    if bottom:
        faces.append(list(range(sides)))
        colours.append(colour)
    # A cone's apex ring collapses to a point; add_faces drops the faces that vanish with it.
    return polygons(vertices, faces, np.array(colours), rng, vary, outward=[0, height / 2, 0])


def _icosahedron():
    t = (1 + math.sqrt(5)) / 2
    vertices = np.array([[-1, t, 0], [1, t, 0], [-1, -t, 0], [1, -t, 0], [0, -1, t], [0, 1, t], [0, -1, -t],
                         [0, 1, -t], [t, 0, -1], [t, 0, 1], [-t, 0, -1], [-t, 0, 1]], dtype=np.float64)
    faces = [[0, 11, 5], [0, 5, 1], [0, 1, 7], [0, 7, 10], [0, 10, 11], [1, 5, 9], [5, 11, 4], [11, 10, 2],
             [10, 7, 6], [7, 1, 8], [3, 9, 4], [3, 4, 2], [3, 2, 6], [3, 6, 8], [3, 8, 9], [4, 9, 5], [2, 4, 11],
             [6, 2, 10], [8, 6, 7], [9, 8, 1]]
    return vertices / np.linalg.norm(vertices, axis=1, keepdims=True), faces


def sphere_points(subdivisions):
    """Vertices (unit length) and triangles of an icosphere."""
    vertices, faces = _icosahedron()
    vertices = list(vertices)
    for _ in range(subdivisions):
        middle = {}

        def half(a, b):
            key = (min(a, b), max(a, b))
            if key not in middle:
                point = (vertices[a] + vertices[b]) / 2
                vertices.append(point / np.linalg.norm(point))
                middle[key] = len(vertices) - 1
            return middle[key]

        faces = [f for a, b, c in faces for f in ([a, half(a, b), half(c, a)], [b, half(b, c), half(a, b)],
                                                  [c, half(c, a), half(b, c)], [half(a, b), half(b, c), half(c, a)])]
    return np.array(vertices), faces


def blob(radius, colour, rng, squash=1.0, jitter=0.18, subdivisions=1, vary=0.06, shade_below=0.8, center=(0, 0, 0)):
    """A lumpy ball: tree crowns, bushes. Its lower faces are darker, as if in its own shade."""
    vertices, faces = sphere_points(subdivisions)
    vertices = vertices * (1 + rng.uniform(-jitter, jitter, (len(vertices), 1)))
    vertices = vertices * [radius, radius * squash, radius]
    heights = np.array([vertices[f].mean(axis=0)[1] for f in faces]) / (radius * squash)
    colours = color.mix(color.shade(colour, shade_below), colour, np.clip(heights * 0.7 + 0.6, 0, 1))
    return polygons(vertices + center, faces, colours, rng, vary, outward=center)


def rock(size, colour, rng, jitter=0.22, sink=0.15, vary=0.07, subdivisions=0, top=None):
    """A faceted rock `size` (x, y, z) across, its flattened foot sunk a little into the ground; `top` tints moss."""
    vertices, faces = sphere_points(subdivisions)
    vertices = vertices * (1 + rng.uniform(-jitter, jitter, (len(vertices), 1)))
    vertices[:, 1] = np.where(vertices[:, 1] < -0.2, -0.2 - (vertices[:, 1] + 0.2) * 0.2, vertices[:, 1])
    vertices = vertices / 2 * np.asarray(size, dtype=np.float64)
    vertices[:, 1] += size[1] * (0.1 - sink)
    vertices = vertices @ rotate_y(rng.uniform(0, 360))[:3, :3].T
    normals = [np.cross(vertices[b] - vertices[a], vertices[c] - vertices[a]) for a, b, c in faces]
    ups = np.array([abs(n[1]) / (np.linalg.norm(n) + 1e-9) * np.sign(vertices[f].mean(axis=0)[1]) for n, f in
                    zip(normals, faces)])
    colours = color.mix(color.shade(colour, 0.82), color.shade(colour, 1.08), np.clip(ups * 0.5 + 0.5, 0, 1))
    if top is not None:
        colours = np.where((ups > 0.75)[:, None], top, colours)
    return polygons(vertices, faces, colours, rng, vary, outward=[0, vertices[:, 1].mean(), 0])


def tube(points, radius, colour, rng=None, sides=5, vary=0.04, caps=True, cap_colour=None):
    """A tube along a polyline (n, 3); `radius` may be one number or one per point. Ropes, branches, pipes."""
    points = np.asarray(points, dtype=np.float64)
    radii = np.broadcast_to(np.asarray(radius, dtype=np.float64), (len(points),))
    tangents = np.gradient(points, axis=0)
    tangents /= np.linalg.norm(tangents, axis=1, keepdims=True)
    reference = np.array([0.0, 1.0, 0.0]) if abs(tangents[0][1]) < 0.9 else np.array([1.0, 0.0, 0.0])
    rings = []
    normal = np.cross(tangents[0], reference)
    normal /= np.linalg.norm(normal)
    for point, tangent, r in zip(points, tangents, radii):
        normal = normal - tangent * np.dot(normal, tangent)
        normal /= np.linalg.norm(normal)
        binormal = np.cross(tangent, normal)
        angles = np.arange(sides) * 2 * math.pi / sides
        rings.append(point + r * (np.outer(np.cos(angles), normal) + np.outer(np.sin(angles), binormal)))
    rings = np.array(rings)
    corners = []
    for i in range(len(points) - 1):
        for k in range(sides):
            a, b = rings[i, k], rings[i, (k + 1) % sides]
            c, d = rings[i + 1, (k + 1) % sides], rings[i + 1, k]
            for tri in ((a, b, c), (a, c, d)):
                corners.append(tri)
    corners = np.array(corners)
    centres = np.repeat(points[:-1] + (points[1:] - points[:-1]) / 2, sides * 2, axis=0)
    normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    inward = np.einsum("ij,ij->i", normals, corners.mean(axis=1) - centres) < 0
    corners[inward] = corners[inward][:, [0, 2, 1]]
    colours = np.repeat(np.asarray(colour, dtype=np.float64)[None], len(corners), axis=0)
    if rng is not None and vary:
        colours = color.vary(colours, rng, vary)
    mesh = Mesh().add_faces(corners, colours)
    if caps:
        cap = np.asarray(colour if cap_colour is None else cap_colour)
        for ring, point, direction in ((rings[0], points[0], -tangents[0]), (rings[-1], points[-1], tangents[-1])):
            fan = np.array([[point, ring[k], ring[(k + 1) % sides]] for k in range(sides)])
            n = np.cross(fan[:, 1] - fan[:, 0], fan[:, 2] - fan[:, 0])
            flip = np.einsum("ij,j->i", n, direction) < 0
            fan[flip] = fan[flip][:, [0, 2, 1]]
            mesh.add_faces(fan, cap)
    return mesh


def log(length, radius, bark, rng, sides=7, wood=None):
    """A log lying along x, centred, resting on y = 0; its cut ends show the pale wood."""
    wood = color.hex("#e8c48a") if wood is None else wood
    points = np.array([[-length / 2, radius, 0], [0, radius * 1.03, 0], [length / 2, radius, 0]])
    return tube(points, radius * (1 + rng.uniform(-0.06, 0.06, 3)), bark, rng, sides=sides, cap_colour=wood)


def plank(length, width, thickness, colour, rng, jitter=0.01):
    """A board along x, lying on y = 0."""
    return box((length, thickness, width), colour, rng, jitter=jitter, center=(0, thickness / 2, 0),
               top=color.shade(colour, 1.06))


def round_tree(rng, height=5.0, crown=None, trunk=None, blobs=3, detail=1):
    """A broad-leaved tree: a tapering trunk and a crown of a few lumps; `detail` 0 makes the lumps coarser."""
    crown = color.hex("#5fae3e") if crown is None else crown
    trunk = color.hex("#8a5a34") if trunk is None else trunk
    trunk_height = height * rng.uniform(0.42, 0.5)
    parts = [prism(height * 0.055, trunk_height + height * 0.1, 6, trunk, rng, top_radius=height * 0.035)]
    radius = height * 0.27
    for index in range(blobs):
        angle = rng.uniform(0, 2 * math.pi) + index * 2.1
        offset = 0 if index == 0 else radius * rng.uniform(0.45, 0.7)
        centre = (math.sin(angle) * offset, trunk_height + radius * (0.9 if index == 0 else rng.uniform(0.4, 0.8)),
                  math.cos(angle) * offset)
        lump = radius * (1 if index == 0 else rng.uniform(0.6, 0.8))
        parts.append(blob(lump, color.shade(crown, rng.uniform(0.92, 1.08)), rng, squash=0.85, center=centre,
                          subdivisions=detail if index == 0 else 0, jitter=0.18 if index == 0 or not detail else 0.1))
    return merge(*parts)


def pine(rng, height=6.0, needles=None, trunk=None, tiers=3):
    """A conifer: a trunk and stacked cones, each a little turned."""
    needles = color.hex("#2f7d4a") if needles is None else needles
    trunk = color.hex("#7a4b2c") if trunk is None else trunk
    parts = [prism(height * 0.05, height * 0.3, 5, trunk, rng)]
    base = height * 0.18
    for tier in range(tiers):
        share = tier / tiers
        tier_height = height * (0.5 - 0.1 * share)
        radius = height * (0.3 - 0.08 * tier)
        cone = prism(radius, tier_height, 7, color.shade(needles, 0.9 + 0.1 * tier), rng, top_radius=0,
                     jitter=radius * 0.08, turn=rng.uniform(0, 50))
        parts.append(cone.transform(translate(0, base + height * 0.23 * tier, 0)))
    return merge(*parts)


def bush(rng, size=1.0, colour=None, lumps=3, detail=0):
    colour = color.hex("#4f9a35") if colour is None else colour
    parts = []
    for index in range(lumps):
        angle = rng.uniform(0, 2 * math.pi)
        offset = 0 if index == 0 else size * rng.uniform(0.3, 0.5)
        radius = size * (0.55 if index == 0 else rng.uniform(0.35, 0.45))
        parts.append(blob(radius, color.shade(colour, rng.uniform(0.9, 1.1)), rng, squash=0.8, subdivisions=detail,
                          center=(math.sin(angle) * offset, radius * 0.7, math.cos(angle) * offset)))
    return merge(*parts)


def flower(rng, petals=None, height=0.35, size=0.12):
    """A stem and a five-petalled head, facing up."""
    petals = color.hex("#f2d04a") if petals is None else petals
    stem = prism(0.012, height, 3, color.hex("#4c8f2f"), rng, bottom=False)
    angles = np.arange(5) * 2 * math.pi / 5 + rng.uniform(0, 1)
    tips = np.stack([np.sin(angles) * size, np.full(5, height), np.cos(angles) * size], axis=1)
    sides = np.stack([np.sin(angles + 0.6) * size * 0.5, np.full(5, height), np.cos(angles + 0.6) * size * 0.5], axis=1)
    centre = np.array([0, height + 0.01, 0])
    corners = [[centre, tips[i], sides[i]] for i in range(5)] + [[centre, sides[i - 1], tips[i]] for i in range(5)]
    head = Mesh().add_faces(np.array(corners), color.vary(np.repeat(petals[None], 10, axis=0), rng, 0.06))
    eye = prism(size * 0.3, 0.02, 5, color.hex("#e0902a"), None).transform(translate(0, height + 0.005, 0))
    return merge(stem, double_sided(head), eye).transform(rotate_y(rng.uniform(0, 360)))


def grass_tuft(rng, height=0.35, colour=None, blades=5):
    """A few blades leaning out from one spot, seen from both sides."""
    colour = color.hex("#6cb844") if colour is None else colour
    corners = []
    for _ in range(blades):
        angle = rng.uniform(0, 2 * math.pi)
        lean = rng.uniform(0.1, 0.35)
        h = height * rng.uniform(0.6, 1.1)
        side = np.array([math.cos(angle), 0, -math.sin(angle)]) * 0.035
        foot = np.array([math.sin(angle), 0, math.cos(angle)]) * 0.03
        tip = foot + np.array([math.sin(angle) * lean, h, math.cos(angle) * lean])
        corners.append([foot - side, tip, foot + side])
    blades_mesh = Mesh().add_faces(np.array(corners), color.vary(np.repeat(colour[None], blades, axis=0), rng, 0.1))
    return double_sided(blades_mesh)


def reed(rng, height=1.2, colour=None):
    """A bulrush: a thin stalk with a brown head, and two long leaves."""
    colour = color.hex("#6f9a3a") if colour is None else colour
    stalk = prism(0.02, height, 3, colour, rng, bottom=False)
    head = prism(0.045, 0.22, 5, color.hex("#7a4a26"), rng).transform(translate(0, height * 0.8, 0))
    leaves = grass_tuft(rng, height * 0.8, color.shade(colour, 1.1), blades=3)
    return merge(stalk, head, leaves)


def lily_pad(rng, radius=0.35, colour=None):
    colour = color.hex("#4d9a3c") if colour is None else colour
    angles = np.linspace(0.35, 2 * math.pi - 0.05, 8)
    ring = np.stack([np.sin(angles), np.zeros(8), np.cos(angles)], axis=1) * radius
    corners = np.array([[np.zeros(3), ring[i], ring[i + 1]] for i in range(7)])
    corners[:, :, 1] = 0.0
    mesh = Mesh().add_faces(corners, color.vary(np.repeat(colour[None], 7, axis=0), rng, 0.05))
    fix = mesh.normals[:, 1] < 0
    if fix.any():
        mesh.triangles = mesh.triangles[:, [0, 2, 1]]
        mesh.normals = -mesh.normals
    return mesh


def rope(points, colour=None, radius=0.025, rng=None):
    colour = color.hex("#c9a46a") if colour is None else colour
    return tube(points, radius, colour, rng, sides=4, caps=False)


def sag(a, b, drop, count=7):
    """Points of a rope hung from a to b, hanging `drop` metres at its middle."""
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    t = np.linspace(0, 1, count)[:, None]
    return a + (b - a) * t - np.array([0, drop, 0]) * (4 * t * (1 - t))


def extrude(outline, bottom, top, colour, rng=None, vary=0.05, closed=True, cap=None):
    """Walls standing on a polygon outline (n, 2) of (x, z) points, facing outwards of its winding's inside.

    The outline runs anticlockwise seen from above (x right, z up the page) for walls that face out; `cap` adds a
    flat top of that colour.
    """
    outline = np.asarray(outline, dtype=np.float64)
    count = len(outline)
    corners = []
    for i in range(count if closed else count - 1):
        (x0, z0), (x1, z1) = outline[i], outline[(i + 1) % count]
        a, b = np.array([x0, bottom, z0]), np.array([x1, bottom, z1])
        c, d = np.array([x1, top, z1]), np.array([x0, top, z0])
        corners += [[a, d, c], [a, c, b]]
    colours = np.repeat(np.asarray(colour, dtype=np.float64)[None], len(corners), axis=0)
    if rng is not None and vary:
        colours = color.vary(colours, rng, vary)
    mesh = Mesh().add_faces(np.array(corners), colours)
    if cap is not None:
        centre = outline.mean(axis=0)
        fan = np.array([[[centre[0], top, centre[1]], [outline[(i + 1) % count][0], top, outline[(i + 1) % count][1]],
                         [outline[i][0], top, outline[i][1]]] for i in range(count)])
        mesh.add_faces(fan, cap)
    return mesh


def disc(radius, colour, rng=None, sides=10, jitter=0.0, y=0.0):
    """A flat polygon facing up: a patch of earth, a rug, a water surface."""
    angles = np.arange(sides) * 2 * math.pi / sides
    radii = radius * (1 + (rng.uniform(-jitter, jitter, sides) if rng is not None and jitter else 0))
    ring = np.stack([np.sin(angles) * radii, np.full(sides, y), np.cos(angles) * radii], axis=1)
    corners = np.array([[[0, y, 0], ring[(i + 1) % sides], ring[i]] for i in range(sides)])
    mesh = Mesh().add_faces(corners, colour if rng is None else color.vary(np.repeat(
        np.asarray(colour)[None], sides, axis=0), rng, 0.03))
    if mesh.normals[0, 1] < 0:
        mesh.triangles = mesh.triangles[:, [0, 2, 1]]
        mesh.normals = -mesh.normals
    return mesh


def placed(mesh, x=0.0, y=0.0, z=0.0, yaw=0.0, size=1.0, tilt=(0.0, 0.0)):
    """A copy of the mesh scaled, tilted (about x, then z), turned and moved."""
    return mesh.moved(chain(scale(size), rotate_x(tilt[0]), rotate_z(tilt[1]), rotate_y(yaw), translate(x, y, z)))



def arrow_board(length, height, thickness, colour, rng, point=0.18):
    """A signpost board pointing along +x, from x = 0."""
    h = height / 2
    outline = [(0, -h), (length - point, -h), (length, 0), (length - point, h), (0, h)]
    front = [(x, y, thickness / 2) for x, y in outline]
    back = [(x, y, -thickness / 2) for x, y in outline]
    faces = [[0, 1, 2, 3, 4], [9, 8, 7, 6, 5]] + [[i, (i + 1) % 5, 5 + (i + 1) % 5, 5 + i] for i in range(5)]
    return polygons(front + back, faces, colour, rng, 0.04, outward=(length / 2, 0, 0))


def tent(width, depth, height, canvas, door, rng):
    """An A-frame tent along z, its door facing +z."""
    w, d = width / 2, depth / 2
    vertices = [(-w, 0, d), (w, 0, d), (0, height, d + 0.08), (-w, 0, -d), (w, 0, -d), (0, height, -d - 0.08)]
    faces = [[0, 2, 1], [3, 4, 5], [0, 3, 5, 2], [1, 2, 5, 4]]
    body = polygons(vertices, faces, [canvas, color.shade(canvas, 0.92), canvas, canvas], rng, 0.03,
                    outward=(0, height / 3, 0))
    flap = polygons([(-w * 0.45, 0.0, d + 0.03), (0, height * 0.78, d + 0.07), (w * 0.45, 0.0, d + 0.03)],
                    [[0, 1, 2]], door, outward=(0, height / 3, 0))
    pole = prism(0.03, height + 0.25, 4, color.hex("#7a5030"), rng)
    poles = [pole.moved(translate(0, 0, z)) for z in (d + 0.12, -d - 0.12)]
    return merge(body, flap, *poles)
