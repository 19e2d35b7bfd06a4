#!/usr/bin/env python3
"""The athlete's hats and arm, and the pictures at the top of the image folder: the tutorial
hand, the high-jump help, the load spinner, the replay transition and the wedge brush."""
import math

from svg import SPORTS_INK as INK, circle, ellipse, group, line, linear, path, poly, polyline, radial, rect, star_points, \
    write, n

C = "Assets/Images/Character/"
SKIN = "#f5c9a0"
SKIN_DARK = "#e0a97c"


def hat():
    # A cap with its peak to the front (right). It is worn: its band lies on the box's bottom
    # edge, where the top of the head meets it in every pose, and it is centred over the head,
    # which is under the right part of the picture.
    w, h = 48.25, 40.5
    body = [
        path("M36 35.5 Q43 32.5 47.4 35.8 Q47.6 39.4 44.5 39.5 L36 39.5 Z", "#c0392b", INK, 2.5),
        path("M13.5 38.5 Q11.5 15 28.5 10 Q43.5 7 45.5 23 Q46.8 31 44.5 38.5 Z", "#ff5a5a", INK, 2.5),
        path("M29.5 10.5 Q36 15 37 37", "none", INK, 1.6),
        path("M15.5 27 Q30 23 45.5 28", "none", "#ffffff", 3),
        rect(12.5, 34.4, 33.5, 5, "#ffffff", INK, 2, rx=2.5),
        circle(29.5, 9.5, 3.2, "#ffd84a", INK, 1.8),
    ]
    return write(C + "hat.svg", w, h, body)


def hat1():
    # A striped knit beanie with a pompom, worn like the cap: its cuff on the box's bottom edge,
    # over the head.
    w, h = 48.25, 40.5
    body = [
        path("M14 37 Q12 16 30 13.5 Q46.5 12.5 46.5 31 L46.5 37 Z", "#3f7ee8", INK, 2.5),
        path("M14.5 23.5 Q30 18 46.3 23.5", "none", "#ffd84a", 4),
        path("M14 30 Q30 25.5 46.4 30", "none", "#ffffff", 3),
        rect(12, 32.8, 34.8, 6.6, "#ffd84a", INK, 2.5, rx=3.3),
        line(18, 34.3, 18, 38, "#e0b33a", 1.5), line(25, 34.3, 25, 38, "#e0b33a", 1.5),
        line(32, 34.3, 32, 38, "#e0b33a", 1.5), line(39, 34.3, 39, 38, "#e0b33a", 1.5),
        circle(30.5, 9.5, 6, "#ffffff", INK, 2.2),
    ]
    return write(C + "hat1.svg", w, h, body)


def arm():
    # Hangs from the shoulder at its top right (the pivot, 0.95 x 0.05 of the picture).
    w, h = 14.25, 44.25
    body = [
        path("M9.5 8 L5.5 35", "none", INK, 9),
        path("M9.5 8 L5.5 35", "none", SKIN, 5),
        circle(5.5, 37.5, 5.2, SKIN, INK, 2.2),
        path("M3 36 Q5.5 34.5 8 36", "none", SKIN_DARK, 1.4),
        path("M4.5 2 Q9.5 0.8 13.2 2.5 L12.4 13 Q8.5 14.5 4.8 12.8 Z", "#ff5a5a", INK, 2.2),
        path("M5.4 11.4 Q8.7 12.6 12 11.6", "none", "#ffffff", 1.8),
    ]
    return write(C + "arm.svg", w, h, body)


def hand():
    # The tutorial hand: the index finger points up and its tip (just above the anchor at
    # 0.5 x 0.2 of the picture) is where it presses.
    w, h = 81, 95
    body = [
        # cuff
        path("M35 95 L36 80 L64 80 L65 95 Z", "#3f7ee8", INK, 2.5),
        rect(33.5, 76, 33, 8, "#ffffff", INK, 2.5, rx=4),
        # fist
        path("M36 79 Q29 66 32 52 Q34 43 42 42 L60 42 Q71 44 71 58 Q71 72 63 79 Z", SKIN, INK, 2.5),
        # the curled fingers beside the pointing one
        rect(45, 41, 18, 13, SKIN, INK, 2.2, rx=6.5),
        rect(47, 52, 18, 12, SKIN, INK, 2.2, rx=6),
        rect(46, 62, 17, 11, SKIN, INK, 2.2, rx=5.5),
        # index finger pointing up
        rect(33.5, 6, 14, 46, SKIN, INK, 2.5, rx=7),
        path("M36.5 10 Q40.5 7.5 44.5 10", "none", "#ffffff", 2.2),
        line(35, 34, 46, 34, SKIN_DARK, 1.6),
        # thumb folded across the front
        path("M30 62 Q31 54 40 55 L57 57 Q62 59 59 64 L41 67 Q32 68 30 62 Z", SKIN, INK, 2.2),
    ]
    # little press sparkles by the fingertip
    for a in (-150, -120, -60, -30):
        r0, r1 = 12, 18
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        body.append(line(40.5 + r0 * ca, 16 + r0 * sa, 40.5 + r1 * ca, 16 + r1 * sa, "#ffd84a", 2.5))
    return write("Assets/Images/hand.svg", w, h, body)


def jump_help():
    # The high-jump lesson: run along the runway, press on the target as the athlete reaches it,
    # and fly over the bar onto the mattress. The athlete is drawn over this picture at about
    # (97, 158), so the runway runs there.
    w, h = 345, 256
    defs = [linear("sky", 0, 0, 0, h, [(0, "#8fd3ff", 1), (1, "#d7f1ff", 1)])]
    body = [rect(0, 0, w, h, "url(#sky)")]
    body.append(rect(0, 150, w, h - 150, "#e6c78a"))
    body.append(rect(0, 165, w, 50, "#df8477"))
    for x in range(0, w, 16):
        body.append(rect(x, 168, 10, 2, "#ffffff"))
        body.append(rect(x, 211, 10, 2, "#ffffff"))
    # take-off target
    tx, ty = 190, 190
    body.append(rect(tx - 40, ty - 14, 80, 28, "#ffffff", "#ffffff", 2, rx=8, opacity=0.4))
    body.append(ellipse(tx, ty, 17, 10, "#ffd84a", INK, 2.5))
    body.append(ellipse(tx, ty, 10, 6, "#ff5a5a", INK, 2))
    body.append(ellipse(tx, ty, 4, 2.6, "#ffffff", INK, 1.5))
    # stands, mattress and bar
    body.append(poly([(262, 212), (340, 212), (340, 230), (262, 230)], "#2c5fc0", INK, 2.5))
    body.append(poly([(270, 180), (345, 180), (340, 212), (262, 212)], "#3f7ee8", INK, 2.5))
    body.append(rect(262, 78, 6, 132, "#f2f2f2", INK, 2))
    body.append(rect(300, 60, 6, 120, "#f2f2f2", INK, 2))
    body.append(line(265, 92, 303, 74, INK, 7))
    body.append(line(265, 92, 303, 74, "#ffffff", 4))
    for t in (0.15, 0.55):
        body.append(line(265 + 38 * t, 92 - 18 * t, 265 + 38 * (t + 0.2), 92 - 18 * (t + 0.2), "#ff5a5a", 4))
    # the flight: a dotted arc from the target over the bar
    arc = []
    for k in range(14):
        t = k / 13.0
        x = tx + (300 - tx) * t
        y = ty - 40 - 150 * t * (1 - t) * 1.6 + 10 * t
        arc.append(circle(x, y, 3, "#ffffff", INK, 1.5))
    body += arc
    body.append(poly([(312, 140), (300, 128), (318, 124)], "#ffffff", INK, 1.5))
    # the running arrow along the runway
    body.append(path("M30 232 H120", "none", "#ffffff", 5))
    body.append(poly([(118, 224), (134, 232), (118, 240)], "#ffffff"))
    # the tapping finger over the target
    body.append(circle(tx, ty, 24, "none", "#ffffff", 3, opacity=0.9))
    body.append(circle(tx, ty, 32, "none", "#ffffff", 2, opacity=0.5))
    finger = group([
        rect(-6, 0, 12, 34, SKIN, INK, 2.5, rx=6),
        path("M-14 26 Q-16 44 -6 54 L12 54 Q20 42 16 26 Z", SKIN, INK, 2.5),
        rect(-3, 2, 6, 5, "#ffffff", rx=2.5, opacity=0.8),
    ], "translate(%d %d) rotate(-15)" % (tx + 10, ty + 4))
    body.append(finger)
    # clouds
    for cx, cy, s in ((60, 40, 1.0), (200, 28, 0.8)):
        body.append(group([ellipse(0, 0, 26, 11, "#ffffff"), circle(-10, -6, 11, "#ffffff"),
                           circle(8, -9, 13, "#ffffff")], "translate(%d %d) scale(%s)" % (cx, cy, n(s))))
    body.append(rect(1.25, 1.25, w - 2.5, h - 2.5, "none", INK, 2.5, rx=12))
    return write("Assets/Images/jump-help.svg", w, h, body, defs)


def spin():
    # Turns once a second: a ring of dots, bright to faint, so it reads as a spinning wheel.
    w, h = 84, 84
    cols = ("#ff5a5a", "#ff9d27", "#ffd84a", "#3fc45a", "#27c7d9", "#3f7ee8", "#b36bff", "#ff7fc1")
    body = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        r = 8.5 - i * 0.55
        body.append(circle(42 + 30 * math.cos(a), 42 + 30 * math.sin(a), r, cols[i], INK, 2.5,
                           opacity=1.0 - i * 0.08))
    return write("Assets/Images/spin.svg", w, h, body)


def transition():
    # Shown on a #60AFBF fill while a game is set up again: a gold medal inside a "go again" arrow.
    w, h = 353, 419
    cx, cy = 176.5, 200
    body = []
    # round arrow
    r = 132
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = "M%s %s A%d %d 0 1 1 %s %s" % (n(x0), n(y0), r, r, n(x1), n(y1))
    body.append(path(arc, "none", INK, 26))
    body.append(path(arc, "none", "#ffffff", 19))
    # arrow head at the end of the arc, pointing on round (clockwise)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    body.append(poly([(x1 + tx * 34, y1 + ty * 34), (x1 + nx * 27, y1 + ny * 27), (x1 - nx * 27, y1 - ny * 27)],
                     "#ffffff", INK, 3))
    # ribbon
    body.append(poly([(cx - 50, 40), (cx - 18, 40), (cx + 8, 130), (cx - 24, 130)], "#3f7ee8", INK, 3))
    body.append(poly([(cx + 50, 40), (cx + 18, 40), (cx - 8, 130), (cx + 24, 130)], "#ff5a5a", INK, 3))
    # medal
    body.append(circle(cx, cy + 10, 78, "#ffc928", INK, 3))
    body.append(circle(cx, cy + 10, 62, "#ffe27a", "#e0a800", 4))
    body.append(poly(star_points(cx, cy + 12, 44, 5, 0.45), "#ffc928", INK, 3))
    body.append(path("M%s %s A50 50 0 0 1 %s %s" % (n(cx - 50), n(cy - 20), n(cx - 10), n(cy - 52)), "none", "#ffffff",
                     6, opacity=0.6))
    # happy face on the medal
    body.append(circle(cx - 13, cy + 8, 4.5, INK))
    body.append(circle(cx + 13, cy + 8, 4.5, INK))
    body.append(path("M%s %s Q%s %s %s %s" % (n(cx - 12), n(cy + 22), n(cx), n(cy + 32), n(cx + 12), n(cy + 22)),
                     "none", INK, 3))
    # sparkles
    for sx, sy, s in ((60, 70, 14), (300, 92, 12), (52, 338, 10), (306, 330, 15), (176, 392, 9)):
        body.append(poly(star_points(sx, sy, s, 4, 0.3), "#ffffff", INK, 2))
    return write("Assets/Images/transition.svg", w, h, body)


def brush():
    # Paint for the countdown wedges' outline: a soft white stroke, strongest along its middle.
    w, h = 32, 8
    defs = [linear("br", 0, 0, 0, h, [(0, "#ffffff", 0), (0.3, "#ffffff", 0.9), (0.5, "#ffffff", 1),
                                      (0.7, "#ffffff", 0.9), (1, "#ffffff", 0)])]
    return write("brush.svg", w, h, [rect(0, 0, w, h, "url(#br)")], defs)


if __name__ == "__main__":
    for fn in (hat, hat1, arm, hand, jump_help, spin, transition, brush):
        print(fn())
