"""Draws Assets/Images/Games/Formula: the road tile, finish line, cars and roadside plants (seen from above)."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svg import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
FO = os.path.join(ROOT, "Assets", "Images", "Games", "Formula")
VERGE = "#b8cc8f"


def out(name):
    return os.path.join(FO, name + ".svg")


def road():
    """270 x 256, repeating downwards: three lanes of 90, kerbs and lane dashes on a 64-unit beat."""
    w, h = 270, 256
    d = Svg(w, h)
    d.rect(0, 0, w, h, fill="#5d6475")
    # speckles, kept away from the top and bottom edges so the tile joins cleanly
    rnd = random.Random(3)
    for _ in range(70):
        x, y = rnd.uniform(14, w - 14), rnd.uniform(4, h - 4)
        d.circle(x, y, rnd.uniform(0.8, 1.8), fill="#6d7588" if rnd.random() < 0.5 else "#525868")
    # kerbs: red and white blocks, 32 long
    for x in (0, w - 10):
        for k in range(h // 32):
            d.rect(x, k * 32, 10, 32, fill=RED if k % 2 == 0 else WHITE)
        d.line(x + (10 if x == 0 else 0), 0, x + (10 if x == 0 else 0), h, stroke=INK, sw=2)
    d.rect(14, 0, 3, h, fill=WHITE, opacity=0.9)
    d.rect(w - 17, 0, 3, h, fill=WHITE, opacity=0.9)
    # lane dashes between the lanes (x = 90 and 180), 32 on, 32 off, centred in each 64
    for x in (90, 180):
        for k in range(h // 64):
            d.rect(x - 3, k * 64 + 16, 6, 32, 3, fill=WHITE)
    d.save(out("road1"))


def finish_line():
    """Shown with "screen": black squares leave the road as it is, white ones paint it."""
    w, h = 245, 44
    d = Svg(w, h)
    d.rect(0, 0, w, h, fill="#000000")
    cols = 22
    sq = w / cols
    for j in range(2):
        for i in range(cols):
            if (i + j) % 2 == 0:
                d.rect(i * sq, j * 22, sq, 22, fill=WHITE)
    d.save(out("finishLine"))


def car(name, body, accent, helmet):
    w, h = 62, 110
    d = Svg(w, h)
    cx = w / 2
    # shadow
    d.rect(8, 6, 48, 102, 14, fill=INK, opacity=0.22)
    # wheels
    for y in (26, 82):
        for k in (-1, 1):
            d.rect(cx + k * 23.5 - 6, y - 11, 12, 22, 4, fill="#2f3445", stroke=INK, sw=2)
            d.line(cx + k * 23.5 - 4, y - 5, cx + k * 23.5 + 4, y - 5, stroke="#596078", sw=1.5)
            d.line(cx + k * 23.5 - 4, y + 3, cx + k * 23.5 + 4, y + 3, stroke="#596078", sw=1.5)
    # axles
    d.line(cx - 18, 26, cx + 18, 26, stroke=INK, sw=3)
    d.line(cx - 18, 82, cx + 18, 82, stroke=INK, sw=3)
    # wings
    d.rect(cx - 24, 3, 48, 9, 4, fill=accent, stroke=INK, sw=2)
    d.rect(cx - 23, 95, 46, 12, 4, fill=accent, stroke=INK, sw=2)
    # body: narrow nose, wide side pods
    pts = [(cx, 4), (cx + 7, 14), (cx + 10, 40), (cx + 17, 54), (cx + 17, 92), (cx - 17, 92), (cx - 17, 54),
           (cx - 10, 40), (cx - 7, 14)]
    d.path(smooth_path(pts, t=0.25), fill=body, stroke=INK, sw=SW)
    d.path(smooth_path([(cx - 3, 10), (cx + 3, 10), (cx + 4, 44), (cx - 4, 44)], t=0.1), fill=WHITE, opacity=0.7)
    d.ellipse(cx - 10, 72, 3, 12, fill=WHITE, opacity=0.35)
    # cockpit and a smiling driver's helmet
    d.ellipse(cx, 64, 9.5, 14, fill="#2f3445", stroke=INK, sw=2)
    d.circle(cx, 62, 8, fill=helmet, stroke=INK, sw=2)
    d.path("M%s,57 Q%s,54 %s,57 L%s,61 Q%s,63 %s,61 Z" % (n(cx - 6), n(cx), n(cx + 6), n(cx + 6), n(cx), n(cx - 6)),
           fill="#9fd8ff", stroke=INK, sw=1.2)
    d.circle(cx - 2.5, 58.5, 0.9, fill=INK)
    d.circle(cx + 2.5, 58.5, 0.9, fill=INK)
    d.circle(cx, 82, 5, fill=WHITE, stroke=INK, sw=1.5)
    d.save(out(name))


def canopy(d, cx, cy, r, col, rnd, lumps=7):
    """A round tree crown from above, with a soft shadow and a sunny side."""
    d.circle(cx + r * 0.18, cy + r * 0.22, r, fill=INK, opacity=0.2)
    pts = []
    for i in range(lumps * 2):
        a = 2 * math.pi * i / (lumps * 2)
        rr = r * (1.0 if i % 2 == 0 else 0.86) * rnd.uniform(0.95, 1.03)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.path(smooth_path(pts), fill=col, stroke=INK, sw=SW)
    d.circle(cx - r * 0.25, cy - r * 0.25, r * 0.5, fill=shade(col, 1.25))
    d.circle(cx - r * 0.35, cy - r * 0.38, r * 0.18, fill=shade(col, 1.45))


def flowers(d, pts, rnd):
    for x, y in pts:
        c = rnd.choice([RED, YELLOW, PINK, WHITE, ORANGE])
        for a in range(0, 360, 72):
            d.circle(x + 3 * math.cos(math.radians(a)), y + 3 * math.sin(math.radians(a)), 2.4, fill=c, stroke=INK,
                     sw=0.9)
        d.circle(x, y, 1.8, fill=YELLOW if c != YELLOW else ORANGE)


def shrubs():
    rnd = random.Random(11)
    G1, G2, G3 = "#4caf50", "#7cc242", "#2e9e5b"

    d = Svg(75, 131)
    canopy(d, 36, 38, 30, G1, rnd)
    canopy(d, 40, 96, 26, G3, rnd)
    d.save(out("shrub1"))

    d = Svg(60, 117)
    canopy(d, 30, 28, 22, G2, rnd)
    canopy(d, 28, 80, 24, G1, rnd)
    flowers(d, [(20, 24), (38, 32), (24, 78), (36, 88)], rnd)
    d.save(out("shrub2"))

    d = Svg(74, 68)
    canopy(d, 36, 32, 27, G2, rnd, lumps=6)
    flowers(d, [(28, 26), (46, 34)], rnd)
    d.save(out("shrub3"))

    # a long low hedge along the right kerb
    d = Svg(29, 193)
    d.rect(3, 3, 23, 187, 11, fill=INK, opacity=0.2)
    d.rect(2, 2, 22, 186, 11, fill=G1, stroke=INK, sw=SW)
    for y in range(14, 186, 20):
        d.circle(11, y, 6, fill=shade(G1, 1.25))
    flowers(d, [(16, 30), (9, 70), (16, 110), (9, 150), (15, 176)], rnd)
    d.save(out("shrub4"))

    # a flower bed with a stone edge
    d = Svg(54, 66)
    d.ellipse(28, 35, 24, 29, fill=INK, opacity=0.2)
    d.ellipse(26, 33, 23, 29, fill="#c9a27a", stroke=INK, sw=SW)
    d.ellipse(26, 33, 17, 23, fill="#8d5a3b")
    flowers(d, [(20, 20), (32, 22), (26, 33), (18, 44), (33, 45)], rnd)
    d.save(out("shrub5"))

    d = Svg(107, 272)
    canopy(d, 50, 44, 38, G3, rnd)
    canopy(d, 62, 124, 40, G1, rnd)
    canopy(d, 44, 200, 32, G2, rnd)
    canopy(d, 72, 244, 22, G3, rnd)
    d.save(out("shrub6"))

    d = Svg(82, 79)
    d.ellipse(60, 56, 16, 12, fill=INK, opacity=0.2)
    d.ellipse(58, 54, 16, 12, fill=GREY, stroke=INK, sw=SW)
    d.ellipse(54, 50, 7, 4, fill=WHITE, opacity=0.5)
    canopy(d, 34, 34, 27, G1, rnd)
    flowers(d, [(26, 28), (42, 40)], rnd)
    d.save(out("shrub7"))


def main():
    road()
    finish_line()
    car("formula", RED, YELLOW, WHITE)
    car("enemy-orange", ORANGE, "#ffe08a", PURPLE)
    car("enemy-green", GREEN, "#d4f7a0", RED)
    car("enemy-blue", BLUE, "#a8d4ff", YELLOW)
    shrubs()


if __name__ == "__main__":
    main()
