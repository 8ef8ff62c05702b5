"""Greenery round a canyon place, in its own space: the terrain's woods keep their distance from the places and
from the camera's line to them, so a place brings the trees, rocks and flowers that its own view needs.

Everything is kept off the place's walking area, off the path and away from the spots that the story keeps free;
`free` says where a solid thing may stand, and the soft plants only keep off the path.
"""

import math

import numpy as np

import color
import shapes
import spline

CROWNS = (color.hex("#5fae3e"), color.hex("#8cc443"))
NEEDLES = (color.hex("#2f7d4a"), color.hex("#3f9150"))
AUTUMN = color.hex("#e39a3b")
LEAVES = (color.hex("#4f9a35"), color.hex("#74b347"))
STONE = color.hex("#b7a592")
MOSS = color.hex("#8fbc5a")
PETALS = [color.hex(h) for h in ("#f5d142", "#f07d9e", "#ffffff", "#b98ce8", "#ff9f45", "#e8504a")]
GRASS = (color.hex("#6cb844"), color.hex("#9ccf4f"))


class Dressing:
    def __init__(self, piece, area, keep=(), path_margin=2.6):
        """`area` is the place's (x, z, width, depth) walking area; `keep` lists (x, z, radius) spots kept open."""
        self.piece = piece
        self.rng = np.random.default_rng(sum(map(ord, piece.name)) + 7)
        self.area = area
        self.keep = list(keep)
        self.path_margin = path_margin
        canyon = piece.canyon
        path = np.stack([canyon.path[:, 0], np.zeros(len(canyon.path)), canyon.path[:, 1]], 1)
        self.path = piece.place.to_local(path)[:, [0, 2]]
        self.taken = []
        self.parts = []
        # Flowers and grass, which Orrin walks through: the place writes them apart from what he walks round.
        self.soft = []

    def path_distance(self, x, z):
        return float(spline.distance(np.array([[x, z]]), self.path, closed=True)[0][0])

    def free(self, x, z, reach=0.0):
        ax, az, width, depth = self.area
        if abs(x - ax) < width / 2 + reach and abs(z - az) < depth / 2 + reach:
            return False
        if self.path_distance(x, z) < self.path_margin + reach:
            return False
        return all(math.hypot(x - kx, z - kz) >= radius + reach for kx, kz, radius in self.keep)

    def spots(self, count, xs, zs, spacing, reach=0.0, tries=600):
        """Up to `count` free spots in the box, `spacing` apart and apart from what stands already."""
        chosen = []
        for _ in range(tries):
            if len(chosen) >= count:
                break
            x, z = self.rng.uniform(*xs), self.rng.uniform(*zs)
            if not self.free(x, z, reach):
                continue
            if any(math.hypot(x - a, z - b) < spacing for a, b in self.taken + chosen):
                continue
            chosen.append((x, z))
        self.taken += chosen
        return chosen

    def put(self, mesh, x, z, sink=0.1, size=1.0, soft=False):
        placed = shapes.placed(mesh, x, self.piece.ground(x, z) - sink, z, self.rng.uniform(0, 360), size)
        (self.soft if soft else self.parts).append(placed)

    def trees(self, count, xs, zs, height=(3.6, 6.0), pines=0.4, spacing=2.6):
        rng = self.rng
        for x, z in self.spots(count, xs, zs, spacing, reach=0.6):
            size = rng.uniform(*height)
            pick = rng.uniform()
            if pick < pines:
                tree = shapes.pine(rng, size * 1.2, needles=color.mix(*NEEDLES, rng.uniform()))
            elif pick < 0.88:
                tree = shapes.round_tree(rng, size, crown=color.mix(*CROWNS, rng.uniform()), blobs=3, detail=0)
            else:
                tree = shapes.round_tree(rng, size * 0.8, crown=AUTUMN, blobs=2)
            self.put(tree, x, z)

    def bushes(self, count, xs, zs, size=(0.7, 1.3), spacing=1.6):
        for x, z in self.spots(count, xs, zs, spacing, reach=0.3):
            self.put(shapes.bush(self.rng, self.rng.uniform(*size), color.mix(*LEAVES, self.rng.uniform())), x, z)

    def rocks(self, count, xs, zs, size=(0.4, 1.4), spacing=1.4):
        rng = self.rng
        for x, z in self.spots(count, xs, zs, spacing, reach=0.2):
            s = rng.uniform(*size)
            rock = shapes.rock((s * rng.uniform(1, 1.5), s * rng.uniform(0.6, 1), s), STONE, rng,
                               top=MOSS if rng.uniform() < 0.5 else None)
            self.put(rock, x, z, sink=0)

    def flowers(self, drifts, xs, zs, per_drift=(8, 16), spread=0.9, size=(1.5, 2.1)):
        """Drifts of one colour each, big enough to read from the rail; flowers are soft, so they keep only off
        the path."""
        rng = self.rng
        for number in range(drifts):
            cx, cz = rng.uniform(*xs), rng.uniform(*zs)
            petals = PETALS[int(rng.integers(len(PETALS)))]
            for _ in range(int(rng.integers(*per_drift))):
                x, z = cx + rng.normal(0, spread), cz + rng.normal(0, spread)
                if self.path_distance(x, z) < self.path_margin - 0.8:
                    continue
                self.put(shapes.flower(rng, petals, height=rng.uniform(0.25, 0.4)), x, z, sink=0.02,
                         size=rng.uniform(*size), soft=True)

    def tufts(self, count, xs, zs):
        rng = self.rng
        for _ in range(count):
            x, z = rng.uniform(*xs), rng.uniform(*zs)
            if self.path_distance(x, z) < self.path_margin - 1.2:
                continue
            self.put(shapes.grass_tuft(rng, rng.uniform(0.5, 0.85), color.mix(*GRASS, rng.uniform()), blades=4), x,
                     z, sink=0.03, soft=True)
