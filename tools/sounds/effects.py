"""The game's sound effects, one function each, keyed by the file they are written to.

Run `python3 tools/sounds/build.py` (from the repository root) to write them all.
Every effect is short, soft-edged and normalised to about -3 dBFS; lengths that the
game's timing leans on are stated beside the function.
"""

import math
import random

from synth import (
    RATE,
    TAU,
    biquad,
    env_adsr,
    env_perc,
    env_points,
    finish_effect,
    gain,
    glide,
    highpass1,
    lowpass1,
    mix,
    mul,
    noise,
    noise_burst,
    osc,
    pink,
    place,
    reverb,
    samples,
    silence,
    soft_clip,
    svf,
    tone,
    trim_to,
    vibrato,
)

EFFECTS = {}

# Peak level (dBFS) of effects that would sound louder than the rest at the usual -3 dBFS:
# long steady tones and bright whistles are turned down to sit with the short knocks and pops.
PEAK_DB = {
    "Assets/Sounds/Countdown/whistle.ogg": -7.0,
    "Assets/Sounds/Basketball/horn-end.ogg": -6.0,
    "Assets/Sounds/Formula/skid.ogg": -7.0,
    "Assets/Sounds/Character/failed.ogg": -5.0,
    "Assets/Sounds/Character/jump-single.ogg": -5.0,
    "Assets/Sounds/Character/jump-double.ogg": -4.5,
}


def effect(path):
    def register(fn):
        EFFECTS[path] = fn
        return fn

    return register


def rng_for(name):
    # one fixed seed per effect, so editing one effect leaves the others unchanged
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


def note(name):
    """Frequency of a note name such as "A4", "C#5", "Bb3"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    s = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        s += 1
        rest = rest[1:]
    elif rest[0] == "b":
        s -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((s + 12 * (octave - 4)) / 12.0)


# ---------------------------------------------------------------------------
# Shared sound shapes


def swoosh(dur, rng, f0, f1, q=1.2, peak_at=0.5):
    """Air moving past: band-passed noise sweeping from f0 to f1, swelling to a peak."""
    n = noise(dur, rng)
    band = svf(n, glide(f0, f1, dur), q=q)
    env = env_points(dur, [(0, 0), (dur * peak_at, 1), (dur, 0)])
    return mul(band, [e * e for e in env])


def thud(dur, rng, f0=140, f1=55, decay=0.06, click=0.15, click_cut=1500):
    """A soft body hitting something: a falling low sine with a little filtered noise."""
    body = tone(glide(f0, f1, dur * 0.6), dur, "sine", 0.001, decay)
    slap = lowpass1(noise_burst(dur, rng, 0.0005, 0.012), click_cut)
    return mix(body, gain(slap, click))


def pop(dur, rng, f0=900, f1=180, bright=2600):
    """A balloon popping: a noisy crack and a quick falling 'thwop'."""
    crack = biquad(noise_burst(dur, rng, 0.0003, 0.018), "lp", bright)
    thwop = tone(glide(f0, f1, 0.08), dur, "sine", 0.001, 0.05)
    return mix(gain(crack, 1.0), gain(thwop, 0.6))


def blip(f0, f1, dur, shape="sine", decay=None):
    return tone(glide(f0, f1, dur), dur, shape, 0.002, decay if decay else dur / 3)


def chime(freqs, dur, step=0.0, decay=0.35, shape="sine", level=1.0):
    """Bell-like notes, one after another `step` seconds apart."""
    out = []
    for k, f in enumerate(freqs):
        bell = mix(tone(f, dur, shape, 0.002, decay), gain(tone(f * 2.01, dur, "sine", 0.001, decay * 0.4), 0.25))
        place(out, bell, k * step, level)
    return out


def splash(dur, rng, size=1.0):
    """Water: a low whump with bubbling, hissing spray that falls away."""
    spray = biquad(noise(dur, rng), "hp", 1200)
    spray = biquad(spray, "lp", 4500)
    spray = mul(spray, env_points(dur, [(0, 0), (0.015, 1), (dur * 0.35, 0.45), (dur, 0)]))
    whump = tone(glide(220 * size, 70, 0.12), dur, "sine", 0.002, 0.07)
    bubbles = []
    for _ in range(int(14 * size)):
        t = rng.uniform(0.03, dur * 0.7)
        f = rng.uniform(500, 1400)
        b = tone(glide(f, f * 1.8, 0.04), 0.05, "sine", 0.002, 0.015)
        place(bubbles, b, t, rng.uniform(0.15, 0.35))
    return mix(gain(spray, 0.55), gain(whump, 0.7 * size), trim_to(bubbles, dur))


def footstep(rng, dur=0.12, soft=1.0):
    """One light footstep on a track: a dull tap with a grain of grit."""
    tap = tone(glide(160, 90, 0.04), dur, "sine", 0.001, 0.025)
    grit = biquad(biquad(noise_burst(dur, rng, 0.0005, 0.02), "bp", 1800, 0.9), "lp", 4000)
    return mix(gain(tap, 0.8 * soft), gain(grit, 0.5 * soft))


def crowd(dur, rng, level_points, claps=0.0, whoops=0, vowel=(700, 1150), voices=14, base=210):
    """A friendly crowd: many voices on one vowel, roar, claps and a few rising 'woo's.

    `level_points` shapes the excitement over time (0 = murmur, 1 = full cheer)."""
    level = env_points(dur, level_points)
    n = samples(dur)
    voice_sum = [0.0] * n
    for _ in range(voices):
        f = base * rng.uniform(0.8, 1.9)
        vib_rate = rng.uniform(4.0, 7.0)
        drift = rng.uniform(-0.08, 0.08)
        ph = rng.random()
        fn = lambda t, f=f, r=vib_rate, d=drift, p=ph: f * (1 + d * t / dur) * (1 + 0.025 * math.sin(TAU * (r * t + p)))
        v = osc(fn, dur, "saw", ph)
        # each voice comes and goes on its own
        on = env_points(dur, [(0, rng.uniform(0.3, 1.0))] + [(t, rng.uniform(0.2, 1.0)) for t in sorted(rng.uniform(0, dur) for _ in range(int(dur * 2) + 2))] + [(dur, rng.uniform(0.3, 1.0))])
        for i in range(n):
            voice_sum[i] += v[i] * on[i]
    formant = mix(biquad(voice_sum, "bp", vowel[0], 2.5), gain(biquad(voice_sum, "bp", vowel[1], 3.0), 0.6))
    roar = biquad(pink(dur, rng), "bp", 900, 0.6)
    roar = biquad(roar, "lp", 4000)
    body = [(formant[i] * 0.12 + roar[i] * 1.4) * (0.18 + 0.82 * level[i]) for i in range(n)]
    out = body
    if claps > 0:
        hands = [0.0] * n
        t = 0.0
        while t < dur:
            t += rng.expovariate(claps * 40.0)
            i = min(n - 1, samples(t))
            if rng.random() < level[i] + 0.05:
                c = biquad(noise_burst(0.03, rng, 0.0004, 0.006), "bp", rng.uniform(900, 2200), 1.2)
                place(hands, c, t, rng.uniform(0.3, 0.8))
        out = mix(out, trim_to(hands, dur))
    for _ in range(whoops):
        t = rng.uniform(0.0, dur * 0.85)
        i = min(n - 1, samples(t))
        if level[i] < 0.35:
            continue
        f = rng.uniform(350, 600)
        d = rng.uniform(0.35, 0.6)
        w = osc(vibrato(glide(f, f * 1.6, d * 0.6), 6, 0.02), d, "flute")
        w = mul(w, env_points(d, [(0, 0), (0.05, 1), (d * 0.6, 0.8), (d, 0)]))
        place(out, w, t, 0.18 * level[i])
    # the crowd drifts in and away rather than starting or stopping dead
    rel = min(0.5, dur * 0.25)
    return mul(trim_to(out, dur), env_points(dur, [(0, 0), (0.12, 1), (dur - rel, 1), (dur, 0)]))


# ---------------------------------------------------------------------------
# Shared menu and celebration sounds


@effect("Assets/Sounds/baloon_pop.ogg")
def baloon_pop():
    # 0.30 s: a party balloon popped by a finger, with a little sparkle after it
    r = rng_for("baloon_pop")
    p = pop(0.3, r, 1000, 200, 3000)
    sparkle = chime([note("E6"), note("B6")], 0.2, 0.05, 0.05, level=0.2)
    return place(p, sparkle, 0.04)


@effect("Assets/Sounds/slide.ogg")
def slide():
    # 0.32 s: the game pager glides to the next page: a soft rising swoosh
    return swoosh(0.32, rng_for("slide"), 500, 2200, q=1.4, peak_at=0.45)


@effect("Assets/Sounds/menu-button.ogg")
def menu_button():
    # 0.10 s: a soft wooden "tock" with a bubbly lift, for every button press
    body = tone(glide(620, 880, 0.03), 0.1, "tri", 0.001, 0.03)
    knock = tone(1760, 0.1, "sine", 0.0005, 0.008)
    return mix(body, gain(knock, 0.25))


@effect("Assets/Sounds/start-button.ogg")
def start_button():
    # 0.45 s: a bright two-note "let's go" chime
    return chime([note("C6"), note("G6")], 0.35, 0.1, 0.12, "tri")


@effect("Assets/Sounds/timer.ogg")
def timer():
    # 10.0 s: the last ten seconds of the basketball clock: one tick a second,
    # a soft tock between, and a brighter beep for each of the final three seconds
    out = silence(10.0)
    for s in range(10):
        if s < 7:
            tick = tone(1500, 0.05, "sine", 0.0005, 0.008)
            tick = mix(tick, gain(tone(3000, 0.05, "sine", 0.0005, 0.004), 0.3))
            place(out, tick, s)
            place(out, gain(tone(1000, 0.05, "sine", 0.0005, 0.008), 0.45), s + 0.5)
        else:
            place(out, tone(note("A5"), 0.16, "tri", 0.003, 0.06), s, 0.9)
    return trim_to(out, 10.0)


@effect("Assets/Sounds/turbo-button.ogg")
def turbo_button():
    # 0.25 s: the turbo button slides in: a quick upward "fwip"
    r = rng_for("turbo-button")
    w = swoosh(0.25, r, 800, 3000, q=2.0, peak_at=0.6)
    b = gain(blip(500, 1200, 0.2, "tri", 0.08), 0.35)
    return mix(w, b)


# ---------------------------------------------------------------------------
# Basketball


@effect("Assets/Sounds/Basketball/throw.ogg")
def basketball_throw():
    # 0.35 s: the ball leaves the hands: a soft airy push
    return swoosh(0.35, rng_for("bb-throw"), 350, 1200, q=1.0, peak_at=0.3)


@effect("Assets/Sounds/Basketball/net.ogg")
def basketball_net():
    # 0.50 s: "swish": the ball drops through the net
    r = rng_for("bb-net")
    dur = 0.5
    hiss = biquad(noise(dur, r), "hp", 2500)
    hiss = svf(hiss, glide(5000, 2500, dur), q=0.9)
    env = env_points(dur, [(0, 0), (0.03, 1), (0.12, 0.8), (dur, 0)])
    rustle = [0.0] * samples(dur)
    for k in range(6):
        place(rustle, biquad(noise_burst(0.04, r, 0.001, 0.01), "bp", 3000 + 400 * k, 2), 0.05 + k * 0.045, 0.5)
    return mix(mul(hiss, env), trim_to(rustle, dur))


@effect("Assets/Sounds/Basketball/rim.ogg")
def basketball_rim():
    # 0.55 s: the ball knocks the rim: a mellow metal "clonk" (played at volume force / 50)
    dur = 0.55
    parts = [(420, 1.0, 0.16), (1030, 0.5, 0.1), (1710, 0.3, 0.07), (2460, 0.15, 0.05)]
    ring = mix(*[tone(f, dur, "sine", 0.0008, d, a) for f, a, d in parts])
    knock = thud(dur, rng_for("bb-rim"), 180, 90, 0.03, 0.3)
    return mix(ring, gain(knock, 0.6))


@effect("Assets/Sounds/Basketball/basketground.ogg")
def basketball_ground():
    # 0.25 s: a bounce on the floor: a round rubbery "bomp" (played at volume force / 250)
    r = rng_for("bb-ground")
    b = thud(0.25, r, 190, 70, 0.07, 0.35, 2500)
    ring = tone(310, 0.25, "sine", 0.001, 0.04, 0.25)
    return mix(b, ring)


@effect("Assets/Sounds/Basketball/net-shift.ogg")
def basketball_net_shift():
    # 0.45 s: the hoop glides to another place: a smooth "zhoop" with a soft click at rest
    r = rng_for("bb-net-shift")
    w = swoosh(0.45, r, 900, 500, q=2.5, peak_at=0.5)
    hum = mul(osc(glide(260, 390, 0.4), 0.45, "tri"), env_points(0.45, [(0, 0), (0.2, 0.3), (0.4, 0.1), (0.45, 0)]))
    click = tone(1300, 0.05, "sine", 0.0005, 0.01, 0.4)
    out = mix(w, hum)
    return place(out, click, 0.38)


@effect("Assets/Sounds/Basketball/horn-end.ogg")
def basketball_horn_end():
    # 1.20 s: time is up: a warm, round stadium horn (two notes held together)
    dur = 1.2
    a = osc(vibrato(note("F4"), 5, 0.003), dur, "square")
    b = osc(vibrato(note("A4"), 5.5, 0.003), dur, "square")
    c = osc(note("F3"), dur, "saw")
    s = [a[i] * 0.5 + b[i] * 0.4 + c[i] * 0.35 for i in range(len(a))]
    s = biquad(s, "lp", 1400, 0.8)
    return mul(s, env_adsr(dur, 0.04, 0.1, 0.85, 0.3))


# ---------------------------------------------------------------------------
# Bowling (a dog rolls into a group of sleeping animals)


@effect("Assets/Sounds/Bowling/sleeping.ogg")
def bowling_sleeping():
    # 2.40 s: one gentle cartoon snore: a purring breath in, then a whistling sigh out
    r = rng_for("sleeping")
    dur = 2.4
    inhale_d = 1.1
    purr = biquad(biquad(noise(inhale_d, r), "lp", 600), "lp", 600)
    flutter = [0.55 + 0.45 * math.sin(TAU * 28 * i / RATE) for i in range(len(purr))]
    purr = mul(mul(purr, flutter), env_points(inhale_d, [(0, 0), (0.5, 1), (inhale_d - 0.1, 0.9), (inhale_d, 0)]))
    purr = mix(purr, gain(mul(osc(glide(70, 85, inhale_d), inhale_d, "tri"), env_points(inhale_d, [(0, 0), (0.5, 1), (inhale_d, 0)])), 0.25))
    out_d = 1.0
    sigh = osc(vibrato(glide(900, 560, out_d), 7, 0.01), out_d, "flute")
    sigh = mul(sigh, env_points(out_d, [(0, 0), (0.1, 0.5), (0.5, 0.35), (out_d, 0)]))
    breath = biquad(biquad(noise(out_d, r), "bp", 1100, 1.0), "lp", 2500)
    breath = mul(breath, env_points(out_d, [(0, 0), (0.1, 1), (out_d, 0)]))
    out = silence(dur)
    place(out, gain(purr, 1.0), 0.05)
    place(out, gain(sigh, 0.35), 1.25)
    place(out, gain(breath, 0.25), 1.25)
    return trim_to(out, dur)


@effect("Assets/Sounds/Bowling/hit1.ogg")
def bowling_hit1():
    # 0.45 s: an animal bumped awake by the dog: a soft bonk and a surprised "boing!"
    r = rng_for("hit1")
    bonk = thud(0.45, r, 220, 90, 0.05, 0.3)
    boing = osc(vibrato(glide(260, 780, 0.18), 14, 0.04), 0.45, "tri")
    boing = mul(boing, env_points(0.45, [(0, 0), (0.02, 1), (0.25, 0.5), (0.45, 0)]))
    return mix(bonk, gain(boing, 0.5))


@effect("Assets/Sounds/Bowling/hitother.ogg")
def bowling_hitother():
    # 0.40 s: an animal bumps another awake: a lighter bonk and a higher squeak
    r = rng_for("hitother")
    bonk = thud(0.4, r, 300, 140, 0.035, 0.25)
    squeak = osc(vibrato(glide(700, 1300, 0.12), 18, 0.03), 0.3, "sine")
    squeak = mul(squeak, env_points(0.3, [(0, 0), (0.02, 1), (0.3, 0)]))
    return place(bonk, squeak, 0.04, 0.4)


@effect("Assets/Sounds/Bowling/hitside.ogg")
def bowling_hitside():
    # 0.25 s: a bump against the padded wall
    return thud(0.25, rng_for("bowl-hitside"), 170, 80, 0.045, 0.4, 1200)


@effect("Assets/Sounds/Bowling/newball.ogg")
def bowling_newball():
    # 0.28 s: the dog (or a new dart) pops into view: a bubbly rising "bloop"
    b = blip(300, 900, 0.28, "sine", 0.1)
    top = tone(note("A5"), 0.2, "tri", 0.002, 0.05, 0.3)
    return place(b, top, 0.08)


@effect("Assets/Sounds/Bowling/newball-out.ogg")
def bowling_newball_out():
    # 0.30 s: the dog vanishes: a falling "fwoop"
    b = blip(900, 250, 0.3, "sine", 0.1)
    p = swoosh(0.3, rng_for("newball-out"), 2000, 600, q=1.5, peak_at=0.2)
    return mix(b, gain(p, 0.4))


@effect("Assets/Sounds/Bowling/placement.ogg")
def bowling_placement():
    # 0.75 s: six sleepy animals pop into place one after another
    out = []
    freqs = [note(n) for n in ("C5", "D5", "E5", "G5", "A5", "C6")]
    for k, f in enumerate(freqs):
        p = blip(f * 0.6, f, 0.12, "sine", 0.04)
        place(out, p, k * 0.1, 0.8)
    return trim_to(out, 0.75)


@effect("Assets/Sounds/Bowling/shot.ogg")
def bowling_shot():
    # 0.45 s: the dog is let go: a springy twang and a rushing whoosh
    r = rng_for("shot")
    twang = osc(vibrato(glide(180, 120, 0.3), 22, 0.05), 0.45, "tri")
    twang = mul(twang, env_perc(0.45, 0.002, 0.12))
    w = swoosh(0.45, r, 400, 1600, q=1.2, peak_at=0.35)
    return mix(gain(twang, 0.6), w)


@effect("Assets/Sounds/Bowling/allhit.ogg")
def bowling_allhit():
    # 1.30 s: every animal is awake: a happy rising arpeggio and a sparkle
    arp = chime([note(n) for n in ("C5", "E5", "G5", "C6", "E6", "G6")], 0.7, 0.07, 0.25, "tri")
    top = chime([note("C7")], 0.8, 0, 0.3, "sine", 0.4)
    return trim_to(place(arp, top, 0.42), 1.3)


# ---------------------------------------------------------------------------
# The athlete


@effect("Assets/Sounds/Character/run-start.ogg")
def run_start():
    # 0.40 s: off the blocks: a push-off step and a quick dash of air
    r = rng_for("run-start")
    out = footstep(r, 0.12, 1.0)
    place(out, swoosh(0.32, r, 600, 2000, q=1.3, peak_at=0.4), 0.06, 0.8)
    place(out, footstep(r, 0.12, 0.7), 0.2)
    return trim_to(out, 0.4)


@effect("Assets/Sounds/Character/run-footsteps-run.ogg")
def run_footsteps_run():
    # 0.50 s: two running steps, one run cycle (replayed whenever it ends while running)
    r = rng_for("footsteps-run")
    out = silence(0.5)
    place(out, footstep(r, 0.11, 1.0), 0.0)
    place(out, footstep(r, 0.11, 0.85), 0.25)
    return trim_to(out, 0.5)


@effect("Assets/Sounds/Character/run-footsteps.ogg")
def run_footsteps():
    # 0.75 s: two walking steps, one walk cycle (replayed whenever it ends while walking)
    r = rng_for("footsteps-walk")
    out = silence(0.75)
    place(out, footstep(r, 0.14, 0.7), 0.0)
    place(out, footstep(r, 0.14, 0.6), 0.375)
    return trim_to(out, 0.75)


@effect("Assets/Sounds/Character/jump-single.ogg")
def jump_single():
    # 0.35 s: a hop over a hurdle: a springy rising "boing"
    b = osc(vibrato(glide(240, 620, 0.25), 10, 0.02), 0.35, "tri")
    return mul(b, env_points(0.35, [(0, 0), (0.01, 1), (0.2, 0.6), (0.35, 0)]))


@effect("Assets/Sounds/Character/jump-double.ogg")
def jump_double():
    # 0.60 s: a big jump over two hurdles: a two-step rising "boi-oing"
    out = []
    for k, (f0, f1) in enumerate(((220, 440), (330, 880))):
        b = osc(vibrato(glide(f0, f1, 0.22), 10, 0.02), 0.32, "tri")
        place(out, mul(b, env_points(0.32, [(0, 0), (0.01, 1), (0.2, 0.6), (0.32, 0)])), k * 0.25)
    return trim_to(out, 0.6)


@effect("Assets/Sounds/Character/high-jump.ogg")
def high_jump():
    # 0.80 s: the high-jump take-off: a strong step, a long rising whoosh and a sparkle on top
    r = rng_for("high-jump")
    out = footstep(r, 0.12, 1.0)
    rise = osc(vibrato(glide(200, 900, 0.6), 8, 0.015), 0.8, "tri")
    rise = mul(rise, env_points(0.8, [(0, 0), (0.03, 0.8), (0.55, 0.5), (0.8, 0)]))
    place(out, gain(rise, 0.6), 0.03)
    place(out, swoosh(0.6, r, 500, 2500, q=1.2, peak_at=0.5), 0.05, 0.6)
    place(out, chime([note("E6")], 0.25, 0, 0.08, level=0.25), 0.55)
    return trim_to(out, 0.8)


@effect("Assets/Sounds/Character/hit-hurdle.ogg")
def hit_hurdle():
    # 0.40 s: a hurdle knocked: a hollow wooden clack and a little wobble
    r = rng_for("hit-hurdle")
    clack = mix(tone(720, 0.4, "sine", 0.0005, 0.03), gain(tone(1130, 0.4, "sine", 0.0005, 0.02), 0.6))
    clack = mix(clack, gain(biquad(noise_burst(0.4, r, 0.0005, 0.01), "bp", 1500, 1.5), 0.6))
    wobble = mul(osc(vibrato(330, 9, 0.06), 0.4, "tri"), env_points(0.4, [(0, 0), (0.03, 0.4), (0.4, 0)]))
    return mix(clack, gain(wobble, 0.5))


@effect("Assets/Sounds/Character/failed.ogg")
def failed():
    # 1.10 s: a kind "aww, not this time": two soft falling notes, the last one wobbling down
    out = []
    place(out, tone(note("G4"), 0.35, "reed", 0.02, 0.3), 0.0, 0.8)
    last = osc(vibrato(glide(note("E4"), note("C4"), 0.7), 5, 0.02), 0.75, "reed")
    last = mul(last, env_points(0.75, [(0, 0), (0.03, 1), (0.5, 0.6), (0.75, 0)]))
    place(out, last, 0.32, 0.8)
    return trim_to(biquad(out, "lp", 2200), 1.1)


@effect("Assets/Sounds/Character/stroke-double.ogg")
def stroke_double():
    # 0.75 s: two swimming strokes: a scoop of water from each arm
    r = rng_for("stroke-double")
    out = []
    for k in range(2):
        s = biquad(biquad(noise(0.3, r), "bp", 900 + 300 * k, 0.8), "lp", 3500)
        s = mul(s, env_points(0.3, [(0, 0), (0.06, 1), (0.3, 0)]))
        plop = tone(glide(300, 500, 0.05), 0.1, "sine", 0.002, 0.03)
        place(out, mix(s, gain(plop, 0.4)), k * 0.35)
    return trim_to(out, 0.75)


@effect("Assets/Sounds/Character/splash.ogg")
def character_splash():
    # 0.90 s: the dive lands in the pool: a big friendly splash
    return splash(0.9, rng_for("splash"), 1.0)


@effect("Assets/Sounds/Character/end-1.ogg")
def end_1():
    # 1.50 s: over the finish line: the crowd cheers with a bright "ta-da" on top
    r = rng_for("end-1")
    c = crowd(1.5, r, [(0, 0.3), (0.15, 1), (1.0, 0.8), (1.5, 0.3)], claps=1.0, whoops=4, voices=10)
    tada = chime([note("G5"), note("C6")], 0.6, 0.12, 0.25, "tri", 0.5)
    return place(gain(c, 0.8), tada, 0.02)


@effect("Assets/Sounds/Character/end-2.ogg")
def end_2():
    # 1.50 s: over the finish line: applause and happy whistles from the stands
    r = rng_for("end-2")
    c = crowd(1.5, r, [(0, 0.4), (0.2, 1), (1.1, 0.7), (1.5, 0.2)], claps=2.0, whoops=6, vowel=(600, 1000), voices=10, base=240)
    whistle = osc(vibrato(glide(1500, 2200, 0.2), 7, 0.01), 0.45, "sine")
    whistle = mul(whistle, env_points(0.45, [(0, 0), (0.03, 1), (0.3, 0.7), (0.45, 0)]))
    return place(gain(c, 0.8), whistle, 0.1, 0.15)


@effect("Assets/Sounds/Character/turbo.ogg")
def turbo():
    # 0.60 s: turbo! a bright power-up run of notes with a rush of air
    r = rng_for("turbo")
    notes = [note(n) for n in ("C5", "E5", "G5", "C6", "E6")]
    out = []
    for k, f in enumerate(notes):
        place(out, tone(f, 0.12, "square", 0.002, 0.05, 0.5), k * 0.05)
    out = biquad(out, "lp", 3500)
    place(out, swoosh(0.45, r, 600, 3500, q=1.5, peak_at=0.5), 0.1, 0.6)
    return trim_to(out, 0.6)


# ---------------------------------------------------------------------------
# Start countdown


@effect("Assets/Sounds/Countdown/countdown.ogg")
def countdown_tick():
    # 0.22 s: the beep for each of 3, 2, 1 (one digit lasts 0.83 s at 60 frames a second)
    b = tone(note("A5"), 0.22, "tri", 0.003, 0.08)
    return mix(b, gain(tone(note("A6"), 0.22, "sine", 0.002, 0.03), 0.2))


@effect("Assets/Sounds/Countdown/whistle.ogg")
def countdown_whistle():
    # 0.70 s: the starting whistle: a bright pea-whistle trill, short and not shrill
    r = rng_for("whistle")
    dur = 0.7
    trill = lambda t: 2350 * (1 + 0.035 * math.sin(TAU * 32 * t))
    w = osc(trill, dur, "sine")
    am = [0.75 + 0.25 * math.sin(TAU * 32 * i / RATE + 1.0) for i in range(len(w))]
    w = mul(w, am)
    breath = biquad(noise(dur, r), "bp", 2400, 2.0)
    s = mix(w, gain(breath, 0.3))
    return mul(s, env_points(dur, [(0, 0), (0.02, 1), (0.5, 0.9), (dur, 0)]))


# ---------------------------------------------------------------------------
# Stadium crowd (a crowd show lasts 6 s, then 6 s of rest)


@effect("Assets/Sounds/Crowd/camera.ogg")
def crowd_camera():
    # 4.00 s: photographers in the stands: a scatter of soft shutter clicks over a murmur. The
    # clicks ring a little (12 ms) and pass a gentle limiter, so the effect is as loud as the
    # others without a sharp peak.
    r = rng_for("camera")
    dur = 4.0
    out = gain(crowd(dur, r, [(0, 0.1), (dur, 0.1)], voices=6), 0.35)
    clicks = [0.0] * len(out)
    t = 0.15
    while t < dur - 0.3:
        shutter = mix(biquad(noise_burst(0.04, r, 0.0005, 0.012), "bp", 3500, 1.2),
                      gain(tone(1800, 0.04, "sine", 0.0005, 0.012), 0.4))
        place(clicks, shutter, t, 0.9)
        place(clicks, biquad(noise_burst(0.04, r, 0.0005, 0.0144), "bp", 2500, 1.2), t + 0.07, 0.6)
        t += r.uniform(0.25, 0.7)
    top = max(abs(v) for v in clicks) or 1.0
    clicks = [top * math.tanh(2 * v / top) / math.tanh(2) for v in clicks]
    return trim_to(mix(out, clicks), dur)


def _cheer_show(name, vowel, base):
    # the whole crowd cheers from 1.5 to 2.5 s and from 4.5 to 5.5 s of the 6-s show
    pts = [(0, 0.15), (1.3, 0.2), (1.6, 1), (2.5, 0.9), (3.1, 0.25), (4.3, 0.2), (4.6, 1), (5.5, 0.9), (6.0, 0.3)]
    return crowd(6.0, rng_for(name), pts, claps=1.2, whoops=10, vowel=vowel, base=base)


@effect("Assets/Sounds/Crowd/crowd-all0.ogg")
def crowd_all0():
    # 6.00 s: whole-crowd cheer, two swells (1.5-2.5 s, 4.5-5.5 s)
    return _cheer_show("crowd-all0", (650, 1100), 200)


@effect("Assets/Sounds/Crowd/crowd-all1.ogg")
def crowd_all1():
    # 6.00 s: as crowd-all0 with other voices ("eh" rather than "ah")
    return _cheer_show("crowd-all1", (520, 1750), 240)


@effect("Assets/Sounds/Crowd/crowd-wave.ogg")
def crowd_wave():
    # 6.00 s: the crowd cheers in waves, one swell every 1.3 s
    pts = [(0, 0.15)]
    t = 0.65
    while t < 6.0:
        pts += [(t, 0.3), (t + 0.35, 0.95), (t + 1.0, 0.3)]
        t += 1.3
    pts.append((6.0, 0.2))
    return crowd(6.0, rng_for("crowd-wave"), pts, claps=0.4, whoops=8, vowel=(600, 1000))


@effect("Assets/Sounds/Crowd/crowd-flags.ogg")
def crowd_flags():
    # 5.50 s: flags wave in the stands: fluttering cloth over a happy chattering crowd
    r = rng_for("crowd-flags")
    dur = 5.5
    c = crowd(dur, r, [(0, 0.2), (0.8, 0.55), (4.5, 0.5), (dur, 0.2)], claps=0.8, whoops=4, voices=10)
    cloth = biquad(noise(dur, r), "bp", 1400, 0.8)
    flap = [0.5 + 0.5 * math.sin(TAU * (5.5 * i / RATE + 0.3 * math.sin(TAU * 0.4 * i / RATE))) for i in range(len(cloth))]
    cloth = mul(cloth, [f ** 3 for f in flap])
    cloth = mul(cloth, env_points(dur, [(0, 0), (0.5, 1), (dur - 0.5, 1), (dur, 0)]))
    return mix(c, gain(cloth, 0.2))


# ---------------------------------------------------------------------------
# Darts (soft darts and balloons)


@effect("Assets/Sounds/Darts/board-hit.ogg")
def darts_board_hit():
    # 0.20 s: the dart sticks in the board: a short, dull "thock"
    r = rng_for("board-hit")
    t = thud(0.2, r, 260, 140, 0.025, 0.5, 2500)
    tick = tone(2100, 0.2, "sine", 0.0003, 0.006, 0.25)
    return mix(t, tick)


@effect("Assets/Sounds/Darts/bulls-eye.ogg")
def darts_bulls_eye():
    # 1.00 s: the centre balloon! a sparkling "ding-ding-ding" (the pop itself is "burst")
    c = chime([note(n) for n in ("E6", "G6", "C7")], 0.6, 0.1, 0.22, "sine")
    return trim_to(c, 1.0)


@effect("Assets/Sounds/Darts/burst.ogg")
def darts_burst():
    # 0.30 s: a balloon bursts
    return pop(0.3, rng_for("burst"), 800, 160, 2400)


@effect("Assets/Sounds/Darts/inflate.ogg")
def darts_inflate():
    # 0.45 s: the centre balloon blows up again (its grow tween is 0.35 s): "fwoo-ip"
    r = rng_for("inflate")
    dur = 0.45
    air = svf(noise(dur, r), glide(400, 1800, dur), q=2.0)
    air = mul(air, env_points(dur, [(0, 0), (0.05, 0.6), (0.33, 1), (dur, 0)]))
    squeak = osc(vibrato(glide(300, 800, 0.35), 25, 0.03), dur, "tri")
    squeak = mul(squeak, env_points(dur, [(0, 0), (0.05, 0.3), (0.33, 0.5), (dur, 0)]))
    return mix(air, gain(squeak, 0.35))


@effect("Assets/Sounds/Darts/throw.ogg")
def darts_throw():
    # 0.25 s: the dart flies off: a thin, quick swish
    return swoosh(0.25, rng_for("darts-throw"), 1800, 3600, q=2.2, peak_at=0.25)


@effect("Assets/Sounds/Darts/wall-hit.ogg")
def darts_wall_hit():
    # 0.22 s: a miss: the dart taps the wooden wall: "tok"
    r = rng_for("wall-hit")
    body = mix(tone(520, 0.22, "sine", 0.0005, 0.03), gain(tone(860, 0.22, "sine", 0.0005, 0.02), 0.5))
    return mix(body, gain(biquad(noise_burst(0.22, r, 0.0004, 0.008), "bp", 1200, 1.3), 0.5))


# ---------------------------------------------------------------------------
# Results panel and end jingles


@effect("Assets/Sounds/End/slide.ogg")
def end_panel_slide():
    # 0.45 s: the results card slides in from the right
    r = rng_for("panel-slide")
    w = swoosh(0.45, r, 1800, 500, q=1.2, peak_at=0.4)
    settle = tone(note("C5"), 0.15, "sine", 0.002, 0.04, 0.3)
    return place(w, settle, 0.3)


@effect("Assets/Sounds/End/score-slide.ogg")
def end_score_slide():
    # 0.60 s: the result appears: a falling "whoomp" that lands on a bright note
    r = rng_for("score-slide")
    drop = osc(glide(1200, 300, 0.35), 0.4, "tri")
    drop = mul(drop, env_points(0.4, [(0, 0), (0.05, 0.5), (0.35, 0.6), (0.4, 0)]))
    out = mix(gain(drop, 0.6), gain(swoosh(0.4, r, 2000, 600, q=1.3), 0.5))
    place(out, chime([note("C6"), note("E6")], 0.25, 0.0, 0.1, "tri", 0.6), 0.35)
    return trim_to(out, 0.6)


def _jingle(melody, chords, bpm, shape="tri"):
    """A short tune: melody as (note, beats) with None for a rest; chords as (notes, beats)."""
    beat = 60.0 / bpm
    out = []
    t = 0.0
    for n, b in melody:
        if n:
            d = b * beat
            dec = 0.2 + 0.15 * b
            place(out, tone(note(n), d + 4 * dec, shape, 0.005, dec), t, 0.6)
            place(out, tone(note(n) * 2, d + 0.4, "sine", 0.002, 0.1), t, 0.12)
        t += b * beat
    t = 0.0
    for ns, b in chords:
        d = b * beat
        dec = 0.3 * b
        for n in ns:
            place(out, tone(note(n), d + 4 * dec, "organ", 0.01, dec), t, 0.16)
        t += d
    return out


@effect("Assets/Sounds/End/score-music.ogg")
def end_score_music():
    # 3.00 s: the happy end jingle: a bouncy "ta-da-da-DAA" with a little drum roll
    r = rng_for("score-music")
    mel = [("G4", 0.5), ("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("E5", 0.5), ("G5", 0.5), ("C6", 2.5)]
    chords = [(("C4", "E4", "G4"), 2), (("F4", "A4", "C5"), 1), (("C4", "E4", "G4", "C5"), 2.5)]
    out = _jingle(mel, chords, 150)
    beat = 0.4
    for k in range(8):
        place(out, gain(noise_burst(0.06, r, 0.001, 0.015), 0.12), 1.2 + k * 0.05)
    place(out, thud(0.3, r, 120, 55, 0.1, 0.1), 0.0, 0.6)
    place(out, thud(0.3, r, 120, 55, 0.1, 0.1), 2 * beat * 1.0, 0.5)
    place(out, thud(0.4, r, 120, 50, 0.15, 0.1), 1.6, 0.7)
    out = reverb(out, 0.25, 0.7, 0.8)
    return fade_tail(out, 3.0)


def fade_tail(x, dur, tail=0.5):
    x = trim_to(x, dur)
    env = env_points(dur, [(0, 1), (dur - tail, 1), (dur, 0)])
    return mul(x, env)


@effect("Assets/Sounds/End/bg-cheer.ogg")
def end_bg_cheer():
    # 3.50 s: the end jingle as the stadium cheers: a roar of cheering and clapping
    r = rng_for("bg-cheer")
    dur = 3.5
    c = crowd(dur, r, [(0, 0.3), (0.3, 1), (2.4, 0.85), (dur, 0.1)], claps=2.5, whoops=10, voices=16)
    tada = _jingle([("C5", 0.5), ("G5", 1.5)], [(("C4", "E4", "G4"), 2)], 140)
    return mix(c, gain(trim_to(tada, dur), 0.5))


@effect("Assets/Sounds/End/bg-club-brazil.ogg")
def end_bg_club_brazil():
    # 4.00 s: the end jingle as a little carnival band: samba drums, shaker and a whistle
    r = rng_for("brazil")
    bpm = 120
    beat = 60.0 / bpm
    six = beat / 4
    out = silence(4.0)
    bars = 2
    for s in range(bars * 16):
        t = s * six
        if s % 8 in (0, 3, 4, 7):  # surdo pattern
            deep = s % 8 in (4,)
            place(out, thud(0.3, r, 110 if deep else 150, 55 if deep else 80, 0.12, 0.05), t, 0.7 if deep else 0.45)
        place(out, biquad(noise_burst(0.05, r, 0.004, 0.015), "hp", 5000), t, 0.28 if s % 2 else 0.16)  # shaker
        if s % 16 in (0, 3, 6, 10, 12):  # tamborim
            place(out, tone(900, 0.06, "sine", 0.0005, 0.012), t, 0.25)
    mel = [("G5", 0.5), ("E5", 0.25), ("G5", 0.75), ("A5", 0.5), ("G5", 0.5), ("E5", 0.5), ("C5", 0.5), ("D5", 0.5), ("E5", 0.5), ("C5", 2.0)]
    place(out, _jingle(mel, [(("C4", "E4", "G4"), 2), (("G3", "D4", "F4"), 2), (("C4", "E4", "G4"), 2)], bpm, "marimba"), 0.0, 0.9)
    for k in range(3):
        w = osc(lambda t: 2300 * (1 + 0.03 * math.sin(TAU * 30 * t)), 0.12, "sine")
        place(out, mul(w, env_adsr(0.12, 0.005, 0.0, 1.0, 0.03)), 3.0 + k * 0.15, 0.12)
    return fade_tail(out, 4.0, 0.4)


# ---------------------------------------------------------------------------
# Football


@effect("Assets/Sounds/Football/ground-fall.ogg")
def football_ground_fall():
    # 0.28 s: the ball lands on the grass: a soft "thup" with a swish of grass
    r = rng_for("ground-fall")
    t = thud(0.28, r, 150, 60, 0.06, 0.2, 900)
    grass = mul(biquad(noise(0.28, r), "hp", 2500), env_perc(0.28, 0.002, 0.04))
    return mix(t, gain(grass, 0.2))


@effect("Assets/Sounds/Football/kick.ogg")
def football_kick():
    # 0.22 s: a kick: a round, punchy "puck"
    r = rng_for("kick")
    b = thud(0.22, r, 260, 90, 0.04, 0.5, 3000)
    return mix(b, tone(520, 0.22, "sine", 0.0008, 0.02, 0.3))


@effect("Assets/Sounds/Football/pole-hit.ogg")
def football_pole_hit():
    # 0.70 s: the ball bounces off a goal post: a gentle "clang" that rings out
    dur = 0.7
    parts = [(610, 1.0, 0.22), (1580, 0.45, 0.12), (2710, 0.25, 0.08), (3900, 0.1, 0.05)]
    ring = mix(*[tone(f, dur, "sine", 0.0008, d, a) for f, a, d in parts])
    knock = thud(dur, rng_for("pole-hit"), 240, 100, 0.03, 0.3)
    return mix(gain(ring, 0.8), gain(knock, 0.6))


@effect("Assets/Sounds/Football/score.ogg")
def football_score():
    # 1.60 s: a goal! the net swishes, a bright chime and a burst of cheering
    r = rng_for("fb-score")
    dur = 1.6
    c = crowd(dur, r, [(0, 0.4), (0.15, 1), (1.1, 0.7), (dur, 0.1)], claps=1.5, whoops=5, voices=10)
    out = gain(c, 0.8)
    place(out, chime([note("C6"), note("E6"), note("G6")], 0.5, 0.07, 0.2, "tri", 0.45), 0.0)
    return trim_to(out, dur)


# ---------------------------------------------------------------------------
# Formula racing


@effect("Assets/Sounds/Formula/skid.ogg")
def formula_skid():
    # 0.70 s: the little car skids: a wobbly rubber squeal, kept soft
    r = rng_for("skid")
    dur = 0.7
    sq = osc(vibrato(glide(1250, 950, dur), 13, 0.03), dur, "tri")
    hiss = biquad(noise(dur, r), "bp", 2600, 2.0)
    s = mix(gain(sq, 0.5), gain(hiss, 0.5))
    s = biquad(s, "lp", 3500)
    return mul(s, env_points(dur, [(0, 0), (0.04, 1), (0.4, 0.7), (dur, 0)]))


@effect("Assets/Sounds/Formula/car-move.ogg")
def formula_car_move():
    # 0.50 s: a rival changes lane (a 0.5-s move): a short "nee-yown" pass
    dur = 0.5
    f = lambda t: 140 * (1 + 0.45 * math.sin(math.pi * t / dur))
    e = osc(f, dur, "saw")
    e = mul(e, [0.6 + 0.4 * math.sin(TAU * 30 * i / RATE) for i in range(len(e))])
    e = biquad(e, "lp", 1200)
    return mul(e, env_points(dur, [(0, 0), (0.2, 1), (dur, 0)]))


@effect("Assets/Sounds/Formula/finish.ogg")
def formula_finish():
    # 1.30 s: across the finish line: a bright bell fanfare
    c = chime([note(n) for n in ("G5", "C6", "E6", "G6")], 0.8, 0.09, 0.3, "tri")
    bell = chime([note("C7")], 0.9, 0, 0.35, "sine", 0.4)
    return trim_to(place(c, bell, 0.36), 1.3)


# ---------------------------------------------------------------------------
# Rafting


@effect("Assets/Sounds/Rafting/paddle.ogg")
def rafting_paddle():
    # 0.50 s: a paddle pulls through the water (the back swing lasts 0.5 s)
    r = rng_for("paddle")
    dur = 0.5
    water = svf(noise(dur, r), glide(500, 1300, dur), q=1.3)
    water = mul(water, env_points(dur, [(0, 0), (0.05, 1), (0.25, 0.6), (dur, 0)]))
    drops = []
    for _ in range(6):
        t = r.uniform(0.15, 0.4)
        f = r.uniform(700, 1500)
        place(drops, tone(glide(f, f * 1.6, 0.03), 0.05, "sine", 0.002, 0.012), t, 0.2)
    plunge = tone(glide(260, 160, 0.08), dur, "sine", 0.004, 0.05, 0.35)
    return mix(water, trim_to(drops, dur), plunge)


@effect("Assets/Sounds/Rafting/hitside.ogg")
def rafting_hitside():
    # 0.40 s: the rubber raft bumps a bank or a rock: a soft "bomf" with a splash
    r = rng_for("raft-hitside")
    b = thud(0.4, r, 160, 70, 0.07, 0.2, 800)
    boing = mul(osc(vibrato(150, 12, 0.05), 0.4, "tri"), env_perc(0.4, 0.003, 0.08))
    s = splash(0.4, r, 0.4)
    return mix(b, gain(boing, 0.3), gain(s, 0.5))


def engine_loop():
    """Formula's engine: an exactly periodic 1-s loop (all parts repeat whole inside it).

    The game changes its pitch from 0.8 to about 1.47 and its volume with the speed."""
    dur = 1.0
    n = samples(dur)
    f0 = 96  # whole cycles in the loop
    out = [0.0] * n
    for k, a in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.06)):
        for i in range(n):
            out[i] += a * math.sin(TAU * f0 * k * i / n)
    # cylinder pulses at 24 Hz, also whole in the loop
    out = [out[i] * (0.7 + 0.3 * math.sin(TAU * 24 * i / n)) for i in range(n)]
    # rumble: noise filtered around the loop twice so its start and end meet
    rng = random.Random(1234)
    base = noise(dur, rng)
    twice = biquad(biquad(base + base, "lp", 350), "lp", 350)
    rumble = twice[n:]
    out = [out[i] * 0.8 + rumble[i] * 3.0 for i in range(n)]
    # filters run twice around the loop, keeping the second lap, so the ends stay joined
    out = biquad(out + out, "lp", 1500)[n:]
    return out
