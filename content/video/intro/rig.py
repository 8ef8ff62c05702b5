"""Orrin as a cut-out puppet: his parts from art/orrin.svg placed for a view and a pose, with a face for each mood.

A pose is drawn in body units, the ground at y 0 between his feet, about 470 units tall with his hat.
"""

import itertools
import math
from dataclasses import dataclass, field

from art import art

OUTLINE = "#4A2C1A"
LID = "#F9C9A0"
PUPIL = "#3A2418"

# Each mood: brows (height, tilt of the inner end upwards in degrees), the eye's size, the top lid (how far it comes
# down at the outer and the inner corner, 0 open to 1 shut), the lower lid (how far it comes up, 0 to 1), where the
# pupils look, the pupils' size, and the mouth with its offset.
MOODS = {
    "neutral": dict(brow=(-24, 0), eye=(19, 23), lid=(0.0, 0.0), low=0.0, look=(0, 1), pupil=1.0,
                    mouth=("neutral", 0, 58)),
    "happy": dict(brow=(-30, 4), eye=(19, 23), lid=(0.0, 0.0), low=0.0, look=(0, -2), pupil=1.0,
                  mouth=("happy", 0, 54), smile=True),
    "sad": dict(brow=(-26, 16), eye=(19, 23), lid=(0.42, 0.12), low=0.0, look=(0, 5), pupil=1.0,
                mouth=("sad", 0, 62), tear=True),
    "surprised": dict(brow=(-33, 2), eye=(21, 26), lid=(0.0, 0.0), low=0.0, look=(0, 0), pupil=0.78,
                      mouth=("surprised", 0, 62)),
    "angry": dict(brow=(-18, -18), eye=(19, 23), lid=(0.22, 0.5), low=0.1, look=(0, 1), pupil=1.0,
                  mouth=("angry", 0, 60)),
    "thinking": dict(brow=(-26, 0), eye=(19, 23), lid=(0.25, 0.25), low=0.0, look=(6, -7), pupil=1.0,
                     mouth=("thinking", 8, 58), raised=True),
}

_ids = itertools.count()


@dataclass
class Pose:
    view: str = "front"          # front, side or back; a front with `turn` 1 is the three-quarter view
    turn: float = 0.0            # 0 facing us, 1 three-quarter to his left (our right)
    mood: str = "neutral"
    blink: float = 0.0           # 0 open, 1 shut
    look: tuple = (0.0, 0.0)     # the pupils' offset on top of the mood's own
    arms: tuple = (8.0, 8.0)     # degrees from hanging: our left arm, our right arm (outwards positive)
    legs: tuple = (0.0, 0.0)     # degrees from standing: near and far leg in the side view, forward positive
    bob: float = 0.0             # the upper body's lift in units
    tilt: float = 0.0            # the head's tilt in degrees
    nod: float = 0.0             # the head's drop in units (looking down)
    hat: bool = True
    satchel: bool = True
    camera: bool = False
    shadow: bool = True
    hands: list = field(default_factory=list)  # (part, x, y, angle) drawn over him, in body units


def _eye(x, y, rx, ry, squash, mood, blink, look, outer_left):
    """One eye at (x, y): white, pupil and lids inside its outline. `outer_left` tells which side is its outer one."""
    shut = max(mood["lid"]) * (1 - blink) + blink
    if mood.get("smile"):  # eyes shut in a smile, blinking or not
        return (f'<path d="M{x - rx * squash:.1f} {y + 6:.1f}Q{x:.1f} {y - 18:.1f} {x + rx * squash:.1f} {y + 6:.1f}"'
                f' stroke="{OUTLINE}" stroke-width="6" fill="none"/>')
    if shut > 0.92:
        return (f'<path d="M{x - rx * squash:.1f} {y + 2:.1f}Q{x:.1f} {y + 12:.1f} {x + rx * squash:.1f} {y + 2:.1f}"'
                f' stroke="{OUTLINE}" stroke-width="5.5" fill="none"/>')
    clip = f"orrin-eye-{next(_ids)}"
    outer, inner = mood["lid"]
    outer = outer + (1 - outer) * blink
    inner = inner + (1 - inner) * blink
    left, right = (outer, inner) if outer_left else (inner, outer)
    top_left = -ry + 2 * ry * left
    top_right = -ry + 2 * ry * right
    low = max(0.0, mood["low"] * (1 - blink))
    px = max(-7.0, min(7.0, mood["look"][0] + look[0]))
    py = max(-8.0, min(8.0, mood["look"][1] + look[1]))
    scale = mood["pupil"]
    parts = [f'<g transform="translate({x:.1f} {y:.1f}) scale({squash:.3f} 1)">',
             f'<clipPath id="{clip}"><ellipse rx="{rx}" ry="{ry}"/></clipPath>',
             f'<ellipse rx="{rx}" ry="{ry}" fill="#fff"/>',
             f'<g clip-path="url(#{clip})">',
             f'<g transform="translate({px:.1f} {py + 3:.1f}) scale({scale})">'
             f'<ellipse rx="12.5" ry="14.5" fill="{PUPIL}"/>'
             f'<circle cx="4.5" cy="-4.5" r="4.6" fill="#fff"/><circle cx="-4" cy="6" r="2" fill="#fff"/></g>']
    if left > 0 or right > 0:
        sag = 3 + 4 * blink
        parts.append(f'<path d="M{-rx - 3} {-ry - 40}H{rx + 3}V{top_right:.1f}'
                     f'Q0 {(top_left + top_right) / 2 + sag:.1f} {-rx - 3} {top_left:.1f}Z" fill="{LID}" '
                     f'stroke="{OUTLINE}" stroke-width="4.5"/>')
    if low > 0:
        edge = ry - 2 * ry * low
        parts.append(f'<path d="M{-rx - 3} {ry + 40}H{rx + 3}V{edge + 6:.1f}Q0 {edge - 6:.1f} {-rx - 3} {edge + 6:.1f}Z"'
                     f' fill="{LID}" stroke="{OUTLINE}" stroke-width="4.5"/>')
    parts.append(f'</g><ellipse rx="{rx}" ry="{ry}" fill="none" stroke="{OUTLINE}" stroke-width="4.5"/></g>')
    return "".join(parts)


def _front_face(pose, mood):
    """Eyes, nose, mouth, cheeks and brows of the front and three-quarter head, about the head's centre."""
    o = art("orrin")
    t = pose.turn

    def at(x):
        return x * (1 - 0.3 * t) + 28 * t

    rx, ry = mood["eye"]
    out = []
    for side in (-1, 1):
        squash = 1 - (0.32 if side < 0 else 0.06) * t
        out.append(o.use(f"translate({at(66 * side):.1f} 40) scale({squash:.3f} 1)", part="cheek"))
    out.append(o.use(f"translate({at(0):.1f} 0)", part="nose"))
    name, mx, my = mood["mouth"]
    out.append(o.use(f"translate({at(mx):.1f} {my}) scale({1 - 0.15 * t:.3f} 1)", part=f"mouth-{name}"))
    for side in (-1, 1):
        squash = 1 - (0.3 if side < 0 else 0.06) * t
        out.append(_eye(at(38 * side), 8, rx, ry, squash, mood, pose.blink, pose.look, outer_left=side < 0))
    out.append(_brows(pose, mood, lambda side: (at(38 * side), 1 - (0.3 if side < 0 else 0.06) * t)))
    if mood.get("tear") and pose.blink < 0.5:
        out.append(o.use(f"translate({at(-58):.1f} 36)", part="tear"))
    return "".join(out)


def _brows(pose, mood, place):
    o = art("orrin")
    height, tilt = mood["brow"]
    out = []
    for side in (-1, 1):
        x, squash = place(side)
        lift = height - (3 * pose.blink)
        angle = -tilt * (-side)  # the inner end rises for a positive tilt
        if mood.get("raised"):
            lift, angle = (height - 10, 8) if side < 0 else (height + 4, -6)
        out.append(o.use(f"translate({x:.1f} {lift:.1f}) scale({squash:.3f} 1) rotate({angle:.1f})", part="brow"))
    return "".join(out)


def _side_face(pose, mood):
    o = art("orrin")
    rx, ry = mood["eye"]
    out = [o.use("translate(36 40) scale(0.8 1)", part="cheek")]
    name, mx, my = mood["mouth"]
    out.append(o.use(f"translate({70 + mx * 0.3:.1f} {my}) scale(0.62 1)", part=f"mouth-{name}"))
    side_mood = dict(mood, look=(mood["look"][0] + 4, mood["look"][1]))
    out.append(_eye(54, 6, rx, ry, 0.7, side_mood, pose.blink, pose.look, outer_left=False))
    height, tilt = mood["brow"]
    out.append(o.use(f"translate(54 {height - 3 * pose.blink:.1f}) scale(0.72 1) rotate({-tilt * 0.6:.1f})",
                     part="brow"))
    if mood.get("tear") and pose.blink < 0.5:
        out.append(o.use("translate(34 36)", part="tear"))
    return "".join(out)


def _head(pose):
    o = art("orrin")
    mood = MOODS[pose.mood]
    if pose.view == "side":
        parts = [o.use(part="head-side"), _side_face(pose, mood), o.use(part="hair-side"), o.use(part="ear-side")]
        if pose.hat:
            parts.append(o.use("translate(0 -10) rotate(-3)", part="hat-side"))
    elif pose.view == "back":
        parts = [o.use(part="ears"), o.use(part="head-back"), o.use(part="hair-back")]
        if pose.hat:
            parts.append(o.use("translate(0 -12) rotate(3)", part="hat-back"))
    else:
        t = pose.turn
        if t < 0.35:
            parts = [o.use(f"translate({12 * t:.1f} 0)", part="ears")]
        else:
            parts = [o.use(f"translate({26 * t:.1f} 0)", part="ear-left")]
        parts += [o.use(part="head-front"), _front_face(pose, mood),
                  o.use(f"translate({6 * t:.1f} 0)", part="hair-front"),
                  _brows(pose, mood, lambda side: ((38 * side) * (1 - 0.3 * t) + 28 * t,
                                                   1 - (0.3 if side < 0 else 0.06) * t))]
        if pose.hat:
            parts.append(o.use(f"translate({8 * t:.1f} -12) rotate(-4)", part="hat-front"))
    return "".join(parts)


ARM = 92  # from the shoulder to the middle of the hand


def hand(pose, side):
    """Where a hand of the front or back view is, in body units before the bob: `side` -1 is our left, 1 our
    right."""
    t = pose.turn if pose.view == "front" else 0.0
    angle = math.radians(pose.arms[0 if side < 0 else 1])
    x = (-62 + 8 * t) if side < 0 else (62 - 2 * t)
    return (x + side * ARM * math.sin(angle), -190 + ARM * math.cos(angle))


def _arm(part, x, y, angle, mirror=False):
    flip = " scale(-1 1)" if mirror else ""
    return art("orrin").use(f"translate({x} {y}) rotate({angle:.1f}){flip}", part=part)


def draw(pose):
    """Orrin in `pose`, as an SVG group in body units."""
    o = art("orrin")
    up = f"translate(0 {-pose.bob:.2f})"
    head_x = 8 if pose.view == "side" else 0
    head = f'<g transform="translate({head_x} {-300 + pose.nod:.1f}) rotate({pose.tilt:.1f})">{_head(pose)}</g>'
    back, front = [], []
    if pose.view == "side":
        near, far = pose.legs
        back.append(_arm("arm-far", -2, -192, -pose.arms[1]))
        body = [o.use(part="coat-side")]
        if pose.satchel:
            body += [o.use(part="strap-side"), o.use("translate(-16 -88)", part="satchel")]
        body.append(o.use(part="scarf-side"))
        legs = [o.use(f"translate(-6 -80) rotate({-far:.1f})", part="leg-side-far"),
                o.use(f"translate(6 -80) rotate({-near:.1f})", part="leg-side")]
        front.append(_arm("arm", 4, -192, -pose.arms[0]))
    elif pose.view == "back":
        legs = [o.use("translate(-30 -80)", part="leg-back"), o.use("translate(30 -80) scale(-1 1)", part="leg-back")]
        body = [o.use(part="coat-back"), o.use(part="scarf-back")]
        if pose.satchel:
            body += [o.use(part="strap-back"), o.use("translate(-74 -88) scale(-1 1)", part="satchel")]
        front += [_arm("arm", -62, -190, pose.arms[0]), _arm("arm", 62, -190, -pose.arms[1], mirror=True)]
    else:
        t = pose.turn
        legs = [o.use(f"translate({-30 + 8 * t:.1f} -80)", part="leg-front"),
                o.use(f"translate({30 + 4 * t:.1f} -80) scale(-1 1)", part="leg-front")]
        body = [o.use(f"translate({6 * t:.1f} 0) scale({1 - 0.06 * t:.3f} 1)", part="coat-front")]
        if pose.satchel:
            body += [o.use(part="strap-front"), o.use(f"translate({74 + 6 * t:.1f} -88)", part="satchel")]
        body.append(o.use(f"translate({10 * t:.1f} 0)", part="scarf-front"))
        if pose.camera:
            body.append(f'<path d="M-34-204Q-4-170 4-150M40-204Q34-172 28-150" stroke="{OUTLINE}" stroke-width="5" '
                        f'fill="none"/>')
            body.append(o.use(f"translate({16 + 8 * t:.1f} -140)", part="camera"))
        left_arm = _arm("arm-far" if t > 0.5 else "arm", -62 + 8 * t, -190, pose.arms[0])
        (back if t > 0.5 else front).append(left_arm)
        front.append(_arm("arm", 62 - 2 * t, -190, -pose.arms[1], mirror=True))
    held = "".join(o.use(f"translate({x:.1f} {y:.1f}) rotate({angle:.1f})", part=part) for part, x, y, angle in pose.hands)
    shadow = o.use(part="shadow") if pose.shadow else ""
    upper = f'<g transform="{up}">{"".join(back)}{"".join(body)}{"".join(front)}{head}{held}</g>'
    return f"<g>{shadow}{''.join(legs)}{upper}</g>"
