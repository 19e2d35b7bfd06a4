"""Draws Assets/Images/MainMenu: backgrounds, glass panel and mask, medals, pager parts, sport icons.

Each sport icon is drawn once and written three ways:
- icons/<name>_under: the white silhouette that the menu fills with the best medal's colour;
- icons/<name>: the same shapes in greys with dark outlines, laid over the silhouette with
  "multiply", so white parts take the medal colour and outlines stay dark;
- icons_small/<name>: the full-colour picture at 0.35 of the size (results panel).
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs as G  # noqa: E402
from svg import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
MM = os.path.join(ROOT, "Assets", "Images", "MainMenu")


def out(name):
    return os.path.join(MM, name + ".svg")


# -- backgrounds ------------------------------------------------------

BW, BH = 713, 512


def background(blur):
    d = Svg(BW, BH)
    rnd = random.Random(5)
    stroke = None if blur else INK
    top = 190
    sky = d.lin(0, 0, 0, 300, [(0, "#3fa9f5"), (1, "#bfe9ff")])
    # The sky and the back of the stands end a few units inside what the next layer covers (the
    # rasteriser spends its time on every pixel a shape covers, seen or not), but for a rim along
    # the right and bottom edges, where a part-covered last pixel shows what lies beneath.
    rim = 8
    d.path("M0,0 H%d V%d H0 V%d H%d V%d H0 Z" % (BW, BH, BH - rim, BW - rim, top + 26), fill=sky)
    # sun and clouds
    sun = d.rad(600, 70, 70, [(0, "#fff7b0"), (0.55, YELLOW), (1, YELLOW, 0)])
    d.circle(600, 70, 70, fill=sun)
    d.circle(600, 70, 30, fill="#ffe066", stroke=stroke, sw=SW)
    for cx, cy, k in ((90, 60, 1.0), (300, 40, 0.8), (470, 95, 0.7), (690, 150, 0.6), (200, 130, 0.55)):
        cl = [(cx - 40 * k, cy, 22 * k), (cx - 10 * k, cy - 14 * k, 28 * k), (cx + 25 * k, cy - 4 * k, 24 * k),
              (cx + 48 * k, cy + 6 * k, 17 * k)]
        if blur:
            for x, y, r in cl:
                d.circle(x, y + 4 * k, r + 9 * k, fill=WHITE, opacity=0.22)
        else:
            for x, y, r in cl:
                d.circle(x, y, r, fill=WHITE, stroke=INK, sw=SW)
        for x, y, r in cl:
            d.circle(x, y, r - (0 if blur else SW / 2), fill=WHITE)
        d.rect(cx - 40 * k, cy, 88 * k, 22 * k, 10 * k, fill=WHITE)
    # stadium stands: a long bowl with rows of seats and a cheering crowd
    d.path("M0,%d Q356,%d 713,%d L713,360 L%d,360 L%d,%d L0,%d Z" % (top + 20, top - 30, top + 20, BW - rim,
                                                                      BW - rim, top + 46, top + 46),
           fill="#5c6bc0", stroke=stroke, sw=SW)
    d.path("M0,%d Q356,%d 713,%d L713,360 L0,360 Z" % (top + 36, top - 14, top + 36), fill="#7986cb")
    rows = ["#ff6f61", "#ffd166", "#06d6a0", "#4fc3f7", "#ff8fc7"]
    for i in range(5):
        y0 = top + 44 + i * 24
        bend = 50 - i * 8
        if blur:
            d.path("M0,%d Q356,%d 713,%d L713,%d Q356,%d 0,%d Z" % (y0, y0 - bend, y0, y0 + 24, y0 + 24 - bend, y0 + 24),
                   fill=mix(rows[i], "#7986cb", 0.35))
            continue
        x = 6 + (i % 2) * 8
        while x < BW:
            yy = y0 + bend * ((x / 356.0 - 1) ** 2) - bend + 12
            c = rows[(int(x / 16) + i) % 5]
            d.circle(x, yy - 3, 6, fill=SKIN if rnd.random() < 0.6 else "#c68642", stroke=INK, sw=1.2)
            d.rect(x - 6.5, yy + 2, 13, 9, 4, fill=c, stroke=INK, sw=1.2)
            x += 16
    # roof posts and pennants
    for x in (40, 200, 513, 673):
        d.rect(x - 3, top - 40 + abs(x - 356) * 0.12, 6, 60, 2, fill="#eceff1", stroke=stroke, sw=SW * 0.8)
        y = top - 40 + abs(x - 356) * 0.12
        d.path("M%d,%s L%d,%s L%d,%s Z" % (x + 3, n(y), x + 30, n(y + 8), x + 3, n(y + 16)),
               fill=rows[x % 5], stroke=stroke, sw=SW * 0.8)
    # field and track
    grass = d.lin(0, 330, 0, BH, [(0, "#7ed957"), (1, "#3fae3f")])
    d.path("M0,340 Q356,320 713,340 L713,512 L0,512 Z", fill=grass, stroke=stroke, sw=SW)
    for i in range(0, BW, 60):
        d.path("M%d,%d L%d,%d L%d,512 L%d,512 Z" % (i, 335, i + 30, 335, i + 30 + (i - 356) * 0.2, i + (i - 356) * 0.2),
               fill=WHITE, opacity=0.08)
    d.path("M0,400 Q356,380 713,400 L713,470 Q356,450 0,470 Z", fill="#ff8a50", stroke=stroke, sw=SW)
    for k in range(1, 4):
        y = 400 + k * 17.5
        d.path("M0,%s Q356,%s 713,%s" % (n(y), n(y - 20), n(y)), stroke=WHITE, sw=2, opacity=0.9)
    # flowers in the front grass
    if not blur:
        for i in range(24):
            x = 15 + i * 30 + rnd.uniform(-8, 8)
            y = 490 + rnd.uniform(-8, 10)
            c = (RED, YELLOW, PINK, WHITE)[i % 4]
            for a in range(0, 360, 72):
                d.circle(x + 4 * math.cos(math.radians(a)), y + 4 * math.sin(math.radians(a)), 3.2, fill=c,
                         stroke=INK, sw=1)
            d.circle(x, y, 2.4, fill=YELLOW if c != YELLOW else ORANGE, stroke=INK, sw=0.8)
    else:
        d.rect(0, 0, BW, BH, fill=WHITE, opacity=0.28)
    return d


# -- glass panel ------------------------------------------------------

PW, PH, PR = 283, 348, 26


def glass_panel():
    d = Svg(PW, PH)
    g = d.lin(0, 0, PW, PH, [(0, WHITE, 0.38), (0.5, WHITE, 0.16), (1, WHITE, 0.28)])
    d.rect(1.5, 1.5, PW - 3, PH - 3, PR, fill=g, stroke=INK, sw=SW)
    d.rect(5, 5, PW - 10, PH - 10, PR - 4, fill=None, stroke=WHITE, sw=2.5, opacity=0.85)
    # a darker strip under the medal counts (y 302 to 343)
    d.path("M5,296 H278 V%d A%d,%d 0 0 1 %d,343 H%d A%d,%d 0 0 1 5,%d Z"
           % (343 - (PR - 4), PR - 4, PR - 4, 278 - (PR - 4), 5 + PR - 4, PR - 4, PR - 4, 343 - (PR - 4)),
           fill="#1c2f66", opacity=0.45)
    # glints on the glass
    d.path("M20,14 L60,14 L22,60 Z", fill=WHITE, opacity=0.35)
    d.path("M70,14 L84,14 L26,84 L22,74 Z", fill=WHITE, opacity=0.25)
    d.save(out("glass-panel"))


def glass_mask():
    """The frosted window: white where the blurred picture shows, the panel's own shape."""
    w, h = PW + 9, PH + 8  # a black border all round, sizes kept to multiples of four
    d = Svg(w, h)
    d.rect(0, 0, w, h, fill="#000000")
    d.rect((w - PW) / 2 + 1.5, (h - PH) / 2 + 1.5, PW - 3, PH - 3, PR, fill=WHITE)
    d.save(out("glass-panel-mask"))


# -- medals and pager -------------------------------------------------

MEDALS = {"gold": "#ffc62b", "silver": "#c9d3df", "bronse": "#e0894a"}


def medals():
    for name, col in MEDALS.items():
        d = Svg(32, 41)
        G.medal(d, 16, 20.5, 30, 40, col)
        d.save(out(name))


def pager():
    d = Svg(8, 8)
    d.circle(4, 4, 3.2, fill=WHITE, stroke=INK, sw=1.2, opacity=0.6)
    d.save(out("pagination-off"))
    d = Svg(8, 8)
    d.circle(4, 4, 3.3, fill=YELLOW, stroke=INK, sw=1.2)
    d.circle(3.2, 3, 1, fill=WHITE, opacity=0.8)
    d.save(out("pagination-on"))
    for name, k in (("btn-prev", -1), ("btn-next", 1)):
        d = Svg(27, 35)
        cx = 13.5
        pts = [(-7, -14), (1, -14), (11, 0), (1, 14), (-7, 14), (3, 0)]
        body = [(cx + x * k, 16.5 + y) for x, y in pts]
        d.path(pts_path([(x, y + 2.5) for x, y in body]), fill=shade(ORANGE, 0.65), stroke=INK, sw=SW)
        d.path(pts_path(body), fill=ORANGE, stroke=INK, sw=SW)
        d.path(pts_path([(cx + x * k, 16.5 + y) for x, y in [(-3, -11), (0.5, -11), (6, -3), (3, -3)]]), fill=WHITE,
               opacity=0.6)
        d.save(out(name))


# -- sport icons ------------------------------------------------------


class Pen:
    """Draws named colours in one of the three icon modes."""

    def __init__(self, d, mode, sw, solid=WHITE):
        self.d = d
        self.mode = mode
        self.sw = sw
        self.solid = solid  # the one colour of a silhouette

    def c(self, col):
        if col is None:
            return None
        if self.mode == "under":
            return self.solid
        if self.mode == "icon":
            if col == INK:
                return INK
            r, g, b = [int(col[i : i + 2], 16) / 255.0 for i in (1, 3, 5)]
            lum = 0.3 * r + 0.59 * g + 0.11 * b
            v = 150 + 105 * min(1, lum * 1.25)
            return "#%02x%02x%02x" % (int(v), int(v), int(v))
        return col

    @property
    def ink(self):
        return self.solid if self.mode == "under" else INK

    def path(self, dd, fill=None, ink=True, sw=None):
        self.d.path(dd, fill=self.c(fill), stroke=self.ink if ink else None, sw=sw or self.sw)

    def circle(self, cx, cy, r, fill, ink=True):
        self.d.circle(cx, cy, r, fill=self.c(fill), stroke=self.ink if ink else None, sw=self.sw)

    def ellipse(self, cx, cy, rx, ry, fill, ink=True, rot=0):
        self.d.ellipse(cx, cy, rx, ry, fill=self.c(fill), stroke=self.ink if ink else None, sw=self.sw, rot=rot)

    def rect(self, x, y, w, h, rx, fill, ink=True):
        self.d.rect(x, y, w, h, rx, fill=self.c(fill), stroke=self.ink if ink else None, sw=self.sw)

    def line(self, x1, y1, x2, y2, col, width, ink=True):
        """A thick outlined bar from one point to another."""
        if ink:
            self.d.line(x1, y1, x2, y2, stroke=self.ink, sw=width + 2 * self.sw)
        self.d.line(x1, y1, x2, y2, stroke=self.c(col), sw=width)

    def limb(self, pts, col, width):
        p = " ".join("%s,%s" % (n(x), n(y)) for x, y in pts)
        self.d.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                   'stroke-linecap="round"/>' % (p, self.ink, n(width + 2 * self.sw)))
        self.d.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                   'stroke-linecap="round"/>' % (p, self.c(col), n(width)))

    def detail(self, dd, col=INK, width=None):
        """Lines inside a shape (faces, seams); not part of the silhouette."""
        if self.mode == "under":
            return
        self.d.path(dd, stroke=self.c(col) if col != INK else INK, sw=width or self.sw * 0.8)

    def dot(self, cx, cy, r, col=INK):
        if self.mode == "under":
            return
        self.d.circle(cx, cy, r, fill=INK if col == INK else self.c(col))


def face(p, cx, cy, r, look=1, hair="#6b3e26", cap=None):
    """A round friendly head, looking left (-1) or right (1)."""
    if cap:
        p.circle(cx, cy, r, fill=SKIN)
        p.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (n(cx - r), n(cy - r * 0.05), n(r), n(r), n(cx + r), n(cy - r * 0.05)),
               fill=cap)
    else:
        p.circle(cx, cy, r, fill=SKIN)
        p.path("M%s,%s A%s,%s 0 0 1 %s,%s Q%s,%s %s,%s Z"
               % (n(cx - r), n(cy - r * 0.1), n(r), n(r), n(cx + r), n(cy - r * 0.1), n(cx), n(cy - r * 0.55),
                  n(cx - r), n(cy - r * 0.1)), fill=hair)
    ex = cx + look * r * 0.3
    p.dot(ex - r * 0.22, cy + r * 0.12, r * 0.11)
    p.dot(ex + r * 0.22, cy + r * 0.12, r * 0.11)
    p.dot(ex - r * 0.42, cy + r * 0.38, r * 0.12, col=PINK)
    p.dot(ex + r * 0.42, cy + r * 0.38, r * 0.12, col=PINK)
    p.detail("M%s,%s Q%s,%s %s,%s" % (n(ex - r * 0.22), n(cy + r * 0.42), n(ex), n(cy + r * 0.68), n(ex + r * 0.22),
                                       n(cy + r * 0.42)), width=p.sw * 0.8)


def athlete(p, head, neck, hip, arms, legs, shirt=RED, shorts=BLUE, look=1, scale=1.0, cap=None, about=None,
            hair="#6b3e26"):
    """A chunky athlete. arms/legs: ((back elbow, back hand), (front elbow, front hand)).

    With `about`, the whole pose is enlarged by `scale` around that point."""
    if about:
        ax, ay = about

        def m(q):
            return (ax + (q[0] - ax) * scale, ay + (q[1] - ay) * scale)

        head, neck, hip = m(head), m(neck), m(hip)
        arms = tuple((m(a), m(b)) for a, b in arms)
        legs = tuple((m(a), m(b)) for a, b in legs)
    lw = 13 * scale
    (be, bh), (fe, fh) = arms
    (bk, bf), (fk, ff) = legs
    p.limb([hip, bk, bf], SKIN, lw)
    p.limb([neck, be, bh], SKIN, lw * 0.85)
    # torso
    p.limb([neck, hip], shirt, lw * 1.9)
    p.limb([hip, (hip[0] + (neck[0] - hip[0]) * 0.12, hip[1] + (neck[1] - hip[1]) * 0.12)], shorts, lw * 2.0)
    p.limb([hip, fk, ff], SKIN, lw)
    # shoes
    for f, k in ((bf, bk), (ff, fk)):
        p.circle(f[0], f[1], lw * 0.62, fill=WHITE)
    p.limb([neck, fe, fh], SKIN, lw * 0.85)
    face(p, head[0], head[1], 19 * scale, look=look, cap=cap, hair=hair)


def icon_jump(p, w, h):
    # two standards on their feet with the bar between them, and the athlete arched high over the
    # bar, head and arms down on the far side, legs up on the near side: a jump even in silhouette
    for x in (22, w - 22):
        p.rect(x - 4, 120, 8, h - 138, 3, fill=GREY)
        p.rect(x - 16, h - 22, 32, 12, 5, fill=GREY)
    p.line(14, 156, w - 14, 156, RED, 7)
    athlete(p, head=(48, 112), neck=(68, 92), hip=(112, 70),
            arms=(((44, 96), (28, 118)), ((54, 102), (40, 126))),
            legs=(((146, 62), (168, 84)), ((142, 54), (176, 66))), shirt=ORANGE, look=-1, scale=1.2, about=(110, 84))


def icon_sprint(p, w, h):
    p.rect(6, h - 24, w - 12, 16, 8, fill=ORANGE)
    # hurdle
    p.rect(34, 176, 120, 14, 6, fill=RED)
    p.detail("M60,176 V190 M94,176 V190 M128,176 V190", col=WHITE, width=5)
    for x in (42, 146):
        p.rect(x - 4, 188, 8, h - 212, 3, fill=GREY)
    athlete(p, head=(112, 58), neck=(104, 80), hip=(92, 128),
            arms=(((72, 96), (56, 82)), ((128, 98), (150, 90))),
            legs=(((60, 134), (38, 162)), ((130, 132), (160, 150))), shirt=GREEN, look=1, scale=1.25, about=(100, 110))


def wave_band(p, x0, x1, y, thick, amp, waves, fill=SKY):
    """A band of water between two parallel wavy lines, its ends rounded."""
    top, bottom = [], []
    steps = waves * 8
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        dy = amp * math.sin(i / 8.0 * 2 * math.pi)
        top.append((x, y + dy))
        bottom.append((x, y + dy + thick))
    p.path(smooth_path(top + bottom[::-1], t=0.4), fill=fill)


def icon_running(p, w, h):
    # a runner in full stride, leaning into it, both feet off the track, speed lines behind: the
    # limbs stand clear of everything else, so the silhouette runs too
    p.rect(6, h - 24, w - 12, 16, 8, fill=ORANGE)
    for y, x0, x1 in ((62, 14, 64), (92, 6, 66), (122, 18, 62)):
        p.line(x0, y, x1, y, WHITE, 7)
    athlete(p, head=(176, 38), neck=(162, 66), hip=(136, 112),
            arms=(((126, 86), (100, 70)), ((188, 92), (212, 70))),
            legs=(((108, 142), (80, 160)), ((180, 124), (184, 162))), shirt=PURPLE, look=1, scale=1.25)


def icon_swimming(p, w, h):
    # front crawl: the capped head turned to breathe, one arm swinging over the water and reaching
    # forward, a kick splashing behind, and the waves as bands with water between them
    wave_band(p, 14, 232, 150, 20, 6, 3)
    wave_band(p, 24, 222, 188, 16, 5, 3)
    wave_band(p, 44, 202, 220, 12, 4, 2)
    p.limb([(108, 146), (142, 62), (198, 86), (216, 132)], SKIN, 16)
    face(p, 84, 134, 30, look=1, cap=RED)
    p.detail("M60,122 Q84,106 108,122", col=WHITE, width=4)
    for x, y, r in ((30, 124, 8), (18, 104, 5), (44, 102, 6), (226, 144, 5)):
        p.circle(x, y, r, fill="#bfefff")


def icon_basketball(p, w, h):
    # pole, backboard, rim with net, and the ball just through the hoop, clear of the board
    p.rect(w / 2 - 7, 120, 14, h - 134, 4, fill=GREY)
    p.rect(w / 2 - 36, h - 20, 72, 14, 6, fill=GREY)
    p.rect(18, 20, w - 36, 100, 12, fill=WHITE)
    p.rect(w / 2 - 26, 58, 52, 40, 4, fill=None)
    p.path("M58,122 L68,170 L112,170 L122,122 Z", fill=WHITE)
    p.detail("M74,122 L80,170 M90,122 L90,170 M106,122 L100,170 M62,140 H118 M66,156 H114")
    p.rect(50, 114, 80, 10, 5, fill=ORANGE)
    ball(p, 140, 200, 25)


def ball(p, cx, cy, r):
    p.circle(cx, cy, r, fill=ORANGE)
    p.detail("M%s,%s H%s M%s,%s V%s" % (n(cx - r), n(cy), n(cx + r), n(cx), n(cy - r), n(cy + r)))
    p.detail("M%s,%s Q%s,%s %s,%s" % (n(cx - r * 0.7), n(cy - r * 0.7), n(cx - r * 0.25), n(cy), n(cx - r * 0.7),
                                       n(cy + r * 0.7)))
    p.detail("M%s,%s Q%s,%s %s,%s" % (n(cx + r * 0.7), n(cy - r * 0.7), n(cx + r * 0.25), n(cy), n(cx + r * 0.7),
                                       n(cy + r * 0.7)))


def icon_football(p, w, h):
    # a goal (posts, crossbar, net) with the ball flying in front of it
    p.line(18, 26, w - 18, 26, WHITE, 10)
    for x in (18, w - 18):
        p.line(x, 26, x, 150, WHITE, 10)
    if p.mode != "under":
        for k in range(1, 8):
            x = 18 + (w - 36) * k / 8
            p.d.line(x, 31, x, 148, stroke=p.c(GREY), sw=2)
        for k in range(1, 5):
            y = 26 + 124 * k / 5
            p.d.line(23, y, w - 23, y, stroke=p.c(GREY), sw=2)
    p.line(6, 152, w - 6, 152, GREEN, 6)
    cx, cy, r = w / 2 + 6, 142, 48
    for y, l in ((124, 24), (142, 34), (160, 22)):
        p.line(cx - r - 12 - l, y, cx - r - 12, y, WHITE, 5)
    p.circle(cx, cy, r, fill=WHITE)
    pent = star_pts(cx, cy, r * 0.3, r * 0.3, 5)[::2]
    if p.mode != "under":
        p.d.poly(pent, fill=p.c("#333a55"), stroke=INK, sw=p.sw)
        for i, (x, y) in enumerate(pent):
            ex, ey = cx + (x - cx) * 2.25, cy + (y - cy) * 2.25
            p.d.line(x, y, ex, ey, stroke=INK, sw=p.sw)
            a = math.atan2(y - cy, x - cx)
            patch = star_pts(cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.86, r * 0.2, r * 0.2, 5,
                             rot=math.degrees(a))[::2]
            p.d.poly(patch, fill=p.c("#333a55"), stroke=INK, sw=p.sw)
        p.d.ellipse(cx - r * 0.45, cy - r * 0.55, r * 0.25, r * 0.12, fill=WHITE, opacity=0.8, rot=-35)
    p.circle(cx, cy, r, fill=None)


def icon_bowling(p, w, h):
    # two pins and a ball rolling in
    for cx, cy, k in ((150, 92, 1.0), (190, 104, 0.9)):
        pts = [(cx, cy - 74 * k), (cx + 14 * k, cy - 60 * k), (cx + 9 * k, cy - 30 * k), (cx + 26 * k, cy + 20 * k),
               (cx + 16 * k, cy + 80 * k), (cx - 16 * k, cy + 80 * k), (cx - 26 * k, cy + 20 * k),
               (cx - 9 * k, cy - 30 * k), (cx - 14 * k, cy - 60 * k)]
        p.path(smooth_path(pts), fill=WHITE)
        p.detail("M%s,%s Q%s,%s %s,%s" % (n(cx - 11 * k), n(cy - 26 * k), n(cx), n(cy - 22 * k), n(cx + 11 * k),
                                           n(cy - 26 * k)), col=RED, width=6 * k)
        p.detail("M%s,%s Q%s,%s %s,%s" % (n(cx - 13 * k), n(cy - 16 * k), n(cx), n(cy - 12 * k), n(cx + 13 * k),
                                           n(cy - 16 * k)), col=RED, width=6 * k)
    cx, cy, r = 76, 160, 58
    p.circle(cx, cy, r, fill=BLUE)
    p.dot(cx - 6, cy - 30, 8)
    p.dot(cx + 16, cy - 26, 8)
    p.dot(cx + 4, cy - 8, 8)
    if p.mode != "under":
        p.d.ellipse(cx - 26, cy - 24, 14, 7, fill=WHITE, opacity=0.6, rot=-40)
    for x, y, l in ((22, 212, 30), (40, 222, 24)):
        p.line(x - l, y, x, y, WHITE, 5)


def icon_darts(p, w, h):
    # a target of rings with gaps between them (so the silhouette is a target too) and a big dart in
    # the bull's eye, its flights well clear of the board
    cx, cy = 96, 140
    if p.mode != "under":
        p.circle(cx, cy, 90, fill="#333a55")
    for r, col in ((78, RED), (52, GREEN), (27, RED)):
        if p.mode != "under":
            p.d.circle(cx, cy, r + 7, fill=None, stroke=INK, sw=p.sw)
            p.d.circle(cx, cy, r - 7, fill=None, stroke=INK, sw=p.sw)
        p.d.circle(cx, cy, r, fill=None, stroke=p.c(col), sw=12)
    if p.mode != "under":
        for a in range(0, 360, 30):
            x1, y1 = cx + 34 * math.cos(math.radians(a)), cy + 34 * math.sin(math.radians(a))
            x2, y2 = cx + 85 * math.cos(math.radians(a)), cy + 85 * math.sin(math.radians(a))
            p.d.line(x1, y1, x2, y2, stroke=WHITE, sw=1.5)
    p.circle(cx, cy, 10, fill=RED)
    p.line(cx + 3, cy - 3, cx + 70, cy - 70, GREY, 7)
    p.line(cx + 46, cy - 46, cx + 84, cy - 84, YELLOW, 15)
    p.line(cx + 82, cy - 82, cx + 104, cy - 104, GREY, 5)
    p.path(pts_path([(cx + 88, cy - 88), (cx + 134, cy - 100), (cx + 124, cy - 124), (cx + 100, cy - 134)]),
           fill=TEAL)


def rafter(p, x, helmet, shirt, hands, blade_at):
    """One paddler sitting in the raft at x: a life vest, a helmeted head and a paddle held in
    both hands (`hands`: the upper and the lower hand), its blade centred on `blade_at`."""
    (ux, uy), (lx, ly) = hands
    bx, by = blade_at
    # the paddle: a T grip past the upper hand, the shaft through both hands, a long blade
    dx, dy = lx - ux, ly - uy
    ln = math.hypot(dx, dy)
    gx, gy = ux - dx / ln * 12, uy - dy / ln * 12
    p.line(gx, gy, bx, by, BROWN, 6)
    p.line(gx + dy / ln * 8, gy - dx / ln * 8, gx - dy / ln * 8, gy + dx / ln * 8, BROWN, 6)
    p.ellipse(bx, by, 9, 21, fill=YELLOW, rot=math.degrees(math.atan2(dy, dx)) - 90)
    p.limb([(x, 150), (x + 2, 114)], shirt, 30)
    p.limb([(x - 4, 110), ((x + ux) / 2 - 4, (110 + uy) / 2 + 10), (ux, uy)], SKIN, 10)
    p.limb([(x + 6, 120), ((x + lx) / 2 + 4, (120 + ly) / 2 + 4), (lx, ly)], SKIN, 10)
    face(p, x + 2, 88, 20, look=1, cap=helmet)


def icon_rafting(p, w, h):
    # an inflatable raft seen from the side, its bow and stern turned up, and two paddlers in
    # helmets: one lifts the paddle back through the air, one dips it into the white water ahead of
    # the bow, so the boat, the heads and both paddles each stand clear in silhouette
    wave_band(p, 6, 237, 198, 18, 5, 3)
    wave_band(p, 26, 217, 228, 12, 4, 2)
    rafter(p, 70, RED, YELLOW, ((84, 96), (58, 84)), (22, 50))
    rafter(p, 140, BLUE, GREEN, ((150, 76), (178, 118)), (214, 178))
    tube = [(8, 124), (26, 150), (70, 160), (140, 160), (184, 150), (198, 126), (204, 146), (192, 180),
            (140, 194), (70, 194), (22, 182), (4, 150)]
    p.path(smooth_path(tube, t=0.35), fill=ORANGE)
    p.detail("M26,170 Q100,182 186,166", col=shade(ORANGE, 0.7), width=4)
    for x in (54, 104, 154):
        p.dot(x, 177, 3, col=WHITE)


def icon_formula(p, w, h):
    # racing car from above, nose up: a slim body, four wheels standing out on their arms, and both
    # wings, so that the silhouette reads as a car
    cx = w / 2
    for y, ww, hh, x in ((72, 26, 46, 52), (196, 30, 56, 50)):
        for k in (-1, 1):
            p.line(cx + k * 12, y, cx + k * x, y, GREY, 5)
            p.rect(cx + k * x - ww / 2, y - hh / 2, ww, hh, 9, fill="#333a55")
    p.rect(cx - 66, 14, 132, 18, 7, fill=RED)  # front wing
    p.rect(cx - 48, 236, 96, 22, 7, fill=RED)  # rear wing
    body = [(cx, 24), (cx + 12, 44), (cx + 16, 110), (cx + 30, 140), (cx + 28, 232), (cx - 28, 232),
            (cx - 30, 140), (cx - 16, 110), (cx - 12, 44)]
    p.path(smooth_path(body, t=0.3), fill=RED)
    p.detail("M%s,44 V106" % n(cx), col=WHITE, width=7)
    p.ellipse(cx, 156, 16, 26, fill="#333a55")
    face(p, cx, 154, 13, look=0, cap=YELLOW)
    p.circle(cx, 204, 9, fill=WHITE)


ICONS = [
    ("jump", 201, 267, icon_jump),
    ("sprint", 187, 267, icon_sprint),
    ("running", 246, 214, icon_running),
    ("swimming", 246, 246, icon_swimming),
    ("basketball", 180, 267, icon_basketball),
    ("football", 207, 207, icon_football),
    ("bowling", 231, 231, icon_bowling),
    ("darts", 236, 235, icon_darts),
    ("rafting", 243, 242, icon_rafting),
    ("formula", 150, 266, icon_formula),
]


def icons():
    for name, w, h, fn in ICONS:
        for mode, path in (("under", "icons/%s_under" % name), ("icon", "icons/%s" % name)):
            d = Svg(w, h)
            fn(Pen(d, mode, 3), w, h)
            d.save(out(path))
        k = 0.35
        d = Svg(w * k, h * k)
        d.open("scale(%s)" % n(k))
        fn(Pen(d, "small", 5), w, h)
        d.close()
        d.save(out("icons_small/%s" % name))


def main():
    background(False).save(out("Bg"))
    background(True).save(out("BgBlur"))
    glass_panel()
    glass_mask()
    medals()
    pager()
    icons()


if __name__ == "__main__":
    main()
