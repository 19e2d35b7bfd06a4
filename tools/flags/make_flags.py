#!/usr/bin/env python3
"""Draws the country flags as simple SVGs (60 x 40 units, thin dark border).

One function per flag, built from a few shapes: stripes, crosses, discs, stars,
crescents. The art is simplified so it still reads at 16 x 8 on screen.

    python3 tools/flags/make_flags.py [output folder]

Default output folder: Assets/Images/Flags (relative to the repository root).
"""
import math
import os
import sys

W, H = 60.0, 40.0
BORDER = "#2b2b3a"

# Common flag colours.
RED = "#d52b1e"
DARK_RED = "#b8102e"
WHITE = "#ffffff"
BLUE = "#0039a6"
NAVY = "#012169"
SKY = "#75aadb"
GREEN = "#009b3a"
DARK_GREEN = "#006a44"
YELLOW = "#fcd116"
GOLD = "#f4c300"
BLACK = "#1a1a1a"
ORANGE = "#ff8c00"


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Flag:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)
        return self

    def rect(self, x, y, w, h, fill):
        return self.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                        % (f(x), f(y), f(w), f(h), fill))

    def bg(self, fill):
        return self.rect(0, 0, W, H, fill)

    def hstripes(self, colours, weights=None, x=0, y=0, w=W, h=H):
        weights = weights or [1] * len(colours)
        total = float(sum(weights))
        at = y
        for c, k in zip(colours, weights):
            sh = h * k / total
            self.rect(x, at, w, sh + 0.05, c)
            at += sh
        return self

    def vstripes(self, colours, weights=None, x=0, y=0, w=W, h=H):
        weights = weights or [1] * len(colours)
        total = float(sum(weights))
        at = x
        for c, k in zip(colours, weights):
            sw = w * k / total
            self.rect(at, y, sw + 0.05, h, c)
            at += sw
        return self

    def poly(self, pts, fill, stroke=None, sw=0):
        s = " ".join("%s,%s" % (f(px), f(py)) for px, py in pts)
        extra = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw)) if stroke else ""
        return self.add('<polygon points="%s" fill="%s"%s/>' % (s, fill, extra))

    def circle(self, cx, cy, r, fill, stroke=None, sw=0):
        extra = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ""
        return self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(cx), f(cy), f(r), fill, extra))

    def ring(self, cx, cy, r, colour, sw):
        return self.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                        % (f(cx), f(cy), f(r), colour, f(sw)))

    def ellipse(self, cx, cy, rx, ry, fill):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy), f(rx), f(ry), fill))

    def path(self, d, fill, stroke=None, sw=0):
        extra = ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (stroke, f(sw)) if stroke else ""
        return self.add('<path d="%s" fill="%s"%s/>' % (d, fill, extra))

    def line(self, x1, y1, x2, y2, colour, sw):
        return self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                        % (f(x1), f(y1), f(x2), f(y2), colour, f(sw)))

    def star(self, cx, cy, r, fill, points=5, inner=0.382, rot=-90.0):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(rot + i * 180.0 / points)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return self.poly(pts, fill)

    def crescent(self, cx, cy, r_out, r_in, offset, fill, angle=0.0):
        """A disc of radius r_out minus a disc of radius r_in whose centre is
        `offset` along `angle` degrees (0 = towards the fly)."""
        d = offset
        x = (d * d + r_out * r_out - r_in * r_in) / (2 * d)
        y = math.sqrt(max(r_out * r_out - x * x, 0.0))
        a = math.radians(angle)
        ca, sa = math.cos(a), math.sin(a)

        def p(px, py):
            return (cx + px * ca - py * sa, cy + px * sa + py * ca)
        top = p(x, -y)
        bot = p(x, y)
        large_out = 1 if x > 0 else 0
        large_in = 0 if x < d else 1
        dd = "M%s %s A%s %s 0 %d 0 %s %s A%s %s 0 %d 1 %s %s Z" % (
            f(top[0]), f(top[1]), f(r_out), f(r_out), large_out, f(bot[0]), f(bot[1]),
            f(r_in), f(r_in), large_in, f(top[0]), f(top[1]))
        return self.path(dd, fill)

    def cross(self, cx, cy, t, colour):
        """Full-length upright cross centred at (cx, cy), bar thickness t."""
        self.rect(0, cy - t / 2, W, t, colour)
        return self.rect(cx - t / 2, 0, t, H, colour)

    def nordic(self, bg, cross, inner=None):
        self.bg(bg)
        cx = 22.0
        if inner:
            self.cross(cx, H / 2, 10, cross)
            return self.cross(cx, H / 2, 5, inner)
        return self.cross(cx, H / 2, 7, cross)

    def diag(self, x, y, w, h, t, colour, flip=False):
        """A band from corner to corner of the box, kept inside it."""
        # Half-width measured along the box edges.
        ln = math.hypot(w, h)
        tx = t / 2 * ln / h
        ty = t / 2 * ln / w
        if not flip:
            pts = [(x, y), (x + tx, y), (x + w, y + h - ty), (x + w, y + h), (x + w - tx, y + h), (x, y + ty)]
        else:
            pts = [(x + w, y), (x + w, y + ty), (x + tx, y + h), (x, y + h), (x, y + h - ty), (x + w - tx, y)]
        return self.poly(pts, colour)

    def union_jack(self, x=0, y=0, w=W, h=H):
        self.rect(x, y, w, h, NAVY)
        s = h / 20.0
        self.diag(x, y, w, h, 6 * s, WHITE)
        self.diag(x, y, w, h, 6 * s, WHITE, flip=True)
        self.diag(x, y, w, h, 2 * s, "#c8102e")
        self.diag(x, y, w, h, 2 * s, "#c8102e", flip=True)
        self.rect(x, y + h / 2 - 5 * s, w, 10 * s, WHITE)
        self.rect(x + w / 2 - 5 * s, y, 10 * s, h, WHITE)
        self.rect(x, y + h / 2 - 3 * s, w, 6 * s, "#c8102e")
        return self.rect(x + w / 2 - 3 * s, y, 6 * s, h, "#c8102e")

    def hoist_triangle(self, colour, depth, top=0, bottom=H):
        return self.poly([(0, top), (depth, (top + bottom) / 2), (0, bottom)], colour)

    def serrated(self, left_colour, right_colour, x, teeth, depth):
        self.bg(right_colour)
        pts = [(0, 0), (x, 0)]
        step = H / teeth
        for i in range(teeth):
            pts.append((x + depth, step * (i + 0.5)))
            pts.append((x, step * (i + 1)))
        pts.append((0, H))
        return self.poly(pts, left_colour)

    def sun(self, cx, cy, r, rays, ray_len, colour, centre=None, ray_w=0.35):
        pts = []
        for i in range(rays * 2):
            rr = r + ray_len if i % 2 == 0 else r
            a = math.radians(-90 + i * 180.0 / rays)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, colour)
        return self.circle(cx, cy, r, centre or colour)

    def emblem(self, cx, cy, r, outer, inner, detail=None):
        """A small round coat of arms stand-in."""
        self.circle(cx, cy, r, outer)
        self.circle(cx, cy, r * 0.68, inner)
        if detail:
            self.circle(cx, cy, r * 0.3, detail)
        return self

    def shield(self, cx, cy, w, h, fill, stroke=None):
        d = "M%s %s H%s V%s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - w / 2), f(cy - h / 2), f(cx + w / 2), f(cy + h * 0.1),
            f(cx + w / 2), f(cy + h * 0.45), f(cx), f(cy + h / 2),
            f(cx - w / 2), f(cy + h * 0.45), f(cx - w / 2), f(cy + h * 0.1))
        return self.path(d + " V%s Z" % f(cy - h / 2), fill, stroke, 0.6 if stroke else 0)

    def eagle(self, cx, cy, s, colour, heads=1):
        """A spread-winged bird seen from the front, scale s (about 1 = 20 units wide)."""
        pts = [
            (0, -3.2), (1.2, -2.2), (1.0, -0.8), (3.0, -3.6), (6.0, -6.8), (8.6, -8.0), (9.6, -6.6),
            (8.2, -5.6), (9.4, -4.4), (7.6, -3.6), (8.6, -2.4), (6.4, -1.8), (7.2, -0.8), (4.4, -0.2),
            (2.0, 1.4), (2.8, 4.0), (4.6, 6.6), (1.4, 5.6), (0, 7.6),
        ]
        right = [(cx + px * s, cy + py * s) for px, py in pts]
        left = [(cx - px * s, cy + py * s) for px, py in reversed(pts[1:-1])]
        self.poly(right + left, colour)
        if heads == 2:
            self.circle(cx - 1.9 * s, cy - 4.6 * s, 1.3 * s, colour)
            self.circle(cx + 1.9 * s, cy - 4.6 * s, 1.3 * s, colour)
            self.poly([(cx - 2.8 * s, cy - 5.0 * s), (cx - 4.4 * s, cy - 4.4 * s), (cx - 2.8 * s, cy - 4.0 * s)], colour)
            self.poly([(cx + 2.8 * s, cy - 5.0 * s), (cx + 4.4 * s, cy - 4.4 * s), (cx + 2.8 * s, cy - 4.0 * s)], colour)
        else:
            self.circle(cx, cy - 4.2 * s, 1.4 * s, colour)
        return self

    def svg(self):
        body = "\n  ".join(self.parts)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40" viewBox="0 0 60 40">\n  %s\n'
                '  <rect x="0.5" y="0.5" width="59" height="39" fill="none" stroke="%s" stroke-width="1"/>\n</svg>\n'
                % (body, BORDER))


# ---------------------------------------------------------------------------
# One function per flag, in catalogue order.


def albania(g):
    g.bg("#e41e20")
    g.eagle(30, 21, 1.55, BLACK, heads=2)


def algeria(g):
    g.vstripes(["#006633", WHITE])
    g.crescent(30.5, 20, 10, 8, 3.2, "#d21034", angle=0)
    g.star(34.5, 20, 4.4, "#d21034", rot=180)


def argentina(g):
    g.hstripes(["#74acdf", WHITE, "#74acdf"])
    g.sun(30, 20, 3.4, 16, 2.6, "#f6b40e", "#f6b40e")
    g.circle(30, 20, 3.4, "#f6b40e", "#85340a", 0.4)


def australia(g):
    g.bg(NAVY)
    g.union_jack(0, 0, 30, 20)
    g.star(15, 30.5, 5.2, WHITE, points=7, inner=0.45)
    g.star(45, 33.5, 2.6, WHITE, points=7, inner=0.45)
    g.star(38.5, 18, 2.6, WHITE, points=7, inner=0.45)
    g.star(45, 7.5, 2.6, WHITE, points=7, inner=0.45)
    g.star(51.5, 15.5, 2.6, WHITE, points=7, inner=0.45)
    g.star(48.5, 22, 1.5, WHITE, points=5)


def austria(g):
    g.hstripes(["#ed2939", WHITE, "#ed2939"])


def azerbaijan(g):
    g.hstripes(["#00b5e2", "#ef3340", "#509e2f"])
    g.crescent(28.5, 20, 5.4, 4.4, 1.6, WHITE)
    g.star(33.6, 20, 2.6, WHITE, points=8, inner=0.5, rot=0)


def bahrain(g):
    g.serrated(WHITE, "#ce1126", 15, 5, 7)


def bangladesh(g):
    g.bg("#006a4e")
    g.circle(27, 20, 10.5, "#f42a41")


def belarus(g):
    g.hstripes(["#c8313e", "#4aa657"], [2, 1])
    g.rect(0, 0, 8, H, WHITE)
    for i in range(5):
        cy = 4 + i * 8
        g.poly([(4, cy - 3.4), (7, cy), (4, cy + 3.4), (1, cy)], "#c8313e")


def belgium(g):
    g.vstripes([BLACK, "#fdda24", "#ef3340"])


def bolivia(g):
    g.hstripes(["#d52b1e", "#f9e300", "#007934"])


def brazil(g):
    g.bg("#009c3b")
    g.poly([(30, 4.5), (54, 20), (30, 35.5), (6, 20)], "#ffdf00")
    g.circle(30, 20, 9, "#002776")
    g.path("M21.3 18.2 Q30 15.4 38.8 22 L38.4 23.6 Q30 17.4 21.1 19.9 Z", WHITE)
    for x, y in ((26, 23), (30, 26), (34, 25), (28, 28.5), (32, 22.5)):
        g.circle(x, y, 0.7, WHITE)


def bulgaria(g):
    g.hstripes([WHITE, "#00966e", "#d62612"])


def canada(g):
    g.vstripes(["#d80621", WHITE, "#d80621"], [1, 2, 1])
    half = [(0, -1.0), (0.16, -0.66), (0.34, -0.76), (0.27, -0.28), (0.55, -0.56), (0.61, -0.42),
            (0.86, -0.47), (0.77, -0.2), (0.9, -0.13), (0.5, 0.2), (0.56, 0.34), (0.07, 0.27),
            (0.08, 0.7)]
    s = 12.5
    pts = [(30 + x * s, 21 + y * s) for x, y in half]
    pts += [(30 - x * s, 21 + y * s) for x, y in reversed(half[1:])]
    g.poly(pts, "#d80621")


def chile(g):
    g.hstripes([WHITE, "#d52b1e"])
    g.rect(0, 0, 20, 20, "#0039a6")
    g.star(10, 10.5, 5, WHITE)


def china(g):
    g.bg("#ee1c25")
    g.star(10, 10, 6, "#ffff00")
    for x, y, r in ((20, 4, 20), (24, 8, 45), (24, 14, 0), (20, 18, 20)):
        g.star(x, y, 2, "#ffff00", rot=r)


def colombia(g):
    g.hstripes(["#fcd116", "#003893", "#ce1126"], [2, 1, 1])


def costa_rica(g):
    g.hstripes(["#002b7f", WHITE, "#ce1126", WHITE, "#002b7f"], [1, 1, 2, 1, 1])


def croatia(g):
    g.hstripes(["#ff0000", WHITE, "#171796"])
    g.shield(30, 21, 14, 16, WHITE, "#171796")
    for r in range(4):
        for c in range(5):
            if (r + c) % 2 == 0:
                g.rect(23 + c * 2.8, 13 + r * 2.8, 2.8, 2.8, "#ff0000")
    g.path("M23 24.2 H37 V24.6 Q37 29 30 29 Q23 29 23 24.6 Z", "#ff0000")
    g.path("M26 26 H28.8 V28.6 Q26.6 28 26 27 Z M31.2 26 H34 V27 Q33.4 28 31.2 28.6 Z", WHITE)


def cyprus(g):
    g.bg(WHITE)
    g.path("M14 19 Q18 12 28 13 Q36 12 45 8.5 Q42 13 36 15 Q33 19 27 20.5 Q20 21 14 19 Z", "#d57800")
    g.path("M20 29 Q25 33 29 29", "none", "#4e5b31", 1.4)
    g.path("M40 29 Q35 33 31 29", "none", "#4e5b31", 1.4)
    for x, y in ((21.5, 28), (24, 30.8), (26.8, 30.8), (38.5, 28), (36, 30.8), (33.2, 30.8)):
        g.ellipse(x, y, 1.3, 0.7, "#4e5b31")


def czech_republic(g):
    g.hstripes([WHITE, "#d7141a"])
    g.hoist_triangle("#11457e", 30)


def denmark(g):
    g.nordic("#c8102e", WHITE)


def dominican_republic(g):
    g.bg(WHITE)
    g.rect(0, 0, 25, 16, "#002d62")
    g.rect(35, 24, 25, 16, "#002d62")
    g.rect(35, 0, 25, 16, "#ce1126")
    g.rect(0, 24, 25, 16, "#ce1126")
    g.shield(30, 20, 6, 7, "#002d62")
    g.rect(29.4, 17, 1.2, 6.5, WHITE)
    g.rect(27.2, 19.4, 5.6, 1.2, WHITE)


def ecuador(g):
    g.hstripes(["#ffdd00", "#034ea2", "#ed1c24"], [2, 1, 1])
    g.eagle(30, 19, 0.7, "#6b4a2b")
    g.ellipse(30, 21.5, 3.4, 4.2, "#5db1e4")
    g.ellipse(30, 23.5, 3, 2, "#3a8f3a")


def egypt(g):
    g.hstripes(["#ce1126", WHITE, BLACK])
    g.eagle(30, 20.5, 0.75, "#c09300")
    g.shield(30, 21.4, 3.2, 3.8, WHITE, "#c09300")


def el_salvador(g):
    g.hstripes(["#0047ab", WHITE, "#0047ab"])
    g.ring(30, 20, 4.8, "#3a8f3a", 1.2)
    g.poly([(30, 16.6), (33.4, 22.4), (26.6, 22.4)], "#0047ab")
    g.poly([(30, 18.4), (31.9, 21.8), (28.1, 21.8)], "#2a7a2a")


def estonia(g):
    g.hstripes(["#0072ce", BLACK, WHITE])


def finland(g):
    g.nordic(WHITE, "#002f6c")


def france(g):
    g.vstripes(["#0055a4", WHITE, "#ef4135"])


def georgia(g):
    g.bg(WHITE)
    g.cross(30, 20, 6, "#ff0000")
    for cx, cy in ((13.5, 8.5), (46.5, 8.5), (13.5, 31.5), (46.5, 31.5)):
        g.rect(cx - 1, cy - 4, 2, 8, "#ff0000")
        g.rect(cx - 4, cy - 1, 8, 2, "#ff0000")


def germany(g):
    g.hstripes([BLACK, "#dd0000", "#ffce00"])


def greece(g):
    g.hstripes(["#0d5eaf", WHITE] * 4 + ["#0d5eaf"])
    g.rect(0, 0, 22.2, 22.2, "#0d5eaf")
    g.rect(8.9, 0, 4.45, 22.2, WHITE)
    g.rect(0, 8.9, 22.2, 4.45, WHITE)


def guatemala(g):
    g.vstripes(["#4997d0", WHITE, "#4997d0"])
    g.ring(30, 20.5, 6, "#3a8f3a", 1.5)
    g.ellipse(30, 19.5, 3, 3.6, "#f3efd8")
    g.poly([(27.5, 23.5), (32.5, 16.5), (33.2, 17.2), (28.2, 24.2)], "#8a8a8a")
    g.circle(30, 19, 1.4, "#3a8f3a")


def honduras(g):
    g.hstripes(["#0073cf", WHITE, "#0073cf"])
    for x, y in ((30, 20), (23, 17.5), (23, 22.5), (37, 17.5), (37, 22.5)):
        g.star(x, y, 2, "#0073cf")


def hong_kong(g):
    g.bg("#de2910")
    for i in range(5):
        a = -90 + i * 72
        g.add('<g transform="translate(30 20) rotate(%s)">' % f(a))
        g.path("M0 0 C3 -1 8 -2.4 8.6 1.4 C6 0.4 4 2.8 0 0 Z", WHITE)
        g.add("</g>")
    g.circle(30, 20, 1.2, WHITE)


def hungary(g):
    g.hstripes(["#ce2939", WHITE, "#477050"])


def india(g):
    g.hstripes(["#ff9933", WHITE, "#138808"])
    g.ring(30, 20, 4.6, "#000080", 1)
    for i in range(12):
        a = math.radians(i * 15)
        g.line(30 - 4.2 * math.cos(a), 20 - 4.2 * math.sin(a), 30 + 4.2 * math.cos(a), 20 + 4.2 * math.sin(a),
               "#000080", 0.4)
    g.circle(30, 20, 1, "#000080")


def indonesia(g):
    g.hstripes(["#ce1126", WHITE])


def iran(g):
    g.hstripes(["#239f40", WHITE, "#da0000"])
    g.path("M30 15.4 C27.4 17 27.4 21 30 24.2 C32.6 21 32.6 17 30 15.4 Z", "#da0000")
    g.path("M27.6 16.5 C24.4 19 25.6 23.2 28.8 24.4", "none", "#da0000", 1.1)
    g.path("M32.4 16.5 C35.6 19 34.4 23.2 31.2 24.4", "none", "#da0000", 1.1)
    for x in (8, 16, 24, 32, 40, 48):
        g.rect(x, 12.4, 4.5, 0.9, WHITE)
        g.rect(x, 26.7, 4.5, 0.9, WHITE)


def iraq(g):
    g.hstripes(["#ce1126", WHITE, BLACK])
    g.path("M18 23 Q20 18 22 23 L26 23 L26 17 M29 23 L29 17 M33 23 Q36 21 34 18 M38 23 L42 23 Q44 19 41 17",
           "none", "#007a3d", 1.6)


def ireland(g):
    g.vstripes(["#169b62", WHITE, "#ff883e"])


def israel(g):
    g.bg(WHITE)
    g.rect(0, 4, W, 6, "#0038b8")
    g.rect(0, 30, W, 6, "#0038b8")
    up = [(30, 13.2), (35.9, 23.4), (24.1, 23.4)]
    dn = [(30, 26.8), (35.9, 16.6), (24.1, 16.6)]
    g.add('<polygon points="%s" fill="none" stroke="#0038b8" stroke-width="1.3"/>'
          % " ".join("%s,%s" % (f(x), f(y)) for x, y in up))
    g.add('<polygon points="%s" fill="none" stroke="#0038b8" stroke-width="1.3"/>'
          % " ".join("%s,%s" % (f(x), f(y)) for x, y in dn))


def italy(g):
    g.vstripes(["#009246", WHITE, "#ce2b37"])


def japan(g):
    g.bg(WHITE)
    g.circle(30, 20, 12, "#bc002d")


def jordan(g):
    g.hstripes([BLACK, WHITE, "#007a3d"])
    g.hoist_triangle("#ce1126", 30)
    g.star(11, 20, 3.6, WHITE, points=7, inner=0.5)


def kazakhstan(g):
    g.bg("#00afca")
    g.sun(32, 16, 6, 24, 2.6, "#fec50c")
    g.path("M20 28 Q26 24 32 27 Q38 24 44 28 Q38 26.5 32 29 Q26 26.5 20 28 Z", "#fec50c")
    g.rect(3, 0, 3, H, "#fec50c")
    for i in range(6):
        g.rect(3.8, 3 + i * 6.4, 1.4, 3, "#00afca")


def kenya(g):
    g.hstripes([BLACK, WHITE, "#bb0000", WHITE, "#006600"], [6, 1, 6, 1, 6])
    g.ellipse(30, 20, 5, 12, "#bb0000")
    g.path("M30 8 Q24 20 30 32 Q25 26 25.6 20 Q25 14 30 8 Z", BLACK)
    g.path("M30 8 Q36 20 30 32 Q35 26 34.4 20 Q35 14 30 8 Z", BLACK)
    g.ellipse(30, 20, 1.2, 3, WHITE)
    g.line(24, 10, 36, 30, WHITE, 0.8)
    g.line(36, 10, 24, 30, WHITE, 0.8)


def kuwait(g):
    g.hstripes(["#007a3d", WHITE, "#ce1126"])
    g.poly([(0, 0), (15, 13.33), (15, 26.67), (0, 40)], BLACK)


def kyrgyzstan(g):
    g.bg("#e8112d")
    g.sun(30, 20, 6.5, 40, 4, "#ffef00")
    g.circle(30, 20, 4.6, "#e8112d")
    g.circle(30, 20, 3.8, "#ffef00")
    g.line(27.5, 18, 32.5, 18, "#e8112d", 0.7)
    g.line(27, 20.5, 33, 20.5, "#e8112d", 0.7)
    g.line(28.5, 16.7, 31.5, 23.3, "#e8112d", 0.5)
    g.line(31.5, 16.7, 28.5, 23.3, "#e8112d", 0.5)


def latvia(g):
    g.hstripes(["#9e3039", WHITE, "#9e3039"], [2, 1, 2])


def lebanon(g):
    g.hstripes(["#ed1c24", WHITE, "#ed1c24"], [1, 2, 1])
    g.poly([(30, 11), (35, 17), (33, 17), (38, 22.5), (34.5, 22.5), (40, 27.5), (20, 27.5), (25.5, 22.5),
            (22, 22.5), (27, 17), (25, 17)], "#00a651")
    g.rect(29, 27, 2, 2.5, "#00a651")


def libya(g):
    g.hstripes(["#e70013", BLACK, "#239e46"], [1, 2, 1])
    g.crescent(28.5, 20, 5, 4, 1.6, WHITE)
    g.star(33.5, 20, 2.4, WHITE, rot=180)


def lithuania(g):
    g.hstripes(["#fdb913", "#006a44", "#c1272d"])


def macedonia(g):
    g.bg("#d20000")
    for i in range(8):
        a = math.radians([0, 33.7, 90, 146.3, 180, 213.7, 270, 326.3][i])
        ex, ey = 30 + 34 * math.cos(a), 20 + 34 * math.sin(a)
        px, py = -math.sin(a) * 4.2, math.cos(a) * 4.2
        g.poly([(30, 20), (ex + px, ey + py), (ex - px, ey - py)], "#ffe600")
    g.circle(30, 20, 5.2, "#d20000")
    g.circle(30, 20, 4.3, "#ffe600")


def malaysia(g):
    g.hstripes(["#cc0001", WHITE] * 7)
    g.rect(0, 0, 30, 22.86, "#010066")
    g.crescent(12, 11.4, 7.2, 6, 2.2, "#ffcc00", angle=0)
    g.star(21, 11.4, 5, "#ffcc00", points=14, inner=0.45)


def maldives(g):
    g.bg("#d21034")
    g.rect(10, 10, 40, 20, "#007e3a")
    g.crescent(31, 20, 6.5, 5.6, 2.4, WHITE, angle=0)


def mexico(g):
    g.vstripes(["#006847", WHITE, "#ce1126"])
    g.ellipse(30, 21, 5.2, 5, "#8c5a2b")
    g.circle(31.8, 16.8, 1.8, "#8c5a2b")
    g.path("M26 25 Q30 28 34 25", "none", "#006847", 1.4)
    g.path("M27.5 22 Q30 20 32.5 22", "none", "#3a8f3a", 1)


def moldova(g):
    g.vstripes(["#0046ae", "#ffd200", "#cc092f"])
    g.eagle(30, 19.5, 0.72, "#b07e3b")
    g.shield(30, 21, 4, 4.8, "#cc092f", "#0046ae")


def morocco(g):
    g.bg("#c1272d")
    pts = []
    for i in range(5):
        a = math.radians(-90 + i * 144)
        pts.append((30 + 8 * math.cos(a), 20.6 + 8 * math.sin(a)))
    g.add('<polygon points="%s" fill="none" stroke="#006233" stroke-width="1.4" stroke-linejoin="miter"/>'
          % " ".join("%s,%s" % (f(x), f(y)) for x, y in pts))


def netherlands(g):
    g.hstripes(["#ae1c28", WHITE, "#21468b"])


def new_zealand(g):
    g.bg(NAVY)
    g.union_jack(0, 0, 30, 20)
    for x, y, r in ((45, 32, 3.2), (45, 8, 2.8), (39, 18, 2.8), (52, 16, 2.5)):
        g.star(x, y, r + 0.9, WHITE)
        g.star(x, y, r, "#c8102e")


def nicaragua(g):
    g.hstripes(["#0067c6", WHITE, "#0067c6"])
    g.ring(30, 20, 4.6, "#c8a200", 0.8)
    g.poly([(30, 16.4), (33.4, 22.2), (26.6, 22.2)], "#2a9df4")
    g.rect(27.5, 20.4, 5, 1.8, "#3a8f3a")


def nigeria(g):
    g.vstripes(["#008751", WHITE, "#008751"])


def norway(g):
    g.nordic("#ba0c2f", WHITE, "#00205b")


def oman(g):
    g.hstripes([WHITE, "#db161b", "#008000"])
    g.rect(0, 0, 16, H, "#db161b")
    g.line(4, 3.6, 12, 9.6, WHITE, 1.2)
    g.line(12, 3.6, 4, 9.6, WHITE, 1.2)
    g.path("M8 3 V11 M6 5 H10", "none", WHITE, 1.2)


def pakistan(g):
    g.bg("#01411c")
    g.rect(0, 0, 15, H, WHITE)
    g.crescent(37.5, 20, 10.5, 9, 3.6, WHITE, angle=-40)
    g.star(42.5, 14.8, 3.6, WHITE, rot=-130)


def palestine(g):
    g.hstripes([BLACK, WHITE, "#009736"])
    g.hoist_triangle("#ee2a35", 24)


def panama(g):
    g.bg(WHITE)
    g.rect(30, 0, 30, 20, "#da121a")
    g.rect(0, 20, 30, 20, "#072357")
    g.star(15, 10, 4.8, "#072357")
    g.star(45, 30, 4.8, "#da121a")


def paraguay(g):
    g.hstripes(["#d52b1e", WHITE, "#0038a8"])
    g.ring(30, 20, 4, "#0038a8", 0.8)
    g.path("M26.8 21 Q30 25.6 33.2 21", "none", "#3a8f3a", 1)
    g.star(30, 19.6, 1.8, "#f4c300")


def peru(g):
    g.vstripes(["#d91023", WHITE, "#d91023"])


def philippines(g):
    g.hstripes(["#0038a8", "#ce1126"])
    g.hoist_triangle(WHITE, 34.6)
    g.sun(12, 20, 3.2, 8, 3.4, "#fcd116")
    for x, y in ((3.4, 4.6), (3.4, 35.4), (29.6, 20)):
        g.star(x, y, 2.2, "#fcd116")


def poland(g):
    g.hstripes([WHITE, "#dc143c"])


def portugal(g):
    g.vstripes(["#006600", "#ff0000"], [2, 3])
    g.ring(24, 20, 7.2, "#ffe900", 1.6)
    g.line(16.8, 20, 31.2, 20, "#ffe900", 1)
    g.shield(24, 20.4, 7, 8.4, WHITE, "#ff0000")
    g.shield(24, 20.4, 4.4, 5.4, "#003399")
    for x, y in ((24, 18.6), (22.6, 20.6), (25.4, 20.6), (24, 22.4)):
        g.circle(x, y, 0.55, WHITE)


def puerto_rico(g):
    g.hstripes(["#ed0000", WHITE, "#ed0000", WHITE, "#ed0000"])
    g.hoist_triangle("#0050f0", 34.6)
    g.star(11.5, 20, 5, WHITE)


def qatar(g):
    g.serrated(WHITE, "#8a1538", 16, 9, 6)


def romania(g):
    g.vstripes(["#002b7f", "#fcd116", "#ce1126"])


def russia(g):
    g.hstripes([WHITE, "#0039a6", "#d52b1e"])


def saudi_arabia(g):
    g.bg("#006c35")
    g.path("M14 17 Q16 11 18 17 L22 17 L22 10 M25 17 L25 11 M28 17 Q32 16 30 11 M33 17 L37 17 Q39 13 36 11 "
           "M40 17 L40 10 M43 17 Q46 14 44 11 M43 17 L47 17", "none", WHITE, 1.4)
    g.path("M15 27 L43 27 Q45 27 45.5 25.5", "none", WHITE, 1.6)
    g.rect(41, 25, 1.4, 4.2, WHITE)


def serbia(g):
    g.hstripes(["#c6363c", "#0c4076", WHITE])
    g.shield(21, 19, 9, 11, "#c6363c", "#edb92e")
    g.rect(20.1, 15.4, 1.8, 8, WHITE)
    g.rect(17.5, 17.6, 7, 1.8, WHITE)
    g.path("M16.5 12.5 L18 10.8 L21 12 L24 10.8 L25.5 12.5 Z", "#edb92e")


def singapore(g):
    g.hstripes(["#ef3340", WHITE])
    g.crescent(11.5, 10, 6.2, 5.6, 2.4, WHITE)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        g.star(16.2 + 3.3 * math.cos(a), 10.2 + 3.3 * math.sin(a), 1.3, WHITE)


def slovakia(g):
    g.hstripes([WHITE, "#0b4ea2", "#ee1c25"])
    g.shield(21, 20, 13, 17, "#ee1c25", WHITE)
    g.rect(20.1, 13.5, 1.8, 11, WHITE)
    g.rect(16.8, 15.6, 8.4, 1.5, WHITE)
    g.rect(17.8, 19, 6.4, 1.5, WHITE)
    g.path("M15.3 24.5 Q17.5 21.6 19.5 23.6 Q21 21 22.5 23.6 Q24.5 21.6 26.7 24.5 Q24 28.2 21 28.5 "
           "Q18 28.2 15.3 24.5 Z", "#0b4ea2")


def south_africa(g):
    g.hstripes(["#e03c31", "#001489"])
    w = 40.0 / 15  # one fifteenth of the height
    g.poly([(0, 0), (10, 0), (30, 20 - 3 * w), (60, 20 - 3 * w), (60, 20 + 3 * w), (30, 20 + 3 * w), (10, 40),
            (0, 40)], WHITE)
    g.poly([(0, 0), (6, 0), (28, 20 - 2 * w), (60, 20 - 2 * w), (60, 20 + 2 * w), (28, 20 + 2 * w), (6, 40),
            (0, 40)], "#007749")
    g.poly([(0, 4.4), (20, 20), (0, 35.6)], "#ffb81c")
    g.poly([(0, 8), (15.5, 20), (0, 32)], BLACK)


def south_korea(g):
    g.bg(WHITE)
    g.add('<g transform="translate(30 20) rotate(33.7)">')
    g.circle(0, 0, 9, "#003478")
    g.path("M-9 0 A9 9 0 0 1 9 0 A4.5 4.5 0 0 1 0 0 A4.5 4.5 0 0 0 -9 0 Z", "#cd2e3a")
    g.add("</g>")
    # four trigrams of three bars, solid or broken
    for angle, bars in ((-146.3, (1, 1, 1)), (-33.7, (0, 1, 0)), (33.7, (0, 0, 0)), (146.3, (1, 0, 1))):
        g.add('<g transform="translate(30 20) rotate(%s)">' % f(angle))
        for i, solid in enumerate(bars):
            x = 12.2 + i * 2
            if solid:
                g.rect(x, -3, 1.3, 6, BLACK)
            else:
                g.rect(x, -3, 1.3, 2.6, BLACK)
                g.rect(x, 0.4, 1.3, 2.6, BLACK)
        g.add("</g>")


def spain(g):
    g.hstripes(["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])
    g.rect(13, 14, 1.6, 12, "#b0b0b0")
    g.rect(22.4, 14, 1.6, 12, "#b0b0b0")
    g.shield(18.5, 20, 7, 8.4, "#aa151b", "#c8a200")
    g.rect(15, 15.8, 3.5, 4, "#aa151b")
    g.rect(18.5, 15.8, 3.5, 4, WHITE)
    g.path("M15.5 14.6 L16.5 12.6 L18.5 13.4 L20.5 12.6 L21.5 14.6 Z", "#c8a200")


def sri_lanka(g):
    g.bg("#ffbe29")
    g.rect(2, 2, 7, 36, "#00534e")
    g.rect(9, 2, 7, 36, "#eb7400")
    g.rect(18, 2, 40, 36, "#8d153a")
    g.path("M24 30 L25 22 Q24 17 28 14 Q31 12 34 14 L38 13 Q40 17 38 20 L44 19 Q50 18 52 22 L51 30 "
           "L48 30 L48 25 Q42 27 36 25 L34 30 Z", "#ffbe29")
    g.line(40, 12, 46, 24, "#ffbe29", 1.2)
    for x, y in ((20.5, 4.5), (55.5, 4.5), (20.5, 35.5), (55.5, 35.5)):
        g.circle(x, y, 1.6, "#ffbe29")


def sweden(g):
    g.nordic("#006aa7", "#fecc02")


def switzerland(g):
    g.bg("#da291c")
    g.rect(26, 10, 8, 20, WHITE)
    g.rect(20, 16, 20, 8, WHITE)


def taiwan(g):
    g.bg("#fe0000")
    g.rect(0, 0, 30, 20, "#000095")
    g.sun(15, 10, 4.2, 12, 3.4, WHITE)
    g.circle(15, 10, 4.2, "#000095")
    g.circle(15, 10, 3.5, WHITE)


def thailand(g):
    g.hstripes(["#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931"], [1, 1, 2, 1, 1])


def tunisia(g):
    g.bg("#e70013")
    g.circle(30, 20, 10, WHITE)
    g.crescent(29.5, 20, 7.5, 6, 2.4, "#e70013")
    g.star(32, 20, 4.2, "#e70013", rot=180)


def turkey(g):
    g.bg("#e30a17")
    g.crescent(22, 20, 10, 8, 2.5, WHITE)
    g.star(32.5, 20, 4.2, WHITE, rot=180)


def ukraine(g):
    g.hstripes(["#0057b7", "#ffd700"])


def united_arab_emirates(g):
    g.hstripes(["#00732f", WHITE, BLACK])
    g.rect(0, 0, 15, H, "#ff0000")


def united_kingdom(g):
    g.union_jack()


def united_states_of_america(g):
    g.hstripes(["#b22234", WHITE] * 6 + ["#b22234"])
    g.rect(0, 0, 24, 21.54, "#3c3b6e")
    for r in range(5):
        for c in range(6 if r % 2 == 0 else 5):
            x = 2.2 + c * 3.9 + (1.95 if r % 2 else 0)
            y = 2.4 + r * 4.2
            g.star(x, y, 1.45, WHITE)


def uruguay(g):
    g.hstripes([WHITE, "#0038a8"] * 4 + [WHITE])
    g.rect(0, 0, 22.2, 22.2, WHITE)
    g.sun(11.1, 11.1, 4.2, 16, 3.4, "#fcd116")
    g.circle(11.1, 11.1, 4.2, "#fcd116", "#7b3f00", 0.4)


def uzbekistan(g):
    g.hstripes(["#0099b5", "#ce1126", WHITE, "#ce1126", "#1eb53a"], [10, 1, 9, 1, 10])
    g.crescent(8, 6.7, 4.6, 3.9, 1.6, WHITE)
    for r, cols in ((0, (3, 4, 5)), (1, (2, 3, 4, 5)), (2, (1, 2, 3, 4, 5))):
        for c in cols:
            g.star(11 + c * 3.4, 2.7 + r * 3.6, 1.1, WHITE)


def venezuela(g):
    g.hstripes(["#ffcc00", "#00247d", "#cf142b"])
    for i in range(8):
        a = math.radians(200 + i * (140 / 7.0))
        g.star(30 + 10 * math.cos(a), 26 + 10 * math.sin(a), 1.5, WHITE)


def vietnam(g):
    g.bg("#da251d")
    g.star(30, 20.8, 11, "#ffff00")


FLAGS = [
    albania, algeria, argentina, australia, austria, azerbaijan, bahrain, bangladesh, belarus, belgium,
    bolivia, brazil, bulgaria, canada, chile, china, colombia, costa_rica, croatia, cyprus,
    czech_republic, denmark, dominican_republic, ecuador, egypt, el_salvador, estonia, finland, france,
    georgia, germany, greece, guatemala, honduras, hong_kong, hungary, india, indonesia, iran, iraq,
    ireland, israel, italy, japan, jordan, kazakhstan, kenya, kuwait, kyrgyzstan, latvia, lebanon,
    libya, lithuania, macedonia, malaysia, maldives, mexico, moldova, morocco, netherlands,
    new_zealand, nicaragua, nigeria, norway, oman, pakistan, palestine, panama, paraguay, peru,
    philippines, poland, portugal, puerto_rico, qatar, romania, russia, saudi_arabia, serbia,
    singapore, slovakia, south_africa, south_korea, spain, sri_lanka, sweden, switzerland, taiwan,
    thailand, tunisia, turkey, ukraine, united_arab_emirates, united_kingdom,
    united_states_of_america, uruguay, uzbekistan, venezuela, vietnam,
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Assets", "Images", "Flags")
    os.makedirs(out, exist_ok=True)
    assert len(FLAGS) == 99
    for fn in FLAGS:
        g = Flag()
        fn(g)
        with open(os.path.join(out, fn.__name__ + ".svg"), "w") as fh:
            fh.write(g.svg())
    print("wrote %d flags to %s" % (len(FLAGS), out))


if __name__ == "__main__":
    main()
