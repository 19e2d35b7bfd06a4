"""Draws the 15 house-ad banners under common/Images/scene-info/appdata (app01 .. app15).

Each banner shows one of the maker's other children's apps: a picture on the left, its
name on the right and a play badge. Drawn at 307.2 x 150 (the more-apps screen); the main
menu shows them at 256 x 125, the same shape.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs as G  # noqa: E402
import letters as L  # noqa: E402
from svg import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
AD = os.path.join(ROOT, "common", "Images", "scene-info", "appdata")
W, H = 307.2, 150


def blocks(d, cx, cy):
    for i, (ch, c) in enumerate((("A", RED), ("B", YELLOW), ("C", SKY))):
        x, y = cx - 48 + i * 32, cy + 8 - (i % 2) * 20
        d.rect(x - 15, y - 15, 30, 30, 6, fill=c, stroke=INK, sw=SW)
        L.write(d, ch, x, y - 8, 16, fill=WHITE, anchor="middle", weight=0.26)


def numbers(d, cx, cy):
    for i, (ch, c) in enumerate((("1", GREEN), ("2", ORANGE), ("3", PURPLE))):
        x, y = cx - 40 + i * 40, cy + (8 if i % 2 else -4)
        d.circle(x, y, 19, fill=c, stroke=INK, sw=SW)
        L.write(d, ch, x, y - 10, 20, fill=WHITE, anchor="middle", weight=0.26)


def animal_face(d, cx, cy, col, ear, snout):
    for k in (-1, 1):
        d.ellipse(cx + k * 30, cy - 28, 12, 14, fill=ear, stroke=INK, sw=SW, rot=k * 20)
    d.circle(cx, cy, 38, fill=col, stroke=INK, sw=SW)
    d.circle(cx - 13, cy - 8, 4, fill=INK)
    d.circle(cx + 13, cy - 8, 4, fill=INK)
    d.circle(cx - 12, cy - 9.5, 1.3, fill=WHITE)
    d.circle(cx + 14, cy - 9.5, 1.3, fill=WHITE)
    d.ellipse(cx, cy + 12, 17, 12, fill=snout, stroke=INK, sw=2)
    d.ellipse(cx - 6, cy + 10, 3, 3.5, fill=INK)
    d.ellipse(cx + 6, cy + 10, 3, 3.5, fill=INK)
    d.circle(cx - 25, cy + 6, 5, fill=PINK, opacity=0.7)
    d.circle(cx + 25, cy + 6, 5, fill=PINK, opacity=0.7)


def lion(d, cx, cy):
    for a in range(0, 360, 30):
        d.circle(cx + 38 * math.cos(math.radians(a)), cy + 38 * math.sin(math.radians(a)), 14, fill=ORANGE, stroke=INK,
                 sw=SW)
    d.circle(cx, cy, 36, fill=ORANGE)
    animal_face(d, cx, cy, YELLOW, YELLOW, "#fff1c4")
    d.path(pts_path([(cx - 8, cy + 5), (cx + 8, cy + 5), (cx, cy + 13)]), fill=BROWN, stroke=INK, sw=2)
    d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (n(cx - 8), n(cy + 18), n(cx - 4), n(cy + 22), n(cx), n(cy + 15),
                                                  n(cx + 4), n(cy + 22), n(cx + 8), n(cy + 18)), stroke=INK, sw=1.6)


def pig(d, cx, cy):
    animal_face(d, cx, cy, "#ffb3c7", "#ff8fb0", "#ff8fb0")


def palette(d, cx, cy):
    d.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
           % (n(cx - 45), n(cy), n(cx - 45), n(cy - 50), n(cx + 50), n(cy - 50), n(cx + 48), n(cy),
              n(cx + 46), n(cy + 30), n(cx + 10), n(cy + 20), n(cx + 5), n(cy + 35),
              n(cx), n(cy + 50), n(cx - 45), n(cy + 40), n(cx - 45), n(cy)), fill="#f3d3a5", stroke=INK, sw=SW)
    for (x, y), c in zip(((-25, -12), (-5, -26), (18, -24), (32, -4), (-28, 14)), (RED, YELLOW, GREEN, BLUE, PURPLE)):
        d.circle(cx + x, cy + y, 8, fill=c, stroke=INK, sw=1.8)
    d.line(cx + 10, cy + 40, cx + 40, cy + 10, stroke=INK, sw=8)
    d.line(cx + 10, cy + 40, cx + 40, cy + 10, stroke=BROWN, sw=4.5)


def puzzle(d, cx, cy):
    for (dx, dy), c in zip(((-21, -21), (21, -21), (-21, 21), (21, 21)), (RED, BLUE, GREEN, YELLOW)):
        d.rect(cx + dx - 20, cy + dy - 20, 40, 40, 6, fill=c, stroke=INK, sw=SW)
    d.circle(cx, cy - 21, 8, fill=RED, stroke=INK, sw=SW)
    d.circle(cx + 21, cy, 8, fill=BLUE, stroke=INK, sw=SW)
    d.circle(cx, cy + 21, 8, fill=YELLOW, stroke=INK, sw=SW)
    d.circle(cx - 21, cy, 8, fill=GREEN, stroke=INK, sw=SW)


def piano(d, cx, cy):
    d.rect(cx - 55, cy - 36, 110, 72, 8, fill=INK)
    for i in range(7):
        d.rect(cx - 52 + i * 15, cy - 32, 14, 64, 3, fill=WHITE, stroke=INK, sw=1.4)
    for i in (0, 1, 3, 4, 5):
        d.rect(cx - 42 + i * 15, cy - 32, 9, 38, 2, fill=INK)
    G.note(d, cx + 46, cy - 44, 30, fill=YELLOW)


def shapes(d, cx, cy):
    d.circle(cx - 30, cy - 14, 20, fill=RED, stroke=INK, sw=SW)
    d.rect(cx + 8, cy - 34, 38, 38, 6, fill=BLUE, stroke=INK, sw=SW)
    d.path(pts_path([(cx - 10, cy + 44), (cx + 14, cy + 4), (cx + 38, cy + 44)]), fill=YELLOW, stroke=INK, sw=SW)
    G.star(d, cx - 34, cy + 28, 34, fill=GREEN)


def dino(d, cx, cy):
    g = "#6cd46c"
    d.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (n(cx + 20), n(cy + 10), n(cx + 60), n(cy + 20), n(cx + 62), n(cy + 44),
                                              n(cx + 18), n(cy + 30)), fill=g, stroke=INK, sw=SW)
    for k in range(4):
        x = cx - 14 + k * 12
        d.path(pts_path([(x - 6, cy - 14 + k * 3), (x, cy - 28 + k * 3), (x + 6, cy - 14 + k * 3)]), fill=ORANGE,
               stroke=INK, sw=2)
    d.ellipse(cx + 4, cy + 14, 34, 26, fill=g, stroke=INK, sw=SW)
    d.rect(cx - 20, cy + 28, 12, 20, 5, fill=g, stroke=INK, sw=SW)
    d.rect(cx + 14, cy + 28, 12, 20, 5, fill=g, stroke=INK, sw=SW)
    d.ellipse(cx - 36, cy - 12, 22, 18, fill=g, stroke=INK, sw=SW)
    d.circle(cx - 40, cy - 18, 4, fill=INK)
    d.path("M%s,%s Q%s,%s %s,%s" % (n(cx - 52), n(cy - 6), n(cx - 42), n(cy), n(cx - 30), n(cy - 4)), stroke=INK,
           sw=2)


def rocket(d, cx, cy):
    d.path(pts_path([(cx - 16, cy + 26), (cx - 30, cy + 44), (cx - 14, cy + 40)]), fill=RED, stroke=INK, sw=SW)
    d.path(pts_path([(cx + 16, cy + 26), (cx + 30, cy + 44), (cx + 14, cy + 40)]), fill=RED, stroke=INK, sw=SW)
    d.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s Z"
           % (n(cx), n(cy - 52), n(cx + 24), n(cy - 30), n(cx + 20), n(cy + 10), n(cx + 16), n(cy + 40),
              n(cx - 16), n(cy + 40), n(cx - 20), n(cy + 10), n(cx - 24), n(cy - 30), n(cx), n(cy - 52), n(cx), n(cy - 52)),
           fill=WHITE, stroke=INK, sw=SW)
    d.circle(cx, cy - 10, 10, fill=SKY, stroke=INK, sw=SW)
    d.path(pts_path([(cx - 10, cy + 42), (cx, cy + 62), (cx + 10, cy + 42)]), fill=ORANGE, stroke=INK, sw=2)
    for x, y in ((-50, -30), (44, -40), (-42, 30), (50, 24)):
        G.star(d, cx + x, cy + y, 12, fill=YELLOW, sw=1.4)


def barn(d, cx, cy):
    d.path(pts_path([(cx - 44, cy - 6), (cx, cy - 42), (cx + 44, cy - 6), (cx + 44, cy + 44), (cx - 44, cy + 44)]),
           fill=RED, stroke=INK, sw=SW)
    d.path(pts_path([(cx - 50, cy - 4), (cx, cy - 46), (cx + 50, cy - 4)]), fill=None, stroke=WHITE, sw=5)
    d.rect(cx - 16, cy + 8, 32, 36, 3, fill=WHITE, stroke=INK, sw=SW)
    d.line(cx - 16, cy + 8, cx + 16, cy + 44, stroke=RED, sw=3)
    d.line(cx + 16, cy + 8, cx - 16, cy + 44, stroke=RED, sw=3)
    d.circle(cx, cy - 16, 8, fill=YELLOW, stroke=INK, sw=2)


def bubbles(d, cx, cy):
    rnd = random.Random(4)
    for x, y, r in ((-30, 10, 26), (18, -18, 22), (30, 26, 16), (-6, -40, 10), (-46, -30, 9), (52, -6, 8)):
        c = rnd.choice([SKY, PINK, LIME, PURPLE])
        d.circle(cx + x, cy + y, r, fill=c, stroke=INK, sw=SW, opacity=0.85)
        d.ellipse(cx + x - r * 0.35, cy + y - r * 0.4, r * 0.3, r * 0.16, fill=WHITE, opacity=0.8, rot=-35)


def cards(d, cx, cy):
    for i, (c, sym) in enumerate(((ORANGE, 0), (TEAL, 1), (PINK, 2))):
        x = cx - 36 + i * 36
        rot = (i - 1) * 12
        d.open("rotate(%d %s %s)" % (rot, n(x), n(cy)))
        d.rect(x - 20, cy - 28, 40, 56, 7, fill=c, stroke=INK, sw=SW)
        d.rect(x - 14, cy - 22, 28, 44, 5, fill=WHITE, opacity=0.5)
        if sym == 0:
            G.star(d, x, cy, 24, fill=YELLOW)
        elif sym == 1:
            d.circle(x, cy, 10, fill=RED, stroke=INK, sw=2)
        else:
            d.path(pts_path([(x, cy - 12), (x + 11, cy + 9), (x - 11, cy + 9)]), fill=BLUE, stroke=INK, sw=2)
        d.close()


def train(d, cx, cy):
    d.rect(cx - 60, cy + 30, 120, 5, 2, fill=INK)
    d.rect(cx - 56, cy - 6, 44, 34, 6, fill=BLUE, stroke=INK, sw=SW)
    d.rect(cx - 6, cy - 20, 58, 48, 8, fill=RED, stroke=INK, sw=SW)
    d.rect(cx + 6, cy - 12, 20, 16, 3, fill=SKY, stroke=INK, sw=2)
    d.rect(cx + 30, cy - 38, 14, 20, 3, fill=INK)
    for x in (-46, -24, 6, 36):
        d.circle(cx + x, cy + 30, 9, fill=YELLOW, stroke=INK, sw=SW)
        d.circle(cx + x, cy + 30, 3, fill=INK)
    for x, y, r in ((38, -46, 6), (46, -56, 8), (58, -62, 10)):
        d.circle(cx + x, cy + y, r, fill=WHITE, stroke=INK, sw=1.6)


def ocean(d, cx, cy):
    d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (n(cx - 42), n(cy), n(cx), n(cy - 40), n(cx + 34), n(cy),
                                                    n(cx), n(cy + 40), n(cx - 42), n(cy)), fill=ORANGE, stroke=INK, sw=SW)
    d.path(pts_path([(cx + 30, cy), (cx + 56, cy - 22), (cx + 56, cy + 22)]), fill=YELLOW, stroke=INK, sw=SW)
    d.path("M%s,%s Q%s,%s %s,%s" % (n(cx - 6), n(cy - 26), n(cx + 2), n(cy), n(cx - 6), n(cy + 26)), stroke=WHITE,
           sw=6)
    d.circle(cx - 24, cy - 6, 6, fill=WHITE, stroke=INK, sw=1.6)
    d.circle(cx - 23, cy - 6, 3, fill=INK)
    for x, y, r in ((-52, -30, 6), (-44, -44, 4), (-58, -50, 3)):
        d.circle(cx + x, cy + y, r, fill=WHITE, stroke=INK, sw=1.4)


def cupcake(d, cx, cy):
    d.path(pts_path([(cx - 34, cy + 2), (cx + 34, cy + 2), (cx + 24, cy + 46), (cx - 24, cy + 46)]), fill=SKY,
           stroke=INK, sw=SW)
    for x in (-18, -6, 6, 18):
        d.line(cx + x, cy + 6, cx + x * 0.8, cy + 42, stroke=INK, sw=1.4)
    d.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
           % (n(cx - 38), n(cy + 4), n(cx - 48), n(cy - 30), n(cx - 10), n(cy - 30), n(cx), n(cy - 36),
              n(cx + 10), n(cy - 30), n(cx + 48), n(cy - 30), n(cx + 38), n(cy + 4)), fill=PINK, stroke=INK, sw=SW)
    d.circle(cx, cy - 40, 8, fill=RED, stroke=INK, sw=SW)
    for x, y, c in ((-20, -12, YELLOW), (-4, -20, GREEN), (14, -10, WHITE), (24, -20, SKY), (-28, -2, PURPLE)):
        d.rect(cx + x - 1.5, cy + y - 4, 3, 8, 1.5, fill=c)


APPS = [
    ("ABC FUN", "#ffe9a8", RED, blocks),
    ("123 COUNT", "#d7f5c8", GREEN, numbers),
    ("ZOO PALS", "#ffe0b8", ORANGE, lion),
    ("PAINT ME", "#e7dcff", PURPLE, palette),
    ("PUZZLES", "#d4ecff", BLUE, puzzle),
    ("PIANO", "#ffe0ef", PINK, piano),
    ("SHAPES", "#fff4c2", ORANGE, shapes),
    ("DINO DIG", "#e2f7d0", GREEN, dino),
    ("SPACE TRIP", "#c9d3ff", NAVY, rocket),
    ("FARM DAY", "#ffe3d6", RED, barn),
    ("BUBBLES", "#d6f7ff", TEAL, bubbles),
    ("MEMORY", "#ffeccc", PURPLE, cards),
    ("TRAINS", "#dcefff", BLUE, train),
    ("FISH TANK", "#cdf3ff", SKY, ocean),
    ("BAKERY", "#ffe6f0", PINK, cupcake),
]


def banner(i, title, bg, accent, art):
    d = Svg(W, H)
    g = d.lin(0, 0, 0, H, [(0, shade(bg, 1.3)), (1, bg)])
    d.rect(1.5, 1.5, W - 3, H - 3, 18, fill=g, stroke=INK, sw=3)
    # sun rays behind the picture
    for k in range(10):
        a0 = k * 36
        d.path(pts_path([(78, 75)] + arc_pts(78, 75, 90, a0, a0 + 14, 2)), fill=WHITE, opacity=0.35)
    d.rect(1.5, 1.5, W - 3, H - 3, 18, fill=None, stroke=INK, sw=3)
    art(d, 78, 75)
    # name: one or two lines on the right
    words = title.split(" ")
    lines = [title] if L.width(title, 20) <= 126 else words
    size = 20 if len(lines) == 1 else 19
    top = 52 - (len(lines) - 1) * 14
    for j, line in enumerate(lines):
        L.write(d, line, 228, top + j * 28, size, fill=accent, anchor="middle", weight=0.27)
    # play badge
    bx, by = 228, 112 + (0 if len(lines) == 1 else 6)
    d.rect(bx - 36, by - 13, 72, 26, 13, fill=shade(GREEN, 0.65), stroke=INK, sw=2)
    d.rect(bx - 36, by - 15, 72, 26, 13, fill=GREEN, stroke=INK, sw=2)
    G.play(d, bx + 1, by - 2, 26)
    d.save(os.path.join(AD, "app%02d.svg" % i))


def main():
    for i, row in enumerate(APPS, 1):
        banner(i, *row)


if __name__ == "__main__":
    main()
