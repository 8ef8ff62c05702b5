"""The film's five shots, each drawn at a moment as SVG, and the frame that dissolves between them."""

import math

import rig
import timeline as T
from art import HEIGHT, WIDTH, art, document
from motion import blink, bump, ease, ease_in, ease_out, lerp, overshoot, ramp, smooth, squash


def camera(cx, cy, zoom=1.0):
    """The transform that puts the art point (cx, cy) at the frame's centre, `zoom` times larger."""
    return f"translate({WIDTH / 2} {HEIGHT / 2}) scale({zoom:.4f}) translate({-cx:.2f} {-cy:.2f})"


def at(x, y, scale=1.0, rotate=0.0, sx=1.0, sy=1.0):
    return (f"translate({x:.2f} {y:.2f}) rotate({rotate:.2f}) scale({scale * sx:.4f} {scale * sy:.4f})")


def group(transform, *body, opacity=1.0):
    attributes = f' transform="{transform}"' if transform else ""
    if opacity < 1:
        attributes += f' opacity="{opacity:.3f}"'
    return f'<g{attributes}>{"".join(body)}</g>'


def orrin(x, y, scale, pose):
    return group(at(x, y, scale), rig.draw(pose))


# The study. Orrin sits at his desk, in three-quarter view, writing.

def study(u):
    t = u + T.SHOTS[0][1]
    s = art("study")
    o = art("orrin")
    zoom = lerp(1.0, 1.08, ease(t, 0.0, 2.4))
    cx, cy = 360, lerp(640, 690, ease(t, 0.0, 2.4))
    zoom = lerp(zoom, 1.28, ease(t, 2.45, 3.1))
    cx = lerp(cx, 300, ease(t, 2.45, 3.1))
    cy = lerp(cy, 880, ease(t, 2.45, 3.1))

    writing = T.PENCIL[0] <= t < T.PENCIL[1]
    turn = lerp(1.0, 0.15, ease(t, T.LOOK_UP, T.LOOK_UP + 0.3))
    hop = bump(t, T.SURPRISE, 0.4, 16)
    mood = "neutral"
    if t >= T.SURPRISE:
        mood = "surprised" if t < T.SURPRISE + 0.6 else "happy"
    scribble = math.sin(t * 2 * math.pi * 2.6) * 4 if writing else 0.0
    arm = lerp(34 + scribble, 18, ease(t, T.PENCIL[1], T.PENCIL[1] + 0.3))
    look_down = 1 - ease(t, T.LOOK_UP, T.LOOK_UP + 0.3)
    pose = rig.Pose(turn=turn, mood=mood, hat=False, satchel=False, shadow=False,
                    blink=blink(t, 0.9, T.LOOK_UP + 0.05, 2.7),
                    look=(lerp(-6, 6, look_down), lerp(6, 7, look_down)),
                    arms=(lerp(22, 20, ease(t, T.SURPRISE, T.SURPRISE + 0.2)) + hop, arm + hop * 1.5),
                    nod=lerp(10, 0, ease(t, T.LOOK_UP, T.LOOK_UP + 0.3)), bob=hop,
                    tilt=lerp(4, -3, ease(t, T.LOOK_UP, T.LOOK_UP + 0.3)))
    hx, hy = rig.hand(pose, 1)
    pose.hands.append(("pencil", hx - 6, hy + 6, 30 + scribble * 2))

    # The letter flutters from the window down to the desk.
    fly = ramp(t, T.LETTER_IN, T.LETTER_LANDS)
    letter = ""
    if t >= T.LETTER_IN:
        wobble = (1 - fly) * math.sin(fly * math.pi * 3.2)
        lx = lerp(190, 300, fly) + 70 * wobble
        ly = lerp(330, 992, ease_in(t, T.LETTER_IN, T.LETTER_LANDS) * 0.7 + fly * 0.3)
        angle = 28 * wobble - 8 * fly
        size = lerp(0.45, 0.95, fly) * squash(t, T.LETTER_LANDS, 0.25, 0.15)
        shadow = ""
        if fly > 0.6:
            shadow = (f'<ellipse cx="300" cy="1004" rx="{70 * fly:.1f}" ry="9" fill="#2A1608" '
                      f'opacity="{0.25 * ramp(fly, 0.6, 1):.3f}"/>')
        letter = shadow + group(at(lx, ly, size, angle, sy=1 / squash(t, T.LETTER_LANDS, 0.25, 0.15) ** 0.5),
                                art("letter").use())

    steam = group(f"translate(0 {-6 * math.sin(t * 3):.1f})", s.use(part="steam"),
                  opacity=0.6 + 0.3 * math.sin(t * 2.3))
    hat = group(at(612, 706, 0.55, 8), o.use(part="hat-front"))
    scene = [s.use(part="room"), hat, orrin(330, 1112, 1.25, pose), s.use(part="desk"), steam, letter]
    return group(camera(cx, cy, zoom), *scene)


# The letter, held up close. It opens, shows the canyon, and comes down on Orrin's delighted face.

def letter(u):
    t = u + T.SHOTS[1][1]
    p = art("page")
    o = art("orrin")
    unfold = ease(t, T.UNFOLD, T.UNFOLD + 0.35)
    flap = lerp(-1.0, 1.0, unfold)
    lower = ease_in(t, T.LOWER, T.LOWER + 0.45)
    push = ease(t, T.PICTURE, T.LOWER)
    zoom = lerp(lerp(1.0, 1.22, push), 1.0, ease(t, T.LOWER, T.LOWER + 0.5))
    cy = lerp(lerp(640, 560, push), 640, ease(t, T.LOWER, T.LOWER + 0.5))
    sway = math.sin(t * 2.1) * 1.5
    drop = 1250 * lower

    # The room behind, out of focus: the wall, light from the window.
    back = [f'<rect x="-200" y="-200" width="1120" height="1680" fill="#F5D49A"/>',
            '<circle cx="90" cy="220" r="160" fill="#FFF6D8" opacity=".6"/>',
            '<circle cx="640" cy="1080" r="120" fill="#E9B676" opacity=".5"/>',
            '<circle cx="600" cy="260" r="70" fill="#FBE3B0" opacity=".8"/>']
    beam = ease(t, LETTER_BEAM[0], LETTER_BEAM[1])
    face = rig.Pose(mood="happy", hat=False, satchel=False, shadow=False, tilt=4 * math.sin(t * 3),
                    bob=bump(t, T.LOWER + 0.35, 0.35, 10), arms=(20, 20))
    rise = overshoot(t, T.LOWER + 0.1, T.LOWER + 0.5)
    face_group = orrin(360, 1420 - 50 * beam + 800 * (1 - rise), 2.6, face) if t > T.LOWER else ""

    # The page: its body, and its flap turning over the fold at y 260.
    if flap < 0:
        top = group(f"translate(0 260) scale(1 {flap:.3f}) translate(0 -260)", p.use(part="flap-back"))
    else:
        top = group(f"translate(0 260) scale(1 {flap:.3f}) translate(0 -260)", p.use(part="flap-front"))
    shine = ""
    if ramp(t, T.PICTURE, T.PICTURE + 0.6) > 0:
        x = lerp(60, 560, ramp(t, T.PICTURE, T.PICTURE + 0.6))
        shine = (f'<path d="M{x:.1f} 300l60 0-110 320h-60z" fill="#FFFFFF" '
                 f'opacity="{0.5 * math.sin(math.pi * ramp(t, T.PICTURE, T.PICTURE + 0.6)):.3f}"/>')
    page = group(f"translate(60 {250 + drop:.1f}) rotate({sway:.2f} 300 520)",
                 f'<ellipse cx="300" cy="790" rx="280" ry="16" fill="#2A1608" opacity=".2"/>',
                 p.use(part="body"), shine, top,
                 o.use("translate(6 560) scale(1.6) rotate(-80)", part="hold"),
                 o.use("translate(594 560) scale(-1.6 1.6) rotate(-80)", part="hold"))
    return group(camera(360, cy, zoom), *back, face_group, page)


LETTER_BEAM = (T.LOWER + 0.2, T.LOWER + 0.6)


def burst(x, y, t, moment, colour="#FFE14D", size=1.0, count=6):
    """Little stars flying out of a point and fading, for a thing that lands."""
    u = ramp(t, moment, moment + 0.4)
    if u <= 0 or u >= 1:
        return ""
    out = []
    for i in range(count):
        angle = i / count * 2 * math.pi + 0.4
        r = (20 + 60 * ease_out(u, 0, 1)) * size
        px, py = x + math.cos(angle) * r, y + math.sin(angle) * r * 0.8
        k = (1 - u) * size * 0.8
        out.append(f'<path transform="translate({px:.1f} {py:.1f}) scale({k:.3f})" d="M0-12L3-3 12 0 3 3 0 12-3 3-12 0-3-3Z"'
                   f' fill="{colour}" stroke="#E07A10" stroke-width="2.5"/>')
    return "".join(out)


def flight(t, start, end, a, b, height):
    """Where a thing thrown from `a` to `b` is at `t`: on an arc `height` above the straight line."""
    u = ramp(t, start, end)
    x = lerp(a[0], b[0], u)
    y = lerp(a[1], b[1], u) - height * math.sin(math.pi * u)
    return x, y, u


# Packing: Orrin in front of his desk, catching his things into the satchel, and last of all his hat.

def packing(u):
    t = u + T.SHOTS[2][1]
    s = art("study")
    o = art("orrin")
    scale = 1.5
    x0, ground = 360, 1540
    head = (x0, ground - 300 * scale)
    bag = (x0 + 74 * scale, ground - 88 * scale)
    cheer = bump(t, T.CHEER, 0.45, 22)
    arms_up = ease(t, T.CHEER, T.CHEER + 0.15) - ease(t, T.CHEER + 0.4, T.CHEER + 0.55)
    if t < T.NOTEBOOK:
        look = (-7, 2)
    elif t < T.PENCIL_IN:
        look = (7, 2)
    elif t < T.CAMERA:
        look = (0, -7)
    elif t < T.HAT:
        look = (5, -8)
    else:
        look = (0, 0)
    pose = rig.Pose(mood="happy" if t >= T.HAT + 0.15 else "neutral", camera=t >= T.CAMERA,
                    hat=t >= T.HAT, look=look, blink=blink(t, T.SHOTS[2][1] + 0.35, T.CAMERA + 0.15),
                    arms=(lerp(14, 150, arms_up), lerp(14, 150, arms_up)),
                    bob=cheer - 8 * (1 - squash(t, T.HAT, 0.3, 0.5)), tilt=3 * math.sin(t * 2.5))
    things = []
    # The notebook and the pencil, thrown in from the sides.
    for moment, start, part, spin in ((T.NOTEBOOK, (-80, 1180), "notebook", -300), (T.PENCIL_IN, (820, 1120),
                                                                                      "pencil", 400)):
        x, y, k = flight(t, moment - 0.4, moment, start, bag, 220)
        if 0 < k < 1:
            size = scale * lerp(0.9, 0.35, ease_in(k, 0.5, 1))
            things.append(group(at(x, y, size, spin * (1 - k)), o.use(part=part)))
        things.append(burst(bag[0], bag[1] - 20, t, moment))
    # The camera drops round his neck.
    chest = (x0 + 16 * scale, ground - 140 * scale)
    k = ease_in(t, T.CAMERA - 0.3, T.CAMERA)
    if 0 < k < 1:
        things.append(group(at(chest[0], lerp(300, chest[1], k), scale, 10 * (1 - k)), o.use(part="camera")))
    things.append(burst(chest[0], chest[1], t, T.CAMERA, "#FFFFFF", 0.8))
    # The hat, from the peg to his head, turning over once on the way.
    hat = ""
    if t < T.HAT:
        x, y, k = flight(t, T.HAT - 0.45, T.HAT, (612, 706), (head[0], head[1] - 12 * scale - cheer), 160)
        size = lerp(0.55, scale, ease(k, 0, 1))
        hat = group(at(x, y, size, lerp(8, -4, k) + 30 * math.sin(math.pi * 2 * k)), o.use(part="hat-front"))
    things.append(burst(head[0], head[1] - 150 * scale, t, T.HAT, size=1.2))
    scene = [s.use(part="room"), orrin(x0, ground, scale, pose), *things, hat]
    return group(camera(360, 960 - 20 * ease(t, T.SHOTS[2][1], T.SHOTS[2][2])), *scene)


# The road: Orrin walks to the right, the camera keeps up, and the evening turns to night.

LEG = 80          # body units from the hip to the sole
STRIDE = 30       # degrees either side of upright
STANCE = 0.6      # the share of a stride a foot is on the ground


def stride(phase):
    """A leg's angle at `phase` (0 to 1) of its stride: on the ground it sweeps back at an even speed under the
    hip, so the foot stays put; then it swings forward through the air."""
    reach = math.sin(math.radians(STRIDE))
    if phase < STANCE:
        return math.degrees(math.asin(reach * (1 - 2 * phase / STANCE)))
    u = smooth((phase - STANCE) / (1 - STANCE))
    return -STRIDE + 2 * STRIDE * u


def walk(t, start):
    """(near leg, far leg, how far the hip has dropped, distance walked in body units) at `t`."""
    cycle = 2 * T.STEP
    phase = max(0.0, t - start) / cycle
    near = stride(phase % 1)
    far = stride((phase + 0.5) % 1)
    standing = near if (phase % 1) < STANCE else far
    drop = LEG * (1 - math.cos(math.radians(standing)))
    speed = 2 * LEG * math.sin(math.radians(STRIDE)) / (STANCE * cycle)
    return near, far, drop, speed * max(0.0, t - start)


def road(u):
    t = u + T.SHOTS[3][1]
    r = art("road")
    scale = 0.78
    near, far, drop, walked = walk(t, T.FIRST_STEP - T.STEP * STANCE / 2)
    scroll = walked * scale
    night = ease(t, T.SHOTS[3][1] + 0.3, T.SHOTS[3][2] - 0.2)
    pose = rig.Pose(view="side", legs=(near, far), arms=(-0.8 * near, -0.8 * far), mood="happy" if u < 1.2 else
                    "neutral", blink=blink(t, T.SHOTS[3][1] + 1.6), tilt=2 * math.sin(t * 5), look=(2, -2))

    def layer(name, depth, dx=0.0, dy=0.0):
        return r.use(f"translate({-scroll * depth + dx:.2f} {dy:.2f})", part=name)

    sun_down = 120 * ease(t, T.SHOTS[3][1], T.SHOTS[3][2])
    scene = [r.use(part="sky-evening"), r.use(f"translate(0 {sun_down:.1f})", part="sun"),
             r.use(part="sky-night", opacity=night),
             layer("far", 0.12), layer("mid", 0.35), layer("ground", 1.0),
             orrin(300, 1030 + drop * scale, scale, pose),
             layer("front", 1.5, -40),
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#1F2B5C" opacity="{0.38 * night:.3f}"/>',
             r.use(part="stars", opacity=ease(night, 0.4, 1.0)),
             r.use(f"translate(150 {lerp(560, 300, night):.1f})", opacity=ease(night, 0.2, 0.8), part="moon")]
    return group("", *scene)


# The canyon at sunrise: from Orrin's back the camera draws away over the view as the sun comes up, and the
# title rises into the sky.

def canyon(u):
    t = u + T.SHOTS[4][1]
    c = art("canyon")
    pull = ease(t, T.SHOTS[4][1], T.SHOTS[4][1] + 1.7)
    zoom = lerp(1.5, 1.0, pull)
    cx, cy = 360, lerp(930, 640, pull)

    def view(depth):
        return camera(360 + (cx - 360) * depth, 640 + (cy - 640) * depth, 1 + (zoom - 1) * depth)

    rise = ease(t, T.SUNRISE, T.SUNRISE + 2.2)
    sun = group(f"translate(440 {lerp(640, 500, rise):.1f}) scale({lerp(0.9, 1.05, rise):.3f}) "
                f"rotate({6 * t:.1f})", c.use(part="sun"))
    wave = ease(t, T.WAVE, T.WAVE + 0.25)
    swing = math.sin((t - T.WAVE) * 2 * math.pi * 1.6) * 14 * wave
    breath = math.sin(t * 2 * math.pi * 0.6) * 1.5
    pose = rig.Pose(view="back", arms=(10 + breath, lerp(10, 128, wave) + swing), bob=breath,
                    tilt=lerp(0, -5, wave))
    title = ""
    if t >= T.TITLE:
        pop = overshoot(t, T.TITLE, T.TITLE + 0.45)
        fade = ramp(t, T.TITLE, T.TITLE + 0.2)
        title = group(f"translate(360 {lerp(300, 250, ease(t, T.TITLE, T.TITLE + 0.45)):.1f}) scale({pop:.3f})",
                      c.use(part="title"), opacity=fade)
    # Warm morning light over the walls, strongest as the sun clears the mesas.
    light = f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#FFD9A0" opacity="{0.18 * (1 - rise):.3f}"/>'
    scene = [group(view(0.05), c.use(part="sky")), group(view(0.1), sun), group(view(0.25), c.use(part="far")),
             group(view(0.6), c.use(part="walls")), group(view(1.0), c.use(part="ledge"), orrin(205, 1150, 0.85, pose)),
             light, title]
    return group("", *scene)


# Where each shot opens from: the iris that reveals it grows from this point of the frame.
IRIS = {"letter": (330, 600), "packing": (560, 300), "road": (300, 760), "canyon": (360, 520)}
IRIS_RADIUS = 820


SHOTS = {"study": (study, ["study", "orrin", "letter"]),
         "letter": (letter, ["page", "orrin"]),
         "packing": (packing, ["study", "orrin"]),
         "road": (road, ["road", "orrin"]),
         "canyon": (canyon, ["canyon", "orrin"])}


def frame(t):
    """The whole frame at time `t`, as an SVG document."""
    layers = []
    names = []
    for index, (name, start, end) in enumerate(T.SHOTS):
        if name not in SHOTS or not start <= t < end:
            continue
        draw, needs = SHOTS[name]
        names += [n for n in needs if n not in names]
        opening = ease(t, start, T.SHOTS[index - 1][2]) if index else 1.0
        if opening >= 1:
            layers.append(draw(t - start))
            continue
        # A storybook iris: the new shot shows through a growing circle with an inked rim.
        x, y = IRIS[name]
        radius = max(1.0, IRIS_RADIUS * opening)
        layers.append(f'<clipPath id="iris-{index}"><circle cx="{x}" cy="{y}" r="{radius:.1f}"/></clipPath>'
                      f'<g clip-path="url(#iris-{index})">{draw(t - start)}</g>'
                      f'<circle cx="{x}" cy="{y}" r="{radius:.1f}" fill="none" stroke="#4A2C1A" stroke-width="10"/>'
                      f'<circle cx="{x}" cy="{y}" r="{radius + 9:.1f}" fill="none" stroke="#FFF8E3" stroke-width="8"'
                      f' opacity=".8"/>')
    dark = ramp(t, T.DURATION - T.FADE_OUT, T.DURATION)
    body = f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#2A1608"/>' + "".join(layers)
    if dark > 0:
        body += f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#120904" opacity="{dark:.3f}"/>'
    return document(body, names)
