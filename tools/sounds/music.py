"""The three music loops: two main-menu tunes and the rafting tune.

Each loop is a whole number of bars. Notes that ring past the end are wrapped onto the
start and the reverb is run over two copies of the loop (the second copy is kept), so
the last sample flows straight into the first and the loop repeats without a seam.
"""

import math
import random

from effects import note
from synth import (
    RATE,
    TAU,
    biquad,
    env_adsr,
    env_perc,
    gain,
    glide,
    lowpass1,
    mul,
    noise,
    osc,
    place_wrapped,
    reverb,
    samples,
    tone,
)


def parse(text):
    """ "E5:1 G5:0.5 -:1" -> [("E5", 1.0), ("G5", 0.5), (None, 1.0)]"""
    out = []
    for tok in text.split():
        n, b = tok.split(":")
        out.append((None if n == "-" else n, float(b)))
    return out


# ---------------------------------------------------------------------------
# Instruments: each returns the samples of one note of `dur` seconds (plus its ring).


def flute(f, dur, rng):
    d = dur + 0.15
    vib = lambda t: f * (1 + 0.006 * min(1.0, t / 0.25) * math.sin(TAU * 5.2 * t))
    s = osc(vib, d, "flute", rng.random())
    breath = lowpass1(noise(d, rng), 3000)
    e = env_adsr(d, 0.03, 0.1, 0.75, 0.15)
    return [(s[i] + breath[i] * 0.04) * e[i] for i in range(len(s))]


def marimba(f, dur, rng):
    d = min(dur, 0.6) + 0.5
    s = osc(f, d, "marimba", rng.random())
    e = env_perc(d, 0.002, 0.28)
    k = tone(f * 3.98, d, "sine", 0.001, 0.03, 0.25)
    return [s[i] * e[i] + k[i] for i in range(len(s))]


def pluck(f, dur, rng):
    d = min(dur, 0.5) + 0.3
    s = osc(f, d, "tri", rng.random())
    e = env_perc(d, 0.003, 0.16)
    return mul(s, e)


def reed(f, dur, rng):
    d = dur + 0.1
    s = osc(lambda t: f * (1 + 0.004 * math.sin(TAU * 5.5 * t)), d, "reed", rng.random())
    return mul(s, env_adsr(d, 0.02, 0.08, 0.7, 0.1))


def bass(f, dur, rng):
    d = dur + 0.05
    s = osc(f, d, "tri", rng.random())
    sub = osc(f, d, "sine")
    e = env_adsr(d, 0.005, 0.15, 0.6, 0.05)
    return [(s[i] * 0.6 + sub[i] * 0.6) * e[i] for i in range(len(s))]


def pad(f, dur, rng):
    d = dur + 0.2
    s = osc(f, d, "organ", rng.random())
    return mul(s, env_adsr(d, 0.12, 0.2, 0.8, 0.25))


def kick(rng):
    return tone(glide(130, 48, 0.09), 0.22, "sine", 0.001, 0.08)


def snare(rng):
    d = 0.16
    n = biquad(noise(d, rng), "bp", 1900, 0.7)
    n = mul(n, env_perc(d, 0.001, 0.04))
    body = tone(glide(240, 180, 0.05), d, "sine", 0.001, 0.03)
    return [n[i] * 0.8 + body[i] * 0.4 for i in range(len(n))]


def hat(rng):
    d = 0.05
    n = biquad(noise(d, rng), "hp", 7000)
    return mul(n, env_perc(d, 0.0005, 0.012))


def shaker(rng):
    d = 0.07
    n = biquad(noise(d, rng), "hp", 5000)
    return mul(n, env_perc(d, 0.01, 0.02))


def tom(f, rng):
    return tone(glide(f * 1.4, f, 0.05), 0.3, "sine", 0.001, 0.1)


# ---------------------------------------------------------------------------


class Loop:
    def __init__(self, bpm, beats_per_bar, bars, seed):
        self.beat = 60.0 / bpm
        self.bar = beats_per_bar * self.beat
        self.bars = bars
        self.length = bars * self.bar
        self.n = samples(self.length)
        self.out = [0.0] * self.n
        self.rng = random.Random(seed)

    def line(self, instrument, notes, start_beat, level, transpose=1.0, humanise=0.006):
        t = start_beat * self.beat
        for n, b in notes:
            if n:
                d = b * self.beat
                sig = instrument(note(n) * transpose, d, self.rng)
                at = t + self.rng.uniform(0, humanise)
                place_wrapped(self.out, sig, at, level * self.rng.uniform(0.9, 1.0))
            t += b * self.beat

    def chord(self, instrument, names, at_beat, beats, level):
        for n in names:
            sig = instrument(note(n), beats * self.beat, self.rng)
            place_wrapped(self.out, sig, at_beat * self.beat + self.rng.uniform(0, 0.008), level)

    def hit(self, sig, at_beat, level):
        place_wrapped(self.out, sig, at_beat * self.beat + self.rng.uniform(0, 0.004), level)

    def master(self, wet=0.18):
        # reverb over two copies, keep the second: its start already holds the end's tail
        n = self.n
        twice = reverb(self.out + self.out, wet, 0.75, 0.0)
        looped = twice[n : 2 * n]
        # gentle top: nothing sharp for small ears; the filter also runs twice around
        looped = lowpass1(looped + looped, 7000)[n:]
        m = sum(looped) / n
        return [v - m for v in looped]


CHORDS = {
    "C": ("C4", "E4", "G4"),
    "F": ("F3", "A3", "C4"),
    "G": ("G3", "B3", "D4"),
    "Am": ("A3", "C4", "E4"),
    "Em": ("E3", "G3", "B3"),
    "D": ("D4", "F#4", "A4"),
    "A": ("A3", "C#4", "E4"),
    "Bm": ("B3", "D4", "F#4"),
}
ROOTS = {"C": "C3", "F": "F2", "G": "G2", "Am": "A2", "Em": "E2", "D": "D3", "A": "A2", "Bm": "B2"}


def fifth_of(root):
    # the fifth above a bass root, by name, for walking patterns
    return note(root) * 1.5


def music_main_menu0():
    """Bright and bouncy, C major, 104 beats a minute, 16 bars of 4/4: 36.9 s."""
    L = Loop(104, 4, 16, 1001)
    prog = ["C", "G", "Am", "F", "C", "F", "G", "C", "F", "C", "G", "Am", "F", "C", "G", "G"]
    melody = parse(
        "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 "
        "D5:1 G4:1 B4:1 D5:1 "
        "C5:1 E5:1 A5:1.5 G5:0.5 "
        "F5:1 E5:1 D5:2 "
        "E5:1 G5:1 C6:1 G5:1 "
        "A5:1 G5:0.5 F5:0.5 E5:1 C5:1 "
        "D5:1 E5:0.5 F5:0.5 G5:1 B4:1 "
        "C5:3 -:1 "
        "A5:1.5 G5:0.5 F5:1 A5:1 "
        "G5:1.5 E5:0.5 C5:2 "
        "D5:1 G5:1 F5:1 D5:1 "
        "E5:1.5 D5:0.5 C5:1 A4:1 "
        "F5:1 A5:1 C6:1.5 A5:0.5 "
        "G5:1 E5:1 G5:1 C6:1 "
        "B5:1 A5:0.5 G5:0.5 F5:1 D5:1 "
        "D5:2 B4:1 G4:1"
    )
    L.line(flute, melody, 0, 0.42)
    L.line(marimba, melody, 0, 0.16, transpose=0.5)
    for b, c in enumerate(prog):
        root = ROOTS[c]
        beat0 = b * 4
        # bass: root, fifth, root, fifth
        for k in range(4):
            f = note(root) if k % 2 == 0 else fifth_of(root)
            L.hit(bass(f, 0.9 * L.beat, L.rng), beat0 + k, 0.32)
        # chords on the off-beats
        for k in range(4):
            L.chord(pluck, CHORDS[c], beat0 + k + 0.5, 0.5, 0.09)
        L.chord(pad, CHORDS[c], beat0, 4, 0.035)
        # soft drums
        L.hit(kick(L.rng), beat0, 0.45)
        L.hit(kick(L.rng), beat0 + 2, 0.38)
        L.hit(snare(L.rng), beat0 + 1, 0.16)
        L.hit(snare(L.rng), beat0 + 3, 0.16)
        for k in range(8):
            L.hit(shaker(L.rng), beat0 + k * 0.5, 0.07 if k % 2 else 0.04)
    return L.master(0.2)


def music_main_menu1():
    """A gentle, sunny waltz, G major, 138 beats a minute, 32 bars of 3/4: 41.7 s."""
    L = Loop(138, 3, 32, 2002)
    prog = ["G", "Em", "C", "D", "G", "Em", "Am", "D", "C", "D", "G", "Em", "C", "D", "G", "D"]
    prog = prog + prog
    tune = parse(
        "B4:1 D5:1 G5:1 "
        "G5:2 E5:1 "
        "E5:1 G5:1 E5:1 "
        "D5:2 A4:1 "
        "B4:1 D5:1 G5:1 "
        "B5:2 G5:1 "
        "A5:1 G5:1 E5:1 "
        "F#5:2 D5:1 "
        "E5:1 G5:1 C6:1 "
        "A5:2 F#5:1 "
        "G5:1 B5:1 D6:1 "
        "B5:2 G5:1 "
        "C6:1 B5:1 A5:1 "
        "A5:1 G5:1 F#5:1 "
        "G5:3 "
        "D5:1 E5:1 F#5:1"
    )
    # first time round on marimba, second time on a soft flute with the marimba an octave down
    L.line(marimba, tune, 0, 0.42)
    L.line(flute, tune, 48, 0.36)
    L.line(marimba, tune, 48, 0.15, transpose=0.5)
    ROOTS_W = dict(ROOTS, C="C3", D="D3", G="G2", Em="E2", Am="A2")
    for b, c in enumerate(prog):
        beat0 = b * 3
        root = ROOTS_W[c]
        L.hit(bass(note(root), 1.5 * L.beat, L.rng), beat0, 0.36)
        L.chord(pluck, CHORDS[c], beat0 + 1, 0.8, 0.08)
        L.chord(pluck, CHORDS[c], beat0 + 2, 0.8, 0.07)
        L.chord(pad, CHORDS[c], beat0, 3, 0.03)
        L.hit(kick(L.rng), beat0, 0.25)
        L.hit(hat(L.rng), beat0 + 1, 0.05)
        L.hit(hat(L.rng), beat0 + 2, 0.05)
    return L.master(0.24)


def music_rafting():
    """Adventurous and lively, D major, 128 beats a minute, 16 bars of 4/4: 30.0 s."""
    L = Loop(128, 4, 16, 3003)
    prog = ["D", "A", "Bm", "G", "D", "A", "G", "A", "Bm", "G", "D", "A", "G", "A", "D", "A"]
    melody = parse(
        "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 A5:1 "
        "E5:0.5 A5:0.5 C#6:1 A5:1 E5:1 "
        "D5:0.5 F#5:0.5 B5:1 A5:0.5 F#5:0.5 D5:1 "
        "G5:1.5 F#5:0.5 E5:1 D5:1 "
        "F#5:0.5 A5:0.5 D6:1 E6:0.5 D6:0.5 A5:1 "
        "C#6:1 B5:0.5 A5:0.5 E5:2 "
        "D5:0.5 E5:0.5 G5:1 B5:1 G5:1 "
        "A5:3 -:1 "
        "B5:1 A5:0.5 F#5:0.5 D5:1 F#5:1 "
        "G5:1 B5:1 D6:2 "
        "A5:1 F#5:0.5 A5:0.5 D6:1 A5:1 "
        "C#6:1.5 B5:0.5 A5:2 "
        "B5:0.5 A5:0.5 G5:1 E5:1 G5:1 "
        "A5:0.5 G5:0.5 F#5:1 E5:1 C#5:1 "
        "D5:1 F#5:1 A5:1 D6:1 "
        "C#6:1 A5:1 E5:1 C#5:1"
    )
    L.line(reed, melody, 0, 0.26, transpose=0.5)
    L.line(marimba, melody, 0, 0.3)
    for b, c in enumerate(prog):
        beat0 = b * 4
        root = ROOTS[c]
        # driving bass in eighths: root root fifth root ...
        for k in range(8):
            f = note(root) * (1.5 if k in (3, 6) else (2.0 if k == 5 else 1.0))
            L.hit(bass(f, 0.45 * L.beat, L.rng), beat0 + k * 0.5, 0.28)
        for k in (0.5, 1.5, 2.5, 3.5):
            L.chord(pluck, CHORDS[c], beat0 + k, 0.4, 0.08)
        L.hit(kick(L.rng), beat0, 0.45)
        L.hit(kick(L.rng), beat0 + 2.5, 0.32)
        L.hit(snare(L.rng), beat0 + 1, 0.15)
        L.hit(snare(L.rng), beat0 + 3, 0.15)
        for k in range(8):
            L.hit(hat(L.rng), beat0 + k * 0.5, 0.06 if k % 2 else 0.035)
        if b % 4 == 3:  # a little tom run into the next phrase
            for k, f in enumerate((220, 180, 150, 120)):
                L.hit(tom(f, L.rng), beat0 + 3 + k * 0.25, 0.22)
    return L.master(0.16)


MUSIC = {
    "Assets/Sounds/music-main-menu0.ogg": music_main_menu0,
    "Assets/Sounds/music-main-menu1.ogg": music_main_menu1,
    "Assets/Sounds/Rafting/music.ogg": music_rafting,
}
