#!/usr/bin/env python3
"""Builds the sixteen river segments of the rafting race from one description.

For every segment it writes both the collision polygons (game/assets/river_segments.cpp) and the
picture (Assets/Images/Games/Rafting/Terrain/<name>.svg), so picture and body always agree.

Frame: 384 x 512 pixels centred on (0, 0), y grows downward. At the top and bottom edges the water
is open from x = -121 to x = 122 and the banks cover the rest, so any segment can follow any other.
A bank is a profile (the shore line) from the top edge to the bottom edge; its land lies between the
profile and the frame's side. It is cut into convex pieces along the profile, so every piece is a
band (the shore stretch plus the two corners on the frame's side). Rocks are convex outlines cut
into fans. Every channel beside a rock is at least 1.5 raft hulls wide on the narrowest screen, so a
raft the water carries into it comes out at the other end.

Run from the repository root: python3 tools/river/make_river.py
"""
import math
import os
import random

LEFT_EDGE, RIGHT_EDGE = -192, 192
LEFT_OPEN, RIGHT_OPEN = -121, 122
TOP, BOTTOM = -256, 256
# The raft's hull is 55 units wide; on the narrowest screen (340 units) the frame's 384 pixels span
# 340 units, so the hull covers 55 x 384 / 340 = 62 pixels. Room beside a rock: 1.5 hulls.
ROCK_ROOM = 1.5 * 55 * 384 / 340


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def strictly_convex_clockwise(poly):
    """Clockwise as seen on screen (y down) means a positive turn at every vertex."""
    n = len(poly)
    if n < 3 or len(set(poly)) != n:
        return False
    return all(cross(poly[i - 1], poly[i], poly[(i + 1) % n]) > 0 for i in range(n))


def bump(y0, y1, amount, points, power=0.8):
    """Interior points of a smooth arch from y0 to y1 that moves the shore by `amount` at its middle
    (positive: into the river in the left bank's terms). `points` is odd so the crest is sampled."""
    out = []
    for i in range(1, points + 1):
        t = i / (points + 1)
        out.append((y0 + (y1 - y0) * t, amount * math.sin(math.pi * t) ** power))
    return out


def profile(features, base):
    """Shore line in the left bank's terms (land at smaller x): list of (x, y) from top to bottom."""
    pts = [(base, TOP)]
    for kind, y0, y1, value, n in sorted(features, key=lambda f: f[1]):
        amount = value - base if kind == "bulge" else -value
        pts.append((base, y0))
        pts += [(round(base + dx), round(y)) for (y, dx) in bump(y0, y1, amount, n)]
        pts.append((base, y1))
    pts.append((base, BOTTOM))
    # Drop repeats (a feature may start at an edge).
    clean = []
    for p in pts:
        if not clean or clean[-1] != p:
            clean.append(p)
    return clean


def band(prof, a, b, side):
    """Piece of the left-form bank covering profile points a..b, clockwise on screen."""
    return prof[a:b + 1] + [(side, prof[b][1]), (side, prof[a][1])]


def cut_bank(prof, target, max_vertices, side):
    """Cuts a left-form bank into exactly `target` convex pieces of at most `max_vertices` vertices."""
    prof = list(prof)
    while True:
        # Vertices where the band would not be convex must end a piece.
        must = [0]
        for i in range(1, len(prof) - 1):
            if not strictly_convex_clockwise(band(prof, i - 1, i + 1, side)):
                must.append(i)
        must.append(len(prof) - 1)
        runs = [(must[k], must[k + 1]) for k in range(len(must) - 1)]
        per = max_vertices - 3  # profile segments one piece can hold
        counts = [math.ceil((b - a) / per) for a, b in runs]
        if sum(counts) > target:
            raise SystemExit(f"bank needs {sum(counts)} pieces, more than {target}")
        while sum(counts) < target:
            # Split the run whose pieces hold the most segments, while it has segments to spare.
            spare = [k for k, (a, b) in enumerate(runs) if counts[k] < b - a]
            if not spare:
                break
            k = max(spare, key=lambda k: (runs[k][1] - runs[k][0]) / counts[k])
            counts[k] += 1
        if sum(counts) == target:
            break
        # Every stretch is already one piece per segment: halve the longest straight segment.
        i = max(range(len(prof) - 1), key=lambda i: abs(prof[i + 1][1] - prof[i][1]))
        (x0, y0), (x1, y1) = prof[i], prof[i + 1]
        if x0 != x1:
            i = max((i for i in range(len(prof) - 1) if prof[i][0] == prof[i + 1][0]),
                    key=lambda i: prof[i + 1][1] - prof[i][1])
            (x0, y0), (x1, y1) = prof[i], prof[i + 1]
        prof.insert(i + 1, (x0, (y0 + y1) // 2))
    pieces = []
    for (a, b), k in zip(runs, counts):
        cuts = [a + round((b - a) * j / k) for j in range(k + 1)]
        for j in range(k):
            pieces.append(band(prof, cuts[j], cuts[j + 1], side))
    return prof, pieces


def mirror(poly):
    """Left form to right bank: x -> -x (plus one: the river's middle is at +0.5) and back to clockwise."""
    return [(1 - x, y) for (x, y) in reversed(poly)]


def rock_outline(cx, cy, rx, ry, m, seed):
    rnd = random.Random(seed)
    pts = []
    for i in range(m):
        a = 2 * math.pi * i / m + rnd.uniform(-0.12, 0.12)
        r = rnd.uniform(0.9, 1.0)
        pts.append((round(cx + rx * r * math.cos(a)), round(cy + ry * r * math.sin(a))))
    return pts


def cut_rock(outline, pieces, max_vertices):
    """Fan of the convex outline from its first vertex, grouped into `pieces` convex parts."""
    m = len(outline)
    tris = m - 2
    if pieces > tris:
        raise SystemExit("rock has too few vertices")
    cuts = [1 + round(tris * j / pieces) for j in range(pieces + 1)]
    parts = []
    for j in range(pieces):
        part = [outline[0]] + outline[cuts[j]:cuts[j + 1] + 1]
        if len(part) > max_vertices:
            raise SystemExit("rock piece has too many vertices")
        parts.append(part)
    return parts


# name: fixtures, max vertices, left features, right features (left form: x mirrored), rocks
#   feature: ("bulge", y0, y1, innermost x, interior points) or ("bay", y0, y1, depth, points);
#   the right bank's features give their innermost x negated
#   rock: (cx, cy, rx, ry, outline vertices, pieces)
SEGMENTS = {
    "E1": (12, 5, [("bulge", 20, 205, -85, 5)], [("bulge", -210, -40, -76, 5)], []),
    "E2": (11, 6, [("bulge", -200, -10, -73, 5)], [("bulge", 30, 230, -68, 5)], []),
    "E3": (12, 6, [("bulge", -190, 170, -34, 9)], [("bulge", 120, 215, -117, 3)], []),
    "E4": (17, 7, [("bulge", -120, 190, -48, 9), ("bay", -230, -160, 10, 3)],
           [("bay", -150, -60, 12, 3), ("bay", 60, 180, 14, 3)], []),
    "E5": (15, 7, [("bulge", -235, -95, -93, 7)], [("bulge", -40, 235, -16, 11)], []),
    "E6": (18, 8, [("bay", -200, -110, 12, 3), ("bay", 60, 170, 14, 3)],
           [("bay", -120, 20, 14, 3), ("bay", 110, 210, 10, 3)], [(0, 10, 29, 40, 9, 3)]),
    "E7": (16, 6, [("bay", -90, 20, 12, 3), ("bay", 40, 220, 32, 5)], [("bulge", -225, -45, -99, 5)],
           [(-31, 130, 30, 26, 7, 2)]),
    "E8": (21, 8, [("bay", -200, -40, 30, 5), ("bay", 120, 210, 10, 3)],
           [("bay", -90, 20, 14, 3), ("bay", 30, 190, 32, 5)],
           [(-34, -120, 24, 22, 7, 1), (28, 110, 32, 28, 8, 2)]),
    "E9": (26, 8, [("bay", -230, -150, 10, 3), ("bay", -90, 90, 24, 3), ("bay", 140, 220, 10, 3)],
           [("bay", -210, -130, 12, 3), ("bay", -90, 90, 26, 3)],
           [(0, 0, 50, 62, 14, 7)]),
    "E10": (14, 8, [("bay", 40, 160, 12, 3)], [("bay", -170, 60, 30, 5)], [(24, -50, 36, 32, 9, 3)]),
    "E11": (12, 8, [("bulge", -70, 130, -70, 7)], [("bulge", 40, 235, -70, 7)], "E11"),
    "E12": (21, 7, [("bay", -150, -50, 12, 3), ("bay", 20, 190, 32, 5)],
            [("bay", -230, -70, 32, 5), ("bay", 40, 160, 12, 3)],
            [(35, -150, 26, 24, 7, 1), (-25, 100, 34, 30, 8, 2)]),
    "E13": (22, 7, [("bay", -230, -150, 10, 3), ("bay", -80, 110, 32, 5), ("bay", 140, 220, 10, 3)],
            [("bay", -60, 60, 12, 3)], [(-13, 15, 46, 52, 12, 6)]),
    "E14": (12, 7, [("bay", 20, 190, 32, 5)], [("bulge", -230, -40, -108, 5)], [(-27, 100, 30, 28, 7, 2)]),
    "E15": (20, 8, [("bulge", -110, 70, -100, 7)],
            [("bay", -245, -85, 30, 5), ("bulge", -20, 60, -120, 3), ("bay", 90, 210, 10, 3)],
            [(30, -170, 24, 26, 7, 1), (1, 150, 30, 30, 8, 2)]),
}

# E11's rock: one polygon between x -9 and 18 and y -236 and -127.
E11_ROCK = [(4, -236), (14, -222), (18, -190), (17, -150), (9, -127), (-1, -131), (-8, -160), (-9, -205)]


def build(name):
    if name == "Start":
        left = [[(LEFT_OPEN, TOP), (LEFT_OPEN, BOTTOM), (LEFT_EDGE, BOTTOM), (LEFT_EDGE, TOP)]]
        right = [[(RIGHT_EDGE, TOP), (RIGHT_EDGE, BOTTOM), (RIGHT_OPEN, BOTTOM), (RIGHT_OPEN, TOP)]]
        lp = [(LEFT_OPEN, TOP), (LEFT_OPEN, BOTTOM)]
        rp = [(RIGHT_OPEN, TOP), (RIGHT_OPEN, BOTTOM)]
        return dict(left=left, right=right, rocks=[], left_profile=lp, right_profile=rp, max_vertices=4)
    fixtures, maxv, lf, rf, rocks = SEGMENTS[name]
    if rocks == "E11":
        rock_parts = [[E11_ROCK]]
    else:
        rock_parts = [cut_rock(rock_outline(cx, cy, rx, ry, m, sum(map(ord, name)) * 131 + i * 7919 + 17), k, maxv)
                      for i, (cx, cy, rx, ry, m, k) in enumerate(rocks)]
    bank_total = fixtures - sum(len(r) for r in rock_parts)
    lprof = profile(lf, LEFT_OPEN)
    # Left form of the right bank: x' = 1 - x (its features give the innermost x as -x).
    rprof = profile([(k, y0, y1, 1 + v if k == "bulge" else v, n) for (k, y0, y1, v, n) in rf], 1 - RIGHT_OPEN)
    # Share the pieces between the banks in proportion to their stretches.
    ln, rn = len(lprof), len(rprof)
    ltarget = max(1, round(bank_total * ln / (ln + rn)))
    for attempt in range(bank_total):
        try:
            lprof2, left = cut_bank(lprof, ltarget, maxv, LEFT_EDGE)
            rprof2, rightl = cut_bank(rprof, bank_total - ltarget, maxv, 1 - RIGHT_EDGE)
            break
        except SystemExit:
            # Move one piece towards the bank that needs more.
            try:
                cut_bank(lprof, ltarget, maxv, LEFT_EDGE)
                ltarget -= 1
            except SystemExit:
                ltarget += 1
    else:
        raise SystemExit(f"{name}: cannot share {bank_total} pieces")
    right = [mirror(p) for p in rightl]
    right_profile = [(1 - x, y) for (x, y) in rprof2]
    return dict(left=left, right=right, rocks=[p for r in rock_parts for p in r], rock_outlines=rock_parts,
                left_profile=lprof2, right_profile=right_profile, max_vertices=maxv)


def point_segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(ax + t * dx - px, ay + t * dy - py)


def distance(polys_a, polys_b):
    """Least distance between two sets of polygons that do not overlap."""
    best = math.inf
    for p in polys_a:
        for q in polys_b:
            for u, v in ((p, q), (q, p)):
                for point in u:
                    for i in range(len(v)):
                        best = min(best, point_segment_distance(point, v[i], v[(i + 1) % len(v)]))
    return best


def check(name, seg):
    polys = seg["left"] + seg["right"] + seg["rocks"]
    for p in polys:
        assert 3 <= len(p) <= seg["max_vertices"], (name, p)
        assert strictly_convex_clockwise(p), (name, p)
    if name != "Start":
        fixtures = SEGMENTS[name][0]
        assert len(polys) == fixtures, (name, len(polys), fixtures)
    lx = max(x for p in seg["left"] for (x, y) in p)
    rx = min(x for p in seg["right"] for (x, y) in p)
    for p in seg["rocks"]:
        assert all(LEFT_OPEN < x < RIGHT_OPEN and TOP + 8 < y < BOTTOM - 8 for (x, y) in p), (name, p)
    rocks = seg.get("rock_outlines", [])
    for i, rock in enumerate(rocks):
        rest = seg["left"] + seg["right"] + [p for j, other in enumerate(rocks) if j != i for p in other]
        room = distance(rock, rest)
        assert room >= ROCK_ROOM, f"{name}: only {room:.1f} pixels beside rock {i + 1}, less than {ROCK_ROOM:.1f}"
    return lx, rx


def fmt(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def write_cpp(segments, path):
    out = []
    out.append("// Generated by tools/river/make_river.py from the same description as the Terrain pictures;")
    out.append("// edit the generator, not this file.")
    out.append('#include "game/assets/modules.hpp"')
    out.append("")
    out.append("namespace game::assets::modules {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("using Polygons = std::vector<std::vector<Point>>;")
    out.append("")
    for name, seg in segments.items():
        out.append(f"Polygons segment{name}() {{")
        out.append("    return {")
        for label, polys in (("left bank", seg["left"]), ("right bank", seg["right"]), ("rocks", seg["rocks"])):
            if polys:
                out.append(f"        // {label}")
            for p in polys:
                out.append("        {" + ", ".join("{%s, %s}" % (fmt(x), fmt(y)) for (x, y) in p) + "},")
        out.append("    };")
        out.append("}")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("std::unique_ptr<ShapeModule> riverSegment(std::string_view name) {")
    out.append("    Polygons (*make)() = nullptr;")
    for name in segments:
        out.append(f'    if (name == "{name}") make = segment{name};')
    out.append("    if (!make) return nullptr;")
    out.append("    // Banks and rocks share one static body named like the segment.")
    out.append("    BodyData body{std::string(name), 2, 0, 0, make()};")
    out.append("    return std::make_unique<ShapeModule>(std::vector<BodyData>{std::move(body)});")
    out.append("}")
    out.append("")
    out.append("}  // namespace game::assets::modules")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


# ---- pictures -------------------------------------------------------------------------------

SAND, SAND_DARK = "#F3D68A", "#D9B25F"
GRASS, GRASS_LIGHT = "#6CC04A", "#8FD764"
OUTLINE = "#2E4A2A"
ROCK, ROCK_LIGHT, ROCK_OUTLINE = "#9AA7B4", "#C8D1DA", "#3B4652"


def pts(poly):
    return " ".join(f"{x + 192:g},{y + 256:g}" for (x, y) in poly)


def shore_x(prof, y):
    for (x0, y0), (x1, y1) in zip(prof, prof[1:]):
        if y0 <= y <= y1 and y1 > y0:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return prof[-1][0]


def bank_svg(prof, edge, inward, rnd):
    """inward: +1 for the left bank (the river is at larger x), -1 for the right."""
    land = [(edge, TOP)] + prof + [(edge, BOTTOM)]
    grass_prof = [(x - inward * 11, y) for (x, y) in prof]
    grass = [(edge, TOP)] + grass_prof + [(edge, BOTTOM)]
    s = [f'<polygon points="{pts(land)}" fill="{SAND}"/>',
         f'<polygon points="{pts(grass)}" fill="{GRASS}"/>',
         f'<polyline points="{pts(grass_prof)}" fill="none" stroke="{SAND_DARK}" stroke-width="2" '
         'stroke-linejoin="round" stroke-linecap="round"/>']
    # Bushes and flowers on the grass, clear of the joining edges.
    for _ in range(7):
        y = rnd.uniform(TOP + 30, BOTTOM - 30)
        inner = shore_x(prof, y) - inward * 28
        lo, hi = sorted((edge + inward * 14, inner))
        if hi - lo < 6:
            continue
        x = rnd.uniform(lo, hi)
        r = rnd.uniform(9, 14)
        s.append(f'<g transform="translate({x + 192:.1f},{y + 256:.1f})">'
                 f'<circle cx="{-r * 0.55:.1f}" cy="{r * 0.2:.1f}" r="{r * 0.75:.1f}" fill="#3E9A3A" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<circle cx="{r * 0.55:.1f}" cy="{r * 0.25:.1f}" r="{r * 0.7:.1f}" fill="#3E9A3A" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<circle cx="0" cy="{-r * 0.3:.1f}" r="{r * 0.85:.1f}" fill="#4FB045" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<circle cx="{-r * 0.25:.1f}" cy="{-r * 0.5:.1f}" r="{r * 0.3:.1f}" fill="{GRASS_LIGHT}"/>'
                 '</g>')
    for _ in range(6):
        y = rnd.uniform(TOP + 20, BOTTOM - 20)
        inner = shore_x(prof, y) - inward * 20
        lo, hi = sorted((edge + inward * 8, inner))
        if hi - lo < 4:
            continue
        x = rnd.uniform(lo, hi)
        colour = rnd.choice(["#FFE14D", "#FF7FA8", "#FFFFFF"])
        s.append(f'<circle cx="{x + 192:.1f}" cy="{y + 256:.1f}" r="3" fill="{colour}" stroke="{OUTLINE}" stroke-width="1.2"/>')
    s.append(f'<polyline points="{pts(prof)}" fill="none" stroke="{OUTLINE}" stroke-width="3" '
             'stroke-linejoin="round" stroke-linecap="round"/>')
    return s


def rock_svg(outline):
    cx = sum(x for x, _ in outline) / len(outline)
    cy = sum(y for _, y in outline) / len(outline)
    light = [(cx + (x - cx) * 0.55 - 4, cy + (y - cy) * 0.55 - 5) for (x, y) in outline]
    foam = [(cx + (x - cx) * 1.0, cy + (y - cy) * 1.0) for (x, y) in outline]
    return [f'<polygon points="{pts(foam)}" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8" '
            'stroke-linejoin="round"/>',
            f'<polygon points="{pts(outline)}" fill="{ROCK}" stroke="{ROCK_OUTLINE}" stroke-width="3" '
            'stroke-linejoin="round"/>',
            f'<polygon points="{pts(light)}" fill="{ROCK_LIGHT}" stroke="none"/>']


def write_svg(name, seg, path):
    rnd = random.Random("terrain-" + name)
    body = []
    body += bank_svg(seg["left_profile"], LEFT_EDGE, +1, rnd)
    body += bank_svg(seg["right_profile"], RIGHT_EDGE, -1, rnd)
    for parts in seg.get("rock_outlines", []):
        # The rock's outline is the union of its fan pieces: the first piece's apex and every rim vertex.
        outline = [parts[0][0]]
        for p in parts:
            outline += [v for v in p[1:] if v not in outline]
        body += rock_svg(outline)
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="384" height="512" viewBox="0 0 384 512">']
    svg += ["  " + line for line in body]
    svg.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(svg) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    names = ["Start"] + [f"E{i}" for i in range(1, 16)]
    segments = {}
    for name in names:
        seg = build(name)
        lx, rx = check(name, seg)
        print(f"{name}: {len(seg['left'])}+{len(seg['right'])}+{len(seg['rocks'])} fixtures, "
              f"left reaches {lx}, right reaches {rx}")
        segments[name] = seg
    write_cpp(segments, os.path.join(root, "game/assets/river_segments.cpp"))
    terrain = os.path.join(root, "Assets/Images/Games/Rafting/Terrain")
    os.makedirs(terrain, exist_ok=True)
    for name, seg in segments.items():
        write_svg(name, seg, os.path.join(terrain, name + ".svg"))


if __name__ == "__main__":
    main()
