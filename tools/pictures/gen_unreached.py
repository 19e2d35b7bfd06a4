"""Draws the pictures of the screens no menu reaches: the parents' gate, the cover-flow carousel's
dots and arrows, the language picker's close button and check mark, the older pager's arrows and
dots, the info scene, and the frisbee prototype (grass, frisbee, trees, side strips)."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs as G  # noqa: E402
import letters as L  # noqa: E402
from gen_common import card, heart_path, small_print  # noqa: E402
from svg import *  # noqa: E402,F401,F403


ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def out(*parts):
    return os.path.join(ROOT, *parts[:-1], parts[-1] + ".svg")


# -- parents' gate ------------------------------------------------------


def padlock(d, cx, cy, s, body=YELLOW):
    u = s / 20.0
    d.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (n(cx - 5.5 * u), n(cy), n(cy - 4 * u), n(5.5 * u), n(5.5 * u),
                                                 n(cx + 5.5 * u), n(cy - 4 * u), n(cy)),
           stroke=INK, sw=SW * 2.2)
    d.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (n(cx - 5.5 * u), n(cy), n(cy - 4 * u), n(5.5 * u), n(5.5 * u),
                                                 n(cx + 5.5 * u), n(cy - 4 * u), n(cy)),
           stroke=GREY, sw=SW * 1.1)
    d.rect(cx - 8.5 * u, cy - 1 * u, 17 * u, 13 * u, 3 * u, fill=body, stroke=INK, sw=SW)
    d.circle(cx, cy + 4.5 * u, 1.8 * u, fill=INK)
    d.rect(cx - 0.8 * u, cy + 5 * u, 1.6 * u, 3.5 * u, 0.8 * u, fill=INK)


def gate():
    w, h = 538, 366
    d = Svg(w, h)
    d.rect(3, 9, w - 6, h - 12, 34, fill="#1b3f7a", stroke=INK, sw=SW * 1.2)
    d.rect(3, 3, w - 6, h - 12, 34, fill="#fff7e6", stroke=INK, sw=SW * 1.2)
    # a ribbon along the top with the padlock on its left
    d.rect(3, 3, w - 6, 92, 34, fill=SKY, stroke=INK, sw=SW * 1.2)
    d.rect(5, 60, w - 10, 34, 0, fill=SKY)
    d.line(4, 94, w - 4, 94, stroke=INK, sw=SW * 1.2)
    padlock(d, 70, 56, 70)
    L.write(d, "FOR GROWN-UPS", 309, 32, 22, fill=WHITE, anchor="middle", weight=0.24)
    # the question sits centred on (309, 233), the answers in a row under it
    d.rect(159, 196, 300, 74, 20, fill=WHITE, stroke=INK, sw=SW)
    for i, c in enumerate((RED, ORANGE, GREEN, BLUE)):
        d.circle(30 + i * 0, 150 + i * 46, 9, fill=c, stroke=INK, sw=2)
    d.save(out("common", "Images", "parent-gate", "parent_lock"))

    d = Svg(42, 42)
    cy = G.round_button(d, 21, 19.5, 18, RED, depth=3)
    G.close_x(d, 21, cy, 22)
    d.save(out("common", "Images", "parent-gate", "pl_close"))

    d = Svg(92, 60)
    G.square_button(d, 1.5, 1.5, 89, 57, YELLOW, rx=16)
    d.save(out("common", "Images", "parent-gate", "answer-button"))

    d = Svg(44, 44)
    d.circle(22, 22, 19.5, fill=RED, stroke=INK, sw=SW)
    d.circle(22, 22, 16, fill=shade(RED, 1.15))
    G.close_x(d, 22, 22, 26)
    d.save(out("common", "Images", "parent-gate", "button_error"))


# -- small buttons and dots ---------------------------------------------


def dot(path, size, col):
    d = Svg(size, size)
    d.circle(size / 2, size / 2, size / 2 - max(0.4, size * 0.1), fill=col, stroke=INK, sw=max(0.6, size * 0.16))
    d.save(path)


def round_arrow(path, size, col, direction):
    d = Svg(size, size)
    r = size / 2 - 2
    cy = G.round_button(d, size / 2, size / 2 - 1.5, r, col, depth=2.5)
    G.chevron(d, size / 2 + direction * 1, cy, size * 0.55, direction=direction)
    d.save(path)


def small_bits():
    dot(out("Assets", "Images", "Common", "pagination-inactive"), 8, "#d6deea")
    dot(out("Assets", "Images", "Common", "pagination-active"), 8, ORANGE)
    round_arrow(out("Assets", "Images", "Common", "buttons", "nextpage"), 38, GREEN, 1)
    round_arrow(out("Assets", "Images", "Common", "buttons", "prevpage"), 38, GREEN, -1)
    dot(out("Assets", "Images", "scene-home", "dot-inactive"), 5, "#d6deea")
    dot(out("Assets", "Images", "scene-home", "dot-active"), 5, YELLOW)
    for name, direction in (("nextArrow", 1), ("prevArrow", -1)):
        d = Svg(21, 30)
        pts = [(-4, -11), (3, -11), (9, 0), (3, 11), (-4, 11), (2, 0)]
        d.path(pts_path([(10.5 + x * direction, 15 + y) for x, y in pts]), fill=YELLOW, stroke=INK, sw=2.2)
        d.save(out("Assets", "Images", "level_navigation", name))
    d = Svg(42, 42)
    cy = G.round_button(d, 21, 19.5, 18, RED, depth=3)
    G.close_x(d, 21, cy, 22)
    d.save(out("common", "Images", "close"))
    d = Svg(19, 18)
    d.path("M2.5,9.5 L7.5,14.5 L16.5,3.5", stroke=INK, sw=5.5)
    d.path("M2.5,9.5 L7.5,14.5 L16.5,3.5", stroke=GREEN, sw=3)
    d.save(out("common", "Images", "check"))


# -- info scene ----------------------------------------------------------


def info_dir(name):
    return out("common", "Images", "scene-info", name)


def info_scene():
    w, h = 340, 605
    d = Svg(w, h)
    g = d.lin(0, 0, 0, h, [(0, "#6fd0ff"), (0.6, "#3a9be8"), (1, "#2a66c8")])
    d.rect(0, 0, w, h, 0, fill=g)
    rnd = random.Random(27)
    for _ in range(14):
        d.circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 38), fill=WHITE, opacity=0.08)
    d.rect(0, h - 50, w, 50, 0, fill="#1f4f9e", opacity=0.55)
    d.save(info_dir("main-bg"))

    d = Svg(121, 53)
    d.rect(1.5, 1.5, 118, 50, 16, fill=WHITE, stroke=INK, sw=SW)
    d.path(pts_path(star_pts(26, 27, 20, 9.5)), fill=YELLOW, stroke=INK, sw=SW)
    d.circle(22, 25, 1.8, fill=INK)
    d.circle(30, 25, 1.8, fill=INK)
    d.path("M22,30 Q26,34 30,30", stroke=INK, sw=1.6)
    cols = [RED, ORANGE, GREEN, BLUE, PURPLE]
    for i, ch in enumerate("KIDS"):
        L.write(d, ch, 52 + i * 16, 9, 14, fill=cols[i % 5], weight=0.26)
    for i, ch in enumerate("GAMES"):
        L.write(d, ch, 50 + i * 13.4, 31, 12, fill=cols[(i + 2) % 5], weight=0.26)
    d.save(info_dir("logo"))

    d = Svg(41, 36)
    cx, cy = G.square_button(d, 1.5, 1.5, 38, 33, ORANGE, rx=10)
    G.home(d, cx, cy, 24, door=RED)
    d.save(info_dir("button-home"))

    # tab icons: white with an outline, so the "on" tint colours them
    d = Svg(20, 18)
    for i in range(2):
        for j in range(2):
            d.rect(1.5 + i * 9, 1.5 + j * 8, 7.5, 6.5, 2, fill=WHITE, stroke=INK, sw=1.3)
    d.save(info_dir("btn-moreapps"))
    d = Svg(21, 20)
    d.path(pts_path(star_pts(10.5, 10.8, 9.3, 4.2)), fill=WHITE, stroke=INK, sw=1.4)
    d.save(info_dir("btn-rate"))
    d = Svg(5, 18)
    d.circle(2.5, 2.8, 2, fill=WHITE, stroke=INK, sw=0.9)
    d.rect(0.7, 6.5, 3.6, 10.5, 1.6, fill=WHITE, stroke=INK, sw=0.9)
    d.save(info_dir("btn-info"))
    d = Svg(22, 20)
    d.rect(1.5, 3, 19, 14, 2.5, fill=WHITE, stroke=INK, sw=1.4)
    d.polyline([(1.5, 3.5), (11, 11), (20.5, 3.5)], stroke=INK, sw=1.4)
    d.save(info_dir("btn-connect"))
    d = Svg(25, 25)
    d.rect(1, 1, 23, 23, 7, fill=WHITE, stroke=INK, sw=1.6)
    d.save(info_dir("button-bg"))
    for name, direction in (("arrow-next", 1), ("arrow-prev", -1)):
        d = Svg(15, 23)
        pts = [(-3.5, -9.5), (1.5, -9.5), (6, 0), (1.5, 9.5), (-3.5, 9.5), (1, 0)]
        d.path(pts_path([(7.5 + x * direction, 11.5 + y) for x, y in pts]), fill=WHITE, stroke=INK, sw=1.8)
        d.save(info_dir(name))

    # review (251.25 x 189.75): a big rate card
    w, h = 251.25, 189.75
    d = Svg(w, h)
    card(d, w, h, col="#fff7e6")
    L.write(d, "DO YOU LIKE OUR GAME?", w / 2, 18, 11, fill=PURPLE, anchor="middle", weight=0.24)
    d.path(heart_path(w / 2, 70, 44), fill=RED, stroke=INK, sw=SW)
    d.rect(40, 118, w - 80, 52, 18, fill=shade(ORANGE, 0.7), stroke=INK, sw=SW)
    d.rect(40, 114, w - 80, 52, 18, fill=ORANGE, stroke=INK, sw=SW)
    for i in range(5):
        G.star(d, w / 2 - 44 + i * 22, 130, 19, fill=YELLOW, sw=1.5)
    L.write(d, "RATE US!", w / 2, 146, 10, fill=WHITE, anchor="middle", weight=0.26)
    d.save(info_dir("review"))

    # about (321.75 x 225): a note for parents with a mail link 30 right of its centre line, 183.75 down
    w, h = 321.75, 225
    d = Svg(w, h)
    card(d, w, h)
    L.write(d, "HELLO, PARENTS!", w / 2, 16, 15, fill=ORANGE, anchor="middle", weight=0.24)
    L.write(d, "GAMES THAT MAKE LITTLE", w / 2, 48, 10, fill=BLUE, anchor="middle", weight=0.22)
    L.write(d, "ONES MOVE AND SMILE.", w / 2, 64, 10, fill=BLUE, anchor="middle", weight=0.22)
    small_print(d, 26, 92, ["TEN SHORT SPORTS FOR SMALL", "HANDS. ONE TAP STARTS A", "GAME, A MEDAL ENDS IT.",
                            "MEDALS AND BEST RESULTS", "STAY ON THIS DEVICE."], "#5b6f9e")
    d.rect(w / 2 + 28, 181.75, 74, 22, 11, fill=GREEN, stroke=INK, sw=2)
    L.write(d, "MAIL US", w / 2 + 65, 187.75, 8, fill=WHITE, anchor="middle", weight=0.26)
    d.save(info_dir("about"))

    # connect (250.5 x 144.75): the picture's x is its centre; mail on the left, friends on the right
    w, h = 250.5, 144.75
    d = Svg(w, h)
    card(d, w, h, col="#f3fff0")
    L.write(d, "SAY HELLO!", w / 2, 10, 12, fill=ORANGE, anchor="middle", weight=0.24)
    d.rect(w / 2 - 120, 27, 86, 86, 18, fill=SKY, stroke=INK, sw=SW)
    d.rect(w / 2 - 104, 48, 54, 40, 6, fill=WHITE, stroke=INK, sw=SW)
    d.polyline([(w / 2 - 104, 48), (w / 2 - 77, 72), (w / 2 - 50, 48)], stroke=INK, sw=SW)
    d.rect(w / 2 + 20, 27, 86, 86, 18, fill=BLUE, stroke=INK, sw=SW)
    cx, cy = w / 2 + 63, 70
    d.path("M%s,%s H%s V%s H%s Z" % (n(cx - 20), n(cy - 6), n(cx - 11), n(cy + 18), n(cx - 20)), fill=WHITE,
           stroke=INK, sw=2)
    d.path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s H%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s H%s Z"
           % (n(cx - 11), n(cy - 4), n(cx - 3), n(cy - 18), n(cx - 1), n(cy - 23), n(cx + 6), n(cy - 21),
              n(cx + 4), n(cy - 14), n(cx + 2), n(cy - 6), n(cx + 14), n(cx + 19), n(cy - 6), n(cx + 19),
              n(cy + 4), n(cx + 14), n(cy + 5), n(cx + 18), n(cy + 8), n(cx + 16), n(cy + 18), n(cx + 10),
              n(cy + 18), n(cx - 11)), fill=YELLOW, stroke=INK, sw=2)
    d.save(info_dir("connect"))


# -- frisbee prototype ---------------------------------------------------


def frisbee():
    base = ("Assets", "Images", "Games", "Frisbee")
    # grass tile (170 x 400, repeated): mown stripes and a few tufts, seamless top to bottom
    w, h = 170, 400
    d = Svg(w, h)
    # painted past the edges, so a tile scaled to a fraction of a pixel shows no seam
    d.rect(-2, -2, w + 4, h + 4, 0, fill="#6fd05a")
    d.rect(-2, -2, w / 2 + 2, h + 4, 0, fill="#7ddb63")
    rnd = random.Random(5)
    for _ in range(26):
        x, y = rnd.uniform(8, w - 8), rnd.uniform(8, h - 8)
        d.path("M%s,%s l-3,-7 M%s,%s l0,-9 M%s,%s l3,-7" % (n(x), n(y), n(x), n(y), n(x), n(y)),
               stroke="#4fae3f", sw=1.6)
    for _ in range(5):
        x, y = rnd.uniform(12, w - 12), rnd.uniform(12, h - 12)
        for k in range(5):
            a = k * 72
            d.circle(x + 3 * math.cos(math.radians(a)), y + 3 * math.sin(math.radians(a)), 2.4, fill=WHITE)
        d.circle(x, y, 1.8, fill=YELLOW)
    d.save(out(*base, "grass"))

    d = Svg(70, 70)
    d.circle(35, 38, 31, fill=shade(RED, 0.6), stroke=INK, sw=SW)
    d.circle(35, 34, 31, fill=RED, stroke=INK, sw=SW)
    d.circle(35, 34, 21, fill=shade(RED, 1.2), stroke=INK, sw=2)
    d.circle(35, 34, 10, fill=YELLOW, stroke=INK, sw=2)
    d.ellipse(25, 18, 10, 4, fill=WHITE, opacity=0.55, rot=-25)
    d.save(out(*base, "Frisbee"))

    # eleven trees seen from above, each its own size and kind
    rnd = random.Random(11)
    greens = ["#3fae4a", "#58c04c", "#2f9a55", "#7ccf45", "#4cbf7a", "#3aa65e"]
    for k in range(1, 12):
        s = rnd.choice([64, 72, 80, 88, 96, 104])
        d = Svg(s, s)
        c = s / 2
        col = greens[k % len(greens)]
        d.circle(c + 3, c + 4, c - 4, fill=INK, opacity=0.2)
        if k % 3 == 0:  # a pine: a star of needles
            d.path(pts_path(star_pts(c, c, c - 3, c * 0.55, k=8)), fill=shade(col, 0.8), stroke=INK, sw=SW)
            d.path(pts_path(star_pts(c, c, c * 0.62, c * 0.34, k=8, rot=-67)), fill=col, stroke=INK, sw=2)
        else:  # a round crown of leaf lumps
            lumps = 7 + k % 3
            pts = []
            for i in range(lumps * 6):
                a = i / (lumps * 6.0) * 2 * math.pi
                r = (c - 4) * (0.86 + 0.14 * abs(math.sin(a * lumps / 2)))
                pts.append((c + r * math.cos(a), c + r * math.sin(a)))
            d.path(smooth_path(pts), fill=col, stroke=INK, sw=SW)
            d.circle(c - c * 0.2, c - c * 0.22, c * 0.38, fill=shade(col, 1.25))
            if k % 4 == 1:  # apples or blossoms
                for i in range(4):
                    a = rnd.uniform(0, 2 * math.pi)
                    rr = rnd.uniform(0.2, 0.6) * c
                    d.circle(c + rr * math.cos(a), c + rr * math.sin(a), s * 0.045,
                             fill=RED if k % 8 == 1 else PINK, stroke=INK, sw=1)
        d.save(out(*base, "tree%d" % k))

    # the side strips (5 wide, repeated down the screen): a striped kerb
    for name in ("side-left", "side-right"):
        d = Svg(5, 40)
        d.rect(0, 0, 5, 20, 0, fill=WHITE)
        d.rect(0, 20, 5, 20, 0, fill=RED)
        d.rect(0 if name == "side-left" else 4, 0, 1, 40, 0, fill=INK)
        d.save(out("Assets", "Images", "Games", "Rafting", name))


def main():
    gate()
    small_bits()
    info_scene()
    frisbee()


if __name__ == "__main__":
    main()
