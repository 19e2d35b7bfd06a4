#!/usr/bin/env python3
"""Draws the five sprite sheets on exactly the frame rectangles of their sheet descriptors.

Every frame is a group with the id "frame-<name>" translated to the frame's top-left corner, so a
test can check picture against descriptor. Frames of a trimmed sheet are drawn in the untrimmed
picture's box, shifted by the frame's source offset.

Run from the repository root: python3 tools/sheets/make_sheets.py
"""
import math
import os

OUTLINE = "#2B2233"
SKIN, SKIN_SHADE = "#F6C7A1", "#E3A983"
HAIR = "#6B3E26"
SHIRT, SHIRT_SHADE, STRIPE = "#F2503B", "#C93A2A", "#FFFFFF"
SHORTS, SHORTS_SHADE = "#2F6FD6", "#2458AC"
SHOE, SOCK = "#FFD23F", "#FFFFFF"


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def svg(width, height, groups):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">']
    out += groups
    out.append("</svg>")
    return "\n".join(out) + "\n"


def frame_group(name, x, y, body):
    return f'<g id="frame-{name}" transform="translate({x},{y})">' + "".join(body) + "</g>"


def poly(points, fill, stroke=OUTLINE, width=2.5, extra=""):
    p = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{p}" fill="{fill}"{s}{extra}/>'


def line(a, b, colour, width, cap="round"):
    return (f'<line x1="{f(a[0])}" y1="{f(a[1])}" x2="{f(b[0])}" y2="{f(b[1])}" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linecap="{cap}"/>')


def limb(points, colour, width):
    """A rounded limb with its outline: a dark wider stroke under the coloured one."""
    out = []
    for colour_, w in ((OUTLINE, width + 5), (colour, width)):
        for a, b in zip(points, points[1:]):
            out.append(line(a, b, colour_, w))
    return out


def direction(angle):
    """0 degrees points down, +90 forward (right), -90 backward (left)."""
    a = math.radians(angle)
    return math.sin(a), math.cos(a)


def walk(p, angle, length):
    dx, dy = direction(angle)
    return p[0] + dx * length, p[1] + dy * length


def rotate(p, degrees):
    a = math.radians(degrees)
    return p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a)


# ---- the athlete ------------------------------------------------------------------------------

# Rest position of the face group and the face picture inside it (see the athlete's pose table).
FACE_REST = (10 + 31.2 / 2, -38 + 50.6 / 2)


def head_place(face_dx, face_dy, face_r):
    """Centre and turn of the face picture (22 x 47) for a pose-table entry."""
    origin = (FACE_REST[0] + face_dx, FACE_REST[1] + face_dy)
    off = rotate((-9, -4), face_r)
    return (origin[0] + off[0], origin[1] + off[1]), face_r + 12


def face_point(place, local):
    (cx, cy), turn = place
    p = rotate((local[0] - 11, local[1] - 23.5), turn)
    return cx + p[0], cy + p[1]


def leg(hip, thigh, flex, near, barefoot=False, thigh_len=15, shin_len=15):
    knee = walk(hip, thigh, thigh_len)
    shin = thigh - flex
    foot = walk(knee, shin, shin_len)
    skin = SKIN if near else SKIN_SHADE
    out = limb([hip, knee, foot], skin, 8)
    toe = walk(foot, shin + 90, 6 if barefoot else 7)
    heel = walk(foot, shin - 90, 2)
    if barefoot:
        out += [line(heel, toe, OUTLINE, 9), line(heel, toe, skin, 4.5)]
    else:
        sock_top = walk(knee, shin, shin_len - 6)
        out += [line(sock_top, foot, OUTLINE, 12), line(sock_top, foot, SOCK if near else "#DDDDE6", 7)]
        # The shoe points along the foot, forward of the shin.
        out += [line(heel, toe, OUTLINE, 10.5), line(heel, toe, SHOE if near else "#E6B92E", 6)]
    # The shorts cover the top of the thigh.
    out += limb([hip, walk(hip, thigh, 8)], SHORTS if near else SHORTS_SHADE, 12)
    return out


def arm(shoulder, upper, bend, near=False):
    elbow = walk(shoulder, upper, 13)
    hand = walk(elbow, upper + bend, 12)
    out = limb([shoulder, elbow, hand], SKIN if near else SKIN_SHADE, 7)
    out += limb([shoulder, walk(shoulder, upper, 5)], SHIRT_SHADE, 9)
    return out


def torso(shoulder, hip):
    out = [line(shoulder, hip, OUTLINE, 25), line(shoulder, hip, SHIRT, 20)]
    # A stripe across the chest and the shorts' waistband.
    mid = ((shoulder[0] * 3 + hip[0] * 2) / 5, (shoulder[1] * 3 + hip[1] * 2) / 5)
    out.append(f'<circle cx="{f(mid[0])}" cy="{f(mid[1])}" r="5" fill="{STRIPE}" stroke="{OUTLINE}" stroke-width="1.5"/>')
    waist = ((shoulder[0] + hip[0] * 4) / 5, (shoulder[1] + hip[1] * 4) / 5)
    out += [line(waist, hip, OUTLINE, 25), line(waist, hip, SHORTS, 20)]
    return out


def athlete(pose):
    """pose: face (dx, dy, r), hip, shoulder offset from the neck, legs, far arm; drawn at origin."""
    place = head_place(*pose["face"])
    neck = face_point(place, (11, 42))
    shoulder = (neck[0] + pose.get("shoulder", (-6, -4))[0], neck[1] + pose.get("shoulder", (-6, -4))[1])
    hip = pose["hip"]
    out = []
    out += arm(shoulder, *pose["far_arm"])
    nt, nf = pose["near_leg"]
    ft, ff = pose["far_leg"]
    bare = pose.get("barefoot", False)
    out += leg(hip, ft, ff, near=False, barefoot=bare)
    out += torso(shoulder, hip)
    out += leg(hip, nt, nf, near=True, barefoot=bare)
    out += pose.get("extra", [])
    return out


def run_pose(k):
    phi = 2 * math.pi * (k - 1) / 8
    arm_r = [90, 50, 10, -30, -90, -65, -35, 20][k - 1]

    def gait(p):
        return 38 * math.cos(p), 12 + 75 * max(0.0, -math.sin(p))

    return {"face": (0, 0, 0), "hip": (-2, 17), "near_leg": gait(phi), "far_leg": gait(phi + math.pi),
            "far_arm": (arm_r, 75), "shoulder": (-6, -3)}


BODY_FRAMES = {
    "hands_up_1": (453, 221, 64, 112), "hands_up_2": (198, 373, 64, 112), "hands_up_3": (517, 341, 64, 112),
    "hands_up_4": (66, 373, 64, 112), "hands_up_5": (2, 224, 64, 112), "hands_up_6": (132, 373, 64, 112),
    "jump_180": (347, 341, 84, 93),
    "run_1": (2, 2, 84, 109), "run_2": (2, 113, 84, 109), "run_3": (203, 189, 84, 109),
    "run_4": (289, 227, 84, 109), "run_5": (322, 2, 84, 109), "run_6": (494, 2, 84, 109),
    "run_7": (408, 2, 84, 109), "run_8": (68, 262, 84, 109), "run_9": (2, 113, 84, 109),
    "run_start_1": (519, 113, 62, 112), "run_start_2": (2, 338, 62, 112),
    "run_start_3": (519, 227, 62, 112), "run_start_4": (453, 335, 62, 112),
    "swim_1": (88, 189, 113, 71), "swim_2": (88, 116, 113, 71), "swim_3": (154, 300, 113, 71),
    "swim_4": (400, 113, 113, 71), "swim_5": (203, 116, 113, 71),
    "swim_start_1": (375, 227, 76, 112), "swim_start_2": (269, 338, 76, 112), "swim_start_3": (88, 2, 76, 112),
    "swim_start_4": (244, 2, 76, 112), "swim_start_5": (322, 113, 76, 112), "swim_start_6": (166, 2, 76, 112),
}


def body_pose(name):
    kind, n = name.rsplit("_", 1)
    n = int(n) if n.isdigit() else 1
    if kind == "run":
        return run_pose(n)
    if name == "jump_180":
        return {"face": (0, 8, 0), "hip": (-3, 14), "near_leg": (70, 115), "far_leg": (45, 105),
                "far_arm": (-100, 40), "shoulder": (-7, -5)}
    if kind == "hands_up":
        up = [0, 30, 65, 90, 120, 150][n - 1]
        return {"face": (-17, -6, -12), "hip": (-1, 19), "near_leg": (-6, 4), "far_leg": (8, -4),
                "far_arm": (-up, 10), "shoulder": (9, -3)}
    if kind == "run_start":
        face = [(-3, 7, 7), (-5, 4, 0), (-7, -1, -5), (-8.75, -2, -16)][n - 1]
        t = (n - 1) / 3
        return {"face": face, "hip": (-2 + 2 * t, 16 + 3 * t), "near_leg": (50 - 40 * t, 95 - 80 * t),
                "far_leg": (-15 + 5 * t, 55 - 45 * t), "far_arm": (40 - 50 * t, 30), "shoulder": (-6, -4)}
    if kind == "swim_start":
        # The dive plays these backwards: swim_start_6 is the crouch on the block, swim_start_1 the
        # stretched arrow that enters the water.
        step = 7 - n
        face = [(-6, 12, 25), (-7, 12, 25), (-12, 7, 20), (-17, 2, 13), (-21.5, 0, 0), (-25, -3, -11)][step - 1]
        arm_a = [-90, -60, -10, 50, 110, 160][step - 1]
        t = (step - 1) / 5
        return {"face": face, "hip": (-8 + 4 * t, 18 - 2 * t), "near_leg": (75 * (1 - t), 120 * (1 - t)),
                "far_leg": (65 * (1 - t) - 4, 110 * (1 - t)), "far_arm": (arm_a, 10), "shoulder": (-6, -4)}
    if kind == "swim":
        phi = math.pi * (n - 1) / 4
        far = [-100, -130, -160, 170, 140][n - 1]
        kick = 14 * math.cos(phi)
        splash = []
        for i, (dx, r) in enumerate(((-46, 4 + 2 * math.sin(phi)), (-40, 3), (-51, 2.5))):
            splash.append(f'<circle cx="{f(dx)}" cy="{f(6 - 5 * i + 3 * math.cos(phi + i))}" r="{f(r)}" '
                          f'fill="#FFFFFF" fill-opacity="0.85" stroke="#7CC6E8" stroke-width="1.2"/>')
        return {"barefoot": True, "face": (4, 20, 65), "hip": (-19, 4), "near_leg": (-90 + kick, 12), "far_leg": (-90 - kick, 12),
                "far_arm": (far, 15), "shoulder": (-2, 1), "extra": splash}
    raise KeyError(name)


def body_sheet():
    groups = []
    for name in sorted(BODY_FRAMES):
        if name == "run_9":
            # run_9 shares run_2's rectangle: an empty marker keeps every frame named in the picture.
            x, y, _, _ = BODY_FRAMES["run_2"]
            groups.append(frame_group(name, x, y, []))
            continue
        x, y, w, h = BODY_FRAMES[name]
        inner = f'<g transform="translate({f(w / 2)},{f(h / 2)})">' + "".join(athlete(body_pose(name))) + "</g>"
        groups.append(frame_group(name, x, y, [inner]))
    return svg(587, 492, groups)


FACES = ["default", "handsUp", "hitting", "jumping", "landing", "ready", "running", "swimming1", "swimming2"]


def face_picture(kind):
    """A head in profile looking right, in a 22 x 47 frame; the neck reaches the frame's bottom."""
    out = [f'<rect x="7" y="30" width="8" height="16" rx="3" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="2"/>',
           # The crown is broad and fills the frame's top, so the hat sits on it in every pose.
           f'<path d="M1.2 17 C1.2 4 4.5 1.1 11 1.1 C17.5 1.1 20.8 4 20.8 17 C20.8 27 16.5 32.8 11 32.8 '
           f'C5.5 32.8 1.2 27 1.2 17 Z" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="2.2"/>',
           # Hair on the back of the head, ear in front of it, a little nose.
           f'<path d="M1.6 18 C1.2 5 5 1.3 13.5 1.3 C8.5 5 6 11 6.5 18 Z" fill="{HAIR}" stroke="{OUTLINE}" stroke-width="1.5"/>',
           f'<ellipse cx="7.5" cy="20" rx="2.4" ry="3.2" fill="{SKIN_SHADE}" stroke="{OUTLINE}" stroke-width="1.4"/>',
           f'<path d="M19.5 18 Q22 21 19.8 22.5" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="1.4" stroke-linecap="round"/>',
           '<circle cx="16.5" cy="25.5" r="1.8" fill="#FF9A9A" fill-opacity="0.7"/>']

    def eye_open(big=False):
        r = 2.2 if big else 1.8
        return [f'<ellipse cx="15.5" cy="16" rx="{r}" ry="{r + 0.6}" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="1"/>',
                f'<circle cx="16.2" cy="16.2" r="{r * 0.55:.2f}" fill="{OUTLINE}"/>']

    def eye_happy():
        return [f'<path d="M13.5 16.5 Q15.5 13.5 17.5 16.5" fill="none" stroke="{OUTLINE}" stroke-width="1.5" stroke-linecap="round"/>']

    def eye_shut():
        return [f'<path d="M13.5 16 L17.5 16" stroke="{OUTLINE}" stroke-width="1.5" stroke-linecap="round"/>']

    def mouth(d, fill="none"):
        return [f'<path d="{d}" fill="{fill}" stroke="{OUTLINE}" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>']

    brow = lambda d: [f'<path d="{d}" fill="none" stroke="{HAIR}" stroke-width="1.5" stroke-linecap="round"/>']
    if kind == "default":
        out += eye_open() + mouth("M14.5 24.5 Q17 26.5 19 24")
    elif kind == "handsUp":
        out += eye_happy() + mouth("M13.5 23.5 Q17 29.5 19.8 23 Z", "#C2364A")
    elif kind == "hitting":
        out += [f'<path d="M13.8 14.5 L17.2 17.5 M17.2 14.5 L13.8 17.5" stroke="{OUTLINE}" stroke-width="1.4" stroke-linecap="round"/>']
        out += mouth("M14 25 L15.5 24 L17 25.5 L18.5 24 L19.5 25")
    elif kind == "jumping":
        out += eye_open(True) + brow("M13.5 11.5 Q16 10 18.5 11.8")
        out += [f'<ellipse cx="17.3" cy="25" rx="1.8" ry="2.3" fill="#C2364A" stroke="{OUTLINE}" stroke-width="1.3"/>']
    elif kind == "landing":
        out += eye_open() + mouth("M14.5 25 L19 25")
    elif kind == "ready":
        out += eye_open() + brow("M13.5 12.5 L18.5 13.8") + mouth("M15 24.5 Q17 25.8 19 24.5")
    elif kind == "running":
        out += eye_open() + brow("M13.5 12.5 L18.5 13.5")
        out += mouth("M14.5 23.5 Q17.5 28 19.8 23.5 Z", "#C2364A")
    elif kind == "swimming1":
        out += eye_shut() + [f'<circle cx="17" cy="24.5" r="2.3" fill="#FFB3B3" stroke="{OUTLINE}" stroke-width="1.2"/>']
        out += mouth("M17.5 25.2 L19.5 25.2")
    elif kind == "swimming2":
        out += eye_shut() + [f'<ellipse cx="17.6" cy="24.8" rx="2.2" ry="2.8" fill="#C2364A" stroke="{OUTLINE}" stroke-width="1.3"/>']
    return out


def face_sheet():
    groups = []
    for n, kind in enumerate(FACES, start=1):
        groups.append(frame_group(kind, 2 + 24 * ((n - 1) // 2), 2 + 49 * ((n - 1) % 2), face_picture(kind)))
    return svg(122, 100, groups)


# ---- balls ------------------------------------------------------------------------------------

def roll_x(p, degrees):
    """Turns a point of the unit sphere about the horizontal axis: the top comes towards the viewer
    and goes down, as a ball rolling away up the screen shows it."""
    a = math.radians(degrees)
    x, y, z = p
    return x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)


def visible_runs(points):
    """Splits a closed list of sphere points (x, y, z; z > 0 faces the viewer) into visible runs."""
    runs, cur = [], []
    n = len(points)
    start = next((i for i in range(n) if points[i][2] <= 0), None)
    order = range(n) if start is None else [(start + i) % n for i in range(n + 1)]
    for i in order:
        if points[i][2] > 0:
            cur.append(points[i])
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    return runs


def great_circle(normal, steps=72):
    nx, ny, nz = normal
    # Two unit vectors perpendicular to the normal.
    a = (1, 0, 0) if abs(nx) < 0.9 else (0, 1, 0)
    u = (a[1] * nz - a[2] * ny, a[2] * nx - a[0] * nz, a[0] * ny - a[1] * nx)
    lu = math.sqrt(sum(c * c for c in u))
    u = tuple(c / lu for c in u)
    v = (ny * u[2] - nz * u[1], nz * u[0] - nx * u[2], nx * u[1] - ny * u[0])
    return [tuple(math.cos(t) * u[i] + math.sin(t) * v[i] for i in range(3))
            for t in (2 * math.pi * k / steps for k in range(steps))]


def basketball_picture(turn, cx, cy, r):
    out = [f'<radialGradient id="bb{int(turn)}" cx="{f(cx - r * 0.35)}" cy="{f(cy - r * 0.35)}" r="{f(r * 1.3)}" '
           'gradientUnits="userSpaceOnUse"><stop offset="0%" stop-color="#FFB260"/>'
           '<stop offset="100%" stop-color="#E0701B"/></radialGradient>',
           f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#bb{int(turn)})" stroke="{OUTLINE}" stroke-width="3"/>']
    seams = [great_circle((1, 0, 0)), great_circle((0, 1, 0))]
    # The two curved seams: small circles about the ball's third axis.
    for side in (-1, 1):
        seams.append([(0.785 * math.cos(t), 0.785 * math.sin(t), side * 0.62)
                      for t in (2 * math.pi * k / 72 for k in range(72))])

    def tilt(p):
        x, y, z = p
        a, b = math.radians(50), math.radians(20)
        x, z = x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)
        x, y = x * math.cos(b) - y * math.sin(b), x * math.sin(b) + y * math.cos(b)
        return x, y, z

    for seam in seams:
        pts = [roll_x(tilt(p), turn) for p in seam]
        for run in visible_runs(pts):
            d = " ".join(("M" if i == 0 else "L") + f"{f(cx + x * r)} {f(cy + y * r)}" for i, (x, y, z) in enumerate(run))
            out.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="{f(cx - r * 0.38)}" cy="{f(cy - r * 0.45)}" rx="{f(r * 0.22)}" ry="{f(r * 0.12)}" '
               'fill="#FFFFFF" fill-opacity="0.45" transform="rotate(-35 {0} {1})"/>'.format(f(cx - r * 0.38), f(cy - r * 0.45)))
    return out


def basketball_sheet():
    names = sorted(f"b{i}" for i in range(1, 13))
    groups = []
    for n, name in enumerate(names, start=1):
        k = int(name[1:])
        x, y = 4 + 124 * ((n - 1) % 4), 4 + 124 * ((n - 1) // 4)
        sx = 4 if name in ("b4", "b5", "b6") else 2
        body = basketball_picture(30 * (k - 1), 62 - sx, 60, 56)
        groups.append(frame_group(name, x, y, body))
    return svg(500, 376, groups)


ICOSA = []
_phi = (1 + 5 ** 0.5) / 2
for _a in (-1, 1):
    for _b in (-_phi, _phi):
        ICOSA += [(0, _a, _b), (_a, _b, 0), (_b, 0, _a)]
ICOSA = [tuple(c / math.sqrt(1 + _phi * _phi) for c in p) for p in ICOSA]


FOOTBALL_FRAMES = {  # name: x, y, width, height (untrimmed size equals the rectangle)
    "b1": (2, 2, 58, 111), "b10": (243, 158, 60, 64), "b11": (243, 82, 60, 74), "b12": (122, 103, 58, 99),
    "b2": (2, 115, 58, 102), "b3": (182, 2, 59, 78), "b4": (182, 158, 59, 64), "b5": (182, 82, 59, 74),
    "b6": (122, 2, 58, 99), "b7": (62, 2, 58, 111), "b8": (62, 115, 58, 102), "b9": (243, 2, 60, 78),
}


def football_picture(turn, w, h):
    """A round black-and-white ball in the middle of its frame (the frames are of unequal heights)."""
    cx, cy = w / 2, h / 2
    rx = ry = min(w, h) / 2 - 2
    out = [f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="3"/>']
    tilt = (0.35, 0.2)
    for c in ICOSA:
        # A slight fixed tilt, then the roll.
        p = roll_x((c[0] * math.cos(tilt[0]) - c[2] * math.sin(tilt[0]), c[1], c[0] * math.sin(tilt[0]) + c[2] * math.cos(tilt[0])), turn)
        if p[2] <= 0.15:
            continue
        # The patch's five corners on the sphere around its centre.
        ref = (0, 0, 1) if abs(p[2]) < 0.9 else (0, 1, 0)
        u = (p[1] * ref[2] - p[2] * ref[1], p[2] * ref[0] - p[0] * ref[2], p[0] * ref[1] - p[1] * ref[0])
        lu = math.sqrt(sum(c_ * c_ for c_ in u))
        u = tuple(c_ / lu for c_ in u)
        v = (p[1] * u[2] - p[2] * u[1], p[2] * u[0] - p[0] * u[2], p[0] * u[1] - p[1] * u[0])
        corners = []
        for k in range(5):
            t = 2 * math.pi * k / 5
            q = tuple(p[i] + 0.35 * (math.cos(t) * u[i] + math.sin(t) * v[i]) for i in range(3))
            lq = math.sqrt(sum(c_ * c_ for c_ in q))
            q = tuple(c_ / lq for c_ in q)
            corners.append((cx + q[0] * rx * 0.97, cy + q[1] * ry * 0.97))
        out.append(poly(corners, "#2E2E38", OUTLINE, 1.5))
    out.append(f'<ellipse cx="{f(cx - rx * 0.35)}" cy="{f(cy - ry * 0.45)}" rx="{f(rx * 0.2)}" ry="{f(ry * 0.12)}" fill="#FFFFFF" fill-opacity="0.6"/>')
    return out


def football_sheet():
    groups = []
    for name in sorted(FOOTBALL_FRAMES):
        x, y, w, h = FOOTBALL_FRAMES[name]
        k = int(name[1:])
        groups.append(frame_group(name, x, y, football_picture(30 * (k - 1), w, h)))
    return svg(305, 224, groups)


# ---- the dart ---------------------------------------------------------------------------------

TIP_Y = [3, 4, 6, 8, 11, 14, 18, 22, 25, 25, 25, 30, 35]


def dart_picture(k):
    """Picture k of the throw: the dart turns its tip away into the board as it flies. The tip lies
    on the frame's centre line (2 left of it from picture 8 on), TIP_Y[k] below the top."""
    u = k / 12
    tip = (27 - 2 * min(1.0, k / 8), TIP_Y[k])
    tail = (27, 77 - 12 * u)
    length = 77
    pitch = math.acos(max(-1.0, min(1.0, (tail[1] - tip[1]) / length)))
    axis = lambda s: (tail[0] + (tip[0] - tail[0]) * s / length, tail[1] - s * math.cos(pitch))
    out = []
    # Barrel and point, then the shaft, then the flights (the flights are nearest the thrower).
    point_from, barrel_from, barrel_to = axis(length), axis(length - 14), axis(length - 38)
    out += [line(barrel_from, point_from, OUTLINE, 6), line(barrel_from, point_from, "#C9CED6", 2.5)]
    out += [line(barrel_to, barrel_from, OUTLINE, 10), line(barrel_to, barrel_from, "#9AA3AE", 5.5)]
    for s in (length - 30, length - 22):
        a = axis(s)
        out.append(f'<circle cx="{f(a[0])}" cy="{f(a[1])}" r="2.2" fill="#6E7884"/>')
    shaft_to = axis(8)
    out += [line(shaft_to, barrel_to, OUTLINE, 7.5), line(shaft_to, barrel_to, "#2F6FD6", 3.5)]
    colours = ["#F2503B", "#FFD23F", "#F2503B", "#FFD23F"]
    vanes = []
    for i, alpha in enumerate((45, 135, 225, 315)):
        a = math.radians(alpha + 10)
        # Offset of a vane's edge, on screen: across stays across, the depth part shrinks.
        off = lambda r: (r * math.cos(a), r * math.sin(a) * math.sin(pitch) + 0.0)
        base0, base1 = axis(0), axis(20)
        o1, o2 = off(18), off(11)
        pts = [base1, base0, (base0[0] + o1[0], base0[1] + o1[1] + 2), (axis(12)[0] + o2[0], axis(12)[1] + o2[1])]
        depth = math.sin(a)  # vanes turned towards the board are drawn first
        vanes.append((depth, poly(pts, colours[i], OUTLINE, 2)))
    for _, v in sorted(vanes, key=lambda t: t[0]):
        out.append(v)
    return out


def dart_sheet():
    names = sorted(str(i) for i in range(13))
    groups = []
    for n, name in enumerate(names, start=1):
        groups.append(frame_group(name, 2 + 56 * ((n - 1) // 2), 2 + 87 * ((n - 1) % 2), dart_picture(int(name))))
    return svg(394, 176, groups)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    sheets = {
        "Assets/Images/Character/character.svg": body_sheet(),
        "Assets/Images/Character/Face.svg": face_sheet(),
        "Assets/Images/Games/Basketball/Basketball.svg": basketball_sheet(),
        "Assets/Images/Games/Darts/Seq/Dart.svg": dart_sheet(),
        "Assets/Images/Games/Football/Football.svg": football_sheet(),
    }
    for path, text in sheets.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as fh:
            fh.write(text)


if __name__ == "__main__":
    main()
