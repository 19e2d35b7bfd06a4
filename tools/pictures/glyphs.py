"""Button faces and the symbols drawn on them.

Every glyph is drawn centred on (cx, cy) inside a square of side s.
"""

import math

from svg import INK, SW, WHITE, arc_pts, pts_path, rrect_path, shade, star_pts, n


# -- button bodies ----------------------------------------------------


def round_button(d, cx, cy, r, col, pressed=False, depth=None):
    """A round candy button with a darker rim underneath; pressed sinks it."""
    depth = r * 0.12 if depth is None else depth
    if pressed:
        cy += depth * 0.7
        col = shade(col, 0.85)
        depth *= 0.3
    d.circle(cx, cy + depth, r, fill=shade(col, 0.62), stroke=INK, sw=SW)
    d.circle(cx, cy, r, fill=col, stroke=INK, sw=SW)
    g = d.rad(cx - r * 0.3, cy - r * 0.4, r * 1.2, [(0, shade(col, 1.45)), (0.6, col), (1, shade(col, 0.9))])
    d.circle(cx, cy, r - SW / 2, fill=g)
    d.ellipse(cx - r * 0.28, cy - r * 0.52, r * 0.42, r * 0.2, fill=WHITE, opacity=0.55, rot=-20)
    return cy


def square_button(d, x, y, w, h, col, pressed=False, rx=None, depth=None):
    """A rounded square button with a darker base; returns the face's centre."""
    depth = h * 0.09 if depth is None else depth
    rx = min(w, h) * 0.26 if rx is None else rx
    fh = h - depth
    if pressed:
        y += depth * 0.7
        depth *= 0.3
        col = shade(col, 0.85)
    d.rect(x, y + depth, w, fh, rx, fill=shade(col, 0.62), stroke=INK, sw=SW)
    g = d.lin(0, y, 0, y + fh, [(0, shade(col, 1.35)), (0.55, col), (1, shade(col, 0.88))])
    d.rect(x, y, w, fh, rx, fill=g, stroke=INK, sw=SW)
    d.rect(x + w * 0.14, y + fh * 0.1, w * 0.72, fh * 0.16, fh * 0.08, fill=WHITE, opacity=0.45)
    return x + w / 2, y + fh / 2


# -- symbols ----------------------------------------------------------


def play(d, cx, cy, s, fill=WHITE, stroke=INK):
    h = s * 0.5
    pts = [(cx - h * 0.42, cy - h * 0.5), (cx + h * 0.58, cy), (cx - h * 0.42, cy + h * 0.5)]
    d.path(pts_path(pts), fill=fill, stroke=stroke, sw=SW)


def pause(d, cx, cy, s, fill=WHITE, stroke=INK):
    bw, bh = s * 0.14, s * 0.46
    for dx in (-s * 0.12, s * 0.12):
        d.rect(cx + dx - bw / 2, cy - bh / 2, bw, bh, bw * 0.4, fill=fill, stroke=stroke, sw=SW)


def home(d, cx, cy, s, fill=WHITE, stroke=INK, door=None):
    u = s / 20.0
    pts = [
        (cx, cy - 8 * u), (cx + 8 * u, cy - 0.5 * u), (cx + 5.5 * u, cy - 0.5 * u), (cx + 5.5 * u, cy + 7 * u),
        (cx - 5.5 * u, cy + 7 * u), (cx - 5.5 * u, cy - 0.5 * u), (cx - 8 * u, cy - 0.5 * u),
    ]
    d.path(pts_path(pts), fill=fill, stroke=stroke, sw=SW)
    d.rect(cx - 1.8 * u, cy + 2 * u, 3.6 * u, 5 * u, 0.8 * u, fill=door or shade(fill, 0.7), stroke=stroke, sw=SW * 0.7)


def info(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    d.circle(cx, cy - 5.5 * u, 1.9 * u, fill=fill, stroke=stroke, sw=SW * 0.8)
    d.path(
        pts_path([(cx - 3 * u, cy - 1.6 * u), (cx + 1.6 * u, cy - 1.6 * u), (cx + 1.6 * u, cy + 5 * u),
                  (cx + 3 * u, cy + 5 * u), (cx + 3 * u, cy + 7.5 * u), (cx - 3 * u, cy + 7.5 * u),
                  (cx - 3 * u, cy + 5 * u), (cx - 1.6 * u, cy + 5 * u), (cx - 1.6 * u, cy + 0.8 * u),
                  (cx - 3 * u, cy + 0.8 * u)]),
        fill=fill, stroke=stroke, sw=SW * 0.8,
    )


def star(d, cx, cy, s, fill="#ffd23f", stroke=INK, sw=SW):
    d.path(pts_path(star_pts(cx, cy + s * 0.03, s * 0.45, s * 0.2)), fill=fill, stroke=stroke, sw=sw)


def note(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    # two heads joined by a beam
    d.path(
        pts_path([(cx - 3.2 * u, cy + 4 * u), (cx - 3.2 * u, cy - 6.2 * u), (cx + 6.2 * u, cy - 8.8 * u),
                  (cx + 6.2 * u, cy + 2.5 * u), (cx + 4.4 * u, cy + 2.5 * u), (cx + 4.4 * u, cy - 4 * u),
                  (cx - 1.4 * u, cy - 2.4 * u), (cx - 1.4 * u, cy + 4 * u)]),
        fill=fill, stroke=stroke, sw=SW * 0.8,
    )
    d.ellipse(cx - 4.6 * u, cy + 4.6 * u, 3.2 * u, 2.4 * u, fill=fill, stroke=stroke, sw=SW * 0.8, rot=-20)
    d.ellipse(cx + 2.8 * u, cy + 2.9 * u, 3.2 * u, 2.4 * u, fill=fill, stroke=stroke, sw=SW * 0.8, rot=-20)


def cross_out(d, cx, cy, s, col="#ff3b3b"):
    u = s / 20.0
    d.line(cx - 8 * u, cy - 8 * u, cx + 8 * u, cy + 8 * u, stroke=INK, sw=SW + 3.2 * u)
    d.line(cx - 8 * u, cy - 8 * u, cx + 8 * u, cy + 8 * u, stroke=col, sw=3.2 * u)


def menu_grid(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    for i in (-1, 1):
        for j in (-1, 1):
            d.rect(cx + i * 3.6 * u - 3 * u, cy + j * 3.6 * u - 3 * u, 6 * u, 6 * u, 1.6 * u,
                   fill=fill, stroke=stroke, sw=SW * 0.8)


def replay(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    r1, r2 = 7.4 * u, 3.8 * u
    a_end = 262  # the ring runs clockwise from the upper right round to the top
    outer = arc_pts(cx, cy, r1, -35, a_end, 28)
    inner = arc_pts(cx, cy, r2, a_end, -35, 28)
    a = math.radians(a_end)
    mx, my = cx + (r1 + r2) / 2 * math.cos(a), cy + (r1 + r2) / 2 * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    head = [
        (mx + nx * 6.2 * u, my + ny * 6.2 * u),
        (mx + tx * 6.5 * u, my + ty * 6.5 * u),
        (mx - nx * 6.2 * u, my - ny * 6.2 * u),
    ]
    d.path(pts_path(outer + inner), fill=fill, stroke=stroke, sw=SW * 0.8)
    d.path(pts_path(head), fill=fill, stroke=stroke, sw=SW * 0.8)


def close_x(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    for a in (45, -45):
        r = math.radians(a)
        c, si = math.cos(r), math.sin(r)
        L, W = 8.5 * u, 2.3 * u
        pts = [(-L, -W), (L, -W), (L, W), (-L, W)]
        pts = [(cx + x * c - y * si, cy + x * si + y * c) for x, y in pts]
        d.path(pts_path(pts), fill=fill, stroke=stroke, sw=SW * 0.8)
    L, W = 8.5 * u, 2.3 * u
    r = math.radians(45)
    c, si = math.cos(r), math.sin(r)
    pts = [(-L, -W), (L, -W), (L, W), (-L, W)]
    d.path(pts_path([(cx + x * c - y * si, cy + x * si + y * c) for x, y in pts]), fill=fill)


def podium(d, cx, cy, s, stroke=INK):
    u = s / 20.0
    base = cy + 7 * u
    for x, h, col in ((-6, 7, "#c9d3df"), (6, 5, "#f0a35e"), (0, 10, "#ffd23f")):
        d.rect(cx + x * u - 3.2 * u, base - h * u, 6.4 * u, h * u, 1 * u, fill=col, stroke=stroke, sw=SW * 0.8)
    star(d, cx, cy - 6.5 * u, 7 * u, fill=WHITE, stroke=stroke, sw=SW * 0.7)


def arrow(d, cx, cy, s, direction=1, fill=WHITE, stroke=INK):
    """A fat arrow pointing right (direction 1) or left (-1)."""
    u = s / 20.0 * direction
    pts = [(-7.5, -3.2), (0.5, -3.2), (0.5, -8), (8.5, 0), (0.5, 8), (0.5, 3.2), (-7.5, 3.2)]
    d.path(pts_path([(cx + x * u, cy + y * abs(u)) for x, y in pts]), fill=fill, stroke=stroke, sw=SW)


def chevron(d, cx, cy, s, direction=1, fill=WHITE, stroke=INK):
    u = s / 20.0
    pts = [(-4, -9), (2, -9), (9, 0), (2, 9), (-4, 9), (3, 0)]
    d.path(pts_path([(cx + x * u * direction, cy + y * u) for x, y in pts]), fill=fill, stroke=stroke, sw=SW)


def up_arrow(d, cx, cy, s, fill=WHITE, stroke=INK):
    u = s / 20.0
    pts = [(0, -8.5), (8, 0), (3.2, 0), (3.2, 8), (-3.2, 8), (-3.2, 0), (-8, 0)]
    d.path(pts_path([(cx + x * u, cy + y * u) for x, y in pts]), fill=fill, stroke=stroke, sw=SW)


def bolt(d, cx, cy, s, fill="#ffd23f", stroke=INK):
    u = s / 20.0
    pts = [(2, -9), (-6, 1.5), (-0.5, 1.5), (-2.5, 9), (6, -2), (0.5, -2), (3, -9)]
    d.path(pts_path([(cx + x * u, cy + y * u) for x, y in pts]), fill=fill, stroke=stroke, sw=SW)


def shoe(d, cx, cy, s, fill=WHITE, stroke=INK, stripe="#ff4b4b"):
    u = s / 20.0
    pts = [(-8, -5), (-3, -5), (-1, -1.5), (5, 0.5), (8.5, 2.5), (9, 6), (-8.5, 6)]
    d.path(pts_path([(cx + x * u, cy + y * u) for x, y in pts]), fill=fill, stroke=stroke, sw=SW)
    d.rect(cx - 8.5 * u, cy + 4 * u, 17.5 * u, 2.6 * u, 1.2 * u, fill=stroke)
    d.line(cx - 4 * u, cy + 0.5 * u, cx + 1 * u, cy + 2.4 * u, stroke=stripe, sw=1.8 * u)
    d.line(cx - 5 * u, cy - 2.6 * u, cx - 1.8 * u, cy - 1.2 * u, stroke=stripe, sw=1.8 * u)


def speed_lines(d, cx, cy, s, stroke=WHITE):
    u = s / 20.0
    for i, (y, l) in enumerate(((-4, 6), (0, 8), (4, 5))):
        d.line(cx - l * u, cy + y * u, cx, cy + y * u, stroke=INK, sw=2.6 * u + 1.4)
        d.line(cx - l * u, cy + y * u, cx, cy + y * u, stroke=stroke, sw=2.6 * u)


def hand(d, cx, cy, s, fill="#ffcc9e", stroke=INK, flip=False):
    """An open hand, palm forward, fingers up (a swimming stroke)."""
    u = s / 20.0
    k = -1 if flip else 1
    d.open("translate(%s %s) scale(%s %s)" % (n(cx), n(cy), n(k * u), n(u)))
    d.path(
        "M-5,9 C-7,5 -9,1 -9.5,-1 C-10,-3 -7.8,-3.8 -6.8,-2 L-5,1 L-5.2,-7 C-5.2,-9 -2.6,-9 -2.6,-7 L-2.4,-2"
        " L-2.2,-9 C-2.2,-11 0.6,-11 0.6,-9 L0.6,-2 L1.8,-8 C2,-10 4.6,-9.6 4.4,-7.6 L3.6,-1.5 L5.6,-6"
        " C6.2,-7.8 8.6,-7 8,-5 L6,3 C5.6,6 4.6,8 4,9 Z",
        fill=fill, stroke=stroke, sw=SW / u,
    )
    d.close()


def grid4(d, cx, cy, s, cols=("#ff4b4b", "#4cc94c", "#3a7bf2", "#ffd23f"), stroke=INK):
    u = s / 20.0
    k = 0
    for j in (-1, 1):
        for i in (-1, 1):
            d.rect(cx + i * 4.6 * u - 3.8 * u, cy + j * 4.6 * u - 3.8 * u, 7.6 * u, 7.6 * u, 2 * u,
                   fill=cols[k], stroke=stroke, sw=SW * 0.8)
            k += 1


def globe(d, cx, cy, r, sea="#4fc3f7", land="#4cc94c", stroke=INK):
    d.circle(cx, cy, r, fill=sea, stroke=stroke, sw=SW)
    u = r / 10.0
    d.path(
        "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
        % (n(cx - 6 * u), n(cy - 6 * u), n(cx - 1 * u), n(cy - 9 * u), n(cx + 2 * u), n(cy - 4 * u),
           n(cx - 1 * u), n(cy - 1 * u), n(cx - 4 * u), n(cy + 2 * u), n(cx - 9 * u), n(cy - 1 * u),
           n(cx - 6 * u), n(cy - 6 * u)),
        fill=land, stroke=stroke, sw=SW * 0.6,
    )
    d.path(
        "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
        % (n(cx + 2 * u), n(cy + 2 * u), n(cx + 7 * u), n(cy + 0 * u), n(cx + 8 * u), n(cy + 5 * u),
           n(cx + 4 * u), n(cy + 8 * u), n(cx + 1 * u), n(cy + 9 * u), n(cx - 1 * u), n(cy + 5 * u),
           n(cx + 2 * u), n(cy + 2 * u)),
        fill=land, stroke=stroke, sw=SW * 0.6,
    )
    d.ellipse(cx - 3.5 * u, cy - 5 * u, 3 * u, 1.4 * u, fill=WHITE, opacity=0.5, rot=-30)


def medal(d, cx, cy, w, h, col, ribbon=("#3a7bf2", "#ff4b4b"), face=True):
    """A medal on a V ribbon, filling a w x h box centred on (cx, cy)."""
    top = cy - h / 2
    r = w * 0.42
    mcy = cy + h / 2 - r - SW
    rw = w * 0.22
    # ribbon halves
    d.path(pts_path([(cx - w * 0.42, top + SW), (cx - w * 0.42 + rw, top + SW), (cx + rw * 0.3, mcy - r * 0.4),
                     (cx - rw * 0.6, mcy - r * 0.2)]), fill=ribbon[0], stroke=INK, sw=SW * 0.8)
    d.path(pts_path([(cx + w * 0.42, top + SW), (cx + w * 0.42 - rw, top + SW), (cx - rw * 0.3, mcy - r * 0.4),
                     (cx + rw * 0.6, mcy - r * 0.2)]), fill=ribbon[1], stroke=INK, sw=SW * 0.8)
    d.circle(cx, mcy, r, fill=shade(col, 0.7), stroke=INK, sw=SW * 0.9)
    g = d.rad(cx - r * 0.3, mcy - r * 0.35, r * 1.1, [(0, shade(col, 1.5)), (0.55, col), (1, shade(col, 0.8))])
    d.circle(cx, mcy, r * 0.8, fill=g, stroke=shade(col, 0.6), sw=1)
    if face:
        d.path(pts_path(star_pts(cx, mcy + r * 0.04, r * 0.5, r * 0.22)), fill=shade(col, 1.25),
               stroke=shade(col, 0.55), sw=1)
    d.ellipse(cx - r * 0.35, mcy - r * 0.45, r * 0.25, r * 0.13, fill=WHITE, opacity=0.7, rot=-35)
