"""Catmull-Rom splines through points, sampled evenly, and distances from points to them."""

import numpy as np


def catmull_rom(points, closed=False, per_segment=12):
    """A dense polyline through the points (n, d)."""
    points = np.asarray(points, dtype=np.float64)
    if closed:
        padded = np.concatenate([points[-1:], points, points[:2]])
    else:
        padded = np.concatenate([2 * points[:1] - points[1:2], points, 2 * points[-1:] - points[-2:-1]])
    segments = len(points) if closed else len(points) - 1
    t = np.linspace(0, 1, per_segment, endpoint=False)[:, None]
    out = []
    for i in range(segments):
        p0, p1, p2, p3 = padded[i:i + 4]
        out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t ** 2
                          + (-p0 + 3 * p1 - 3 * p2 + p3) * t ** 3))
    if not closed:
        out.append(points[-1:])
    return np.concatenate(out)


def resample(polyline, spacing, closed=False):
    """Points every `spacing` along a polyline, with the running length at each."""
    polyline = np.asarray(polyline, dtype=np.float64)
    if closed:
        polyline = np.concatenate([polyline, polyline[:1]])
    steps = np.linalg.norm(np.diff(polyline, axis=0), axis=1)
    lengths = np.concatenate([[0], np.cumsum(steps)])
    count = max(2, int(round(lengths[-1] / spacing)) + 1)
    targets = np.linspace(0, lengths[-1], count)
    if closed:
        targets = targets[:-1]
    return np.stack([np.interp(targets, lengths, polyline[:, k]) for k in range(polyline.shape[1])], axis=1), targets


def interpolate(values, count, closed=False):
    """Per-point values (such as widths) spread over `count` evenly spaced samples of the same spline."""
    values = np.asarray(values, dtype=np.float64)
    source = np.linspace(0, 1, len(values) + (1 if closed else 0))
    if closed:
        values = np.concatenate([values, values[:1]])
    return np.interp(np.linspace(0, 1, count, endpoint=not closed), source, values)


def distance(points, polyline, closed=False):
    """For each (x, z) point, the distance to the polyline and the index of the nearest segment's start."""
    points = np.asarray(points, dtype=np.float64).reshape(-1, 2)
    polyline = np.asarray(polyline, dtype=np.float64)
    a = polyline if closed else polyline[:-1]
    b = np.roll(polyline, -1, axis=0) if closed else polyline[1:]
    best = np.full(len(points), np.inf)
    index = np.zeros(len(points), dtype=np.int64)
    along = np.zeros(len(points))
    for start in range(0, len(points), 4096):
        p = points[start:start + 4096, None, :]
        ab = b - a
        t = np.clip(np.einsum("pnk,nk->pn", p - a, ab) / np.maximum(np.einsum("nk,nk->n", ab, ab), 1e-12), 0, 1)
        d = np.linalg.norm(p - (a + ab * t[..., None]), axis=2)
        nearest = d.argmin(axis=1)
        rows = np.arange(len(nearest))
        best[start:start + 4096] = d[rows, nearest]
        index[start:start + 4096] = nearest
        along[start:start + 4096] = nearest + t[rows, nearest]
    return best, index, along
