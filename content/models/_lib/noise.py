"""Smooth value noise, for terrain and jittered outlines."""

import numpy as np


class Noise:
    def __init__(self, seed, size=256):
        rng = np.random.default_rng(seed)
        self.size = size
        self.values = rng.uniform(-1, 1, (size, size))

    def __call__(self, x, z, scale=1.0):
        """Noise in -1..1 at (x, z) / scale, smooth between whole numbers."""
        x = np.asarray(x, dtype=np.float64) / scale
        z = np.asarray(z, dtype=np.float64) / scale
        x0, z0 = np.floor(x).astype(np.int64), np.floor(z).astype(np.int64)
        fx, fz = x - x0, z - z0
        fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
        n = self.size
        v = self.values
        a, b = v[x0 % n, z0 % n], v[(x0 + 1) % n, z0 % n]
        c, d = v[x0 % n, (z0 + 1) % n], v[(x0 + 1) % n, (z0 + 1) % n]
        return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz

    def fractal(self, x, z, scale=1.0, octaves=3):
        total, weight, amplitude = 0.0, 0.0, 1.0
        for octave in range(octaves):
            total = total + self(np.asarray(x) + 37.1 * octave, np.asarray(z) - 11.7 * octave, scale) * amplitude
            weight += amplitude
            amplitude *= 0.5
            scale /= 2
        return total / weight


def loop(count, seed, amount=1.0, smoothness=6):
    """`count` values in -amount..amount that wrap round smoothly, for closed outlines."""
    rng = np.random.default_rng(seed)
    keys = rng.uniform(-1, 1, max(3, count // smoothness))
    t = np.arange(count) / count * len(keys)
    i = np.floor(t).astype(int)
    f = t - i
    f = f * f * (3 - 2 * f)
    return (keys[i % len(keys)] * (1 - f) + keys[(i + 1) % len(keys)] * f) * amount
