"""Small helpers shared by the picture generators in this folder.

Every picture is written as a plain SVG that SDL_image's rasterizer draws: paths, rects,
circles, ellipses, polygons, groups with transforms and user-space gradients only.
"""
import math
import os

INK = "#2b2b3a"  # the dark outline colour of every picture
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def n(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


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


def polyline(points, stroke=INK, sw=2.5, opacity=None):
    return '<polyline points="%s"%s/>' % (pts(points), paint("none", stroke, sw, opacity))


def line(x1, y1, x2, y2, stroke=INK, sw=2.5, opacity=None):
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
