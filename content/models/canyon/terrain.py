"""The canyon's ground: the valley floor with its river bed, basins and paths, the layered cliffs that close it on
every side, the ranges beyond them, and the trees, rocks and flowers scattered over it.

Beside the meshes it holds empties: `place_<name>` where each place's model stands, the loose slots, and the
camera rail (`Rail`, one `rail_NN` for each place).
"""

import math
import sys

import numpy as np

import color
import shapes
import spline
import ground as grounds
from canyon import Canyon, smoothstep
from glb import Node, write
from mesh import Mesh, merge, translate

canyon = Canyon()
noise = canyon.noise
rng = np.random.default_rng(7)

GRASS = color.hex("#7cc24e")
GRASS_DARK = color.hex("#5ea63f")
GRASS_DRY = color.hex("#b6c957")
PATH = color.hex("#e2bf84")
DIRT = color.hex("#c99a62")
SAND = color.hex("#e6cf98")
BED = color.hex("#7b8a5c")
BED_DEEP = color.hex("#4f7468")
SCREE = color.hex("#d2a06a")
# Scree on a slope that the sun does not reach is lit by the sky alone: it is painted paler, so that it reads as
# stone in shade and not as a dark stain beside the sunny grass.
SCREE_SHADED = color.hex("#ffd49c")
# Towards the sun, as the canyon scene's Sun turns it (48 degrees down, 35 to the left).
SUN = np.array([math.sin(math.radians(35)) * math.cos(math.radians(48)), math.sin(math.radians(48)),
                -math.cos(math.radians(35)) * math.cos(math.radians(48))])
STRATA = [color.hex(h) for h in ("#d8874f", "#ebbd83", "#c46a3d", "#f2d39c", "#b9653d", "#e0a067")]
LEDGE = color.hex("#8cc455")


def path_distance(x, z):
    """Distance to the loop path, or to the short spurs that lead off it to places."""
    points = np.stack([np.ravel(x), np.ravel(z)], axis=1)
    distance = spline.distance(points, canyon.path, closed=True)[0]
    for place in canyon.places.values():
        if place.on_path or "water" in place.entry or "pool" in place.entry:
            continue
        gaps = np.hypot(canyon.path[:, 0] - place.x, canyon.path[:, 1] - place.z)
        if gaps.min() < 7:  # The loop passes close enough; a spur would only widen it into a yard.
            continue
        nearest = canyon.path[np.argmin(gaps)]
        end = np.array([place.x, place.z]) + (nearest - [place.x, place.z]) / gaps.min() * 2.5
        distance = np.minimum(distance, spline.distance(points, np.array([nearest, end]))[0] + 0.5)
    return distance.reshape(np.shape(x))


def paint(centres, normals):
    x, y, z = centres[:, 0], centres[:, 1], centres[:, 2]
    patches = noise.fractal(x + 300, z, 14, 2)
    colours = color.mix(GRASS_DARK, GRASS, np.clip(patches * 1.4 + 0.55, 0, 1))
    colours = color.mix(colours, GRASS_DRY, np.clip(noise(x, z - 200, 9) * 2 - 1.3, 0, 1) * 0.35)
    inside = canyon.inside(x, z)
    colours = color.mix(colours, SCREE, smoothstep(5, 0.5, inside) * 0.8)
    for place in canyon.places.values():
        if place.pad > 0:
            r = np.hypot(x - place.x, z - place.z) + noise(x * 3, z * 3, 1) * 1.2
            ground = DIRT if place.entry.get("ground") == "dirt" else color.shade(GRASS, 1.08)
            colours = color.mix(colours, ground, smoothstep(place.pad * 0.6, place.pad * 0.4, r))
    wobble = noise(x * 2, z * 2, 1.5) * 0.45
    colours = color.mix(colours, PATH, smoothstep(1.75, 1.15, path_distance(x, z) + wobble))
    level = canyon.surface
    distance, half = canyon.river_distance(x, z)
    shore = smoothstep(half + 3.2, half + 1.8, distance)
    for place, radius, _ in canyon.water_bodies():
        share, rim = canyon.basin(place, radius, x, z)
        shore = np.maximum(shore, smoothstep(-3.0, -1.6, share * rim))
    colours = color.mix(colours, SAND, smoothstep(level + 0.75, level + 0.3, y) * shore)
    colours = color.mix(colours, BED, smoothstep(level + 0.05, level - 0.3, y))
    colours = color.mix(colours, BED_DEEP, smoothstep(level - 0.5, level - 1.4, y))
    steep = color.mix(color.shade(SCREE, 0.9), SCREE_SHADED, smoothstep(0.35, 0.05, normals @ SUN))
    colours = color.mix(colours, steep, smoothstep(0.75, 0.55, normals[:, 1]))
    return color.vary(colours, rng, 0.035)


def ground():
    keep = lambda x, z: canyon.inside(x, z) > -7  # noqa: E731  (cells under the cliffs' foot are never seen)
    return grounds.heightfield(-112, -96, 112, 96, 1.7, canyon.ground, paint, keep=keep, jitter=0.28, seed=3)


# The cliffs: strata stacked on rings round the valley, each set a little back, with ledges between.

def ring(radii, y0, y1, colour, inward_faces=True):
    """A wall standing on a closed ring of (x, z) points, between two heights, facing the valley."""
    count = len(radii)
    corners = []
    for i in range(count):
        a, b = radii[i], radii[(i + 1) % count]
        low_a, low_b = np.array([a[0], y0[i], a[1]]), np.array([b[0], y0[(i + 1) % count], b[1]])
        high_a, high_b = np.array([a[0], y1[i], a[1]]), np.array([b[0], y1[(i + 1) % count], b[1]])
        corners += [[low_a, high_a, high_b], [low_a, high_b, low_b]]
    corners = np.array(corners)
    facing(corners, towards_centre=inward_faces)
    return corners


def facing(corners, towards_centre=True, up=False):
    """Turns triangles in place to face the valley's centre (walls) or the sky (ledges)."""
    normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    if up:
        wrong = normals[:, 1] < 0
    else:
        centre = corners.mean(axis=1) * [1, 0, 1]
        wrong = np.einsum("ij,ij->i", normals, -centre) < 0 if towards_centre else np.einsum(
            "ij,ij->i", normals, centre) < 0
    corners[wrong] = corners[wrong][:, [0, 2, 1]]


def strip(inner, outer, y_inner, y_outer):
    """A ledge between two rings."""
    count = len(inner)
    corners = []
    for i in range(count):
        j = (i + 1) % count
        a = np.array([inner[i][0], y_inner[i], inner[i][1]])
        b = np.array([inner[j][0], y_inner[j], inner[j][1]])
        c = np.array([outer[j][0], y_outer[j], outer[j][1]])
        d = np.array([outer[i][0], y_outer[i], outer[i][1]])
        corners += [[a, b, c], [a, c, d]]
    corners = np.array(corners)
    facing(corners, up=True)
    return corners


def range_of_cliffs(count, start, layers, seed, top_width, top_rise, grass=LEDGE, tone=1.0, floor=-3.0):
    """One range: `layers` of (height, setback) strata from `start` metres behind the valley's foot."""
    local = np.random.default_rng(seed)
    angles = np.linspace(0, 2 * math.pi, count, endpoint=False)
    angles = angles + local.uniform(-0.3, 0.3, count) * (2 * math.pi / count)
    base = canyon.cliff_radius(angles) + start
    direction = np.stack([np.cos(angles), np.sin(angles)], axis=1)
    mesh = Mesh()
    radius = base + local.uniform(-0.6, 0.6, count)
    height = np.full(count, floor)
    first = True
    for index, (rise, setback) in enumerate(layers):
        wobble = local.uniform(0.7, 1.3, count) * rise
        top = height + wobble if first else height + wobble
        mid = height + (top - height) * local.uniform(0.35, 0.65, count)
        bulge = radius - local.uniform(-0.3, 1.2, count) * (rise / 5)
        inner_points = radius[:, None] * direction
        mid_points = bulge[:, None] * direction
        band = STRATA[(index + seed) % len(STRATA)] if tone == 1.0 else color.mix(
            STRATA[(index + seed) % len(STRATA)], color.hex("#c99478"), 1 - tone)
        for low, high, low_r, high_r in ((height, mid, inner_points, mid_points), (mid, top, mid_points,
                                                                                     inner_points)):
            corners = []
            for i in range(count):
                j = (i + 1) % count
                corners += [[[low_r[i][0], low[i], low_r[i][1]], [high_r[i][0], high[i], high_r[i][1]],
                             [high_r[j][0], high[j], high_r[j][1]]],
                            [[low_r[i][0], low[i], low_r[i][1]], [high_r[j][0], high[j], high_r[j][1]],
                             [low_r[j][0], low[j], low_r[j][1]]]]
            corners = np.array(corners, dtype=np.float64)
            facing(corners)
            shades = color.mix(color.shade(band, 0.9), color.shade(band, 1.08), local.uniform(0, 1, len(corners)))
            mesh.add_faces(corners, shades)
        next_radius = radius + setback * local.uniform(0.6, 1.5, count)
        ledge = strip(radius[:, None] * direction, next_radius[:, None] * direction, top, top + 0.1)
        ledge_colour = color.mix(grass, color.shade(band, 1.05), local.uniform(0, 0.5, len(ledge))[:, None][:, 0])
        mesh.add_faces(ledge, color.vary(ledge_colour, local, 0.05))
        radius, height, first = next_radius, top, False
    outer = radius + top_width
    plateau = strip(radius[:, None] * direction, outer[:, None] * direction, height, height + top_rise)
    mesh.add_faces(plateau, color.vary(np.repeat(grass[None], len(plateau), axis=0), local, 0.06))
    return mesh, radius, height, direction


def cliffs():
    near, near_r, near_h, near_d = range_of_cliffs(
        150, 0, [(3.2, 1.0), (2.6, 2.2), (3.4, 0.8), (2.4, 3.0), (2.8, 1.2)], 1, 36, 3)
    middle, mid_r, mid_h, mid_d = range_of_cliffs(
        90, 60, [(6, 3), (5, 6), (6, 4)], 4, 70, 4, grass=color.hex("#9cc46a"), tone=0.9, floor=8)
    far, far_r, far_h, far_d = range_of_cliffs(
        60, 150, [(13, 10), (11, 16), (12, 8)], 2, 300, 0, grass=color.hex("#a9c47e"), tone=0.8, floor=10)
    return near, middle, far, (near_r, near_h, near_d), (mid_r, mid_h, mid_d)


# Scattering.

def clear(x, z, margin=0.0):
    """Whether a spot is free for a tree or rock: off the path, out of the water and off the places."""
    if path_distance(np.array([x]), np.array([z]))[0] < 2.4 + margin:
        return False
    distance, half = canyon.river_distance(np.array([x]), np.array([z]))
    if distance[0] < half[0] + 1.6 + margin:
        return False
    for place in canyon.places.values():
        reach = float(place.entry.get("clear", max(place.pad, 7) + 2))
        if math.hypot(x - place.x, z - place.z) < reach + margin:
            return False
    for place, radius, _ in canyon.water_bodies():
        share, rim = canyon.basin(place, radius, np.array([x]), np.array([z]))
        if share[0] * rim[0] > -2.0 - margin:
            return False
    for slot in canyon.layout["slots"].values():
        if math.hypot(x - slot[0], z - slot[1]) < 2.5:
            return False
    # Nothing tall between a rail point and the place it frames.
    point = np.array([[x, z]])
    for start, end in VIEWS:
        if spline.distance(point, np.array([start, end]))[0][0] < 3.5 + margin:
            return False
    return canyon.inside(x, z) > 2.5


def scatter(count, tries, accept, spacing, seed):
    local = np.random.default_rng(seed)
    chosen = []
    for _ in range(tries):
        if len(chosen) >= count:
            break
        x, z = local.uniform(-105, 105), local.uniform(-90, 90)
        if not accept(x, z, local):
            continue
        if any(math.hypot(x - a, z - b) < spacing for a, b in chosen):
            continue
        chosen.append((x, z))
    return chosen


VIEWS = [(rail["position"][[0, 2]], rail["framed"][[0, 2]]) for rail in canyon.rail()]


def height_at(x, z):
    return float(canyon.ground(np.array([x]), np.array([z]))[0])


def woods():
    """Clumps of trees and bushes where the noise says woods, leaving glades open; rocks in between."""
    solid, soft = [], []
    clumps = lambda x, z: noise.fractal(x - 500, z + 80, 22, 2)  # noqa: E731
    edge = lambda x, z: 1 - smoothstep(4, 22, canyon.inside(x, z))  # noqa: E731
    trees = scatter(125, 12000, lambda x, z, r: clear(x, z) and (clumps(x, z) + 0.55 * edge(x, z) > 0.3
                                                                  or r.uniform() < 0.015), 2.9, 5)
    for x, z in trees:
        y = height_at(x, z) - 0.1
        size = rng.uniform(3.6, 6.4)
        pick = rng.uniform()
        if pick < 0.55:
            hue = color.mix(color.hex("#5fae3e"), color.hex("#8cc443"), rng.uniform())
            tree = shapes.round_tree(rng, size, crown=hue, blobs=3)
        elif pick < 0.9:
            tree = shapes.pine(rng, size * 1.2, needles=color.mix(color.hex("#2f7d4a"), color.hex("#3f9150"),
                                                                    rng.uniform()))
        else:
            tree = shapes.round_tree(rng, size * 0.8, crown=color.hex("#e39a3b"), blobs=2)
        solid.append(shapes.placed(tree, x, y, z, rng.uniform(0, 360)))
    bushes = scatter(130, 8000, lambda x, z, r: clear(x, z, -0.8) and (clumps(x, z) > 0.05 or (
        path_distance(np.array([x]), np.array([z]))[0] < 4.5 and r.uniform() < 0.5)), 2.0, 8)
    for x, z in bushes:
        hue = color.mix(color.hex("#4f9a35"), color.hex("#74b347"), rng.uniform())
        solid.append(shapes.placed(shapes.bush(rng, rng.uniform(0.7, 1.3), hue), x, height_at(x, z) - 0.1, z))
    rocks = scatter(150, 9000, lambda x, z, r: clear(x, z, -1) and (edge(x, z) > 0.3 or r.uniform() < 0.3), 2.2,
                    9)
    for x, z in rocks:
        s = rng.uniform(0.5, 1.8) * (1 + 1.2 * edge(x, z))
        rock = shapes.rock((s * rng.uniform(1, 1.5), s * rng.uniform(0.6, 1), s), color.hex("#b7a592"), rng,
                           top=color.hex("#8fbc5a") if rng.uniform() < 0.4 else None)
        solid.append(shapes.placed(rock, x, height_at(x, z), z))
    # Flowers in drifts, and tufts of grass everywhere that is open.
    drifts = scatter(48, 6000, lambda x, z, r: clear(x, z, -1.2), 8, 12)
    palettes = [color.hex(h) for h in ("#f5d142", "#f07d9e", "#ffffff", "#b98ce8", "#ff9f45", "#e8504a")]
    for number, (cx, cz) in enumerate(drifts):
        petals = palettes[number % len(palettes)]
        for _ in range(rng.integers(10, 22)):
            x, z = cx + rng.normal(0, 1.4), cz + rng.normal(0, 1.4)
            if not clear(x, z, -1.8):
                continue
            soft.append(shapes.placed(flower(petals), x, height_at(x, z) - 0.02, z, size=rng.uniform(1.5, 2.2)))
    tufts = scatter(520, 6000, lambda x, z, r: clear(x, z, -2.0), 1.4, 13)
    for x, z in tufts:
        hue = color.mix(color.hex("#6cb844"), color.hex("#9ccf4f"), rng.uniform())
        soft.append(shapes.placed(shapes.grass_tuft(rng, rng.uniform(0.45, 0.8), hue, blades=4), x,
                                  height_at(x, z) - 0.03, z))
    # Reeds along the water's edge.
    for index in range(0, len(canyon.river), 4):
        if rng.uniform() < 0.45:
            continue
        px, pz = canyon.river[index]
        nx, nz = canyon.river[min(index + 1, len(canyon.river) - 1)] - canyon.river[max(index - 1, 0)]
        side = rng.choice([-1, 1])
        normal = np.array([-nz, nx]) / (math.hypot(nx, nz) + 1e-9)
        offset = canyon.river_width[index] / 2 + rng.uniform(0.1, 0.7)
        x, z = np.array([px, pz]) + normal * offset * side
        if path_distance(np.array([x]), np.array([z]))[0] < 2.5:
            continue
        if any(math.hypot(x - p.x, z - p.z) < 7 for p in canyon.places.values()):
            continue
        for _ in range(rng.integers(2, 5)):
            rx, rz = x + rng.normal(0, 0.3), z + rng.normal(0, 0.3)
            soft.append(shapes.placed(shapes.reed(rng, rng.uniform(0.8, 1.3)), rx, height_at(rx, rz) - 0.05, rz))
    return solid, soft


def flower(petals):
    """A cheap flower for drifts: a blade of a stem and a flat five-pointed head."""
    head = np.arange(5) * 2 * math.pi / 5 + rng.uniform(0, 1)
    tips = np.stack([np.sin(head) * 0.11, np.full(5, 0.32), np.cos(head) * 0.11], axis=1)
    centre = np.array([0, 0.33, 0])
    corners = np.array([[centre, tips[i], tips[(i + 2) % 5]] for i in range(5)])
    facing(corners, up=True)
    bloom = Mesh().add_faces(corners, color.vary(np.repeat(petals[None], 5, axis=0), rng, 0.05))
    stem = Mesh().add_faces([[[-0.015, 0, 0], [0, 0.33, 0], [0.015, 0, 0]]], color.hex("#4c8f2f"))
    return merge(shapes.double_sided(stem), bloom)


def buttes(count=7):
    """Stacks of strata standing a little out from the cliffs, so the wall is not one even ring."""
    local = np.random.default_rng(17)
    parts, placed = [], 0
    for _ in range(200):
        if placed >= count:
            break
        angle = local.uniform(0, 2 * math.pi)
        distance = canyon.cliff_radius(angle) - local.uniform(1, 5)
        x, z = math.cos(angle) * distance, math.sin(angle) * distance
        if not clear_of_places(x, z, 24):
            continue
        placed += 1
        y = height_at(x, z) - 1.0
        radius = local.uniform(3, 5)
        for level in range(local.integers(3, 6)):
            rise = local.uniform(2, 3.4)
            band = STRATA[(level + placed) % len(STRATA)]
            top = radius * local.uniform(0.8, 0.95)
            layer = shapes.prism(radius, rise, 7, band, local, top_radius=top, jitter=radius * 0.08,
                                 top=LEDGE if local.uniform() < 0.5 else color.shade(band, 1.1),
                                 turn=local.uniform(0, 50))
            parts.append(layer.transform(translate(x, y, z)))
            y, radius = y + rise, top
        parts.append(shapes.pine(rng, local.uniform(3, 5), tiers=2).transform(translate(x, y, z)))
    return parts


def clear_of_places(x, z, reach):
    if any(math.hypot(x - p.x, z - p.z) < reach for p in canyon.places.values()):
        return False
    point = np.array([[x, z]])
    return all(spline.distance(point, np.array([a, b]))[0][0] > 6 for a, b in VIEWS)


def cliff_trees(ledges):
    """Pines and round trees along the top of the near cliffs and on the next range, so the rim is never bare."""
    parts = []
    for radius, height, direction, count, spread, size in ((*ledges[0], 150, 26, 1.0), (*ledges[1], 110, 40,
                                                                                          1.7)):
        for _ in range(count):
            i = rng.integers(len(radius))
            distance = radius[i] + rng.uniform(1.5, spread)
            x, z = direction[i] * distance
            y = height[i] + 0.05
            tree = shapes.pine(rng, rng.uniform(4, 7) * size, tiers=2) if rng.uniform() < 0.6 else shapes.round_tree(
                rng, rng.uniform(4, 6) * size, blobs=2, detail=0)
            parts.append(shapes.placed(tree, x, y, z, rng.uniform(0, 360)))
    return parts


def empties():
    places = Node("Places")
    for place in canyon.places.values():
        places.add(Node(f"place_{place.name}", translation=(place.x, place.y, place.z), rotation=place.yaw))
    slots = Node("Slots")
    for name, (x, z) in canyon.layout["slots"].items():
        yaw = math.degrees(math.atan2(-x, -z))
        slots.add(Node(f"slot_{name}", translation=(x, height_at(x, z), z), rotation=yaw,
                       extras={"cameraPathPoint": round(canyon.rail_distance(x, z), 3)}))
    rail = Node("Rail", extras={"length": round(canyon.rail_length, 3)})
    for index, point in enumerate(canyon.rail()):
        rail.add(Node(f"rail_{index:02d}", translation=point["position"], rotation=point["rotation"],
                      extras={"place": point["place"], "distance": round(point["distance"], 3),
                              "handleprev": [round(float(v), 4) for v in point["handleprev"]],
                              "handlenext": [round(float(v), 4) for v in point["handlenext"]]}))
    return places, slots, rail


def tiles(name, mesh, size=56):
    return [Node(f"{name}_{i}_{j}", tile) for (i, j), tile in sorted(grounds.split(mesh, size).items())]


canyon.rail()
floor = ground()
near, middle, far, near_ledges, mid_ledges = cliffs()
solid, soft = woods()
solid += cliff_trees((near_ledges, mid_ledges))
near = merge(near, *buttes())
root = Node("Terrain", children=[
    Node("Ground", children=tiles("Ground", floor)),
    Node("Cliffs", children=tiles("Cliffs", near, 70)),
    Node("Ranges", children=[Node("Ranges_middle", middle), Node("Ranges_far", far)]),
    Node("Scenery", children=tiles("Scenery", merge(*solid))),
    Node("Plants", children=tiles("Plants", merge(*soft))),
    *empties(),
])
write(sys.argv[1], root)
