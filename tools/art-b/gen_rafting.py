"""Draws Assets/Images/Games/Rafting (but its Terrain): backdrop, water tile, raft parts, river animals.

Everything is seen from above, the river running up the screen.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svglib import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RA = os.path.join(ROOT, "Assets", "Images", "Games", "Rafting")


def out(name):
    return os.path.join(RA, name + ".svg")


# -- backdrop and water -----------------------------------------------


def bg_gradient():
    w, h = 384, 15000
    d = Svg(w, h)
    g = d.lin(0, 0, 0, h, [(0, "#1f7fb8"), (0.5, "#2fa3d6"), (1, "#6fd3ee")])
    d.rect(0, 0, w, h, fill=g)
    # pebbles on the river bed, darker towards the banks
    rnd = random.Random(21)
    for _ in range(260):
        x = rnd.choice([rnd.uniform(0, 80), rnd.uniform(304, 384), rnd.uniform(0, 384)])
        y = rnd.uniform(20, h - 20)
        d.ellipse(x, y, rnd.uniform(6, 16), rnd.uniform(4, 10), fill="#145b87", opacity=0.35, rot=rnd.uniform(0, 180))
    d.save(out("bgGradient"))


def pattern_water():
    """One repeat of the water texture (shown about 77 x 120): ripples that wrap at the edges."""
    w, h = 76.8, 120
    d = Svg(w, h)
    d.rect(0, 0, w, h, fill="#52c8e8")
    rnd = random.Random(8)
    marks = [(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(7, 14)) for _ in range(9)]
    for x, y, r in marks:
        for ox in (-w, 0, w):
            for oy in (-h, 0, h):
                cx, cy = x + ox, y + oy
                if cx + r < -2 or cx - r > w + 2 or cy + 6 < -2 or cy - 6 > h + 2:
                    continue
                d.path("M%s,%s Q%s,%s %s,%s" % (n(cx - r), n(cy), n(cx), n(cy - r * 0.45), n(cx + r), n(cy)),
                       stroke=WHITE, sw=2.2, opacity=0.55)
                d.path("M%s,%s Q%s,%s %s,%s" % (n(cx - r * 0.6), n(cy + 5), n(cx), n(cy + 5 - r * 0.3), n(cx + r * 0.6),
                                                 n(cy + 5)), stroke="#8fe3f7", sw=1.6, opacity=0.6)
    d.save(out("pattern-water"))


# -- the raft ----------------------------------------------------------

# The raft's outline, which its physics shape follows: a rounded box (1.5, 1.5)-(55.5, 84.5), corner 22.
RAFT = (1.5, 1.5, 54, 83, 22)


def boat():
    d = Svg(57, 86)
    x, y, w, h, r = RAFT
    d.rect(x, y, w, h, r, fill="#e8551f", stroke=INK, sw=SW)
    d.rect(x + 3, y + 2, w - 6, h - 8, r - 3, fill=ORANGE)
    d.rect(x + 10, y + 10, w - 20, h - 20, r - 10, fill="#3e4a6b", stroke=INK, sw=2)
    # two thwarts (seats) and a grab rope round the tube
    d.rect(x + 8, 26, w - 16, 7, 3, fill=YELLOW, stroke=INK, sw=1.8)
    d.rect(x + 8, 55, w - 16, 7, 3, fill=YELLOW, stroke=INK, sw=1.8)
    for k in range(6):
        yy = 14 + k * 12
        d.circle(x + 3.5, yy, 1.6, fill=WHITE, stroke=INK, sw=0.8)
        d.circle(x + w - 3.5, yy, 1.6, fill=WHITE, stroke=INK, sw=0.8)
    d.ellipse(16, 14, 7, 3.5, fill=WHITE, opacity=0.55, rot=-35)
    d.save(out("Boat/boat"))


def paddle(name, w, blade_left):
    d = Svg(w, 8)
    bl = 17
    if blade_left:
        d.rect(bl - 3, 2.6, w - bl + 1.5, 2.8, 1.4, fill=BROWN, stroke=INK, sw=1.2)
        d.rect(w - 7, 1.6, 6, 4.8, 2, fill=INK)
        d.path("M1,4 C1,0.8 4,0.8 %s,1.6 L%s,6.4 C4,7.2 1,7.2 1,4 Z" % (bl, bl), fill=YELLOW, stroke=INK, sw=1.3)
    else:
        d.rect(1.5, 2.6, w - bl + 1.5, 2.8, 1.4, fill=BROWN, stroke=INK, sw=1.2)
        d.rect(1, 1.6, 6, 4.8, 2, fill=INK)
        d.path("M%s,4 C%s,0.8 %s,0.8 %s,1.6 L%s,6.4 C%s,7.2 %s,7.2 %s,4 Z"
               % (w - 1, w - 1, w - 4, w - bl, w - bl, w - 4, w - 1, w - 1), fill=YELLOW, stroke=INK, sw=1.3)
    d.save(out("Boat/" + name))


def head():
    """The rafter seen from above: helmet, face looking up the river."""
    d = Svg(18, 18)
    d.circle(9, 9.5, 7.6, fill=SKIN, stroke=INK, sw=1.5)
    d.path("M1.8,10.5 A7.4,7.4 0 0 1 16.2,10.5 Q9,6.4 1.8,10.5 Z", fill=RED, stroke=INK, sw=1.2)
    d.path("M1.8,10.5 A7.4,7.4 0 0 1 16.2,10.5", fill=None, stroke=INK, sw=1.5)
    d.circle(6.6, 11.4, 0.9, fill=INK)
    d.circle(11.4, 11.4, 0.9, fill=INK)
    d.path("M7,13.8 Q9,15.4 11,13.8", stroke=INK, sw=0.9)
    d.ellipse(6.5, 5, 2, 1, fill=WHITE, opacity=0.6, rot=-25)
    d.save(out("Boat/head"))


def water_under():
    """The foam and swirl under the raft (shown at alpha 0.25)."""
    d = Svg(65, 115)
    g = d.rad(32.5, 50, 62, [(0, WHITE), (0.7, "#e8fbff"), (1, "#bdeefa", 0)])
    d.ellipse(32.5, 56, 31, 55, fill=g)
    for y, r in ((86, 22), (98, 16), (108, 10)):
        d.path("M%s,%s Q32.5,%s %s,%s" % (n(32.5 - r), n(y), n(y + 8), n(32.5 + r), n(y)), stroke=WHITE, sw=3)
    d.save(out("Boat/watter_under"))


# -- river animals (swimming up, head first) ----------------------------

# The animals swim under the water (alpha 0.9): only a tenth of their contrast shows, so they
# are drawn dark and with bold outlines to be glimpsed at all.
ASW = SW * 1.8


def dk(c):
    return shade(c, 0.55)



def eyes(d, cx, cy, dx, r=2.6):
    for k in (-1, 1):
        d.circle(cx + k * dx, cy, r + 1.2, fill=WHITE, stroke=INK, sw=1.4)
        d.circle(cx + k * dx, cy - 0.6, r * 0.6, fill=INK)
        d.circle(cx + k * dx - 0.6, cy - 1.4, r * 0.25, fill=WHITE)


def turtle():
    d = Svg(73, 110)
    sk = dk("#8fd16a")
    for x, y, rot in ((14, 34, -40), (59, 34, 40), (16, 82, 30), (57, 82, -30)):
        d.ellipse(x, y, 8, 13, fill=sk, stroke=INK, sw=ASW, rot=rot)
    d.path("M33,96 L36.5,108 L40,96 Z", fill=sk, stroke=INK, sw=2)
    d.ellipse(36.5, 18, 12, 14, fill=sk, stroke=INK, sw=ASW)
    eyes(d, 36.5, 14, 5.5, 2.2)
    d.path("M32,22 Q36.5,25 41,22", stroke=INK, sw=1.4)
    d.ellipse(36.5, 60, 28, 36, fill=dk("#3f9b4a"), stroke=INK, sw=ASW)
    d.path(pts_path([(36.5, 40), (48, 48), (48, 68), (36.5, 78), (25, 68), (25, 48)]), fill=dk("#66c05a"), stroke=INK,
           sw=1.8)
    for x, y in ((18, 50), (55, 50), (18, 72), (55, 72), (36.5, 90), (36.5, 30)):
        d.line(x, y, 36.5 + (x - 36.5) * 0.55, 60 + (y - 60) * 0.55, stroke=INK, sw=1.5)
    d.save(out("Animals/animal1"))


def fish():
    d = Svg(39, 58)
    c = dk("#ff9a1f")
    d.path("M19.5,44 L8,56 L31,56 Z", fill=YELLOW, stroke=INK, sw=2)
    d.path(smooth_path([(19.5, 2), (33, 16), (31, 36), (19.5, 47), (8, 36), (6, 16)]), fill=c, stroke=INK, sw=ASW)
    d.path("M8,26 Q19.5,20 31,26", stroke=WHITE, sw=3)
    d.path("M9,34 Q19.5,29 30,34", stroke=WHITE, sw=2.4)
    d.ellipse(4.5, 22, 4, 7, fill=YELLOW, stroke=INK, sw=1.6, rot=-25)
    d.ellipse(34.5, 22, 4, 7, fill=YELLOW, stroke=INK, sw=1.6, rot=25)
    eyes(d, 19.5, 11, 6, 2)
    d.save(out("Animals/animal2"))


def frog():
    d = Svg(60, 62)
    g = dk("#5fcf4f")
    for x, y, rot in ((10, 46, 35), (50, 46, -35)):
        d.ellipse(x, y, 7, 13, fill=g, stroke=INK, sw=ASW, rot=rot)
        d.circle(x + (-4 if x < 30 else 4), y + 11, 4, fill=g, stroke=INK, sw=1.6)
    for x in (12, 48):
        d.ellipse(x, 20, 5, 9, fill=g, stroke=INK, sw=2, rot=-25 if x < 30 else 25)
    d.ellipse(30, 34, 20, 22, fill=g, stroke=INK, sw=ASW)
    d.ellipse(30, 40, 11, 12, fill=dk("#bff29f"))
    for x in (21, 39):
        d.circle(x, 15, 7.5, fill=g, stroke=INK, sw=ASW)
        d.circle(x, 14.5, 4.5, fill=WHITE, stroke=INK, sw=1.2)
        d.circle(x, 13.5, 2.4, fill=INK)
    d.path("M21,26 Q30,32 39,26", stroke=INK, sw=1.8)
    d.circle(22, 29, 2, fill=PINK, opacity=0.8)
    d.circle(38, 29, 2, fill=PINK, opacity=0.8)
    d.save(out("Animals/animal3"))


def crocodile():
    d = Svg(50, 159)
    g = dk("#3fae5f")
    # tail, legs, body, snout
    d.path("M18,100 Q25,150 25,157 Q25,150 32,100 Z", fill=g, stroke=INK, sw=ASW)
    for x, y, rot in ((8, 58, -30), (42, 58, 30), (10, 96, 30), (40, 96, -30)):
        d.ellipse(x, y, 5.5, 10, fill=g, stroke=INK, sw=2, rot=rot)
    d.path(smooth_path([(25, 38), (37, 52), (38, 80), (33, 108), (25, 114), (17, 108), (12, 80), (13, 52)]), fill=g,
           stroke=INK, sw=ASW)
    for y in (60, 72, 84, 96):
        d.path("M19,%d L25,%d L31,%d" % (y, y - 5, y), stroke=dk("#2a7f43"), sw=2)
    d.path("M16,44 L16,14 Q25,0 34,14 L34,44 Z", fill=dk("#58c878"), stroke=INK, sw=ASW)
    d.circle(21, 7, 1.1, fill=INK)
    d.circle(29, 7, 1.1, fill=INK)
    for x in (16, 34):
        d.circle(x, 40, 5.5, fill=dk("#58c878"), stroke=INK, sw=1.8)
        d.circle(x, 39, 3.2, fill=WHITE, stroke=INK, sw=1)
        d.circle(x, 38.4, 1.6, fill=INK)
    d.path("M17,22 Q25,28 33,22", stroke=INK, sw=1.4)
    d.save(out("Animals/animal4"))


def dolphin():
    d = Svg(79, 160)
    c = dk("#6fa8ff")
    d.path("M39.5,128 Q22,146 8,156 Q30,152 39.5,140 Q49,152 71,156 Q57,146 39.5,128 Z", fill=c, stroke=INK, sw=ASW)
    d.path("M20,62 Q4,78 6,92 Q16,82 26,76 Z", fill=shade(c, 0.85), stroke=INK, sw=2)
    d.path("M59,62 Q75,78 73,92 Q63,82 53,76 Z", fill=shade(c, 0.85), stroke=INK, sw=2)
    d.path(smooth_path([(39.5, 4), (54, 28), (58, 70), (50, 112), (39.5, 134), (29, 112), (21, 70), (25, 28)]),
           fill=c, stroke=INK, sw=ASW)
    d.path(smooth_path([(39.5, 30), (48, 60), (44, 100), (39.5, 110), (35, 100), (31, 60)]), fill=dk("#cfe3ff"))
    d.ellipse(39.5, 9, 6, 5, fill=shade(c, 1.3), stroke=INK, sw=1.6)
    d.circle(39.5, 44, 3, fill=INK)
    eyes(d, 39.5, 24, 11, 2.6)
    d.path("M33,32 Q39.5,36 46,32", stroke=INK, sw=1.5)
    d.save(out("Animals/animal5"))


def main():
    bg_gradient()
    pattern_water()
    boat()
    paddle("lveslo", 51, True)
    paddle("rveslo", 49, False)
    head()
    water_under()
    turtle()
    fish()
    frog()
    crocodile()
    dolphin()


if __name__ == "__main__":
    main()
