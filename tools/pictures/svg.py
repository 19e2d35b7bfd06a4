"""Small helpers for writing flat, outlined SVG pictures, shared by every picture generator here.

Only the SVG subset the game's rasterizer draws is produced: path, rect,
circle, ellipse, line, polygon, g with transform, and linear/radial
gradients in user-space coordinates.
"""

import math
import os

INK = "#2b2a4c"  # the dark outline colour of the menus, buttons, parents' area, Formula and Rafting pictures
SW = 2.5  # outline width in units
WHITE = "#ffffff"

# A bright palette for small children.
RED = "#ff4b4b"
ORANGE = "#ff9a1f"
YELLOW = "#ffd23f"
GREEN = "#4cc94c"
LIME = "#a5e04a"
TEAL = "#21c7b5"
SKY = "#4fc3f7"
BLUE = "#3a7bf2"
NAVY = "#24408e"
PURPLE = "#9b5de5"
PINK = "#ff7eb6"
BROWN = "#a0643c"
SKIN = "#ffcc9e"
GREY = "#b8c1cc"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def shade(c, f):
    """Darken (f < 1) or lighten towards white (f > 1) a colour."""
    r, g, b = _hex(c)
    if f <= 1:
        return _fmt((r * f, g * f, b * f))
    t = min(1.0, f - 1)
    return _fmt((r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t))


def mix(a, b, t):
    ra, ga, ba = _hex(a)
    rb, gb, bb = _hex(b)
    return _fmt((ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t))


def n(v):
    """Number formatting: short, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s"' % stroke)
        a.append('stroke-width="%s"' % n(sw if sw is not None else SW))
        a.append('stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None and opacity < 1:
        a.append('opacity="%s"' % n(opacity))
    if extra:
        a.append(extra)
    return " ".join(a)


class Svg:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self._gid = 0

    # -- output -------------------------------------------------------
    def text(self):
        out = [
            '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
            % (n(self.w), n(self.h), n(self.w), n(self.h))
        ]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())

    # -- gradients ----------------------------------------------------
    def _stops(self, stops):
        s = []
        for off, col, *op in stops:
            o = ' stop-opacity="%s"' % n(op[0]) if op else ""
            s.append('<stop offset="%s%%" stop-color="%s"%s/>' % (n(off * 100), col, o))
        return "".join(s)

    def lin(self, x1, y1, x2, y2, stops):
        self._gid += 1
        gid = "g%d" % self._gid
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, n(x1), n(y1), n(x2), n(y2), self._stops(stops))
        )
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        self._gid += 1
        gid = "g%d" % self._gid
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (n(fx), n(fy))
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
            % (gid, n(cx), n(cy), n(r), f, self._stops(stops))
        )
        return "url(#%s)" % gid

    # -- shapes -------------------------------------------------------
    def add(self, s):
        self.body.append(s)
        return self

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=None, opacity=None):
        r = ' rx="%s" ry="%s"' % (n(rx), n(rx)) if rx else ""
        return self.add(
            '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>'
            % (n(x), n(y), n(w), n(h), r, _attrs(fill, stroke, sw, opacity))
        )

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=None, opacity=None):
        return self.add(
            '<circle cx="%s" cy="%s" r="%s" %s/>' % (n(cx), n(cy), n(r), _attrs(fill, stroke, sw, opacity))
        )

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, rot=0):
        t = ' transform="rotate(%s %s %s)"' % (n(rot), n(cx), n(cy)) if rot else ""
        return self.add(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>'
            % (n(cx), n(cy), n(rx), n(ry), t, _attrs(fill, stroke, sw, opacity))
        )

    def path(self, d, fill=None, stroke=None, sw=None, opacity=None):
        return self.add('<path d="%s" %s/>' % (d, _attrs(fill, stroke, sw, opacity)))

    def poly(self, pts, fill=None, stroke=None, sw=None, opacity=None):
        p = " ".join("%s,%s" % (n(x), n(y)) for x, y in pts)
        return self.add('<polygon points="%s" %s/>' % (p, _attrs(fill, stroke, sw, opacity)))

    def polyline(self, pts, stroke=INK, sw=None, opacity=None):
        p = " ".join("%s,%s" % (n(x), n(y)) for x, y in pts)
        return self.add('<polyline points="%s" %s/>' % (p, _attrs(None, stroke, sw, opacity)))

    def line(self, x1, y1, x2, y2, stroke=INK, sw=None, opacity=None):
        return self.add(
            '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>'
            % (n(x1), n(y1), n(x2), n(y2), _attrs(None, stroke, sw, opacity))
        )

    def open(self, transform="", opacity=None):
        a = ' transform="%s"' % transform if transform else ""
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % n(opacity)
        return self.add("<g%s>" % a)

    def close(self):
        return self.add("</g>")


# -- path builders ----------------------------------------------------


def pts_path(pts, closed=True):
    d = "M%s,%s " % (n(pts[0][0]), n(pts[0][1]))
    d += " ".join("L%s,%s" % (n(x), n(y)) for x, y in pts[1:])
    return d + (" Z" if closed else "")


def smooth_path(pts, closed=True, t=0.5):
    """Catmull-Rom curve through the points, written as cubic beziers."""
    m = len(pts)
    d = "M%s,%s" % (n(pts[0][0]), n(pts[0][1]))
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = pts[(i - 1) % m] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if closed or i + 2 < m else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += " C%s,%s %s,%s %s,%s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1]))
    return d + (" Z" if closed else "")


def arc_pts(cx, cy, r, a0, a1, steps=24, ry=None):
    ry = r if ry is None else ry
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + r * math.cos(a), cy + ry * math.sin(a)))
    return out


def star_pts(cx, cy, r1, r2, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / k)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rrect_path(x, y, w, h, r):
    return (
        "M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
        % (
            n(x + r), n(y), n(x + w - r), n(r), n(r), n(x + w), n(y + r), n(y + h - r), n(r), n(r),
            n(x + w - r), n(y + h), n(x + r), n(r), n(r), n(x), n(y + h - r), n(y + r), n(r), n(r),
            n(x + r), n(y),
        )
    )


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def mirror_x(pts, cx):
    return [(2 * cx - x, y) for x, y in pts]


# -- Element functions: each returns one SVG element as text; `write` puts a picture together. --
# The sports, stadium and athlete pictures are drawn with these and outlined in SPORTS_INK.

SPORTS_INK = "#2b2b3a"  # the outline colour of the sports, stadium and athlete pictures
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))




def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


def paint(fill="none", stroke=None, sw=2.5, opacity=None, extra=""):
    a = ' fill="%s"' % fill
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, n(sw))
    if opacity is not None:
        a += ' opacity="%s"' % n(opacity)
    return a + extra


def rect(x, y, w, h, fill="none", stroke=None, sw=2.5, rx=0, opacity=None):
    r = ' rx="%s"' % n(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (n(x), n(y), n(w), n(h), r,
                                                                 paint(fill, stroke, sw, opacity))


def circle(cx, cy, r, fill="none", stroke=None, sw=2.5, opacity=None):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), paint(fill, stroke, sw, opacity))


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=2.5, opacity=None):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry),
                                                             paint(fill, stroke, sw, opacity))


def poly(points, fill="none", stroke=None, sw=2.5, opacity=None):
    return '<polygon points="%s"%s/>' % (pts(points), paint(fill, stroke, sw, opacity))


def polyline(points, stroke=SPORTS_INK, sw=2.5, opacity=None):
    return '<polyline points="%s"%s/>' % (pts(points), paint("none", stroke, sw, opacity))


def line(x1, y1, x2, y2, stroke=SPORTS_INK, sw=2.5, opacity=None):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (n(x1), n(y1), n(x2), n(y2),
                                                          paint("none", stroke, sw, opacity))


def path(d, fill="none", stroke=None, sw=2.5, opacity=None):
    return '<path d="%s"%s/>' % (d, paint(fill, stroke, sw, opacity))


def group(body, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % n(opacity) if opacity is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(body) if isinstance(body, list) else body)


def star_points(cx, cy, r, points=5, inner=0.45, rot=-90.0):
    out = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180.0 / points)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def sector(cx, cy, r0, r1, a0, a1):
    """Path data of an annular sector between radii r0 < r1 and angles a0 < a1 (degrees)."""
    def p(r, a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
    large = 1 if a1 - a0 > 180 else 0
    x0, y0 = p(r1, a0)
    x1, y1 = p(r1, a1)
    x2, y2 = p(r0, a1)
    x3, y3 = p(r0, a0)
    return "M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z" % (
        n(x0), n(y0), n(r1), n(r1), large, n(x1), n(y1), n(x2), n(y2), n(r0), n(r0), large, n(x3), n(y3))


def linear(gid, x1, y1, x2, y2, stops):
    """A user-space linear gradient; stops are (offset 0-1, colour, opacity)."""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n(o), c, n(a)) for o, c, a in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (gid, n(x1), n(y1), n(x2), n(y2), s))


def radial(gid, cx, cy, r, stops):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n(o), c, n(a)) for o, c, a in stops)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, n(cx), n(cy), n(r), s))


def write(rel, w, h, body, defs=None):
    """Writes the picture at ROOT/rel (rel ends in .svg), width x height units."""
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    d = "<defs>%s</defs>\n" % "".join(defs) if defs else ""
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s%s\n</svg>\n'
            % (n(w), n(h), n(w), n(h), d, "\n".join(body)))
    with open(full, "w") as fh:
        fh.write(text)
    return rel
