"""Colours: written as sRGB hex, as a painter picks them, and stored linear, as the file wants them."""

import numpy as np


def srgb_to_linear(value):
    value = np.asarray(value, dtype=np.float64)
    return np.where(value <= 0.04045, value / 12.92, ((value + 0.055) / 1.055) ** 2.4)


def linear_to_srgb(value):
    value = np.clip(np.asarray(value, dtype=np.float64), 0, 1)
    return np.where(value <= 0.0031308, value * 12.92, 1.055 * value ** (1 / 2.4) - 0.055)


def hex(text):
    """The linear RGB of '#rrggbb'."""
    text = text.lstrip("#")
    return srgb_to_linear([int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)])


def mix(a, b, t):
    """Blends in sRGB, where an even step looks even; t may be an array, giving one colour per value."""
    a, b = linear_to_srgb(a), linear_to_srgb(b)
    t = np.asarray(t, dtype=np.float64)[..., None]
    return srgb_to_linear(a + (b - a) * t)


def shade(colour, factor):
    """Lighter (> 1) or darker (< 1), judged in sRGB."""
    return srgb_to_linear(np.clip(linear_to_srgb(colour) * factor, 0, 1))


def vary(colours, rng, amount=0.05):
    """Each colour of an (n, 3) array a little lighter or darker, so flat faces read as hand-painted."""
    colours = np.atleast_2d(colours)
    factor = 1 + rng.uniform(-amount, amount, (len(colours), 1))
    return srgb_to_linear(np.clip(linear_to_srgb(colours) * factor, 0, 1))
