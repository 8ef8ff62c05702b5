"""How the game's people move: the clips every figure shares, made for its own measures.

Legs are placed by where the feet are, not by angles: a clip says where each foot stands on the ground (in the
space the figure's `Root` moves through) and the knees bend to reach it, so a planted foot stays planted, to the
millimetre, while the body goes over it. Clips that travel or turn carry the figure by its `Root` joint: the walk
moves `Root` forward steadily and the turns turn it, which is the root motion the game takes off the clip.

Arms, spine and head are posed by angles in degrees. A positive pitch (x) leans forward and down, a positive yaw
(y) turns towards the figure's right, and for an arm, `forward` swings it ahead and `out` lifts it away from the
body. Faces are posed by the few numbers of `Face`.
"""

import math

import numpy as np

import anim
from anim import Clip, axis_angle, bell, euler, smooth, two_bone, wave
from figure import eye_frame
from skin import pose_matrices

SIDES = (("L", -1), ("R", 1))
# Keys a second for clips that step: between keys a planted foot drifts by less than a millimetre.
STEPPING_RATE = 90


class Face(dict):
    """A face by numbers, each 0 at rest:

    - `lid`, `lid_L`, `lid_R`: how far the upper lids close (1 meets the lower lid); `low`: the lower lids rise;
    - `lid_tilt`: degrees the upper lids slope down towards the nose (anger) or away (sadness, below 0);
    - `brow`, `brow_L`, `brow_R`: metres the brows rise; `brow_tilt` (and per side): degrees their inner ends
      drop (a frown) or, below 0, lift (worry);
    - `jaw`: metres the mouth opens; `smile` (and per side): metres its corners rise; `pinch`: metres they draw
      in (an O), below 0 they widen.

    Where the eyes look is the game's to say (it slides their picture), so no face holds a gaze.
    """

    def blend(self, other, t):
        keys = set(self) | set(other)
        result = Face()
        for key in keys:
            a, b = self.get(key, 0.0), other.get(key, 0.0)
            result[key] = a + (b - a) * t
        return result

    def side(self, key, side):
        return self.get(f"{key}_{side}", self.get(key, 0.0))


FACES = {
    "neutral": Face(),
    "happy": Face(lid=0.5, low=0.55, brow=0.006, jaw=0.02, smile=0.011, pinch=-0.005),
    "laugh": Face(lid=0.78, low=0.8, brow=0.009, jaw=0.03, smile=0.013, pinch=-0.007),
    "sad": Face(lid=0.32, brow=0.002, brow_tilt=-16, jaw=0.0, smile=-0.011, lid_tilt=-14),
    "surprised": Face(lid=-0.12, low=-0.2, brow=0.016, jaw=0.022, pinch=0.012, smile=-0.002),
    "angry": Face(lid=0.28, lid_tilt=16, brow=-0.004, brow_tilt=20, jaw=0.006, smile=-0.006, pinch=-0.004),
    "thinking": Face(lid=0.22, brow_L=0.011, brow_R=-0.002, brow_tilt_R=8, smile_L=0.004, smile_R=-0.004,
                     pinch=0.003),
    "worried": Face(lid=0.15, brow=0.01, brow_tilt=-24, smile=-0.008, pinch=0.006, jaw=0.006),
    "talk": Face(jaw=0.012, smile=0.004),
    "busy": Face(lid=0.12, brow_L=0.007, brow_R=0.001, brow_tilt=5, smile_L=0.004, smile_R=0.001),
    "suspicious": Face(lid=0.45, lid_L=0.3, low=0.35, brow_L=0.008, brow_R=-0.004, brow_tilt_R=14, smile_L=-0.003,
                       smile_R=0.003),
    "blink": Face(lid=1.0, low=1.0),
    "whistle": Face(pinch=0.014, jaw=0.004, brow=0.004, smile=0.002),
    "yawn": Face(lid=0.7, low=0.3, jaw=0.03, pinch=0.008, brow=0.01),
}


class Body:
    """A figure's skeleton with the sums that pose it."""

    def __init__(self, build, skeleton):
        self.build = build
        self.skeleton = skeleton
        self.offsets = {joint.name: joint.offset for joint in skeleton.joints}
        self.rest = dict(zip((joint.name for joint in skeleton.joints), skeleton.rest_positions()))
        self.thigh = float(np.linalg.norm(self.offsets["Shin_R"]))
        self.shin = float(np.linalg.norm(self.offsets["Foot_R"]))
        self.upper_arm = float(np.linalg.norm(self.offsets["Forearm_R"]))
        self.forearm = float(np.linalg.norm(self.offsets["Hand_R"]))
        self.stance = abs(self.rest["Foot_R"][0])
        self.ankle = self.rest["Foot_R"][1]
        # How much a lid turns to close, from its rest edge down to where the lids meet.
        visible = math.degrees(math.acos(build["eye_depth"] / build["eye_radius"]))
        self.upper_travel = visible - 3 + 14
        self.lower_travel = visible - 3 - 14
        self.eye_frames = {side: eye_frame(build.eye_center(sign)[1]) for side, sign in SIDES}
        # Faces are written for Orrin's head; a smaller head moves its features less.
        self.size = build["skull"][1] / 0.18

    def world(self, local):
        matrices = pose_matrices(self.skeleton, self._full(local))
        return {joint.name: matrices[i] for i, joint in enumerate(self.skeleton.joints)}

    def _full(self, local):
        full = {}
        for name, value in local.items():
            full[name] = value if isinstance(value, tuple) else (self.offsets[name], value)
        return full

    # Legs.

    def place_foot(self, local, side, ankle, heading=0.0, pitch=0.0, toe=0.0, knee=None):
        """Bends the leg of `side` so its ankle reaches `ankle`, the foot turned to `heading` degrees and pitched by
        `pitch` (toe down is positive), the toes bent by `toe`. Places and headings are in the model's space, the
        one the Root travels through, so a foot given the same place stays there however the Root moves."""
        world = self.world(local)
        hips = world["Hips"]
        hip = (hips @ np.append(self.offsets[f"Leg_{side}"], 1))[:3]
        foot = euler(y=heading) @ euler(x=pitch)
        forward = foot @ [0, 0, 1.0]
        if knee is None:
            knee = forward + [0, 0.0, 0.0]
        knee = np.asarray(knee, dtype=np.float64)
        first, second = two_bone(hip, ankle, self.thigh, self.shin, knee)
        rest_thigh = self.offsets[f"Shin_{side}"] / self.thigh
        rest_shin = self.offsets[f"Foot_{side}"] / self.shin
        thigh = anim.aim(rest_thigh, [0, 0, 1], first, knee)
        shin = anim.aim(rest_shin, [0, 0, 1], second, knee)
        local[f"Leg_{side}"] = hips[:3, :3].T @ thigh
        local[f"Shin_{side}"] = thigh.T @ shin
        local[f"Foot_{side}"] = shin.T @ foot
        if toe:
            local[f"Toe_{side}"] = euler(x=-toe)
        return local

    def reach(self, local, side, ankle):
        """How far the ankle is from the hip, as a share of the leg's length (1 is straight)."""
        hips = self.world(local)["Hips"]
        hip = (hips @ np.append(self.offsets[f"Leg_{side}"], 1))[:3]
        return float(np.linalg.norm(np.asarray(ankle) - hip) / (self.thigh + self.shin))

    def stand(self, local, width=1.0, splay=6.0):
        """Both feet flat where they rest, under the Root."""
        root = self.world(local)["Root"]
        for side, sign in SIDES:
            place = (root @ [self.stance * sign * width, self.ankle, 0.0, 1])[:3]
            self.place_foot(local, side, place, heading=splay * sign)
        return local

    # Arms.

    def arm(self, local, side, forward=0.0, out=0.0, twist=0.0, elbow=0.0, wrist=0.0, wrist_out=0.0,
            wrist_twist=0.0):
        sign = 1 if side == "R" else -1
        local[f"Arm_{side}"] = euler(x=-forward, z=out * sign, y=twist * sign)
        local[f"Forearm_{side}"] = euler(x=-elbow)
        local[f"Hand_{side}"] = euler(x=-wrist, z=wrist_out * sign, y=wrist_twist * sign)
        return local

    def reach_hand(self, local, side, target, elbow_towards, hand=None):
        """Bends the arm of `side` so its wrist reaches `target` (in the model's space), the elbow pushed towards
        `elbow_towards`; `hand` is the hand's turn in that space (None: straight on from the forearm)."""
        world = self.world(local)
        shoulder = world[f"Shoulder_{side}"]
        root = (shoulder @ np.append(self.offsets[f"Arm_{side}"], 1))[:3]
        first, second = two_bone(root, target, self.upper_arm, self.forearm, elbow_towards)
        rest_upper = self.offsets[f"Forearm_{side}"] / self.upper_arm
        rest_lower = self.offsets[f"Hand_{side}"] / self.forearm
        upper = anim.aim(rest_upper, [0, 0, -1], first, elbow_towards)
        lower = anim.aim(rest_lower, [0, 0, -1], second, elbow_towards)
        local[f"Arm_{side}"] = shoulder[:3, :3].T @ upper
        local[f"Forearm_{side}"] = upper.T @ lower
        if hand is not None:
            local[f"Hand_{side}"] = lower.T @ hand
        return local

    def point(self, local, name, offset=(0, 0, 0)):
        """Where a point in a joint's space is, in the model's space."""
        return (self.world(local)[name] @ np.append(offset, 1))[:3]

    # The face.

    def face(self, local, face):
        for side, sign in SIDES:
            frame = self.eye_frames[side]
            lid = face.side("lid", side)
            tilt = face.side("lid_tilt", side)
            turn = axis_angle(frame[:, 0], lid * self.upper_travel) @ axis_angle(frame[:, 2], -tilt * sign)
            local[f"Lid_{side}"] = turn
            local[f"LidLow_{side}"] = axis_angle(frame[:, 0], -face.side("low", side) * self.lower_travel)
            rise = face.side("brow", side) * self.size
            brow_tilt = face.side("brow_tilt", side)
            local[f"Brow_{side}"] = (self.offsets[f"Brow_{side}"] + [0, rise, rise * 0.15],
                                     euler(z=brow_tilt * sign))
            smile = face.side("smile", side) * self.size
            pinch = face.get("pinch", 0.0) * self.size
            jaw = face.get("jaw", 0.0) * self.size
            local[f"Mouth_{side}"] = (self.offsets[f"Mouth_{side}"] + [-pinch * sign, smile - jaw * 0.35, -abs(pinch)
                                                                       * 0.3], np.eye(3))
        jaw = face.get("jaw", 0.0) * self.size
        local["Jaw"] = (self.offsets["Jaw"] + [0, -jaw, -jaw * 0.15], np.eye(3))
        return local


# Poses that many clips start from.

def breathing(body, t, period=3.2, depth=1.0):
    """Standing at ease: the chest rises and falls, the shoulders with it, the arms hang loose."""
    b = wave(t, period)
    local = {"Hips": (body.offsets["Hips"] + [0, -0.006 - 0.002 * b * depth, 0], euler(x=1.5)),
             "Spine": euler(x=-1.0 - 0.8 * b * depth),
             "Chest": euler(x=-1.5 - 1.2 * b * depth),
             "Neck": euler(x=1.0 + 0.6 * b * depth),
             "Head": euler(x=1.5 + 1.2 * b * depth)}
    for side, sign in SIDES:
        local[f"Shoulder_{side}"] = euler(z=1.4 * b * depth * sign)
        body.arm(local, side, forward=2 + 1.5 * wave(t, period, 0.15), out=4, elbow=10 + 2 * b, wrist=4)
    body.stand(local)
    return local


def shift(local, name, delta):
    """Moves a joint already placed by `delta`."""
    translation, rotation = local[name]
    local[name] = (np.asarray(translation, dtype=np.float64) + delta, rotation)
    return local


def held(body, local, joint_angles):
    """Adds turns to joints already posed (angles in degrees as (x, y, z))."""
    for name, (x, y, z) in joint_angles.items():
        turn = euler(x=x, y=y, z=z)
        value = local.get(name, np.eye(3))
        if isinstance(value, tuple):
            local[name] = (value[0], value[1] @ turn)
        else:
            local[name] = value @ turn
    return local


def with_face(body, local, face):
    return body.face(local, face)


# Locomotion.

def walk(body, name, period, stride, duty, lift, bob, lean=4.0, arm_swing=16.0, elbow=18.0, run=False, crouch=0.02,
         bend=0.0):
    """A walk (or, with `duty` under a half, a run) in a loop of one stride: the Root moves forward steadily by
    `stride` each loop, each foot stays where it lands for `duty` of the loop, and a step sounds as it lands.

    With `bend` the walk goes round a circle, turning by `bend` degrees each loop (below 0: to the left): the Root
    turns as it goes, and each foot lands on its own track beside the Root's and stays there, so that the turn is
    root motion like the travel."""
    speed = stride / period
    ahead = duty * stride / 2
    hip_height = body.offsets["Hips"][1]
    curvature = math.radians(bend) / stride  # radians of turn for each metre along the Root's way

    def along(distance, lateral):
        """The point `lateral` to the right of the Root's way, `distance` along it, and the way's heading there."""
        if curvature == 0:
            return np.array([lateral, 0.0, distance]), 0.0
        theta = distance * curvature
        radius = 1 / curvature
        point = np.array([radius * (1 - math.cos(theta)) + lateral * math.cos(theta), 0.0,
                          radius * math.sin(theta) - lateral * math.sin(theta)])
        return point, math.degrees(theta)

    def foot(t, shift):
        phase = t / period + shift
        cycle = math.floor(phase)
        u = phase - cycle
        strike = (cycle - shift) * period
        planted = speed * strike + ahead
        if u < duty:
            return np.array([0, 0, planted]), 0.0, 0.0, 0.0
        s = (u - duty) / (1 - duty)
        travel = smooth(s) if not run else s * s * (3 - 2 * s) * 0.85 + s * 0.15
        z = planted + stride * travel
        height = lift * math.sin(math.pi * s) ** (0.8 if run else 1.2)
        pitch = 18 * bell(s, 0.0, 0.55) - 10 * bell(s, 0.55, 1.0)
        toe = 20 * bell(s, 0.0, 0.35)
        return np.array([0, height, z]), pitch, toe, s

    def pose(t):
        root_place, root_heading = along(speed * t, 0.0)
        u = t / period
        left_forward = math.cos(2 * math.pi * u)
        dip = 0.5 + 0.5 * math.cos(4 * math.pi * u)
        if run:
            dip = 0.5 + 0.5 * math.cos(4 * math.pi * (u - duty / 2))
        local = {"Root": (root_place, euler(y=root_heading))}
        sway = 0.008 * math.sin(2 * math.pi * u)
        local["Hips"] = ((sway, hip_height - bob * dip - crouch, 0.008 if run else 0.0),
                         euler(x=lean * 0.6, y=7 * left_forward, z=2.5 * math.sin(2 * math.pi * u)))
        local["Spine"] = euler(x=lean * 0.4, y=-4 * left_forward)
        local["Chest"] = euler(x=lean * 0.3 - (2 if not run else 0) * dip, y=-5 * left_forward)
        local["Neck"] = euler(x=-lean * 0.4, y=1.5 * left_forward)
        local["Head"] = euler(x=-lean * 0.5 + 2.5 * dip, y=0.5 * left_forward, z=-1.5 * math.sin(2 * math.pi * u))
        for side, sign in SIDES:
            local[f"Shoulder_{side}"] = euler(x=3 * left_forward * sign)
            swing = arm_swing * left_forward * sign
            body.arm(local, side, forward=swing + (12 if run else 2), out=6, elbow=elbow + max(0.0, swing) * 0.8,
                     wrist=6)
        for side, sign in SIDES:
            shift = 0.0 if side == "L" else 0.5
            place, pitch, toe, _ = foot(t, shift)
            ground, heading = along(place[2], body.stance * sign * 0.88)
            ankle = ground + [0, body.ankle + place[1], 0]
            body.place_foot(local, side, ankle, heading=heading + 4 * sign, pitch=pitch, toe=toe)
        return local

    clip = Clip(name, period, True, pose, rate=STEPPING_RATE)
    clip.event(0.0, "OnStep")
    clip.event(period / 2, "OnStep")
    clip.speed = speed
    return clip


def turn(body, name, degrees, duration, left=None):
    """Turning on the spot by `degrees` (below 0: to the left), carried by the Root; the foot on the side of the
    turn (`left`, for a turn of 0) steps first, and each foot stays put until it steps. Every turn steps three
    times at the same moments of its length, so that turns of one side blend into turns of any angle between."""
    left = degrees < 0 if left is None else left
    lead, trail = ("L", "R") if left else ("R", "L")
    steps = [(lead, 0.04, 0.36, 0.5), (trail, 0.3, 0.64, 1.0), (lead, 0.58, 0.92, 1.0)]

    def root_heading(t):
        return degrees * smooth((t / duration - 0.04) / 0.86)

    def foot_heading(side, t):
        """Where a foot points, and how high it is, at t."""
        heading, height, pitch = 0.0, 0.0, 0.0
        for foot, start, end, share in steps:
            if foot != side:
                continue
            s0, s1 = start * duration, end * duration
            target = degrees * share
            if t >= s1:
                heading = target
            elif t > s0:
                s = (t - s0) / (s1 - s0)
                heading = heading + (target - heading) * smooth(s)
                height = 0.035 * math.sin(math.pi * s)
                pitch = 10 * bell(s, 0, 1)
                break
            else:
                break
        return heading, height, pitch

    def pose(t):
        heading = root_heading(t)
        local = {"Root": ((0, 0, 0), euler(y=heading))}
        lean_to = 0.0
        for foot, start, end, _ in steps:
            s0, s1 = start * duration, end * duration
            lean_to += (1 if foot == "R" else -1) * bell(t, s0 - 0.05, s1 + 0.05) * -1
        ahead = degrees * 0.18 * bell(t, 0, duration * 0.7)
        local["Hips"] = ((0.012 * lean_to, body.offsets["Hips"][1] - 0.012 * bell(t, 0, duration) - 0.004, 0),
                         euler(z=-2.5 * lean_to))
        local["Spine"] = euler(y=ahead * 0.3)
        local["Chest"] = euler(y=ahead * 0.3, z=1.5 * lean_to)
        local["Neck"] = euler(y=ahead * 0.3)
        local["Head"] = euler(y=ahead * 0.6)
        for side, sign in SIDES:
            body.arm(local, side, forward=3 + 6 * bell(t, 0, duration) * (1 if (side == lead) else -1), out=7,
                     elbow=14, wrist=4)
        for side, sign in SIDES:
            foot_yaw, height, pitch = foot_heading(side, t)
            place = anim.euler(y=foot_yaw) @ np.array([body.stance * sign, 0.0, 0.0])
            ankle = np.array([place[0], body.ankle + height, place[2]])
            body.place_foot(local, side, ankle, heading=foot_yaw + 6 * sign, pitch=pitch)
        return local

    clip = Clip(name, duration, False, pose, rate=STEPPING_RATE)
    for _, _, end, _ in steps:
        clip.event(round(end * duration, 3), "OnStep")
    return clip


def turn_standing(body, name, degrees, period=3.2):
    """Standing and breathing while turning on the spot, steadily, by `degrees` each loop (below 0: to the left),
    in four small steps: the idle that turns a standing figure to a heading, blended in as far as it has to turn."""
    lead, trail = ("L", "R") if degrees < 0 else ("R", "L")
    # Each foot steps twice a loop, ahead of the Root by up to a quarter of the loop's turn, and is held between.
    steps = {lead: [(0.0, 0.2, -0.25, 0.25), (0.5, 0.7, 0.25, 0.75)],
             trail: [(0.25, 0.45, 0.0, 0.5), (0.75, 0.95, 0.5, 1.0)]}

    def foot(side, u):
        """The share of the loop's turn that a foot has made at u, and how high it is lifted."""
        held = steps[side][-1][3] - 1
        for start, end, before, after in steps[side]:
            if u < start:
                return held, 0.0
            if u <= end:
                s = (u - start) / (end - start)
                return before + (after - before) * smooth(s), 0.03 * math.sin(math.pi * s)
            held = after
        return held, 0.0

    def pose(t):
        u = (t / period) % 1.0 if t < period else 1.0
        local = breathing(body, t, period)
        local["Root"] = ((0, 0, 0), euler(y=degrees * u))
        for side, sign in SIDES:
            share, height = foot(side, u)
            yaw = degrees * share
            place = anim.euler(y=yaw) @ np.array([body.stance * sign, 0.0, 0.0])
            body.place_foot(local, side, [place[0], body.ankle + height, place[2]], heading=yaw + 6 * sign)
        return local

    clip = Clip(name, period, True, pose, rate=STEPPING_RATE)
    for start, end, _, _ in steps[lead] + steps[trail]:
        clip.event(round(end * period, 3), "OnStep")
    return clip


# Standing clips.

def idle(body, name="Idle", period=3.2):
    return Clip(name, period, True, lambda t: breathing(body, t, period))


def idle_look_around(body, duration=5.0):
    """Looks off to one side, then the other, then ahead."""
    def pose(t):
        local = breathing(body, t)
        yaw = 38 * bell(t, 0.3, 2.3) - 34 * bell(t, 2.1, 4.6)
        tilt = 6 * bell(t, 0.3, 2.3) + 4 * bell(t, 2.1, 4.6)
        held(body, local, {"Neck": (-2 * bell(t, 0.3, 4.6), yaw * 0.35, 0), "Head": (-tilt, yaw * 0.65, yaw * 0.06),
                           "Chest": (0, yaw * 0.12, 0)})
        face = FACES["neutral"].blend(Face(brow=0.005), bell(t, 0.3, 2.3))
        face = face.blend(Face(brow=0.004), bell(t, 2.1, 4.6))
        return body.face(local, face)

    return Clip("Idle1", duration, False, pose)


def idle_stretch(body, duration=4.4):
    """Stretches both arms up with a yawn."""
    def pose(t):
        local = breathing(body, t)
        up = bell(t, 0.3, 3.6) ** 0.7
        for side, sign in SIDES:
            body.arm(local, side, forward=18 * up, out=4 + 150 * up, elbow=10 + 60 * up * (1 - up) * 2, wrist=-20 * up)
        held(body, local, {"Spine": (-6 * up, 0, 0), "Chest": (-8 * up, 0, 0), "Head": (-14 * up, 0, 0)})
        shift(local, "Hips", [0, 0.008 * up, 0])
        body.stand(local)
        return body.face(local, FACES["neutral"].blend(FACES["yawn"], bell(t, 0.6, 3.4)))

    return Clip("Idle2", duration, False, pose)


def idle_scratch_head(body, duration=3.6):
    """Scratches the back of his head, puzzled."""
    def pose(t):
        local = breathing(body, t)
        up = smooth(t / 0.6) * smooth((duration - t) / 0.7)
        scratch = math.sin(t * 2 * math.pi * 4) * up
        held(body, local, {"Head": (-4 * up, -10 * up, -8 * up), "Chest": (0, -4 * up, 0)})
        target = body.point(local, "Head", (0.14, 0.14, -0.06))
        rest = body.point(breathing(body, t), "Hand_R")
        body.reach_hand(local, "R", rest + (target - rest) * up + [0, 0.008 * scratch, 0.006 * scratch],
                        elbow_towards=[0.8, 0.3, 0.0])
        held(body, local, {"Hand_R": (-30 * up, 0, 0)})
        return body.face(local, FACES["neutral"].blend(FACES["thinking"], up))

    return Clip("Idle3", duration, False, pose)


def idle_tap_foot(body, duration=3.6):
    """Hands behind his back, whistling and tapping a foot."""
    def pose(t):
        local = breathing(body, t)
        on = smooth(t / 0.5) * smooth((duration - t) / 0.5)
        taps = max(0.0, math.sin((t - 0.5) * 2 * math.pi * 2.2)) * on if 0.5 < t < duration - 0.4 else 0.0
        for side, sign in SIDES:
            body.arm(local, side, forward=-24 * on + 2 * (1 - on), out=4 + 8 * on, elbow=10 + 50 * on, wrist=4,
                     twist=40 * on)
        held(body, local, {"Chest": (-3 * on, 0, 0), "Head": (-3 * on, 8 * on, 5 * on * math.sin(t * 4))})
        body.stand(local)
        body.place_foot(local, "R", [body.stance, body.ankle + 0.012 * taps, 0.0], heading=6, pitch=-22 * taps)
        return body.face(local, FACES["neutral"].blend(FACES["whistle"], on))

    return Clip("Idle4", duration, False, pose)


def talk(body, name="Talk", duration=4.0):
    """Talking with his hands: a palm turns up as he makes a point, the jaw keeps time."""
    def pose(t):
        local = breathing(body, t, 4.0)
        point = bell(t, 0.4, 2.2)
        shrug = bell(t, 2.2, 3.8)
        body.arm(local, "R", forward=30 * point + 12 * shrug, out=10 + 14 * shrug, elbow=20 + 60 * point + 40 * shrug,
                 wrist=-10 * point, twist=40 * point + 30 * shrug)
        body.arm(local, "L", forward=6 + 12 * shrug, out=6 + 14 * shrug, elbow=14 + 40 * shrug, twist=30 * shrug)
        held(body, local, {"Head": (3 * math.sin(t * 5.3) - 4 * shrug, 6 * point - 4 * shrug, -5 * shrug),
                           "Chest": (0, -6 * point, 0), "Shoulder_R": (0, 0, 4 * shrug),
                           "Shoulder_L": (0, 0, -4 * shrug)})
        chatter = max(0.0, math.sin(t * 2 * math.pi * 2.7)) * (0.6 + 0.4 * math.sin(t * 7.1))
        return body.face(local, FACES["neutral"].blend(FACES["talk"], chatter).blend(Face(brow=0.006), point * 0.6))

    return Clip(name, duration, True, pose)


def wave_hello(body, duration=2.2):
    """Waves hello with his right hand held up beside his head."""
    def pose(t):
        local = breathing(body, t)
        rest = breathing(body, t)
        up = smooth(t / 0.4) * smooth((duration - t) / 0.45)
        swing = math.sin((t - 0.4) * 2 * math.pi * 1.8) * up
        held(body, local, {"Chest": (-3 * up, -8 * up, -3 * up), "Head": (-4 * up, 6 * up, 4 * up)})
        lean = math.radians(28 * swing)
        fingers = [math.sin(lean), math.cos(lean), 0.1]
        target = body.point(local, "Chest", (0.2, 0.27, 0.05)) + [0.012 * swing, 0, 0]
        toward(body, local, "R", target, up, [1, -1, -0.3], rest=rest,
               hand=anim.blend(local.get("Hand_R", np.eye(3)), hand_turn(fingers, [0, 0, 1]), up))
        return body.face(local, FACES["neutral"].blend(FACES["happy"], up * 0.8))

    return Clip("Wave", duration, False, pose)


def knock(body, name="Knock", duration=1.6, height=0.5, reach=0.22, sound="event:/Orrin/KnockOnDoors",
          done=None):
    """Knocks three times on something in front of him at `height`, with the knock's sound at each rap."""
    raps = (0.55, 0.8, 1.05)

    def pose(t):
        local = breathing(body, t)
        up = smooth(t / 0.4) * smooth((duration - t) / 0.4)
        lift = sum(bell(t, r - 0.2, r) for r in raps) * 0.045
        surface = np.array([0.08, height, reach])
        rest = body.point(breathing(body, t), "Hand_R")
        target = rest + (surface + [0, 0.05 + lift, -0.035] - rest) * up
        held(body, local, {"Chest": (8 * up, -6 * up, 0), "Head": (10 * up, 0, 0)})
        body.reach_hand(local, "R", target, elbow_towards=[1, -0.5, -0.6], hand=euler(x=60 * up, z=90 * up))
        return body.face(local, FACES["neutral"].blend(Face(brow=0.004, smile=0.004), up))

    clip = Clip(name, duration, False, pose)
    for r in raps:
        clip.event(r, "PlaySound", sound)
    if done:
        clip.event(duration, "OnAnimatorEvent", done)
    return clip


def mood(body, name, face, gesture=None, period=3.2):
    """A mood held for a portrait: the face, gentle breathing and a gesture of its own."""
    def pose(t):
        local = breathing(body, t, period)
        if gesture:
            gesture(local, t)
        return body.face(local, face if not callable(face) else face(t))

    return Clip(name, period, True, pose)


def blink(body, duration=0.2):
    def pose(t):
        return body.face({}, FACES["neutral"].blend(FACES["blink"], bell(t, 0, duration)))

    return Clip("Blink", duration, False, pose)


def toward(body, local, side, target, share, elbow_towards, hand=None, rest=None):
    """Moves a hand from where the pose left it towards `target` by `share` (0..1)."""
    start = body.point(local if rest is None else rest, f"Hand_{side}")
    body.reach_hand(local, side, start + (np.asarray(target) - start) * share, elbow_towards, hand=hand)
    return local


def hand_turn(fingers, palm):
    """The turn of a right hand whose fingers point along `fingers` and whose palm faces `palm` (a left hand's is
    its mirror image)."""
    fingers = np.asarray(fingers, dtype=np.float64) / np.linalg.norm(fingers)
    palm = np.asarray(palm, dtype=np.float64) - fingers * (fingers @ palm)
    palm /= np.linalg.norm(palm)
    # At rest a right hand's fingers point down and its palm faces in, towards -x.
    return anim.aim([0, -1, 0], [-1, 0, 0], fingers, palm)


def mirrored(rotation):
    m = np.diag([-1.0, 1.0, 1.0])
    return m @ rotation @ m


def take_photo(body, duration=2.6):
    """Takes out the phone, holds it up in front of his face, takes a picture and puts the phone away."""
    def pose(t):
        local = breathing(body, t)
        rest = breathing(body, t)
        up = smooth((t - 0.25) / 0.45) * smooth((duration - 0.3 - t) / 0.45)
        click = bell(t, 1.3, 1.5)
        held(body, local, {"Chest": (-3 * up, 0, 0), "Head": (-2 * up + 4 * click, 0, 0)})
        toward(body, local, "R", [0.045, 0.78 + 0.01 * click, 0.2], up, [1, -1, -0.3],
               hand=anim.blend(local.get("Hand_R", np.eye(3)), hand_turn([0, 1, 0.1], [0, 0, -1]), up), rest=rest)
        toward(body, local, "L", [-0.03, 0.72, 0.19], up, [-1, -1, -0.3],
               hand=anim.blend(np.eye(3), mirrored(hand_turn([0.2, 1, 0.2], [1, 0, -0.5])), up), rest=rest)
        return body.face(local, FACES["neutral"].blend(Face(lid=0.3, lid_L=0.5, brow_R=0.006, smile=0.004), up))

    clip = Clip("TakePhoto", duration, False, pose)
    clip.event(0.25, "PropShow", "phone")
    clip.event(1.3, "PropAction", "takePhoto")
    clip.event(duration - 0.35, "PropHide", "phone")
    return clip


def change_clothes(body, duration=1.6):
    """A hop and a twirl: his clothes change while his back is turned."""
    def pose(t):
        spin = 360 * smooth((t - 0.35) / 0.8)
        hop = bell(t, 0.3, 1.25)
        crouch = bell(t, 0.05, 0.42) + bell(t, 1.1, 1.55)
        local = {"Root": ((0, 0, 0), euler(y=spin))}
        local["Hips"] = ((0, body.offsets["Hips"][1] - 0.03 * crouch + 0.07 * hop, 0), euler(x=4 * crouch))
        local["Spine"] = euler(x=3 * crouch)
        local["Chest"] = euler(x=-4 * hop)
        local["Head"] = euler(x=-6 * hop)
        for side, sign in SIDES:
            body.arm(local, side, forward=10 * hop, out=10 + 70 * hop, elbow=20 + 30 * hop, wrist=-10 * hop)
            heading = spin + 6 * sign
            place = euler(y=spin) @ np.array([body.stance * sign, 0.0, 0.0])
            body.place_foot(local, side, [place[0], body.ankle + 0.05 * hop, place[2]], heading=heading,
                            pitch=20 * hop)
        return body.face(local, FACES["neutral"].blend(FACES["happy"], hop))

    clip = Clip("ChangeClothes", duration, False, pose, rate=STEPPING_RATE)
    clip.event(0.15, "ChangeClothesSound")
    clip.event(0.72, "ChangeClothes")
    clip.event(1.45, "OnStep")
    return clip


def seated(body, local, share, seat, reach=0.0):
    """Lowers the body by `share` onto a seat `seat` high under his hips, his feet flat ahead."""
    hips_y = body.offsets["Hips"][1] + (seat + 0.025 - body.offsets["Hips"][1]) * share
    local["Hips"] = ((0, hips_y, -0.035 * share), euler(x=-8 * share))
    local["Spine"] = euler(x=(8 + 3 * reach) * share)
    local["Chest"] = euler(x=(6 + 5 * reach) * share)
    local["Neck"] = euler(x=2 * share)
    for side, sign in SIDES:
        ankle = np.array([body.stance * sign * 1.1, body.ankle, 0.13 * share])
        body.place_foot(local, side, ankle, heading=8 * sign)
    return local


SEAT = 0.17


def sit_down(body, duration=1.0, seat=SEAT):
    def pose(t):
        share = smooth(t / duration)
        local = breathing(body, t)
        seated(body, local, share, seat)
        for side, sign in SIDES:
            body.arm(local, side, forward=2 + 30 * share, out=4 + 4 * share, elbow=10 + 50 * share, wrist=10)
        return local

    return Clip("SitDown", duration, False, pose)


def stand_up(body, duration=1.0, seat=SEAT):
    down = sit_down(body, duration, seat)
    return Clip("StandUp", duration, False, lambda t: down.pose(duration - t))


def writing(body, duration=4.0, seat=SEAT):
    """Writing at a desk in front of him: the right hand scribbles along the page, the left holds it flat, and
    now and then he looks up to think."""
    desk = seat + 0.2

    def pose(t):
        local = breathing(body, t, 4.0, 0.5)
        seated(body, local, 1.0, seat, reach=1.0)
        think = bell(t, 2.4, 3.6)
        line = (t * 0.9) % 1
        scribble = np.array([0.04 + 0.07 * line, desk + 0.004 * math.sin(t * 40) * (1 - think) + 0.04 * think,
                             0.22 + 0.008 * math.cos(t * 40)])
        body.reach_hand(local, "R", scribble + [0, 0.02, 0], [1, 0, -1],
                        hand=anim.blend(hand_turn([0.3, -0.6, 1], [-0.3, -1, 0]), hand_turn([0, 0.5, 1], [-1, 0, 0]),
                                        think))
        body.reach_hand(local, "L", [-0.09, desk + 0.025, 0.2], [-1, 0, -1],
                        hand=mirrored(hand_turn([0.3, 0, 1], [0, -1, 0])))
        held(body, local, {"Neck": (4 * (1 - think) - 6 * think, 0, 0),
                           "Head": (9 * (1 - think) - 10 * think, 4 * math.sin(t * 1.7), 6 * think)})
        face = FACES["neutral"].blend(Face(lid=0.25, brow=-0.002, pinch=0.002), 1 - think)
        return body.face(local, face.blend(FACES["thinking"], think))

    return Clip("Writing", duration, True, pose)


def driving(body, duration=3.0, seat=SEAT):
    """Seated with both hands on a wheel in front of him, steering a little over the bumps."""
    def pose(t):
        local = breathing(body, t, 3.0, 0.5)
        seated(body, local, 1.0, seat)
        steer = 12 * math.sin(2 * math.pi * t / duration)
        bump = 0.004 * math.sin(2 * math.pi * t / duration * 4)
        shift(local, "Hips", [0, bump, 0])
        wheel = np.array([0.0, seat + 0.25, 0.22])
        for side, sign in SIDES:
            grip = euler(z=steer) @ np.array([0.075 * sign, 0.0, 0.0])
            hand = hand_turn([-0.6 * sign, 0.7, 0.3], [-1 * sign, 0, 0.5])
            body.reach_hand(local, side, wheel + grip, [sign, -1, -0.6],
                            hand=hand if side == "R" else mirrored(hand_turn([0.6, 0.7, 0.3], [-1, 0, 0.5])))
        held(body, local, {"Head": (0, steer * 0.3, -steer * 0.2)})
        return body.face(local, Face(smile=0.006, brow=0.003))

    return Clip("Driving", duration, True, pose)


def play_game_start(body, duration=1.2):
    """Rubs his hands, eager to get on with the research."""
    def pose(t):
        local = breathing(body, t)
        rest = breathing(body, t)
        up = smooth(t / 0.35)
        rub = math.sin(t * 2 * math.pi * 5) * 0.012 * up
        toward(body, local, "R", [0.012 + rub, 0.5, 0.14], up, [1, -0.5, -0.4], rest=rest,
               hand=anim.blend(np.eye(3), hand_turn([-0.3, 0.4, 1], [-1, 0, 0]), up))
        toward(body, local, "L", [-0.012 + rub, 0.5, 0.14], up, [-1, -0.5, -0.4], rest=rest,
               hand=anim.blend(np.eye(3), mirrored(hand_turn([-0.3, 0.4, 1], [-1, 0, 0])), up))
        held(body, local, {"Chest": (6 * up, 0, 0), "Head": (-4 * up, 0, 3 * math.sin(t * 8) * up)})
        return body.face(local, FACES["neutral"].blend(FACES["happy"], up * 0.7))

    return Clip("PlayGameStart", duration, False, pose)


def play_game(body, duration=3.0):
    """Waiting for the level: bouncing on his toes, fists ready."""
    def pose(t):
        local = breathing(body, t, 3.0)
        bounce = abs(math.sin(2 * math.pi * t / duration * 3))
        shift(local, "Hips", [0, 0.012 * bounce, 0])
        for side, sign in SIDES:
            body.arm(local, side, forward=30, out=12, elbow=95 - 10 * bounce, wrist=-10)
        body.stand(local)
        for side, sign in SIDES:
            body.place_foot(local, side, [body.stance * sign, body.ankle + 0.01 * bounce, 0.0], heading=6 * sign,
                            pitch=-20 * bounce, toe=20 * bounce)
        held(body, local, {"Head": (-2, 4 * math.sin(2 * math.pi * t / duration), 0)})
        return body.face(local, Face(smile=0.008, brow=0.005, jaw=0.004, pinch=-0.003))

    return Clip("PlayGame", duration, True, pose)


def play_game_end(body, duration=1.6):
    """Back from a level: a fist pumped up in triumph."""
    def pose(t):
        local = breathing(body, t)
        up = bell(t, 0.1, 1.4) ** 0.6
        pump = bell(t, 0.35, 0.75) + bell(t, 0.75, 1.15)
        body.arm(local, "R", forward=40 * up, out=12 + 40 * up, elbow=20 + 90 * up - 30 * pump, wrist=-10 * up)
        held(body, local, {"Chest": (-6 * up, -10 * up, 0), "Head": (-8 * up, 6 * up, 0)})
        shift(local, "Hips", [0, 0.015 * pump, 0])
        body.stand(local)
        return body.face(local, FACES["neutral"].blend(FACES["laugh"], up))

    return Clip("PlayGameEnd", duration, False, pose)


def idle_prop(body, duration=3.2):
    """Holding what he carries up in front of him and looking at it."""
    def pose(t):
        local = breathing(body, t)
        body.reach_hand(local, "R", [0.06, 0.44 + 0.004 * wave(t, 3.2), 0.17], [1, -0.6, -0.6],
                        hand=hand_turn([-0.1, 0.25, 1], [0.1, 1, -0.2]))
        held(body, local, {"Neck": (8, 0, 0), "Head": (12 + 2 * wave(t, 3.2, 0.3), 6, 4)})
        return body.face(local, Face(lid=0.2, brow=0.003, smile=0.003))

    return Clip("IdleProp", duration, True, pose)


# Gestures of the moods, for portraits.

def _gesture_happy(body):
    def gesture(local, t):
        for side, sign in SIDES:
            body.arm(local, side, forward=6, out=16, elbow=24, wrist=-6)
        held(body, local, {"Head": (-3, 0, 4 * math.sin(2 * math.pi * t / 3.2)), "Chest": (-2, 0, 0)})
    return gesture


def _gesture_laugh(body):
    def gesture(local, t):
        shake = math.sin(t * 2 * math.pi * 4.0)
        held(body, local, {"Chest": (-4 + 2 * shake, 0, 0), "Neck": (-4, 0, 0), "Head": (-10 + 3 * shake, 0, 5),
                           "Shoulder_R": (0, 0, 2 * shake), "Shoulder_L": (0, 0, -2 * shake)})
        body.reach_hand(local, "R", body.point(local, "Spine", (0.07, 0.04, 0.13)), [1, -0.4, -0.6],
                        hand=hand_turn([-1, 0, 0.2], [0, 0, -1]))
        body.arm(local, "L", forward=10, out=20, elbow=40, wrist=-10)
    return gesture


def _gesture_sad(body):
    def gesture(local, t):
        held(body, local, {"Chest": (6, 0, 0), "Neck": (3, 0, 0), "Head": (5, -6, -4)})
        for side, sign in SIDES:
            local[f"Shoulder_{side}"] = euler(z=-4 * sign)
            body.arm(local, side, forward=4, out=2, elbow=6, wrist=2)
    return gesture


def _gesture_surprised(body):
    def gesture(local, t):
        held(body, local, {"Chest": (-6, 0, 0), "Head": (-6, 0, 0)})
        for side, sign in SIDES:
            body.reach_hand(local, side, body.point(local, "Chest", (0.12 * sign, 0.02, 0.13)), [sign, -1, -0.4],
                            hand=hand_turn([0.1, 1, 0.2], [0, 0, -1]) if side == "R" else mirrored(
                                hand_turn([0.1, 1, 0.2], [0, 0, -1])))
    return gesture


def _gesture_angry(body):
    def gesture(local, t):
        held(body, local, {"Chest": (6, 0, 0), "Head": (8, 0, 0)})
        for side, sign in SIDES:
            local[f"Shoulder_{side}"] = euler(z=3 * sign)
            body.arm(local, side, forward=-6, out=14, elbow=30, wrist=10)
    return gesture


def _gesture_thinking(body):
    def gesture(local, t):
        held(body, local, {"Head": (-6, 8, 8 + 2 * math.sin(2 * math.pi * t / 3.2)), "Chest": (0, 4, 0)})
        body.reach_hand(local, "R", body.point(local, "Head", (0.03, -0.01, 0.2)) + [0, -0.06, 0], [1, -1, -0.2],
                        hand=hand_turn([0, 1, 0.3], [-0.6, 0, -1]))
        body.reach_hand(local, "L", body.point(local, "Spine", (0.02, 0.05, 0.14)), [-1, -0.6, -0.5],
                        hand=mirrored(hand_turn([1, 0.1, 0.1], [0, 1, 0])))
    return gesture


def _gesture_worried(body):
    def gesture(local, t):
        wring = 0.01 * math.sin(t * 2 * math.pi * 1.5)
        held(body, local, {"Chest": (4, 0, 0), "Head": (2, 0, -5)})
        for side, sign in SIDES:
            local[f"Shoulder_{side}"] = euler(z=5 * sign)
            body.reach_hand(local, side, body.point(local, "Chest", (0.03 * sign + wring, -0.09, 0.14)),
                            [sign, -1, -0.5], hand=hand_turn([-0.8, 0.3, 0.4], [-0.2, 0, -1]) if side == "R" else
                            mirrored(hand_turn([-0.8, 0.3, 0.4], [-0.2, 0, -1])))
    return gesture


def _gesture_phone(body):
    def gesture(local, t):
        held(body, local, {"Head": (2 + 3 * math.sin(t * 3), 0, 8)})
        body.reach_hand(local, "R", body.point(local, "Head", (0.19, 0.1, 0.02)) + [0.03, -0.07, 0.0],
                        [1, -1, -0.2], hand=hand_turn([-0.2, 1, 0.3], [-1, 0, 0]))
        body.reach_hand(local, "L", body.point(local, "Hips", (-0.17, 0.06, 0.0)), [-1, 0.2, -0.6],
                        hand=mirrored(hand_turn([0.3, -1, 0], [1, 0, 0])))
    return gesture


def _gesture_suspicious(body):
    def gesture(local, t):
        held(body, local, {"Head": (4, -8, -6), "Chest": (-2, 0, 0)})
        for side, sign in SIDES:
            other = -sign
            body.reach_hand(local, side, body.point(local, "Chest", (0.1 * other, -0.05 + 0.02 * (side == "R"),
                                                                     0.13)), [sign, -0.4, -0.3],
                            hand=hand_turn([-1, 0, 0.1], [0, 0, -1]) if side == "R" else
                            mirrored(hand_turn([-1, 0, 0.1], [0, 0, -1])))
    return gesture


def _talking(face, rate=2.6):
    def at(t):
        chatter = max(0.0, math.sin(t * 2 * math.pi * rate)) * (0.6 + 0.4 * math.sin(t * 7.1))
        return face.blend(face.blend(FACES["talk"], 1.0), chatter * 0.6)
    return at


def _laughing(face):
    def at(t):
        return face.blend(Face(face, jaw=face.get("jaw", 0) * 0.6), 0.5 + 0.5 * math.sin(t * 2 * math.pi * 4.0))
    return at


MOODS = {
    "Neutral": ("neutral", None), "Happy": ("happy", _gesture_happy), "Laugh": ("laugh", _gesture_laugh),
    "Sad": ("sad", _gesture_sad), "Surprised": ("surprised", _gesture_surprised), "Angry": ("angry", _gesture_angry),
    "Thinking": ("thinking", _gesture_thinking), "Worried": ("worried", _gesture_worried),
    "Phone": ("neutral", _gesture_phone), "Busy": ("busy", _gesture_phone),
    "Suspicious": ("suspicious", _gesture_suspicious),
}


def moods(body, names, faces=None):
    """The mood clips of `names`; `faces` gives a figure faces of its own for some of them."""
    clips = []
    for name in names:
        face_name, gesture = MOODS[name]
        face = (faces or {}).get(name, FACES[face_name])
        if name == "Phone":
            face = _talking(Face(brow=0.004, smile=0.004))
        elif name == "Busy":
            face = _talking(face, rate=3.4)
        elif name == "Laugh":
            face = _laughing(face)
        clips.append(mood(body, name, face, gesture(body) if gesture else None))
    return clips
