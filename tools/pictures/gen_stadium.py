#!/usr/bin/env python3
"""Stadium pictures: the crowd, its backdrop and flash, distance sign, and the running, sprint,
high-jump and swimming grounds."""
import math
import random

from svg import SPORTS_INK as INK, circle, ellipse, group, line, linear, path, poly, polyline, radial, rect, star_points, \
    write, n

S = "Assets/Images/Stadium/"

SKIN = ("#f9d3b4", "#e8b48f", "#c68a62", "#8d5a3b", "#f1c27d", "#ffdcc2")
HAIR = ("#3b2a20", "#6b4226", "#e0b04a", "#1f1f1f", "#c0502a", "#7a5230")
SHIRT = ("#ff5a5a", "#3f7ee8", "#ffd84a", "#3fc45a", "#b36bff", "#ff9d27", "#27c7d9", "#ff7fc1")


# ---------------------------------------------------------------------------
# Crowd


def person(x, y, r, skin, hair, shirt, style, cheering, bottom=76.0):
    """One spectator: head centre (x, y), head radius r; the body runs down behind the wall."""
    out = []
    if cheering:
        y -= 3
    sw = 2.0
    bw = r * 2.5
    # arms up when cheering (drawn first, behind the body)
    if cheering:
        for side in (-1, 1):
            sx, sy = x + side * bw * 0.38, y + r * 1.7
            hx, hy = x + side * bw * 0.78, y - r * 1.5
            out.append(line(sx, sy, hx, hy, INK, r * 0.75 + sw))
            out.append(line(sx, sy, hx, hy, shirt, r * 0.75))
            out.append(circle(hx, hy, r * 0.42, skin, INK, 1.6))
    out.append(rect(x - bw / 2, y + r * 0.9, bw, bottom - y, shirt, INK, sw, rx=r * 0.9))
    # neck shadow / collar
    out.append(path("M%s %s Q%s %s %s %s" % (n(x - r * 0.5), n(y + r * 0.95), n(x), n(y + r * 1.5),
                                               n(x + r * 0.5), n(y + r * 0.95)), "none", INK, 1.4, opacity=0.6))
    out.append(circle(x, y, r, skin, INK, sw))
    # hair
    if style == 0:
        out.append(path("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z" % (
            n(x - r), n(y - r * 0.1), n(r), n(r), n(x + r), n(y - r * 0.1), n(x), n(y - r * 0.75),
            n(x - r), n(y - r * 0.1)), hair, INK, 1.6))
    elif style == 1:
        for k in range(5):
            a = math.radians(200 + k * 35)
            out.append(circle(x + r * 0.85 * math.cos(a), y + r * 0.85 * math.sin(a), r * 0.42, hair))
    elif style == 2:
        # cap
        out.append(path("M%s %s A%s %s 0 0 1 %s %s Z" % (n(x - r), n(y - r * 0.2), n(r), n(r), n(x + r),
                                                          n(y - r * 0.2)), shirt, INK, 1.6))
        out.append(rect(x - r * 0.2, y - r * 0.45, r * 1.6, r * 0.35, shirt, INK, 1.2, rx=r * 0.15))
    else:
        out.append(path("M%s %s A%s %s 0 0 1 %s %s L%s %s Q%s %s %s %s Z" % (
            n(x - r * 1.05), n(y + r * 0.4), n(r * 1.05), n(r * 1.05), n(x + r * 1.05), n(y + r * 0.4),
            n(x + r * 0.8), n(y - r * 0.2), n(x), n(y - r * 0.6), n(x - r * 0.8), n(y - r * 0.2)), hair, INK, 1.6))
    # face
    ey = y + r * 0.1
    if cheering:
        out.append(path("M%s %s Q%s %s %s %s" % (n(x - r * 0.5), n(ey), n(x - r * 0.33), n(ey - r * 0.3),
                                                 n(x - r * 0.16), n(ey)), "none", INK, 1.3))
        out.append(path("M%s %s Q%s %s %s %s" % (n(x + r * 0.16), n(ey), n(x + r * 0.33), n(ey - r * 0.3),
                                                 n(x + r * 0.5), n(ey)), "none", INK, 1.3))
        out.append(path("M%s %s Q%s %s %s %s Z" % (n(x - r * 0.4), n(y + r * 0.4), n(x), n(y + r * 1.15),
                                                   n(x + r * 0.4), n(y + r * 0.4)), "#c0392b", INK, 1.2))
    else:
        out.append(circle(x - r * 0.33, ey, r * 0.13, INK))
        out.append(circle(x + r * 0.33, ey, r * 0.13, INK))
        out.append(path("M%s %s Q%s %s %s %s" % (n(x - r * 0.35), n(y + r * 0.45), n(x), n(y + r * 0.75),
                                                 n(x + r * 0.35), n(y + r * 0.45)), "none", INK, 1.2))
    out.append(circle(x - r * 0.6, y + r * 0.45, r * 0.16, "#ff8a8a", opacity=0.6))
    out.append(circle(x + r * 0.6, y + r * 0.45, r * 0.16, "#ff8a8a", opacity=0.6))
    return out


def crowd(cheering):
    w, h = 256, 88.5
    rnd = random.Random(11)
    people = []
    for row, (y, r, x0, count) in enumerate(((25, 8.2, 14, 8), (45, 9.4, 30, 8))):
        for k in range(count):
            people.append((x0 + k * 31.5 + rnd.uniform(-2, 2), y + rnd.uniform(-1.5, 1.5), r,
                           rnd.choice(SKIN), rnd.choice(HAIR), rnd.choice(SHIRT), rnd.randrange(4),
                           # in the cheering picture most, not all, jump up
                           rnd.random() < 0.85 and cheering))
    body = []
    for p in people:
        body += person(*p)
    # the stand's front wall, where the little flags hang
    body.append(rect(-2, 70, w + 4, 20, "#2f6fd0", INK, 2.5))
    body.append(rect(-2, 70, w + 4, 4.5, "#6aa2f2"))
    body.append(line(-2, 70, w + 2, 70, INK, 2.5))
    return write(S + ("Crowd-on.svg" if cheering else "Crowd.svg"), w, h, body)


def main_bg():
    # Shown with additive blending: dark parts add little, bright lights glow.
    w, h = 256, 170
    defs = [linear("sky", 0, 0, 0, h, [(0, "#10224a", 1), (1, "#050a18", 1)]),
            radial("glow", 0, 0, 1, [(0, "#ffffff", 0.9), (0.3, "#bcd6ff", 0.45), (1, "#5c7fd6", 0)])]
    body = [rect(0, 0, w, h, "url(#sky)")]
    # roof of the stand
    body.append(poly([(0, 22), (w, 22), (w, 30), (0, 30)], "#1c3366"))
    for x in range(8, w, 32):
        body.append(rect(x, 30, 3, 60, "#18305e"))
    # floodlights
    for cx in (48, 208):
        body.append(group([circle(0, 0, 1, "url(#glow)")], "translate(%d 14) scale(42)" % cx))
        body.append(rect(cx - 10, 8, 20, 10, "#d8e6ff", "#8aa6e0", 1.5, rx=2))
        for k in range(3):
            body.append(circle(cx - 6 + k * 6, 13, 2, "#ffffff"))
    # far-away crowd: rows of tiny dots
    rnd = random.Random(5)
    for ry in range(96, 166, 9):
        for x in range(3, w, 7):
            body.append(circle(x + rnd.uniform(-1.5, 1.5), ry + rnd.uniform(-1, 1), 2.4,
                               rnd.choice(("#3a4f86", "#4e63a0", "#5a4a86", "#3a6a86")), opacity=0.9))
    return write("Assets/Images/mainBg.svg", w, h, body, defs)


def flares():
    # A flare behind a crowd node (screen blend): black adds nothing, the glows light up.
    w, h = 256, 88.5
    defs = [radial("fl", 0, 0, 1, [(0, "#fff2c0", 1), (0.35, "#ff9a3c", 0.75), (1, "#ff3c00", 0)])]
    body = [rect(0, 0, w, h, "#000000")]
    for cx, cy, s in ((40, 50, 34), (128, 40, 44), (214, 52, 34)):
        body.append(group(circle(0, 0, 1, "url(#fl)"), "translate(%d %d) scale(%d)" % (cx, cy, s)))
    return write(S + "flares.svg", w, h, body, defs)


def flash():
    w, h = 15.75, 15.25
    cx, cy = w / 2, h / 2
    defs = [radial("fg", cx, cy, 7.6, [(0, "#ffffff", 1), (0.35, "#fffbe0", 0.9), (1, "#fff6b0", 0)])]
    body = [ellipse(cx, cy, 7.8, 7.6, "url(#fg)"),
            poly(star_points(cx, cy, 7.5, 4, 0.18, -90), "#ffffff"),
            poly(star_points(cx, cy, 4.5, 4, 0.22, -45), "#ffffff", opacity=0.8),
            circle(cx, cy, 2.2, "#ffffff")]
    return write("Assets/Images/flash.svg", w, h, body, defs)


def distance_marker():
    # Sign behind the distance number: the number is drawn over it, from x = 3 (or 8) of the sign.
    w, h = 36, 22
    body = [rect(14, 17, 8, 5, "#8a8f9c", INK, 1.5),
            rect(1.25, 1.25, w - 2.5, 17.5, "#ffffff", INK, 2.5, rx=5),
            rect(4, 14, w - 8, 2.2, "#ffd84a", rx=1.1)]
    return write(S + "distanceMarker.svg", w, h, body)


# ---------------------------------------------------------------------------
# Running


TRACK = "#e2674c"
TRACK_DARK = "#cf5a40"
GRASS = "#6cc04a"
GRASS_DARK = "#5cb03c"
LINE = "#ffffff"


def grass(x, y, w, h, stripe=100):
    out = [rect(x, y, w, h, GRASS)]
    k = 0
    while k * stripe < w:
        if k % 2:
            out.append(rect(x + k * stripe, y, stripe, h, GRASS_DARK))
        k += 1
    return out


def track_texture(x, y, w, h, step=50):
    out = []
    k = 0
    while k * step < w:
        out.append(rect(x + k * step + 10, y + h * 0.3, 14, 2, TRACK_DARK, opacity=0.6))
        out.append(rect(x + k * step + 32, y + h * 0.7, 10, 2, TRACK_DARK, opacity=0.6))
        k += 1
    return out


def running_ground():
    w, h = 8000, 233
    body = grass(0, 0, w, 14, 200)
    body.append(rect(0, 14, w, 122, TRACK))
    body += track_texture(0, 14, w, 122)
    body.append(rect(0, 12, w, 4, LINE))
    body.append(rect(0, 74, w, 2.5, LINE, opacity=0.85))
    body.append(rect(0, 134, w, 4, LINE))
    body += grass(0, 138, w, h - 138, 200)
    body.append(rect(0, 138, w, 5, "#000000", opacity=0.12))
    return write(S + "Running/ground.svg", w, h, body)


def checker(x, y, w, h, cols, rows, a="#ffffff", b=INK):
    cw, ch = w / cols, h / rows
    out = [rect(x, y, w, h, a)]
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 2:
                out.append(rect(x + c * cw, y + r * ch, cw + 0.05, ch + 0.05, b))
    return out


def start_line():
    w, h = 70, 122
    body = [rect(30, 0, 9, h, LINE, INK, 1.5)]
    # arrows pointing the way
    for cy in (30, 91):
        body.append(poly([(46, cy - 8), (58, cy), (46, cy + 8), (46, cy + 3.5), (42, cy + 3.5), (42, cy - 3.5),
                          (46, cy - 3.5)], "#ffffff", opacity=0.7))
    return write(S + "Running/startLine.svg", w, h, body)


def end_line():
    w, h = 70, 122
    body = checker(28, 0, 14, h, 2, 14)
    body.append(rect(28, 0, 14, h, "none", INK, 1.5))
    # finish posts with a ribbon end at each side
    for py in (4, 118):
        body.append(circle(35, py, 4, "#ffd84a", INK, 2))
    return write(S + "Running/endLine.svg", w, h, body)


def start_mark():
    w, h = 43, 11
    body = [rect(1.25, 1.25, w - 2.5, h - 2.5, "#ffd84a", INK, 2.5, rx=4),
            rect(8, 4, 5, 3, "#ffffff", rx=1.5), rect(19, 4, 5, 3, "#ffffff", rx=1.5),
            rect(30, 4, 5, 3, "#ffffff", rx=1.5)]
    return write(S + "Running/start.svg", w, h, body)


HURDLE_COLOURS = (("#ff5a5a", "#ffffff"), ("#3f7ee8", "#ffffff"), ("#ffd84a", "#2b2b3a"),
                  ("#3fc45a", "#ffffff"))


def hurdle_body(a, b):
    # Seen from above at a slant: the top rail runs across the lane (up the picture), with a foot
    # at each end reaching back (left).
    out = []
    for fy in (5, 66):
        out.append(rect(2, fy - 2.5, 14, 5, "#9aa3b5", INK, 2, rx=2.5))
    out.append(rect(12, 2, 9, 67, a, INK, 2.5, rx=3))
    for k in range(4):
        out.append(rect(13.3, 10 + k * 15, 6.4, 7, b))
    out.append(rect(12, 2, 9, 67, "none", INK, 2.5, rx=3))
    return out


def hurdles():
    out = []
    for i, (a, b) in enumerate(HURDLE_COLOURS):
        out.append(write(S + "Running/ramp%d.svg" % (i + 1), 23, 71, hurdle_body(a, b)))
    # the tutorial's hurdle glows so the child sees what to jump
    glow = [rect(9.5, 0.5, 13, 70, "#fff36b", "#fff36b", 1, rx=5, opacity=0.9)]
    out.append(write(S + "Running/ramp1-light.svg", 23, 71, glow + hurdle_body("#ff5a5a", "#fff6a8")))
    return out


# ---------------------------------------------------------------------------
# Sprint


def sprint_lines():
    w, h = 5000, 233
    body = grass(0, 0, w, 13, 200)
    body.append(rect(0, 13, w, 178, TRACK))
    body += track_texture(0, 13, w, 89)
    body += track_texture(25, 102, w - 25, 89)
    body.append(rect(0, 11, w, 4, LINE))
    body.append(rect(0, 100.5, w, 3, LINE))
    body.append(rect(0, 189, w, 4, LINE))
    body += grass(0, 193, w, h - 193, 200)
    body.append(rect(0, 193, w, 5, "#000000", opacity=0.12))
    return write(S + "Sprint/lines.svg", w, h, body)


def sprint_start():
    w, h = 101, 178
    body = [rect(0, 0, w, h, TRACK), rect(0, 0, w, 2, LINE), rect(0, 87.5, w, 3, LINE), rect(0, 176, w, 2, LINE)]
    body.append(rect(62, 0, 8, h, LINE, INK, 1.5))
    # lane dots (one, two) after the line
    for cy, dots in ((44, 1), (133, 2)):
        for d in range(dots):
            body.append(circle(84 + d * 10 - (dots - 1) * 5, cy, 4, "#ffffff", INK, 1.5))
    return write(S + "Sprint/start.svg", w, h, body)


def sprint_end():
    w, h = 137, 178
    body = [rect(0, 0, w, h, TRACK), rect(0, 0, w, 2, LINE), rect(0, 87.5, w, 3, LINE), rect(0, 176, w, 2, LINE)]
    body += checker(40, 0, 18, h, 2, 16)
    body.append(rect(40, 0, 18, h, "none", INK, 1.5))
    # a finish banner post at each side of the track
    for py in (6, 172):
        body.append(circle(49, py, 5.5, "#ffd84a", INK, 2.5))
    # winner's arrows after the line
    for cy in (44, 133):
        body.append(poly(star_points(95, cy, 14, 5, 0.45), "#ffd84a", INK, 2.5))
    return write(S + "Sprint/end.svg", w, h, body)


# ---------------------------------------------------------------------------
# High jump


RUNWAY = "#df8477"


def hj_start_line():
    w, h = 72, 115
    # the line stands just ahead of the athlete's start (41 units in)
    body = [rect(44, 0, 10, h, LINE, INK, 1.5)]
    for cy in (28, 86):
        body.append(poly([(58, cy - 8), (70, cy), (58, cy + 8)], "#ffffff", opacity=0.75))
    return write(S + "HeightJump/startLine.svg", w, h, body)


def hj_jump_line():
    w, h = 192, 61
    cx, cy = 96, 30.5
    body = [rect(1.25, 1.25, w - 2.5, h - 2.5, "#ffffff", INK, 2.5, rx=10, opacity=0.35),
            rect(1.25, 1.25, w - 2.5, h - 2.5, "none", "#ffffff", 3, rx=10),
            rect(1.25, 1.25, w - 2.5, h - 2.5, "none", INK, 1, rx=10)]
    # chevrons leading to the target
    for x in (22, 42, 134, 154):
        body.append(polyline([(x, cy - 12), (x + 12, cy), (x, cy + 12)], "#ffffff", 5))
    body.append(ellipse(cx, cy, 30, 24, "#ffd84a", INK, 2.5))
    body.append(ellipse(cx, cy, 19, 15, "#ff5a5a", INK, 2))
    body.append(ellipse(cx, cy, 8, 6.5, "#ffffff", INK, 2))
    return write(S + "HeightJump/jmpLine.svg", w, h, body)


def hj_dash():
    return write(S + "HeightJump/dashed-line.svg", 16, 2, [rect(0, 0, 10, 2, "#ffffff")])


def hj_pipe():
    w, h = 7, 179
    body = [rect(1.25, 4, 4.5, h - 8, "#f2f2f2", INK, 2)]
    for k in range(6):
        body.append(rect(2.2, 14 + k * 26, 2.6, 12, "#ff5a5a"))
    body.append(rect(0.75, h - 7, 5.5, 6, "#6b7388", INK, 1.5, rx=1.5))
    body.append(circle(3.5, 4, 2.6, "#ffd84a", INK, 1.5))
    return write(S + "HeightJump/pipe.svg", w, h, body)


def hj_mattress():
    # A fat foam mat seen from above at a slant: top face and its front side.
    w, h = 256, 102
    top = [(36, 4), (250, 4), (222, 72), (8, 72)]
    body = [poly([(8, 72), (222, 72), (222, 94), (8, 94)], "#2c5fc0", INK, 2.5),
            poly([(222, 72), (250, 4), (250, 26), (222, 94)], "#244fa3", INK, 2.5),
            poly(top, "#3f7ee8", INK, 2.5)]
    # stitch lines and a soft pattern
    for t in (0.33, 0.66):
        body.append(line(36 + 214 * t, 4, 8 + 214 * t, 72, "#6aa2f2", 3))
    body.append(line(22, 38, 236, 38, "#6aa2f2", 3))
    body.append(poly(top, "none", INK, 2.5))
    for x in (30, 100, 170):
        body.append(rect(x, 80, 30, 6, "#ffd84a", rx=3))
    return write(S + "HeightJump/matress.svg", w, h, body)


def hj_bar():
    # The bar from the near stand's top (lower left) to the far stand's top (upper right).
    w, h = 74, 138
    x1, y1, x2, y2 = 27, 68, 62, 5
    body = [line(x1, y1, x2, y2, INK, 7.5), line(x1, y1, x2, y2, "#ffffff", 4)]
    for k in range(5):
        t0, t1 = k / 5.0 + 0.02, k / 5.0 + 0.11
        body.append(line(x1 + (x2 - x1) * t0, y1 + (y2 - y1) * t0, x1 + (x2 - x1) * t1, y1 + (y2 - y1) * t1,
                         "#ff5a5a", 4))
    body.append(circle(x1, y1, 3.2, "#ffd84a", INK, 1.5))
    body.append(circle(x2, y2, 3.2, "#ffd84a", INK, 1.5))
    return write(S + "HeightJump/obsticle.svg", w, h, body)


# ---------------------------------------------------------------------------
# Swimming


def sw_floor():
    w, h = 69.6, 68.25
    body = [rect(0, 0, w, h, "#dff3f6")]
    for k in range(3):
        x = k * w / 2
        body.append(rect(x - 0.9, 0, 1.8, h, "#a9d9e3"))
        y = k * h / 2
        body.append(rect(0, y - 0.9, w, 1.8, "#a9d9e3"))
    body.append(rect(w * 0.25 - 6, h * 0.25 - 6, 5, 5, "#ffffff", opacity=0.7, rx=1.5))
    body.append(rect(w * 0.75 - 6, h * 0.75 - 6, 5, 5, "#ffffff", opacity=0.7, rx=1.5))
    return write(S + "Swimming/floor.svg", w, h, body)


DECK = "#f5efe0"
DECK_LINE = "#d7ccb2"
WATER = "#3fb8ea"
WATER_DARK = "#2a9bd6"


SLANT = 41.5 / 123.0  # how far the lane water's ends lean right per unit down


def pool_start():
    # The start wall. The lane water's left end runs from (33.5, 25) down to (75, 148) here; the
    # deck lies to the left of it and the starting block stands on the deck by the edge.
    w, h = 104, 182

    def edge(y):
        return 33.5 + (y - 25) * SLANT
    body = [poly([(0, 0), (edge(0), 0), (edge(h), h), (0, h)], DECK)]
    for y in range(13, h, 26):
        body.append(line(0, y, edge(y) - 6, y, DECK_LINE, 1.5))
    body.append(line(14, 0, 14, h, DECK_LINE, 1.5))
    # coping along the edge
    body.append(poly([(edge(0) - 7, 0), (edge(0), 0), (edge(h), h), (edge(h) - 7, h)], "#ffffff", INK, 2))
    # starting block, where the swimmer stands (50, 92)
    body.append(poly([(34, 80), (56, 80), (58, 104), (36, 104)], "#ff5a5a", INK, 2.5))
    body.append(poly([(36, 104), (58, 104), (58, 111), (36, 111)], "#c94040", INK, 2))
    body.append(circle(46, 92, 4.5, "#ffffff", INK, 1.5))
    return write(S + "Swimming/pool-start.svg", w, h, body)


def pool_end():
    # The finish wall. The lane water's right end runs from (49.5, 25) down to (91, 148) here; the
    # touch pad lines it and the deck lies to the right.
    w, h = 106, 185

    def edge(y):
        return 49.5 + (y - 25) * SLANT
    body = [poly([(edge(0), 0), (w, 0), (w, h), (edge(h), h)], DECK)]
    for y in range(13, h, 26):
        body.append(line(edge(y) + 6, y, w, y, DECK_LINE, 1.5))
    body.append(line(94, 0, 94, h, DECK_LINE, 1.5))
    body.append(poly([(edge(0), 0), (edge(0) + 7, 0), (edge(h) + 7, h), (edge(h), h)], "#ffffff", INK, 2))
    # the touch pad on the wall
    body.append(poly([(edge(30) - 6, 30), (edge(30), 30), (edge(143), 143), (edge(143) - 6, 143)], "#ffd84a",
                     INK, 2))
    # three trophies' podium dots on the deck: gold, silver, bronze
    for k in range(3):
        y = 60 + k * 34
        body.append(circle(edge(y) + 24, y, 6.5, ("#ffd84a", "#cfd6e0", "#e39a5b")[k], INK, 2))
    return write(S + "Swimming/pool-end.svg", w, h, body)


def top_tile():
    w, h = 92, 34
    body = [rect(0, 0, w, 26, DECK), line(46, 0, 46, 26, DECK_LINE, 1.5), line(0, 13, w, 13, DECK_LINE, 1.5),
            rect(0, 24, w, 10, "#2a9bd6"), rect(0, 24, w, 3, INK, opacity=0.85)]
    return write(S + "Swimming/top-tile.svg", w, h, body)


def bottom_tile():
    w, h = 92, 34
    body = [rect(0, 0, w, 6, "#ffffff", opacity=0.6), rect(0, 5, w, 29, DECK), rect(0, 4, w, 2.5, INK, opacity=0.85),
            line(46, 6, 46, 34, DECK_LINE, 1.5), line(0, 20, w, 20, DECK_LINE, 1.5)]
    return write(S + "Swimming/bottom-tile.svg", w, h, body)


def lane_water():
    w, h = 86, 123
    defs = [linear("lw", 0, 0, 0, h, [(0, WATER_DARK, 1), (1, WATER, 1)])]
    body = [rect(0, 0, w, h, "url(#lw)")]
    # lane line on the pool floor (runs along the lane)
    body.append(rect(0, 58, w, 7, "#1f6fb5", opacity=0.55))
    for x, y in ((14, 20), (50, 38), (24, 90), (66, 100)):
        body.append(path("M%d %d q6 -4 12 0 q6 4 12 0" % (x, y), "none", "#ffffff", 2, opacity=0.45))
    return write(S + "Swimming/watter.svg", w, h, body, defs)


def pattern_water():
    w, h = 280, 90
    body = [rect(0, 0, w, h, "#5ccaf2", opacity=0.35)]
    for row, y in enumerate((14, 36, 58, 78)):
        d = "M0 %d" % y
        x = 0
        k = 0
        while x < w:
            amp = 3 if k % 2 == 0 else -3
            d += " Q%s %s %s %s" % (n(x + 17.5), n(y + amp), n(x + 35), n(y))
            x += 35
            k += 1
        shift = (row % 2) * 17.5
        body.append(group(path(d, "none", "#ffffff", 2, opacity=0.55), "translate(%s 0)" % n(-shift)))
        body.append(group(path(d, "none", "#ffffff", 2, opacity=0.55), "translate(%s 0)" % n(w - shift)))
    return write(S + "Swimming/pattern-water.svg", w, h, body)


def float_line():
    w, h = 10, 10
    body = [rect(0, 4, w, 2, "#ffffff"), ellipse(5, 5, 4, 4.2, "#ff5a5a", INK, 1.5), rect(4, 1.2, 2, 7.6, "#ffffff")]
    return write(S + "Swimming/float.svg", w, h, body)


def water_trail():
    # Tinted white and added onto the water: light foam, transparent at its ends.
    w, h = 95, 35
    defs = [linear("tr", 0, 0, w, 0, [(0, "#ffffff", 0), (0.5, "#ffffff", 0.75), (1, "#ffffff", 0.2)])]
    body = [path("M2 24 Q30 12 60 16 Q82 18 93 26 Q82 33 60 31 Q30 30 2 24 Z", "url(#tr)")]
    for x, y, r in ((30, 20, 3), (48, 17, 4), (64, 20, 3.2), (78, 23, 2.5), (55, 27, 2.2)):
        body.append(circle(x, y, r, "#ffffff", opacity=0.6))
    return write(S + "Swimming/watterTrail.svg", w, h, body, defs)


def water_splash():
    w, h = 152.95, 69
    cx = w / 2
    body = [ellipse(cx, 63, 70, 6, "#bfe9fb", INK, 2)]
    body.append(path("M12 64 Q20 34 34 44 Q40 14 56 30 Q64 2 76 24 Q88 2 98 30 Q112 14 118 44 Q132 34 141 64 Z",
                     "#8fd9f7", INK, 2.5))
    body.append(path("M32 62 Q40 42 52 48 Q60 24 76 40 Q90 24 100 48 Q112 42 120 62 Z", "#ffffff", opacity=0.8))
    for x, y, r in ((20, 20, 4), (44, 10, 3.5), (76, 6, 4.5), (108, 10, 3.5), (134, 22, 4)):
        body.append(circle(x, y, r, "#8fd9f7", INK, 2))
        body.append(circle(x - r * 0.3, y - r * 0.3, r * 0.35, "#ffffff"))
    return write(S + "Swimming/watterSplash.svg", w, h, body)


if __name__ == "__main__":
    out = [crowd(False), crowd(True), main_bg(), flares(), flash(), distance_marker(), running_ground(),
           start_line(), end_line(), start_mark()] + hurdles() + [
        sprint_lines(), sprint_start(), sprint_end(), hj_start_line(), hj_jump_line(), hj_dash(), hj_pipe(),
        hj_mattress(), hj_bar(), sw_floor(), pool_start(), pool_end(), top_tile(), bottom_tile(), lane_water(),
        pattern_water(), float_line(), water_trail(), water_splash()]
    print("\n".join(out))
