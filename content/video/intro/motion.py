"""Timing curves for the film: ramps, eases, overshoots and blinks."""

import math


def ramp(t, start, end):
    """0 before `start`, 1 after `end`, straight between."""
    if end <= start:
        return 1.0 if t >= end else 0.0
    return min(1.0, max(0.0, (t - start) / (end - start)))


def smooth(u):
    """Slow in and slow out."""
    return u * u * (3 - 2 * u)


def ease(t, start, end):
    return smooth(ramp(t, start, end))


def ease_in(t, start, end):
    u = ramp(t, start, end)
    return u * u


def ease_out(t, start, end):
    u = ramp(t, start, end)
    return 1 - (1 - u) * (1 - u)


def overshoot(t, start, end, amount=1.70158):
    """Eases out past 1 and settles back, like a thing that pops into place."""
    u = ramp(t, start, end) - 1
    return 1 + u * u * ((amount + 1) * u + amount)


def lerp(a, b, u):
    return a + (b - a) * u


def blink(t, *moments, length=0.16):
    """How shut the eyes are: each blink closes and opens again in `length` seconds from its moment."""
    shut = 0.0
    for moment in moments:
        u = ramp(t, moment, moment + length)
        if 0 < u < 1:
            shut = max(shut, math.sin(math.pi * u))
    return shut


def bump(t, start, length, height=1.0):
    """A hop: up and back down in `length` seconds, as a smooth arc."""
    u = ramp(t, start, start + length)
    return height * math.sin(math.pi * u) if 0 < u < 1 else 0.0


def squash(t, moment, length=0.25, amount=0.18):
    """A landing's squash: 1 - amount at `moment`, springing back through a small stretch to 1."""
    u = ramp(t, moment, moment + length)
    if u <= 0 or u >= 1:
        return 1.0
    return 1 - amount * math.cos(u * math.pi * 1.5) * (1 - u)
