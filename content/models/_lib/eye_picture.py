"""The picture the eyes are drawn with: an iris and its pupil on white, which the game slides over the whites to
look about. It is painted for a face seen close up in a dialogue: a dark rim round the iris, a colour that deepens
under the lid and warms towards the bottom, fine streaks round the pupil, and two glints.

The picture covers the eye's opening, `SPAN` degrees of the ball's turn across; its border is plain white, which is
all that shows where the ball reaches past it. The mesh gives the white its tone (see `figure.eyes`), so the white
here only lets that through.
"""

import math
import struct
import zlib

import numpy as np

import color

SIZE = 256
# Degrees of the ball's surface across the picture: sliding the picture by 0.01 moves the iris a degree.
SPAN = 100.0

RIM = "#4A2C1A"
PUPIL = "#1F120B"


def _srgb(hex_colour):
    return color.linear_to_srgb(color.hex(hex_colour))


def _cover(distance, pixel):
    """How much of a pixel lies inside an edge that is `distance` away (inside below 0), for soft edges."""
    return np.clip(0.5 - distance / pixel, 0, 1)[..., None]


def paint(iris_colour, iris_degrees, squash=1.1):
    """The picture (SIZE x SIZE x 4 bytes, straight RGBA) of an iris `iris_degrees` across from its middle, of a
    colour `iris_colour` ('#rrggbb'), `squash` times as tall as wide."""
    pixel = 1.0 / SIZE
    centres = (np.arange(SIZE) + 0.5) * pixel
    u, v = np.meshgrid(centres, centres)
    radius = iris_degrees / SPAN
    dx, dy = (u - 0.5) / radius, (v - 0.5) / (radius * squash)
    r = np.hypot(dx, dy)
    angle = np.arctan2(dy, dx)

    iris = _srgb(iris_colour)
    deep, light = iris * 0.5, np.clip(iris * 1.9 + 0.06, 0, 1)
    # Darker under the lid, lighter and warmer low down where the light comes back up into the eye.
    down = np.clip((dy + 1) / 2, 0, 1)[..., None]
    body = deep + (light - deep) * down ** 1.4
    # Streaks round the pupil, brighter half-way out, and a band of shade just inside the rim.
    rng = np.random.default_rng(7)
    streaks = np.zeros_like(angle)
    for k, phase in zip((9, 17, 31), rng.uniform(0, 2 * math.pi, 3)):
        streaks += np.cos(angle * k + phase) / k
    body = body * (1 + 0.9 * streaks[..., None] * np.exp(-((r - 0.65) / 0.22) ** 2)[..., None])
    body = body * (1 - 0.35 * np.clip((r - 0.72) / 0.2, 0, 1)[..., None])

    picture = np.ones((SIZE, SIZE, 3))
    edge = radius * SIZE  # the iris's radius in pixels, for its edges
    picture = picture + (_srgb(RIM) - picture) * _cover((r - 1.0) * edge, 1)
    picture = picture + (body - picture) * _cover((r - 0.88) * edge, 1)
    picture = picture + (_srgb(PUPIL) - picture) * _cover((r - 0.5) * edge, 1)

    # Two glints, up to one side and down to the other, that stay bright whatever the iris's colour.
    for (gx, gy), size in (((0.34, -0.36), 0.25), ((-0.32, 0.4), 0.11)):
        glint = np.hypot(dx - gx, (dy - gy) * 0.92) / size
        picture = picture + (1 - picture) * _cover((glint - 1) * size * edge, 1)

    rgb = np.clip(np.round(picture * 255), 0, 255).astype(np.uint8)
    return np.concatenate([rgb, np.full((SIZE, SIZE, 1), 255, np.uint8)], axis=2)


def png(pixels):
    """The PNG file of an (h, w, 4) byte picture, its rows unfiltered."""
    height, width, _ = pixels.shape
    rows = np.concatenate([np.zeros((height, 1), np.uint8), pixels.reshape(height, width * 4)], axis=1)

    def section(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + section(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + section(b"IDAT", zlib.compress(rows.tobytes(), 9)) + section(b"IEND", b""))
