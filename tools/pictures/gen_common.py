"""Draws common/Images: the celebration balloon parts and the parents' area pictures."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs as G  # noqa: E402
import letters as L  # noqa: E402
from gen_mainmenu import Pen, athlete, face  # noqa: E402
from svg import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
FX = os.path.join(ROOT, "common", "Images", "fx")
PAR = os.path.join(ROOT, "common", "Images", "parents")

# -- balloon (45 x 60; the flag, shade and highlight are centred on one point) ------

BODY = "M22.5,3 C34.5,3 42,12.5 42,24 C42,37 31,48 24.5,51 L20.5,51 C14,48 3,37 3,24 C3,12.5 10.5,3 22.5,3 Z"
KNOT = "M22.5,50 L26.5,56 L18.5,56 Z"


def balloon_shade():
    d = Svg(45, 60)
    g = d.rad(16, 17, 36, [(0, WHITE), (0.55, "#f1f1f7"), (0.85, "#b9bfd8"), (1, "#8d93b8")])
    d.path(BODY, fill=g, stroke=INK, sw=SW)
    d.path(KNOT, fill="#8d93b8", stroke=INK, sw=2)
    d.path("M22.5,56 Q20,58 22.5,60", stroke=INK, sw=1.5)
    d.save(os.path.join(FX, "baloon-shade.svg"))


def balloon_highlight():
    d = Svg(45, 60)
    d.ellipse(13.5, 15, 5, 8.5, fill=WHITE, opacity=0.85, rot=25)
    d.circle(11.5, 27, 2.2, fill=WHITE, opacity=0.7)
    d.path("M33,36 Q36,30 36.5,24", stroke=WHITE, sw=2, opacity=0.45)
    d.save(os.path.join(FX, "baloon-highlight.svg"))


def balloon_mask():
    # Drawn at four times the balloon's size (it is used at mask scale 0.25), with a black border.
    w, h = 45 * 4 + 12, 60 * 4 + 16
    d = Svg(w, h)
    d.rect(0, 0, w, h, fill="#000000")
    d.open("translate(6 8) scale(4)")
    d.path(BODY, fill=WHITE)
    d.path(KNOT, fill=WHITE)
    d.close()
    d.save(os.path.join(FX, "baloon-mask.svg"))


def rays():
    d = Svg(768, 768)
    c = 384
    g = d.rad(c, c, 384, [(0, WHITE, 0.9), (0.35, "#fff3a0", 0.55), (1, YELLOW, 0)])
    for i in range(16):
        a0, a1 = i * 22.5 - 6, i * 22.5 + 6
        d.path(pts_path([(c, c)] + arc_pts(c, c, 384, a0, a1, 3)), fill=g)
    d.circle(c, c, 120, fill=d.rad(c, c, 120, [(0, WHITE, 0.8), (1, WHITE, 0)]))
    d.save(os.path.join(FX, "rays.svg"))


def smiley():
    d = Svg(338, 336)
    cx, cy, r = 169, 168, 160
    d.circle(cx, cy + 5, r, fill=shade(ORANGE, 0.8), stroke=INK, sw=5)
    g = d.rad(cx - 50, cy - 60, 220, [(0, "#fff3a0"), (0.6, YELLOW), (1, "#ffb81f")])
    d.circle(cx, cy, r, fill=g, stroke=INK, sw=5)
    d.ellipse(cx - 55, cy - 40, 20, 30, fill=INK)
    d.ellipse(cx + 55, cy - 40, 20, 30, fill=INK)
    d.circle(cx - 62, cy - 52, 7, fill=WHITE)
    d.circle(cx + 48, cy - 52, 7, fill=WHITE)
    d.ellipse(cx - 100, cy + 25, 24, 15, fill=PINK, opacity=0.7)
    d.ellipse(cx + 100, cy + 25, 24, 15, fill=PINK, opacity=0.7)
    d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (cx - 85, cy + 20, cx, cy + 40, cx + 85, cy + 20, cx, cy + 150,
                                                    cx - 85, cy + 20), fill="#8a2b3c", stroke=INK, sw=5)
    d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (cx - 38, cy + 72, cx, cy + 52, cx + 38, cy + 72, cx, cy + 86,
                                                    cx - 38, cy + 72), fill="#ff7a8a")
    d.ellipse(cx - 70, cy - 105, 40, 18, fill=WHITE, opacity=0.5, rot=-30)
    d.save(os.path.join(FX, "smiley.svg"))


# -- parents' area ----------------------------------------------------


def par(name):
    return os.path.join(PAR, name + ".svg")


def card(d, w, h, col="#ffffff"):
    d.rect(1.5, 4, w - 3, h - 5.5, 18, fill="#1b3f7a", stroke=INK, sw=SW)
    d.rect(1.5, 1.5, w - 3, h - 6, 18, fill=col, stroke=INK, sw=SW)


def logo():
    d = Svg(123, 51)
    d.rect(1.5, 1.5, 120, 48, 16, fill=WHITE, stroke=INK, sw=SW)
    # a smiling star mascot
    d.path(pts_path(star_pts(26, 26, 20, 9.5)), fill=YELLOW, stroke=INK, sw=SW)
    d.circle(22, 24, 1.8, fill=INK)
    d.circle(30, 24, 1.8, fill=INK)
    d.path("M22,29 Q26,33 30,29", stroke=INK, sw=1.6)
    cols = [RED, ORANGE, GREEN, BLUE, PURPLE]
    for i, ch in enumerate("KIDS"):
        L.write(d, ch, 52 + i * 16.5, 8, 14, fill=cols[i % 5], weight=0.26)
    for i, ch in enumerate("GAMES"):
        L.write(d, ch, 50 + i * 13.8, 30, 12, fill=cols[(i + 2) % 5], weight=0.26)
    d.save(par("logo"))


def slidebg():
    d = Svg(219, 45)
    d.rect(1.5, 3, 216, 40.5, 20, fill="#0f2a5c", stroke=INK, sw=SW)
    d.rect(1.5, 1.5, 216, 40, 20, fill="#173b7a", stroke=INK, sw=SW)
    for k in range(4):
        d.circle(6 + 56 * k + 16.5, 4 + 16.5, 17.5, fill="#0f2a5c")
    d.save(par("slidebg"))


def tab(name, glyph):
    for lit, suffix in ((False, ""), (True, "-on")):
        d = Svg(33, 33)
        if lit:
            d.circle(16.5, 16.5, 15, fill=YELLOW, stroke=INK, sw=SW)
            glyph(d, 16.5, 16.5, 22, WHITE)
        else:
            d.circle(16.5, 16.5, 15, fill="#2d5aa8", stroke=INK, sw=SW)
            glyph(d, 16.5, 16.5, 22, "#cfe3ff")
        d.save(par(name + suffix))


def heart_path(cx, cy, s):
    u = s / 20.0
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % (n(cx), n(cy + 8 * u), n(cx - 12 * u), n(cy), n(cx - 9 * u), n(cy - 10 * u), n(cx), n(cy - 5 * u),
               n(cx + 9 * u), n(cy - 10 * u), n(cx + 12 * u), n(cy), n(cx), n(cy + 8 * u)))


def g_heart(d, cx, cy, s, fill):
    d.path(heart_path(cx, cy, s), fill=RED if fill == WHITE else fill, stroke=INK, sw=2)


def g_info(d, cx, cy, s, fill):
    G.info(d, cx, cy, s, fill=fill)


def g_plus(d, cx, cy, s, fill):
    u = s / 20.0
    d.path(pts_path([(cx - 2.6 * u, cy - 8 * u), (cx + 2.6 * u, cy - 8 * u), (cx + 2.6 * u, cy - 2.6 * u),
                     (cx + 8 * u, cy - 2.6 * u), (cx + 8 * u, cy + 2.6 * u), (cx + 2.6 * u, cy + 2.6 * u),
                     (cx + 2.6 * u, cy + 8 * u), (cx - 2.6 * u, cy + 8 * u), (cx - 2.6 * u, cy + 2.6 * u),
                     (cx - 8 * u, cy + 2.6 * u), (cx - 8 * u, cy - 2.6 * u), (cx - 2.6 * u, cy - 2.6 * u)]),
           fill=fill, stroke=INK, sw=2)


def g_more(d, cx, cy, s, fill):
    u = s / 20.0
    for dx in (-6, 0, 6):
        d.circle(cx + dx * u, cy, 2.6 * u, fill=fill, stroke=INK, sw=1.6)


def back_button():
    d = Svg(45, 45)
    cy = G.round_button(d, 22.5, 21, 19.5, ORANGE, depth=3)
    G.arrow(d, 22.5, cy, 26, direction=-1)
    d.save(par("btnback"))


def kid(p, x, y, k, shirt, pose, look=1, hair="#6b3e26", cap=None, shorts=BLUE):
    """A child standing on the line y, cheering (pose 0), waving (1) or jumping (2)."""
    lift = 10 if pose == 2 else 0
    hip = (x, y - 34 - lift)
    neck = (x, y - 62 - lift)
    head = (x, y - 82 - lift)
    if pose == 0:
        arms = (((x - 14, y - 76), (x - 20, y - 92)), ((x + 14, y - 76), (x + 20, y - 92)))
    elif pose == 1:
        arms = (((x - 12, y - 50), (x - 14, y - 38)), ((x + 16, y - 72), (x + 22, y - 90)))
    else:
        arms = (((x - 16, y - 72 - lift), (x - 24, y - 84 - lift)), ((x + 16, y - 72 - lift), (x + 24, y - 84 - lift)))
    if pose == 2:
        legs = (((x - 10, y - 22 - lift), (x - 14, y - 8 - lift)), ((x + 10, y - 22 - lift), (x + 14, y - 8 - lift)))
    else:
        legs = (((x - 7, y - 17), (x - 9, y - 2)), ((x + 7, y - 17), (x + 9, y - 2)))
    athlete(p, head, neck, hip, arms, legs, shirt=shirt, shorts=shorts, look=look, scale=k, about=(x, y), hair=hair,
            cap=cap)


def kids():
    d = Svg(299, 112)
    p = Pen(d, "small", 2.2)
    d.ellipse(149.5, 106, 140, 5, fill=INK, opacity=0.2)
    specs = [(40, RED, 1, 1, "#f2c14e", None), (95, YELLOW, 0, 1, "#2b2a4c", None), (150, GREEN, 2, 1, None, BLUE),
             (205, SKY, 0, -1, "#c0562b", None), (260, PURPLE, 1, -1, "#6b3e26", None)]
    for x, c, pose, look, hair, cap in specs:
        kid(p, x, 106, 0.95, c, pose, look, hair=hair, cap=cap)
    # a ball and some stars
    d.circle(122, 96, 9, fill=WHITE, stroke=INK, sw=2)
    d.poly(star_pts(122, 96, 3.5, 3.5, 5)[::2], fill=INK)
    for x, y in ((12, 20), (287, 24), (70, 12), (230, 10)):
        G.star(d, x, y, 14, fill=YELLOW, sw=1.6)
    d.save(par("kids"))


def small_print(d, x, y, lines, col, size=8, gap=14):
    """A few short lines of small capitals, plain (no outline) so they stay crisp."""
    for i, line in enumerate(lines):
        L.write(d, line, x, y + i * gap, size, fill=col, outline=None, weight=0.2)


def about_text():
    # The mail tap area covers the picture's lower right corner (x 191-292, y 233-244 here) and
    # reaches past it: the card ends above that corner and the button sits in it.
    w, h = 292, 244
    d = Svg(w, h)
    card(d, w, 230)
    L.write(d, "HELLO, PARENTS!", w / 2, 16, 15, fill=ORANGE, anchor="middle", weight=0.24)
    L.write(d, "GAMES THAT MAKE", w / 2, 50, 11, fill=BLUE, anchor="middle", weight=0.22)
    L.write(d, "LITTLE ONES MOVE,", w / 2, 68, 11, fill=BLUE, anchor="middle", weight=0.22)
    L.write(d, "SMILE AND PLAY.", w / 2, 86, 11, fill=BLUE, anchor="middle", weight=0.22)
    small_print(d, 26, 114, ["TEN SHORT SPORTS FOR SMALL", "HANDS. ONE TAP STARTS A", "GAME, A MEDAL ENDS IT.",
                             "MEDALS AND BEST RESULTS", "STAY ON THIS DEVICE."], "#5b6f9e")
    write_us(d, 193.5, 233.6, 96, 9.8)
    d.save(par("about-text"))


def write_us(d, x, y, w, h, col=GREEN):
    """A slim mail button: an envelope and "WRITE US" on a pill."""
    d.rect(x, y, w, h, h / 2, fill=col, stroke=INK, sw=1.4)
    cy = y + h / 2
    ex = x + 12
    d.rect(ex - 5, cy - 3, 10, 6, 1, fill=WHITE, stroke=INK, sw=0.9)
    d.polyline([(ex - 5, cy - 3), (ex, cy + 0.8), (ex + 5, cy - 3)], stroke=INK, sw=0.9)
    L.write(d, "WRITE US", x + 20 + (w - 24) / 2, cy - 3.5, 7, fill=WHITE, outline=None, anchor="middle", weight=0.24)


def review():
    # The rate tap area covers the picture's right part from x 120 and y 150 down.
    w, h = 250, 302
    d = Svg(w, h)
    card(d, w, h, col="#fff7e6")
    L.write(d, "DO YOU LIKE", w / 2, 18, 14, fill=PURPLE, anchor="middle", weight=0.24)
    L.write(d, "OUR GAME?", w / 2, 40, 14, fill=PURPLE, anchor="middle", weight=0.24)
    d.path(heart_path(w / 2, 100, 70), fill=RED, stroke=INK, sw=SW)
    d.ellipse(w / 2 - 17, 86, 7, 4, fill=WHITE, opacity=0.6, rot=-30)
    # five stars on a big rate button
    x0, bw = 123, 122
    d.rect(x0, 196, bw, 86, 20, fill=shade(ORANGE, 0.7), stroke=INK, sw=SW)
    d.rect(x0, 192, bw, 86, 20, fill=ORANGE, stroke=INK, sw=SW)
    for i in range(5):
        G.star(d, x0 + bw / 2 + (i - 2) * 23, 218, 21, fill=YELLOW, sw=1.6)
    L.write(d, "RATE US!", x0 + bw / 2, 244, 13, fill=WHITE, anchor="middle", weight=0.26)
    small_print(d, 18, 200, ["A KIND", "REVIEW", "HELPS US", "MAKE MORE", "GAMES."], "#b07a3c", size=7, gap=13)
    d.save(par("review"))


def app_tile(d, x, y, s, k):
    """A flat app icon, as a tablet screen shows it (a picture, not a button)."""
    cols = [RED, GREEN, SKY, PURPLE, ORANGE, PINK]
    c = cols[k % len(cols)]
    d.rect(x, y, s, s, s * 0.24, fill=c)
    cx, cy = x + s / 2, y + s / 2
    if k % 6 == 0:
        G.star(d, cx, cy, s * 0.6, fill=YELLOW, sw=1.4)
    elif k % 6 == 1:
        d.circle(cx, cy, s * 0.25, fill=WHITE, stroke=INK, sw=1.4)
        d.circle(cx - s * 0.08, cy - s * 0.04, s * 0.04, fill=INK)
        d.circle(cx + s * 0.08, cy - s * 0.04, s * 0.04, fill=INK)
    elif k % 6 == 2:
        G.note(d, cx, cy, s * 0.6)
    elif k % 6 == 3:
        d.path(heart_path(cx, cy, s * 0.6), fill=PINK, stroke=INK, sw=1.4)
    elif k % 6 == 4:
        G.play(d, cx + 2, cy, s * 0.7)
    else:
        G.menu_grid(d, cx, cy, s * 0.6)


def store():
    # The tap area is the strip along the picture's bottom right (x 145-290, y 385-410 here) and
    # below it: the card ends above that strip and the see-all button sits in it.
    w, h = 290, 410
    d = Svg(w, h)
    card(d, w, 378, col="#eef7ff")
    L.write(d, "MORE GAMES", w / 2, 18, 17, fill=GREEN, anchor="middle", weight=0.24)
    L.write(d, "FOR KIDS", w / 2, 44, 13, fill=PURPLE, anchor="middle", weight=0.24)
    # a tablet showing a page of games
    tx, ty, tw, th = 45, 70, 200, 292
    d.rect(tx, ty, tw, th, 22, fill="#39415e", stroke=INK, sw=SW)
    d.rect(tx + 12, ty + 14, tw - 24, th - 40, 8, fill=WHITE)
    d.circle(tx + tw / 2, ty + th - 13, 6, fill="#5a6385", stroke=INK, sw=1.4)
    s, gap = 44, 12
    x0 = tx + (tw - (3 * s + 2 * gap)) / 2
    for j in range(4):
        for i in range(3):
            app_tile(d, x0 + i * (s + gap), ty + 26 + j * (s + gap), s, i + j * 3)
    # the see-all button
    bx, by, bw, bh = 148, 385.5, 139, 23
    d.rect(bx, by + 3, bw, bh - 3, (bh - 3) / 2, fill=shade(BLUE, 0.65), stroke=INK, sw=2)
    d.rect(bx, by, bw, bh - 3, (bh - 3) / 2, fill=BLUE, stroke=INK, sw=2)
    L.write(d, "SEE ALL", bx + bw / 2 - 6, by + 4.5, 11, fill=WHITE, anchor="middle", weight=0.26)
    G.chevron(d, bx + bw - 16, by + (bh - 3) / 2, 12)
    d.save(par("store"))


def connect():
    w, h = 259, 355
    d = Svg(w, h)
    card(d, w, h, col="#f3fff0")
    L.write(d, "SAY HELLO!", w / 2, 20, 17, fill=ORANGE, anchor="middle", weight=0.24)
    small_print(d, 24, 56, ["QUESTIONS OR IDEAS?", "WRITE TO US ANY TIME."], "#4f8a45")
    # mail, in its tap area: x 164.5-259, y 100-220 on this picture
    d.rect(167.5, 100, 80, 112, 20, fill=SKY, stroke=INK, sw=SW)
    d.rect(182, 126, 51, 40, 6, fill=WHITE, stroke=INK, sw=SW)
    d.polyline([(182, 126), (207.5, 150), (233, 126)], stroke=INK, sw=SW)
    L.write(d, "MAIL", 207.5, 184, 12, fill=WHITE, anchor="middle", weight=0.26)
    # the friends page, in its tap area: x 94.5-229.5, y 240-355
    d.rect(97.5, 240, 130, 100, 20, fill=BLUE, stroke=INK, sw=SW)
    cx = 163
    # thumbs up
    d.path("M141,270 H152 V300 H141 Z", fill=WHITE, stroke=INK, sw=2)
    d.path("M152,272 L162,256 C164,250 172,252 170,260 L167,270 H182 C188,270 189,278 184,280"
           " C189,282 188,290 182,290 C186,292 184,300 178,300 H152 Z", fill=YELLOW, stroke=INK, sw=2)
    L.write(d, "FRIENDS", cx, 314, 12, fill=WHITE, anchor="middle", weight=0.26)
    # a waving kid on the left (the blue of the buttons is theirs alone)
    p = Pen(d, "small", 2.2)
    kid(p, 52, 214, 1.0, PINK, 1, 1, shorts=PURPLE)
    d.save(par("connect"))


def kidssil():
    w, h = 320, 140
    d = Svg(w, h)
    sil = "#1c4786"
    d.path("M0,118 Q80,104 160,114 Q240,124 320,110 L320,140 L0,140 Z", fill=sil)
    p = Pen(d, "under", 0.01, solid=sil)
    for x, pose, k in ((30, 1, 0.9), (78, 2, 1.0), (128, 0, 0.85), (190, 1, 1.05), (240, 2, 0.9), (290, 0, 0.95)):
        kid(p, x, 122, k, RED, pose)
    d.circle(160, 104, 9, fill=sil)
    d.save(par("kidssil"))


def pager_bits():
    for name, k in (("prev", -1), ("next", 1)):
        d = Svg(24.75, 24.75)
        cy = G.round_button(d, 12.375, 11.6, 10.6, YELLOW, depth=1.8)
        G.chevron(d, 12.375 + 0.6 * k, cy, 15, direction=k, fill=WHITE)
        d.save(par(name))
    d = Svg(12, 12)
    d.circle(6, 6, 4.6, fill="#8fb2e8", stroke=INK, sw=1.5)
    d.save(par("pg-inactive"))
    d = Svg(12, 12)
    d.circle(6, 6, 4.8, fill=YELLOW, stroke=INK, sw=1.5)
    d.circle(4.8, 4.6, 1.4, fill=WHITE, opacity=0.8)
    d.save(par("pg-active"))


def main():
    balloon_shade()
    balloon_highlight()
    balloon_mask()
    rays()
    smiley()
    logo()
    slidebg()
    tab("info", g_info)
    tab("heart", g_heart)
    tab("plus", g_plus)
    tab("more", g_more)
    back_button()
    kids()
    about_text()
    review()
    store()
    connect()
    kidssil()
    pager_bits()


if __name__ == "__main__":
    main()
