"""Draws the buttons, boards and panels under Assets/Images/UI."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs as G  # noqa: E402
from svg import *  # noqa: E402,F401,F403

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
UI = os.path.join(ROOT, "Assets", "Images", "UI")


def out(name):
    return os.path.join(UI, name + ".svg")


# -- small square buttons (43 x 43) -----------------------------------


def small(name, col, glyph, pressed=False, **kw):
    d = Svg(43, 43)
    cx, cy = G.square_button(d, 1.5, 1.5, 40, 40, col, pressed=pressed)
    glyph(d, cx, cy, 30, **kw)
    d.save(out(name))


def music_off(d, cx, cy, s):
    G.note(d, cx, cy, s, fill=shade(TEAL, 1.5))
    G.cross_out(d, cx, cy, s)


def scorecard_glyph(d, cx, cy, s):
    G.podium(d, cx, cy + 1, s)


def small_buttons():
    small("Menu", ORANGE, G.menu_grid)
    small("Replay", BLUE, G.replay)
    small("Pause", YELLOW, G.pause)
    small("HomeTop", GREEN, G.home, door=RED)
    small("Info", SKY, G.info)
    small("Rate", PINK, G.star, fill=YELLOW)
    small("Music", TEAL, G.note)
    d = Svg(43, 43)
    cx, cy = G.square_button(d, 1.5, 1.5, 40, 40, shade(TEAL, 0.8))
    music_off(d, cx, cy, 30)
    d.save(out("Music_off"))
    small("Scorecard", PURPLE, scorecard_glyph)


# -- round buttons ----------------------------------------------------


def big_play():
    d = Svg(85, 85)
    cy = G.round_button(d, 42.5, 40, 38.5, GREEN)
    G.play(d, 45, cy, 62)
    d.save(out("BigPlay"))


def big_score():
    d = Svg(85, 85)
    cy = G.round_button(d, 42.5, 40, 38.5, YELLOW)
    G.podium(d, 42.5, cy + 2, 52)
    d.save(out("big-score"))


def landing_play():
    """The tall landing play button: a round button on a podium-like base."""
    d = Svg(79, 106)
    # a soft drop shadow and a plinth under the ball
    d.ellipse(39.5, 99, 30, 5.5, fill=INK, opacity=0.25)
    d.path(rrect_path(12, 74, 55, 26, 9), fill=shade(ORANGE, 0.75), stroke=INK, sw=SW)
    d.path(rrect_path(12, 70, 55, 24, 9), fill=ORANGE, stroke=INK, sw=SW)
    d.rect(19, 74, 41, 5, 2.5, fill=WHITE, opacity=0.45)
    cy = G.round_button(d, 39.5, 38, 35.5, GREEN, depth=5)
    G.play(d, 42, cy, 58)
    d.save(out("big-play"))


def close_btn():
    d = Svg(31, 34)
    cy = G.round_button(d, 15.5, 15.5, 13.8, RED, depth=3.2)
    G.close_x(d, 15.5, cy, 19)
    d.save(out("close"))


def close_white():
    d = Svg(31, 34)
    d.circle(15.5, 18.5, 13.8, fill=INK, opacity=0.35)
    d.circle(15.5, 16, 13.8, fill=WHITE, stroke=INK, sw=SW)
    d.circle(15.5, 16, 10.8, fill=None, stroke="#d8e3ee", sw=1.5)
    G.close_x(d, 15.5, 16, 18, fill="#ff5a5a")
    d.save(out("close_white"))


def cancel_btn():
    d = Svg(85, 35)
    cx, cy = G.square_button(d, 1.5, 1.5, 82, 32, RED, rx=14, depth=3.5)
    G.close_x(d, cx, cy, 22)
    d.save(out("cancel"))


# -- boards -----------------------------------------------------------


def board(d, x, y, w, h, col=NAVY, screen="#14203f", sx=None, sw_=None, rx=10):
    d.rect(x, y + 2.5, w, h - 2.5, rx, fill=shade(col, 0.6), stroke=INK, sw=SW)
    g = d.lin(0, y, 0, y + h, [(0, shade(col, 1.3)), (1, col)])
    d.rect(x, y, w, h - 2.5, rx, fill=g, stroke=INK, sw=SW)
    return g


def timer_board():
    d = Svg(85, 43)
    board(d, 1.5, 1.5, 82, 40)
    d.rect(6, 5.5, 73, 29.5, 6, fill="#0b1a14", stroke=INK, sw=1.5)
    d.rect(8, 7.5, 69, 6, 3, fill=WHITE, opacity=0.08)
    d.save(out("Timer"))


def score_board():
    d = Svg(107, 43)
    board(d, 1.5, 1.5, 104, 40)
    # round medal cradle on the left, screen on the right
    d.circle(19.5, 20, 15.5, fill="#1b2a55", stroke=INK, sw=1.5)
    d.rect(37, 5.5, 64, 29.5, 6, fill="#0c1328", stroke=INK, sw=1.5)
    d.rect(39, 7.5, 60, 6, 3, fill=WHITE, opacity=0.08)
    d.save(out("ScoreBoard"))


def counter_icon_football(d, cx, cy, r):
    d.circle(cx, cy, r, fill=WHITE, stroke=INK, sw=SW)
    pent = star_pts(cx, cy, r * 0.38, r * 0.38, 5)[::2]
    d.poly(pent, fill=INK)
    for x, y in pent:
        ex, ey = cx + (x - cx) * 2.2, cy + (y - cy) * 2.2
        d.line(x, y, ex, ey, stroke=INK, sw=1.4)
    d.ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.16, fill=WHITE, opacity=0.8, rot=-35)


def counter_icon_bowling(d, cx, cy, r):
    # the bowling "ball" is a round puppy face
    d.ellipse(cx - r * 0.85, cy - r * 0.1, r * 0.35, r * 0.6, fill=BROWN, stroke=INK, sw=1.6, rot=20)
    d.ellipse(cx + r * 0.85, cy - r * 0.1, r * 0.35, r * 0.6, fill=BROWN, stroke=INK, sw=1.6, rot=-20)
    d.circle(cx, cy, r * 0.85, fill="#f3d3a5", stroke=INK, sw=SW)
    d.circle(cx - r * 0.3, cy - r * 0.12, r * 0.13, fill=INK)
    d.circle(cx + r * 0.3, cy - r * 0.12, r * 0.13, fill=INK)
    d.ellipse(cx, cy + r * 0.2, r * 0.18, r * 0.12, fill=INK)
    d.path("M%s,%s Q%s,%s %s,%s" % (n(cx - r * 0.25), n(cy + r * 0.4), n(cx), n(cy + r * 0.62),
                                     n(cx + r * 0.25), n(cy + r * 0.4)), stroke=INK, sw=1.4)


def counter_icon_darts(d, cx, cy, r):
    d.open("rotate(-40 %s %s)" % (n(cx), n(cy)))
    L = r * 1.9
    x0 = cx - L / 2
    d.poly([(x0 + L, cy), (x0 + L - 6, cy - 1.6), (x0 + L - 6, cy + 1.6)], fill=GREY, stroke=INK, sw=1.4)
    d.rect(x0 + L * 0.38, cy - 3, L * 0.3, 6, 3, fill=RED, stroke=INK, sw=1.6)
    d.rect(x0 + L * 0.15, cy - 1.2, L * 0.25, 2.4, 1, fill=YELLOW, stroke=INK, sw=1.2)
    d.poly([(x0 + L * 0.22, cy), (x0, cy - 7), (x0 + 4, cy), (x0, cy + 7)], fill=TEAL, stroke=INK, sw=1.6)
    d.close()


def counter(kind, icon):
    d = Svg(92, 43)
    board(d, 1.5, 1.5, 89, 40, col=shade(BLUE, 0.85))
    d.rect(40, 5.5, 46, 29.5, 6, fill="#142857", stroke=INK, sw=1.5)
    d.circle(21, 20, 15, fill=shade(BLUE, 1.3), stroke=INK, sw=1.5)
    icon(d, 21, 20, 11)
    d.save(out(kind + "-counter"))


def countdown_gradient():
    d = Svg(400, 400)
    g = d.rad(200, 200, 200, [(0, WHITE, 0.95), (0.4, "#fff6c7", 0.85), (0.7, YELLOW, 0.45), (1, ORANGE, 0)])
    d.circle(200, 200, 200, fill=g)
    d.save(out("countdown-gradient"))


# -- panels -----------------------------------------------------------


def confetti(d, w, h, seed, count, margin=10, avoid=None):
    import random

    rnd = random.Random(seed)
    cols = [RED, YELLOW, GREEN, SKY, PINK, ORANGE, PURPLE]
    k = 0
    while k < count:
        x, y = rnd.uniform(margin, w - margin), rnd.uniform(margin, h - margin)
        if avoid and avoid(x, y):
            continue
        k += 1
        c = cols[k % len(cols)]
        if k % 3 == 0:
            d.circle(x, y, rnd.uniform(2, 3.2), fill=c, opacity=0.9)
        else:
            d.rect(x - 2, y - 4, 4, 8, 1.5, fill=c, opacity=0.9)
            d.body[-1] = d.body[-1].replace("<rect ", '<rect transform="rotate(%d %s %s)" ' % (rnd.randint(0, 180), n(x), n(y)))


def panel_pause():
    w, h = 236, 290
    d = Svg(w, h)
    d.rect(1.5, 6, w - 3, h - 7.5, 26, fill=shade(NAVY, 0.7), stroke=INK, sw=SW)
    g = d.lin(0, 0, 0, h, [(0, "#5ec8ff"), (1, "#2f86e6")])
    d.rect(1.5, 1.5, w - 3, h - 8, 26, fill=g, stroke=INK, sw=SW)
    d.rect(12, 12, w - 24, h - 30, 18, fill="#eaf6ff", stroke=INK, sw=2)
    # a sunny header band with a pause sign, clear of the buttons (y 70-213)
    d.rect(12, 12, w - 24, 46, 18, fill=YELLOW, stroke=INK, sw=2)
    d.rect(12, 40, w - 24, 18, 0, fill=YELLOW)
    d.line(13, 58, w - 13, 58, stroke=INK, sw=2)
    G.pause(d, w / 2, 35, 40, fill=WHITE)
    for x in (34, w - 34):
        G.star(d, x, 35, 18, fill=WHITE, sw=1.8)
    # no confetti here: a pause is a quiet moment, not a celebration
    d.save(out("PanelPause"))


def panel_results():
    w, h = 325, 348
    d = Svg(w, h)
    d.rect(1.5, 6, w - 3, h - 7.5, 28, fill=shade(PURPLE, 0.55), stroke=INK, sw=SW)
    g = d.lin(0, 0, 0, h, [(0, "#b57cff"), (1, "#7b3fd6")])
    d.rect(1.5, 1.5, w - 3, h - 8, 28, fill=g, stroke=INK, sw=SW)
    # sun burst behind the icon and trophies, fading out before the edges
    rays = d.rad(162.5, 60, 150, [(0, WHITE, 0.35), (0.7, WHITE, 0.1), (1, WHITE, 0)])
    for i in range(12):
        a0, a1 = i * 30 - 6, i * 30 + 6
        p = [(162.5, 60)] + arc_pts(162.5, 60, 150, a0, a1, 2)
        d.path(pts_path(p), fill=rays)
    # a deep window for the score rows (their text is white, gold, silver or bronze); its top
    # clears the tall result figures, which stand centred about 125 units down
    d.rect(14, 90, w - 28, h - 104, 20, fill="#34186b", stroke=INK, sw=2)
    d.rect(24, 96, w - 48, 8, 4, fill=WHITE, opacity=0.12)
    confetti(d, w, h, 11, 22, margin=14, avoid=lambda x, y: y > 84)
    d.save(out("PanelResults"))


# -- landing buttons --------------------------------------------------


def pill(d, w, h, col, pressed=False):
    return G.square_button(d, 1.5, 1.5, w - 3, h - 3, col, pressed=pressed, rx=(h - 6) / 2, depth=3.5)


def google_signin():
    d = Svg(265, 43)
    pill(d, 265, 43, "#f4f7fb")
    # a four-colour ring badge, then a game pad and an arrow "in"
    cx, cy, r = 22, 19.5, 14
    d.circle(cx, cy, r, fill=WHITE, stroke=INK, sw=SW)
    for (a0, a1), c in zip(((-40, 40), (40, 140), (140, 220), (220, 320)), ("#4285f4", "#34a853", "#fbbc05", "#ea4335")):
        p = arc_pts(cx, cy, 10, a0, a1, 8) + arc_pts(cx, cy, 5.5, a1, a0, 8)
        d.path(pts_path(p), fill=c)
    d.rect(cx, cy - 2, 10, 4, 1, fill="#4285f4")
    # game pad
    px, py = 150, 19.5
    d.path(rrect_path(px - 26, py - 11, 52, 22, 11), fill=NAVY, stroke=INK, sw=SW)
    d.rect(px - 17.5, py - 2, 11, 4, 1.2, fill=WHITE)
    d.rect(px - 14, py - 5.5, 4, 11, 1.2, fill=WHITE)
    d.circle(px + 11, py - 3, 3, fill=RED)
    d.circle(px + 17, py + 3, 3, fill=YELLOW)
    d.circle(px + 11, py + 4, 2.2, fill=GREEN)
    # player and arrow
    G.arrow(d, 90, 19.5, 26, fill=GREEN)
    d.circle(222, 13, 6, fill=SKIN, stroke=INK, sw=2)
    d.path("M210,31 C210,21 234,21 234,31 Z", fill=BLUE, stroke=INK, sw=2)
    G.star(d, 245, 11, 12, fill=YELLOW, sw=1.6)
    d.save(out("google-signin"))


def country_btn():
    d = Svg(265, 43)
    pill(d, 265, 43, "#f4f7fb")
    G.globe(d, 24, 19.5, 14)
    # little people holding hands across the middle
    for i, c in enumerate((RED, YELLOW, GREEN, BLUE, PINK)):
        x = 62 + i * 20
        d.circle(x, 12, 4.5, fill=SKIN, stroke=INK, sw=1.6)
        d.path("M%s,29 C%s,17 %s,17 %s,29 Z" % (n(x - 7), n(x - 7), n(x + 7), n(x + 7)), fill=c, stroke=INK, sw=1.6)
    # the flag's frame at (175, 8), 40 x 27
    d.rect(172.5, 5.5, 45, 32, 4, fill=WHITE, stroke=INK, sw=2)
    # until a country is known the frame shows a little waving flag on its pole (the country's
    # flag covers it)
    d.rect(175, 8, 40, 27, 1, fill="#e3f1ff")
    d.line(186, 12, 186, 31, stroke=INK, sw=2.2)
    d.path("M187,13 C193,10 197,16 204,13 L204,24 C197,27 193,21 187,24 Z", fill=SKY, stroke=INK, sw=1.6)
    # drop-down caret
    d.path(pts_path([(230, 15), (246, 15), (238, 25)]), fill=BLUE, stroke=INK, sw=2)
    d.save(out("country"))


def more_apps():
    d = Svg(70, 51)
    cx, cy = G.square_button(d, 1.5, 1.5, 67, 48, PINK, rx=14, depth=4)
    G.grid4(d, cx, cy, 34)
    d.save(out("MoreApps"))


# -- sport buttons (75 x 75, each with a pressed twin) ----------------


def sport(name, col, glyph):
    for pressed, suffix in ((False, ""), (True, "-on")):
        d = Svg(75, 75)
        cy = G.round_button(d, 37.5, 35, 33.5, col, pressed=pressed, depth=4)
        glyph(d, 37.5, cy, 44)
        d.save(os.path.join(UI, "Sports", name + suffix + ".svg"))


def g_jump_bar(d, cx, cy, s):
    u = s / 20.0
    d.rect(cx - 9 * u, cy + 6 * u, 18 * u, 2.6 * u, 1.3 * u, fill=RED, stroke=INK, sw=1.6)
    d.rect(cx - 9 * u, cy + 4.8 * u, 2 * u, 5 * u, 1, fill=WHITE, stroke=INK, sw=1.2)
    d.rect(cx + 7 * u, cy + 4.8 * u, 2 * u, 5 * u, 1, fill=WHITE, stroke=INK, sw=1.2)
    d.path(
        "M%s,%s Q%s,%s %s,%s" % (n(cx - 8 * u), n(cy + 3 * u), n(cx), n(cy - 16 * u), n(cx + 7 * u), n(cy + 1 * u)),
        stroke=INK, sw=5.2 * u + 1.8,
    )
    d.path(
        "M%s,%s Q%s,%s %s,%s" % (n(cx - 8 * u), n(cy + 3 * u), n(cx), n(cy - 16 * u), n(cx + 7 * u), n(cy + 1 * u)),
        stroke=WHITE, sw=5.2 * u - 1,
    )
    d.poly([(cx + 9.5 * u, cy + 4.5 * u), (cx + 2.8 * u, cy + 1.5 * u), (cx + 9.3 * u, cy - 3.5 * u)],
           fill=WHITE, stroke=INK, sw=1.8)


def g_single(d, cx, cy, s):
    u = s / 20.0
    G.up_arrow(d, cx, cy - 1.5 * u, s * 0.9)
    d.rect(cx - 8 * u, cy + 7.2 * u, 16 * u, 2.6 * u, 1.3 * u, fill=YELLOW, stroke=INK, sw=1.6)


def g_double(d, cx, cy, s):
    u = s / 20.0
    G.up_arrow(d, cx, cy - 4.5 * u, s * 0.62)
    G.up_arrow(d, cx, cy + 2.5 * u, s * 0.62)
    d.rect(cx - 8 * u, cy + 7.6 * u, 16 * u, 2.6 * u, 1.3 * u, fill=YELLOW, stroke=INK, sw=1.6)


def g_run(d, cx, cy, s):
    u = s / 20.0
    G.speed_lines(d, cx - 4 * u, cy - 1 * u, s * 0.6)
    G.shoe(d, cx + 2 * u, cy + 1 * u, s * 0.85)


def g_turbo(d, cx, cy, s):
    G.bolt(d, cx, cy, s * 1.05)


def g_hand(flip):
    def f(d, cx, cy, s):
        G.hand(d, cx, cy + s * 0.02, s * 0.95, flip=flip)
        u = s / 20.0
        k = -1 if flip else 1
        # a splash of water at the wrist
        for dx, r in ((-5, 2.2), (0, 2.8), (5, 2.2)):
            d.circle(cx + dx * u * k, cy + 9.8 * u, r * u, fill="#bfefff", stroke=INK, sw=1.3)

    return f


def g_arrow(direction):
    def f(d, cx, cy, s):
        G.chevron(d, cx + 1.0 * direction, cy, s * 0.95, direction=direction)

    return f


def sports():
    sport("running-play", GREEN, lambda d, cx, cy, s: G.play(d, cx + 2.5, cy, s * 1.15))
    sport("heightjump-jump", ORANGE, g_jump_bar)
    sport("sprint-jump", SKY, g_single)
    sport("sprint-dbl-jump", PURPLE, g_double)
    sport("running-run", RED, g_run)
    sport("running-turbo", "#ff6a2b", g_turbo)
    # "swimming-left" sits at the right edge, "swimming-right" at the left edge
    sport("swimming-left", TEAL, g_hand(False))
    sport("swimming-right", TEAL, g_hand(True))
    sport("Left", BLUE, g_arrow(-1))
    sport("Right", BLUE, g_arrow(1))


# -- trophy and its flag masks ----------------------------------------

# The trophy's cup, where the flag is painted, in trophy units (84 x 76).
CUP = "M17,5 L67,5 C67,30 60,44 42,47 C24,44 17,30 17,5 Z"


def trophy():
    d = Svg(84, 76)
    gold = "#ffc62b"
    # handles
    for k in (1, -1):
        cx = 42
        d.path(
            "M%s,10 C%s,8 %s,26 %s,30" % (n(cx - k * 25), n(cx - k * 39), n(cx - k * 38), n(cx - k * 20)),
            stroke=INK, sw=8.5,
        )
        d.path(
            "M%s,10 C%s,8 %s,26 %s,30" % (n(cx - k * 25), n(cx - k * 39), n(cx - k * 38), n(cx - k * 20)),
            stroke=gold, sw=4,
        )
    # stem and base
    d.path("M36,45 L48,45 L46,56 L38,56 Z", fill=shade(gold, 0.85), stroke=INK, sw=SW)
    d.rect(27, 55, 30, 8, 3, fill=gold, stroke=INK, sw=SW)
    d.rect(21, 62, 42, 12, 4, fill=shade(BROWN, 0.9), stroke=INK, sw=SW)
    d.rect(34, 65, 16, 6, 2, fill=YELLOW, stroke=INK, sw=1.2)
    # cup (the flag covers its inner face)
    g = d.lin(17, 0, 67, 0, [(0, shade(gold, 0.8)), (0.35, shade(gold, 1.4)), (1, shade(gold, 0.75))])
    d.path(CUP, fill=g, stroke=INK, sw=SW)
    d.rect(14, 2, 56, 6, 3, fill=gold, stroke=INK, sw=SW)
    d.save(out("trophy/trophy"))


def trophy_mask(name, scale):
    """White where the flag shows: the cup's face, inset from its outline."""
    # Kept 4 units larger than the trophy on every side so that its border is black.
    w, h = 92, 84
    d = Svg(w * scale, h * scale)
    d.rect(0, 0, w * scale, h * scale, fill="#000000")
    d.open("scale(%s) translate(4 4)" % n(scale))
    d.path("M19.5,8.5 L64.5,8.5 C64.2,30 58,42 42,44.6 C26,42 19.8,30 19.5,8.5 Z", fill=WHITE)
    d.close()
    d.save(out("trophy/" + name))


def main():
    small_buttons()
    big_play()
    big_score()
    landing_play()
    close_btn()
    close_white()
    cancel_btn()
    timer_board()
    score_board()
    counter("football", counter_icon_football)
    counter("bowling", counter_icon_bowling)
    counter("darts", counter_icon_darts)
    countdown_gradient()
    panel_pause()
    panel_results()
    google_signin()
    country_btn()
    more_apps()
    sports()
    trophy()
    trophy_mask("mask", 1)
    trophy_mask("mask-hd", 2)


if __name__ == "__main__":
    main()
