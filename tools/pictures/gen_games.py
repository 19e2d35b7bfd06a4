#!/usr/bin/env python3
"""Basketball, Bowling and Football pictures (the sprite sheets are made elsewhere)."""
import math

from svg import SPORTS_INK as INK, circle, ellipse, group, line, linear, path, poly, polyline, radial, rect, star_points, \
    write, n

BB = "Assets/Images/Games/Basketball/"
BW = "Assets/Images/Games/Bowling/"
FB = "Assets/Images/Games/Football/"

SKIN = "#f5c9a0"
SKIN_DARK = "#e0a97c"


# ---------------------------------------------------------------------------
# Basketball


def bb_pipe():
    w, h = 14, 231
    body = [rect(2.25, 0, 9.5, h - 10, "#5b6b8c", INK, 2.5, rx=3),
            rect(4.2, 4, 2.6, h - 20, "#8fa0c4", rx=1.3),
            rect(1.25, h - 14, 11.5, 12.75, "#3b4866", INK, 2.5, rx=3)]
    return write(BB + "pipe.svg", w, h, body)


def bb_board():
    # The backboard seen from the front; the rim hangs from y = 110 (57 above the board's bottom).
    w, h = 227, 167
    cx = w / 2
    body = [rect(1.25, 1.25, w - 2.5, h - 2.5, "#ff8a3d", INK, 2.5, rx=14),
            rect(10, 10, w - 20, h - 20, "#ffffff", INK, 2, rx=8)]
    # soft shine stripes on the glass
    body.append(poly([(28, 12), (58, 12), (30, 155), (10, 155), (10, 100)], "#e6f4ff", opacity=0.8))
    body.append(poly([(66, 12), (76, 12), (48, 155), (38, 155)], "#e6f4ff", opacity=0.8))
    # the shooter's square above the rim
    body.append(rect(cx - 32, 62, 64, 48, "none", "#ff5a3d", 5, rx=2))
    # the bracket that holds the rim
    body.append(rect(cx - 12, 104, 24, 14, "#9aa3b5", INK, 2, rx=3))
    return write(BB + "board.svg", w, h, body)


def bb_hole():
    w, h = 91, 6
    body = [rect(1, 0.75, w - 2, h - 1.5, "#ff6a1f", INK, 1.5, rx=2.25),
            rect(4, 1.8, w - 8, 1.2, "#ffb27a", rx=0.6)]
    return write(BB + "hole.svg", w, h, body)


def bb_net():
    # A mesh hanging from the rim; the game moves the bottom corners with the swinging net, so the
    # mesh fills the whole picture, narrowing a little to the bottom.
    w, h = 90, 30
    body = []
    cols = 8
    top = [(2 + (w - 4) * i / cols, 1) for i in range(cols + 1)]
    bot = [(8 + (w - 16) * i / cols, h - 2) for i in range(cols + 1)]
    mid = [((top[i][0] + bot[i][0]) / 2, h / 2) for i in range(cols + 1)]
    for seg_a, seg_b in ((top, mid), (mid, bot)):
        for i in range(cols):
            body.append(line(seg_a[i][0], seg_a[i][1], seg_b[i + 1][0], seg_b[i + 1][1], INK, 3))
            body.append(line(seg_a[i + 1][0], seg_a[i + 1][1], seg_b[i][0], seg_b[i][1], INK, 3))
    for seg_a, seg_b in ((top, mid), (mid, bot)):
        for i in range(cols):
            body.append(line(seg_a[i][0], seg_a[i][1], seg_b[i + 1][0], seg_b[i + 1][1], "#ffffff", 1.6))
            body.append(line(seg_a[i + 1][0], seg_a[i + 1][1], seg_b[i][0], seg_b[i][1], "#ffffff", 1.6))
    body.append(polyline(bot, INK, 3.2))
    body.append(polyline(bot, "#ffffff", 1.8))
    return write(BB + "net.svg", w, h, body)


def bb_hand():
    # The child's throwing hand seen from behind, fingers up, the ball resting on them; the arm runs
    # down out of the screen. Anchor (0.5, 0.9) is on the forearm.
    w, h = 78, 142.8
    body = [
        # sleeve
        path("M14 142.8 L18 104 Q39 96 60 104 L64 142.8 Z", "#3f7ee8", INK, 2.5),
        rect(15, 100, 48, 10, "#ffffff", INK, 2.5, rx=5),
        # forearm and palm
        path("M22 101 L20 62 Q20 44 39 44 Q58 44 58 62 L56 101 Z", SKIN, INK, 2.5),
    ]
    # fingers
    for x, top, wd in ((16, 26, 11), (27, 14, 11.5), (39.5, 12, 11.5), (52, 22, 11)):
        body.append(rect(x, top, wd, 40, SKIN, INK, 2.5, rx=wd / 2))
    body.append(path("M20 66 Q39 74 58 66", "none", INK, 2))
    # thumb along the side
    body.append(path("M58 70 Q70 62 72 50 Q73 44 68 44 Q63 46 62 54 L57 60", SKIN, INK, 2.5))
    body.append(path("M24 54 Q39 58 54 54", "none", SKIN_DARK, 2))
    return write(BB + "hand.svg", w, h, body)


def bb_terrain():
    # The court floor at the foot of the hoop: wooden boards, the painted key and the lines.
    w, h = 384, 67
    cx = w / 2
    body = [rect(0, 0, w, h, "#f2b36b")]
    for k in range(0, 8):
        y = 4 + k * 8.5
        body.append(rect(0, y, w, 1.2, "#d99450", opacity=0.7))
        off = (k * 37) % 48
        for x in range(off, w, 48):
            body.append(rect(x, y - 7.3, 1.2, 7.3, "#d99450", opacity=0.6))
    # the key, in perspective: narrow at the back (top), wider at the front
    body.append(poly([(cx - 52, 2), (cx + 52, 2), (cx + 76, h), (cx - 76, h)], "#ff7a59"))
    body.append(poly([(cx - 52, 2), (cx + 52, 2), (cx + 76, h), (cx - 76, h)], "none", "#ffffff", 3))
    body.append(path("M%s %s Q%s %s %s %s" % (n(cx - 62), n(h * 0.45), n(cx), n(h * 0.95), n(cx + 62), n(h * 0.45)),
                     "none", "#ffffff", 3))
    body.append(rect(0, 0.5, w, 3, "#ffffff"))
    body.append(rect(0, 0, w, 1.5, INK, opacity=0.6))
    # a soft shadow where the floor meets the crowd's wall
    body.append(rect(0, 3.5, w, 3, "#000000", opacity=0.1))
    return write(BB + "terrain.svg", w, h, body)


# ---------------------------------------------------------------------------
# Bowling


FRAME = "#e8574a"
FRAME_LIGHT = "#ff8f7f"
FRAME_DARK = "#b8392f"
FRAME_STRIPE = "#ffd84a"
# Bands across the frame, by distance from its outer edge: (distance, colour, width).
FRAME_BANDS = ((7, FRAME_LIGHT, 5), (15.5, FRAME_STRIPE, 3), (23.5, FRAME_DARK, 4), (1.25, INK, 2.5),
               (27.75, INK, 2.5))


def board_streach():
    # One straight piece of the frame, outer edge at the top; it is stretched along its length.
    w, h = 200, 29
    body = [rect(0, 0, w, h, FRAME)]
    for d, c, sw in FRAME_BANDS:
        body.append(rect(0, d - sw / 2, w, sw, c))
    return write(BW + "board-streach.svg", w, h, body)


def board_corner():
    # The top-left corner of the frame: bands along the top (to x = 52) and the left (to y = 53),
    # the same bands as the straight pieces, rounded at the outer corner.
    w, h = 52, 53
    R = 32.0
    shape = "M52 0 H32 A32 32 0 0 0 0 32 V53 H29 V32 A3 3 0 0 1 32 29 H52 Z"
    body = [path(shape, FRAME)]
    for d, c, sw in FRAME_BANDS:
        r = R - d
        body.append(path("M52 %s H32 A%s %s 0 0 0 %s 32 V53" % (n(d), n(r), n(r), n(d)), "none", c, sw))
    return write(BW + "board-corner.svg", w, h, body)


def board_gradient():
    # Tinted green by the game: white in the middle, a darker rim so the field looks lit.
    w, h = 330, 515
    defs = [radial("bg", w / 2, h * 0.45, h * 0.62, [(0, "#ffffff", 1), (0.6, "#f2f2f2", 1), (1, "#bdbdbd", 1)])]
    body = [rect(0, 0, w, h, "url(#bg)")]
    # mowing stripes
    for k in range(1, 11, 2):
        body.append(rect(k * w / 11.0, 0, w / 11.0, h, "#ffffff", opacity=0.22))
    return write(BW + "board-gradient.svg", w, h, body, defs)


def dash():
    return write(BW + "dash.svg", 10, 2, [rect(0.5, 0, 6, 2, "#ffffff", rx=1)])


def dot():
    return write(BW + "dot.svg", 6, 5, [ellipse(3, 2.5, 2.4, 2, "#ffffff", "#4a5a8a", 1)])


def z():
    d = "M1 1 H7 V2.8 L3.4 7 H7 V8.6 H1 V6.8 L4.6 2.6 H1 Z"
    return write(BW + "z.svg", 8, 9, [path(d, "#ffffff", "#4a5a8a", 0.8)])


def eyes(cx, cy, dx, r, closed):
    out = []
    for s in (-1, 1):
        x = cx + s * dx
        if closed:
            out.append(path("M%s %s Q%s %s %s %s" % (n(x - r), n(cy), n(x), n(cy + r * 0.9), n(x + r), n(cy)),
                            "none", INK, 1.8))
        else:
            out.append(circle(x, cy, r, INK))
            out.append(circle(x - r * 0.35, cy - r * 0.35, r * 0.38, "#ffffff"))
    return out


def cheeks(cx, cy, dx, r=3.2):
    return [circle(cx - dx, cy, r, "#ff8a9a", opacity=0.55), circle(cx + dx, cy, r, "#ff8a9a", opacity=0.55)]


def chick(closed):
    c = 27.5
    body = [
        path("M24 7 Q22 1 27 3 Q28 -1 31 4 Q35 2 32 8 Z", "#ffb700", INK, 1.8),
        ellipse(7, 32, 5.5, 8, "#ffc928", INK, 2),
        ellipse(48, 32, 5.5, 8, "#ffc928", INK, 2),
        circle(c, 28.5, 22, "#ffd93b", INK, 2.5),
        ellipse(c, 36, 14, 10, "#ffe98a"),
    ]
    body += eyes(c, 24.5, 7.5, 3, closed)
    body.append(path("M22.5 30 L32.5 30 L27.5 37 Z", "#ff8c1a", INK, 1.8))
    body += cheeks(c, 31, 13)
    return body


def cow(closed):
    c = 27.5
    body = [
        path("M12 12 Q6 2 10 1 Q14 4 17 10 Z", "#fff1c9", INK, 1.8),
        path("M43 12 Q49 2 45 1 Q41 4 38 10 Z", "#fff1c9", INK, 1.8),
        ellipse(6.5, 20, 5.2, 3.4, "#ffffff", INK, 2),
        ellipse(48.5, 20, 5.2, 3.4, "#ffffff", INK, 2),
        circle(c, 28, 22, "#ffffff", INK, 2.5),
        path("M10 20 Q14 12 22 14 Q22 22 14 25 Q10 24 10 20 Z", "#3b3b4a"),
        path("M38 8 Q46 10 47 18 Q41 20 37 15 Z", "#3b3b4a"),
        circle(c, 28, 22, "none", INK, 2.5),
        ellipse(c, 39, 14, 9, "#ffb3c1", INK, 2),
        ellipse(22.5, 39, 2, 2.6, "#c76a80"),
        ellipse(32.5, 39, 2, 2.6, "#c76a80"),
    ]
    body += eyes(c, 25, 8, 3, closed)
    return body


def pig(closed):
    c = 27.5
    body = [
        path("M8 15 L10 2 L20 9 Z", "#ff9fb4", INK, 2),
        path("M47 15 L45 2 L35 9 Z", "#ff9fb4", INK, 2),
        circle(c, 28.5, 22.5, "#ffb6c6", INK, 2.5),
        ellipse(c, 35, 10, 7, "#ff8fab", INK, 2),
        ellipse(24, 35, 2, 2.8, "#c9506e"),
        ellipse(31, 35, 2, 2.8, "#c9506e"),
    ]
    body += eyes(c, 24, 9, 3, closed)
    body += cheeks(c, 30, 15)
    return body


def rabbit(closed):
    c = 27.5
    body = [
        ellipse(18, 12, 5.5, 12, "#f4f4fa", INK, 2),
        ellipse(18, 13, 2.6, 8, "#ffb6c6"),
        ellipse(37, 12, 5.5, 12, "#f4f4fa", INK, 2),
        ellipse(37, 13, 2.6, 8, "#ffb6c6"),
        circle(c, 32, 20.5, "#f4f4fa", INK, 2.5),
        ellipse(c, 37.5, 4, 3, "#ff8fab", INK, 1.5),
        path("M27.5 40.5 Q24 44 21 42", "none", INK, 1.5),
        path("M27.5 40.5 Q31 44 34 42", "none", INK, 1.5),
        rect(25, 42.5, 5, 4.5, "#ffffff", INK, 1.2, rx=1),
    ]
    body += eyes(c, 30, 8, 2.8, closed)
    body += cheeks(c, 37, 14)
    return body


def animals():
    out = []
    for name, fn in (("chick", chick), ("cow", cow), ("pig", pig), ("rabbit", rabbit)):
        out.append(write(BW + "animals/%s.svg" % name, 55, 53, fn(False)))
        out.append(write(BW + "animals/%s_c.svg" % name, 55, 53, fn(True)))
    return out


def dog():
    w, h = 69, 70
    cx, cy = 34.5, 36
    body = [
        path("M12 14 Q2 16 3 34 Q4 44 11 44 Q16 40 16 26 Z", "#8a5a35", INK, 2.5),
        path("M57 14 Q67 16 66 34 Q65 44 58 44 Q53 40 53 26 Z", "#8a5a35", INK, 2.5),
        circle(cx, cy, 25.5, "#e9a25a", INK, 2.5),
        ellipse(46, 26, 7, 8, "#c9803f"),
        circle(cx, cy, 25.5, "none", INK, 2.5),
        ellipse(cx, 45, 13, 10, "#fff1dc", INK, 2),
        ellipse(cx, 39.5, 5, 3.6, INK),
        circle(cx - 1.5, 38.5, 1.2, "#ffffff"),
        path("M29 47 Q34.5 51 40 47", "none", INK, 2),
        path("M31.5 49 Q31.5 58 34.5 58 Q37.5 58 37.5 49 Z", "#ff6f8a", INK, 1.8),
    ]
    body += eyes(cx, 29, 10, 3.4, False)
    body += cheeks(cx, 40, 17, 3.4)
    return write(BW + "animals/dog.svg", w, h, body)


# ---------------------------------------------------------------------------
# Football


def fb_ball_base():
    # Placed 25 below the ball's centre: its top part meets the round ball's bottom (27 below).
    w, h = 66, 36
    defs = [radial("sh", w / 2, h / 2, 33, [(0, "#000000", 0.45), (0.7, "#000000", 0.3), (1, "#000000", 0)])]
    body = [group(circle(0, 0, 1, "url(#sh)"), "translate(33 9) scale(1 0.545)"),
            ellipse(33, 9, 22, 8, "#000000", opacity=0.15)]
    return write(FB + "ball-base.svg", w, h, body, defs)


def fb_goal():
    # The goal seen from the penalty spot: posts at x 3-10 and 115-122, the crossbar on top, the net
    # behind reaching back to a smaller frame.
    w, h = 126, 247
    back = (22, 22, 104, 238)  # back frame of the net
    body = [rect(back[0], back[1], back[2] - back[0], back[3] - back[1], "#ffffff", opacity=0.12)]
    mesh = []
    for k in range(1, 10):
        x = back[0] + (back[2] - back[0]) * k / 10.0
        mesh.append(line(x, back[1], x, back[3], "#ffffff", 1.4, opacity=0.85))
    for k in range(1, 20):
        y = back[1] + (back[3] - back[1]) * k / 20.0
        mesh.append(line(back[0], y, back[2], y, "#ffffff", 1.4, opacity=0.85))
    # side and top netting, from the posts back to the frame
    for k in range(0, 6):
        t = k / 5.0
        mesh.append(line(6.5, 3.5 + (h - 3.5) * t, back[0], back[1] + (back[3] - back[1]) * t, "#ffffff", 1.2, 0.8))
        mesh.append(line(118.5, 3.5 + (h - 3.5) * t, back[2], back[1] + (back[3] - back[1]) * t, "#ffffff", 1.2,
                         0.8))
        mesh.append(line(6.5 + 112 * t, 3.5, back[0] + (back[2] - back[0]) * t, back[1], "#ffffff", 1.2, 0.8))
    body += mesh
    body.append(rect(back[0], back[1], back[2] - back[0], back[3] - back[1], "none", "#dfe6f0", 2))
    # posts and crossbar
    body.append(rect(3, 1.25, 7, h - 2.5, "#ffffff", INK, 2.5, rx=3))
    body.append(rect(116, 1.25, 7, h - 2.5, "#ffffff", INK, 2.5, rx=3))
    body.append(rect(3, 1.25, 120, 7, "#ffffff", INK, 2.5, rx=3))
    body.append(rect(4.3, 2.5, 4.4, 4.5, "#ffffff"))
    body.append(rect(117.3, 2.5, 4.4, 4.5, "#ffffff"))
    return write(FB + "goal.svg", w, h, body)


def fb_stripes_h():
    # Mowing stripes across the pitch in front of the goal (6 W wide, W = 384 here); the goal line
    # runs along the top.
    w, h = 2304, 158
    body = [rect(0, 0, w, h, "#6ba229")]
    bands = 5
    for k in range(bands):
        if k % 2 == 0:
            body.append(rect(0, 3 + k * (h - 3) / bands, w, (h - 3) / bands, "#7fb83a"))
    body.append(rect(0, 0, w, 3, "#ffffff"))
    return write(FB + "stripes-h.svg", w, h, body)


def fb_stripes_v():
    # Lighter bands running towards the goal, fanning out as they come nearer (left half; the game
    # mirrors it for the right one). The goal is beyond the right edge.
    w, h = 184, 195
    defs = [linear("fade", 0, 0, 0, h, [(0, "#ffffff", 0.22), (1, "#ffffff", 0.0)])]
    body = []
    for x0, x1, x2, x3 in ((150, 184, 120, 184), (96, 128, 30, 84)):
        body.append(poly([(x0, 0), (x1, 0), (x3, h), (x2, h)], "url(#fade)"))
    return write(FB + "stripes-v.svg", w, h, body, defs)


if __name__ == "__main__":
    out = [bb_pipe(), bb_board(), bb_hole(), bb_net(), bb_hand(), bb_terrain(), board_streach(), board_corner(),
           board_gradient(), dash(), dot(), z()] + animals() + [dog(), fb_ball_base(), fb_goal(), fb_stripes_h(),
                                                                fb_stripes_v()]
    print("\n".join(out))
