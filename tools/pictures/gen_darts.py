#!/usr/bin/env python3
"""Darts pictures: the board, the balloon body and highlight, the burst; and the wooden wall
and burst star the darts wall shares with the bowling game."""
import math

from svg import SPORTS_INK as INK, circle, ellipse, group, line, linear, path, poly, rect, sector, star_points, write, n

D = "Assets/Images/Games/Darts/"
B = "Assets/Images/Games/Bowling/"


def board():
    w, h = 266, 269
    cx, cy = 133, 132.5
    body = [circle(cx, cy + 4, 130, "#000000", opacity=0.22)]
    body.append(circle(cx, cy, 130, "#4b3a7a", INK, 3))
    # rim dots stand for the numbers
    for i in range(20):
        a = math.radians(-90 + i * 18)
        body.append(circle(cx + 120 * math.cos(a), cy + 120 * math.sin(a), 3.2, "#fff6d5"))
    singles = ("#ffd84a", "#3f7ee8")
    rings = ("#ff5a5a", "#3fc45a")
    for i in range(20):
        a0 = -99 + i * 18
        a1 = a0 + 18
        body.append(path(sector(cx, cy, 18, 62, a0, a1), singles[i % 2]))
        body.append(path(sector(cx, cy, 62, 72, a0, a1), rings[i % 2]))
        body.append(path(sector(cx, cy, 72, 100, a0, a1), singles[i % 2]))
        body.append(path(sector(cx, cy, 100, 110, a0, a1), rings[(i + 1) % 2]))
    # wires
    for i in range(20):
        a = math.radians(-99 + i * 18)
        body.append(line(cx + 18 * math.cos(a), cy + 18 * math.sin(a), cx + 110 * math.cos(a),
                         cy + 110 * math.sin(a), "#eeeeee", 1))
    for r in (62, 72, 100):
        body.append(circle(cx, cy, r, "none", "#eeeeee", 1))
    body.append(circle(cx, cy, 110, "none", INK, 2))
    body.append(circle(cx, cy, 18, "#3fc45a", INK, 2))
    body.append(circle(cx, cy, 9, "#ff3b3b", INK, 2))
    body.append(circle(cx, cy, 130, "none", INK, 3))
    # a soft shine on the upper left
    body.append(path("M%s %s A124 124 0 0 1 %s %s A112 112 0 0 0 %s %s Z"
                     % (n(cx - 120), n(cy - 20), n(cx - 20), n(cy - 122), n(cx - 108), n(cy - 22)),
                     "#ffffff", opacity=0.25))
    return write(D + "dartBoard.svg", w, h, body)


BALLOON = ("M41.5 3 C64 3 80 19 80 39 C80 59 61 75 41.5 80 C22 75 3 59 3 39 C3 19 19 3 41.5 3 Z")


def balloon_base():
    body = [
        path("M36.5 86 L41.5 78 L46.5 86 Z", "#ffffff", INK, 2.5),
        path(BALLOON, "#ffffff"),
        # a gentle shade on the lower right (tinting turns it into a darker tone of the colour)
        path("M78 44 C75 62 60 75 41.5 80 C30 77 20 71 13 62 C30 72 58 70 78 44 Z", "#cfcfcf"),
        path(BALLOON, "none", INK, 2.5),
    ]
    return write(D + "baloon-base.svg", 83, 87, body)


def balloon_highlight():
    body = [
        group(ellipse(0, 0, 9, 16, "#ffffff", opacity=0.85), "translate(24 26) rotate(35)"),
        circle(19, 47, 3.2, "#ffffff", opacity=0.8),
        path("M60 12 C67 16 71 22 73 29", "none", "#ffffff", 3, opacity=0.6),
    ]
    return write(D + "baloon-highlight.svg", 83, 87, body)


def explosion():
    w, h = 125, 121
    cx, cy = 62.5, 60.5
    outer = []
    for i in range(24):
        a = math.radians(-90 + i * 15)
        r = (58 if i % 4 == 0 else 46) if i % 2 == 0 else 30
        outer.append((cx + r * math.cos(a), cy + r * math.sin(a) * 0.97))
    inner = star_points(cx, cy, 30, 8, 0.6, -90 + 22.5)
    body = [poly(outer, "#e9e9e9", "#8a8a8a", 2.5), poly(inner, "#ffffff"), circle(cx, cy, 12, "#ffffff")]
    # flying scraps of rubber
    for i, (dx, dy, rot) in enumerate(((-48, -40, 20), (50, -42, -30), (-52, 38, 60), (48, 44, 10))):
        body.append(group(rect(-5, -3, 10, 6, "#ffffff", "#8a8a8a", 1.5, rx=3),
                          "translate(%s %s) rotate(%d)" % (n(cx + dx), n(cy + dy), rot)))
    return write(D + "explosion.svg", w, h, body)


def pattern_wood():
    # One tile 0.4 H wide and H high (H = 512 here); planks run top to bottom and the tile
    # repeats side by side, so the left and right edges each carry half of a plank gap.
    w, h = 204.8, 512
    colours = ("#d99a5b", "#cf8e50", "#dda262", "#c9884b")
    pw = w / 4
    body = []
    for i, c in enumerate(colours):
        x = i * pw
        body.append(rect(x, 0, pw + 0.1, h, c))
        # grain
        for k in range(3):
            gx = x + pw * (0.22 + 0.28 * k)
            d = "M%s 0" % n(gx)
            for j in range(8):
                y0 = j * 64
                wob = 3 if (i + j + k) % 2 else -3
                d += " Q%s %s %s %s" % (n(gx + wob), n(y0 + 32), n(gx), n(y0 + 64))
            body.append(path(d, "none", "#a8692f", 1.2, opacity=0.45))
        # a knot and a plank joint at a different height on every plank
        ky = (97, 341, 205, 430)[i]
        body.append(ellipse(x + pw * 0.6, ky, 4.5, 9, "#a8692f", opacity=0.55))
        body.append(ellipse(x + pw * 0.6, ky, 2, 4.5, "#8a5224", opacity=0.6))
        jy = (301, 142, 462, 58)[i]
        body.append(rect(x, jy, pw, 1.6, "#7a4a22", opacity=0.8))
        # nail heads by the joint
        body.append(circle(x + 8, jy + 6, 1.6, "#7a4a22", opacity=0.8))
        body.append(circle(x + pw - 8, jy + 6, 1.6, "#7a4a22", opacity=0.8))
    for i in range(1, 4):
        body.append(rect(i * pw - 1, 0, 2, h, "#7a4a22"))
    body.append(rect(0, 0, 1, h, "#7a4a22"))
    body.append(rect(w - 1, 0, 1, h, "#7a4a22"))
    return write(B + "pattern-wood.svg", w, h, body)


def star():
    return write(B + "star.svg", 8, 8, [poly(star_points(4, 4.3, 3.9, 5, 0.48), "#ffffff", "#f2f2f2", 0.5)])


if __name__ == "__main__":
    for fn in (board, balloon_base, balloon_highlight, explosion, pattern_wood, star):
        print(fn())
