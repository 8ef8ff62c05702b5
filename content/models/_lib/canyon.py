"""The canyon's shared ground: its layout, the height of the valley floor, its water, paths and camera rail.

Every canyon script reads the same `layout.json` (beside the script) through this module, so the terrain, the
water and the places agree on where things are and how high the ground lies.
"""

import json
import math
import sys
from pathlib import Path

import numpy as np

import spline
from mesh import chain, quaternion, rotate_x, rotate_y, translate
from noise import Noise


def smoothstep(edge0, edge1, x):
    t = np.clip((np.asarray(x, dtype=np.float64) - edge0) / (edge1 - edge0), 0, 1)
    return t * t * (3 - 2 * t)


class Place:
    def __init__(self, name, entry, canyon):
        self.name = name
        self.entry = entry
        self.x, self.z = map(float, entry["at"])
        self.pad = float(entry.get("pad", 0))
        # A place with a `rise` stands on a knoll: its pad is raised that far above the floor round it.
        self.y = float(canyon.base(self.x, self.z)) + float(entry.get("rise", 0))
        self.yaw = float(entry["yaw"]) if "yaw" in entry else math.degrees(math.atan2(-self.x, -self.z))
        self.on_path = bool(entry.get("onPath", False))

    @property
    def matrix(self):
        """From the place's own space (its front facing +z) to the canyon's."""
        return chain(rotate_y(self.yaw), translate(self.x, self.y, self.z))

    def to_world(self, points):
        points = np.atleast_2d(np.asarray(points, dtype=np.float64))
        return points @ self.matrix[:3, :3].T + self.matrix[:3, 3]

    def to_local(self, points):
        points = np.atleast_2d(np.asarray(points, dtype=np.float64))
        return (points - self.matrix[:3, 3]) @ self.matrix[:3, :3]


class Canyon:
    def __init__(self, layout=None):
        layout = Path(layout) if layout else Path(sys.argv[0]).resolve().parent / "layout.json"
        self.layout = json.loads(layout.read_text())
        valley = self.layout["valley"]
        self.noise = Noise(valley["seed"])
        self.radius = np.asarray(valley["radius"], dtype=np.float64)
        rng = np.random.default_rng(valley["seed"])
        self.wobble = [(k, rng.uniform(0, 2 * math.pi), valley["wobble"] / k * rng.uniform(0.6, 1.2))
                       for k in range(3, 11)]
        self.bulges = valley.get("bulges", [])
        self.path = spline.resample(spline.catmull_rom(self.layout["path"], closed=True, per_segment=16), 1.0,
                                    closed=True)[0]
        river = self.layout["river"]
        dense = spline.catmull_rom(river["points"], per_segment=16)
        self.river, along = spline.resample(dense, 0.8)
        self.river_width = spline.interpolate(river["width"], len(self.river))
        self.surface = float(river["surface"])
        self.river_depth = float(river["depth"])
        self.places = {}
        for name, entry in self.layout["places"].items():
            self.places[name] = Place(name, entry, self)
        self.view = {key: float(value) for key, value in self.layout["view"].items()}

    # The valley's outline, where the cliffs stand.

    def cliff_radius(self, angle):
        """Distance from the valley's centre to the foot of the cliffs, towards `angle` (radians from +x to +z)."""
        angle = np.asarray(angle, dtype=np.float64)
        a, b = self.radius
        r = a * b / np.sqrt((b * np.cos(angle)) ** 2 + (a * np.sin(angle)) ** 2)
        for k, phase, amount in self.wobble:
            r = r + amount * np.sin(k * angle + phase)
        for degrees, amount, width in self.bulges:
            difference = (angle - math.radians(degrees) + math.pi) % (2 * math.pi) - math.pi
            r = r - amount * np.exp(-(difference / math.radians(width)) ** 2)
        return r

    def inside(self, x, z):
        """How far (x, z) lies inside the cliffs' foot, in metres (negative beyond it)."""
        x, z = np.asarray(x, dtype=np.float64), np.asarray(z, dtype=np.float64)
        return self.cliff_radius(np.arctan2(z, x)) - np.hypot(x, z)

    # The ground.

    def base(self, x, z):
        """The valley floor before water and pads are carved into it: gentle swells rising to scree at the cliffs."""
        x, z = np.asarray(x, dtype=np.float64), np.asarray(z, dtype=np.float64)
        height = 0.45 * self.noise.fractal(x, z, 28, 3)
        inside = self.inside(x, z)
        height = height + 5.0 * (1 - smoothstep(0, 16, inside)) ** 2
        return height

    def water_bodies(self):
        """(place, outline function, depth, surface) for the lake, pond and pools."""
        bodies = []
        for place in self.places.values():
            for key in ("water", "pool"):
                if key in place.entry:
                    basin = place.entry[key]
                    bodies.append((place, np.asarray(basin["radius"], dtype=np.float64), float(basin["depth"])))
        return bodies

    def basin(self, place, radius, x, z):
        """How far inside a water body's wobbly rim (x, z) lies, as a share of its radius (0 at the rim)."""
        local = self.to_local_xz(place, x, z)
        angle = np.arctan2(local[..., 1], local[..., 0])
        rim = self.rim(place, radius, angle)
        return 1 - np.hypot(local[..., 0], local[..., 1]) / rim, rim

    def rim(self, place, radius, angle):
        a, b = radius
        r = a * b / np.sqrt((b * np.cos(angle)) ** 2 + (a * np.sin(angle)) ** 2)
        seed = sum(map(ord, place.name))
        rng = np.random.default_rng(seed)
        for k in range(2, 6):
            r = r * (1 + 0.06 / (k - 1) * np.sin(k * angle + rng.uniform(0, 2 * math.pi)))
        return r

    def outline(self, place, radius, count=28, shrink=0.0):
        """A water body's rim as (count, 2) points in the place's own (x, z), anticlockwise from above."""
        angle = np.linspace(0, 2 * math.pi, count, endpoint=False)
        r = self.rim(place, radius, angle) - shrink
        return np.stack([np.cos(angle) * r, np.sin(angle) * r], axis=1)

    def to_local_xz(self, place, x, z):
        x, z = np.asarray(x, dtype=np.float64), np.asarray(z, dtype=np.float64)
        dx, dz = x - place.x, z - place.z
        c, s = math.cos(math.radians(place.yaw)), math.sin(math.radians(place.yaw))
        return np.stack([dx * c - dz * s, dx * s + dz * c], axis=-1)

    def river_distance(self, x, z):
        """Distance to the river's middle line, and the river's half width there."""
        points = np.stack([np.ravel(x), np.ravel(z)], axis=1)
        distance, index, _ = spline.distance(points, self.river)
        shape = np.shape(x)
        return distance.reshape(shape), (self.river_width[index] / 2).reshape(shape)

    def ground(self, x, z):
        """The finished ground height at (x, z): floor, pads, river bed and basins."""
        x, z = np.asarray(x, dtype=np.float64), np.asarray(z, dtype=np.float64)
        height = self.base(x, z)
        for place in self.places.values():
            if place.pad > 0:
                weight = smoothstep(place.pad + 5, place.pad, np.hypot(x - place.x, z - place.z))
                height = height * (1 - weight) + place.y * weight
        distance, half = self.river_distance(x, z)
        bank = smoothstep(half + 1.6, half - 0.4, distance)
        bed = self.surface - self.river_depth * (0.6 + 0.4 * smoothstep(half, 0, distance))
        height = height * (1 - bank) + bed * bank
        for place, radius, depth in self.water_bodies():
            share, rim = self.basin(place, radius, x, z)
            metres = share * rim
            shore = smoothstep(-1.8, 0.3, metres)
            floor = self.surface - depth * (0.35 + 0.65 * smoothstep(0, 4, metres))
            height = np.where(metres > -2, height * (1 - shore) + np.minimum(floor, height) * shore, height)
        return height

    def local_ground(self, place, x, z):
        """Ground height in a place's own space, at its own (x, z)."""
        world = place.to_world(np.stack([np.ravel(x), np.zeros(np.size(x)), np.ravel(z)], axis=1))
        return (self.ground(world[:, 0], world[:, 2]) - place.y).reshape(np.shape(x))

    # The camera rail.

    def rail(self):
        """The camera rig's closed rail: one point for each place, in layout order.

        Each point is a dict of position, rotation (x, y, z, w), the two handles and the distance along the rail,
        measured as the game measures it (80 straight steps a segment).

        The camera stands in front of the point of the place that it frames (`frame`, in the place's own space: where
        Orrin works and what he works on): `distance` out, `height` up and `turn` degrees round from the place's front.
        It looks at `aim` metres above that point; an aim below the ground lifts the place above the middle of the
        screen, clear of the dialogue and the buttons.
        """
        points = []
        for place in self.places.values():
            entry = place.entry
            d, h, aim = (float(entry.get(key, self.view[key])) for key in ("distance", "height", "aim"))
            fx, fz = entry.get("frame", (0, 0))
            framed = place.to_world([[fx, 0, fz]])[0]
            turn = math.radians(place.yaw + float(entry.get("turn", 0)))
            forward = np.array([math.sin(turn), 0, math.cos(turn)])
            camera = framed + [0, h, 0] + forward * d
            look = framed + [0, aim, 0] - camera
            yaw = math.degrees(math.atan2(look[0], look[2]))
            pitch = math.degrees(math.atan2(-look[1], math.hypot(look[0], look[2])))
            points.append({"place": place.name, "position": camera, "framed": framed,
                           "rotation": quaternion(chain(rotate_x(pitch), rotate_y(yaw)))})
        count = len(points)
        for i, point in enumerate(points):
            handle = (points[(i + 1) % count]["position"] - points[i - 1]["position"]) / 6
            point["handlenext"], point["handleprev"] = handle, -handle
        for i in range(1, count):  # Neighbours on the same side, so that blending turns the short way.
            if np.dot(points[i]["rotation"], points[i - 1]["rotation"]) < 0:
                points[i]["rotation"] = -points[i]["rotation"]
        travelled = 0.0
        for i, point in enumerate(points):
            point["distance"] = travelled
            following = points[(i + 1) % count]
            p0, p3 = point["position"], following["position"]
            p1, p2 = p0 + point["handlenext"], p3 + following["handleprev"]
            t = np.linspace(0, 1, 81)[:, None]
            curve = (1 - t) ** 3 * p0 + 3 * (1 - t) ** 2 * t * p1 + 3 * (1 - t) * t ** 2 * p2 + t ** 3 * p3
            travelled += float(np.linalg.norm(np.diff(curve, axis=0), axis=1).sum())
        self.rail_length = travelled
        return points

    def rail_distance(self, x, z):
        """The rail distance of the rail point nearest to (x, z), for slots that are not places."""
        points = self.rail()
        place_points = [(p, self.places[p["place"]]) for p in points]
        best = min(place_points, key=lambda item: math.hypot(item[1].x - x, item[1].z - z))
        return best[0]["distance"]

    def camera_point(self, name):
        return next(point["distance"] for point in self.rail() if point["place"] == name)
