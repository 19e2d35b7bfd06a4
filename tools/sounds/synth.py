"""Small sound synthesis kit for the game's effects and music (Python standard library only).

Signals are plain lists of floats at RATE samples a second, nominally within -1..1.
Everything random goes through a `random.Random` made with a fixed seed, so a rebuild
gives the same files.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave
import zlib

RATE = 44100
TAU = 2.0 * math.pi

# ---------------------------------------------------------------------------
# Wave tables: band-limited shapes read with linear interpolation.

TABLE_SIZE = 4096


def _table(harmonics):
    t = [0.0] * (TABLE_SIZE + 1)
    for k, a in harmonics:
        for i in range(TABLE_SIZE):
            t[i] += a * math.sin(TAU * k * i / TABLE_SIZE)
    peak = max(abs(v) for v in t) or 1.0
    t = [v / peak for v in t]
    t[TABLE_SIZE] = t[0]
    return t


TABLES = {
    "sine": _table([(1, 1.0)]),
    "tri": _table([(k, ((-1) ** ((k - 1) // 2)) / (k * k)) for k in range(1, 16, 2)]),
    "square": _table([(k, 1.0 / k) for k in range(1, 12, 2)]),
    "saw": _table([(k, 1.0 / k) for k in range(1, 13)]),
    # mellow organ-like and flute-like timbres for the music
    "organ": _table([(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)]),
    "flute": _table([(1, 1.0), (2, 0.18), (3, 0.08)]),
    "reed": _table([(1, 1.0), (2, 0.35), (3, 0.45), (4, 0.15), (5, 0.2), (7, 0.08)]),
    "marimba": _table([(1, 1.0), (4, 0.12)]),
}


def seconds(n):
    return n / RATE


def samples(t):
    return int(round(t * RATE))


def silence(dur):
    return [0.0] * samples(dur)


def osc(freq, dur, shape="sine", phase=0.0):
    """Oscillator. `freq` is a number or a function of time (s) for glides."""
    n = samples(dur)
    tab = TABLES[shape]
    out = [0.0] * n
    ph = phase * TABLE_SIZE
    if callable(freq):
        step = TABLE_SIZE / RATE
        for i in range(n):
            ip = int(ph)
            fr = ph - ip
            a = tab[ip]
            out[i] = a + (tab[ip + 1] - a) * fr
            ph += freq(i / RATE) * step
            while ph >= TABLE_SIZE:
                ph -= TABLE_SIZE
            while ph < 0:
                ph += TABLE_SIZE
    else:
        inc = freq * TABLE_SIZE / RATE
        for i in range(n):
            ip = int(ph)
            fr = ph - ip
            a = tab[ip]
            out[i] = a + (tab[ip + 1] - a) * fr
            ph += inc
            if ph >= TABLE_SIZE:
                ph -= TABLE_SIZE * int(ph / TABLE_SIZE)
    return out


def noise(dur, rng):
    g = rng.random
    return [g() * 2.0 - 1.0 for _ in range(samples(dur))]


def pink(dur, rng):
    """Soft pink-ish noise (Paul Kellet's economy filter)."""
    b0 = b1 = b2 = 0.0
    out = []
    g = rng.random
    for _ in range(samples(dur)):
        w = g() * 2.0 - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out.append((b0 + b1 + b2 + w * 0.1848) * 0.2)
    return out


# ---------------------------------------------------------------------------
# Envelopes (all return lists the length of the signal they shape)


def env_adsr(dur, a=0.005, d=0.05, s=0.7, r=0.1):
    n = samples(dur)
    na, nd, nr = samples(a), samples(d), samples(r)
    out = [0.0] * n
    for i in range(n):
        if i < na:
            v = i / max(1, na)
        elif i < na + nd:
            v = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        else:
            v = s
        left = n - i
        if left < nr:
            v *= left / max(1, nr)
        out[i] = v
    return out


def env_perc(dur, attack=0.002, decay=0.1):
    """Fast attack, exponential decay with time constant `decay` seconds; zero at the end."""
    n = samples(dur)
    na = max(1, samples(attack))
    k = math.exp(-1.0 / (decay * RATE))
    out = [0.0] * n
    v = 1.0
    tail = min(n, samples(0.01))
    for i in range(n):
        if i < na:
            e = i / na
        else:
            e = v
            v *= k
        left = n - i
        if left < tail:
            e *= left / tail
        out[i] = e
    return out


def env_points(dur, points):
    """Piecewise-linear envelope through (time, level) points."""
    n = samples(dur)
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / RATE
        while j + 1 < len(pts) - 1 and t > pts[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = pts[j], pts[min(j + 1, len(pts) - 1)]
        if t <= t0:
            out[i] = v0
        elif t >= t1:
            out[i] = v1
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def mul(a, b):
    n = min(len(a), len(b))
    return [a[i] * b[i] for i in range(n)]


def gain(a, g):
    return [v * g for v in a]


def mix(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def place(dst, src, at, g=1.0):
    """Adds `src` into `dst` from time `at` (s), growing `dst` when needed."""
    o = samples(at)
    need = o + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * g
    return dst


def place_wrapped(dst, src, at, g=1.0):
    """Adds `src` into the loop `dst` from time `at`, wrapping past the end to the start."""
    n = len(dst)
    o = samples(at)
    for i, v in enumerate(src):
        dst[(o + i) % n] += v * g
    return dst


def soft_clip(a, drive=1.0):
    return [math.tanh(v * drive) for v in a]


# ---------------------------------------------------------------------------
# Filters


def lowpass1(x, cutoff):
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def highpass1(x, cutoff):
    lp = lowpass1(x, cutoff)
    return [x[i] - lp[i] for i in range(len(x))]


def _biquad(x, b0, b1, b2, a1, a2):
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def biquad(x, kind, freq, q=0.707):
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":  # constant 0 dB peak gain
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return _biquad(x, b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)


def svf(x, freq, q=1.0, mode="bp"):
    """State-variable filter whose cutoff may follow a function of time (s)."""
    low = band = 0.0
    damp = 1.0 / q
    out = [0.0] * len(x)
    fixed = None if callable(freq) else 2.0 * math.sin(math.pi * min(freq, RATE / 6.5) / RATE)
    for i, v in enumerate(x):
        if fixed is None:
            fc = min(freq(i / RATE), RATE / 6.5)
            f = 2.0 * math.sin(math.pi * fc / RATE)
        else:
            f = fixed
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band if mode == "bp" else (low if mode == "lp" else high)
    return out


def reverb(x, wet=0.2, room=0.8, tail=1.0):
    """A small Schroeder reverb (four combs, two all-passes); adds `tail` seconds."""
    src = list(x) + [0.0] * samples(tail)
    n = len(src)
    acc = [0.0] * n
    for dl, fb in ((1557, 0.84), (1617, 0.83), (1491, 0.85), (1422, 0.86)):
        buf = [0.0] * dl
        j = 0
        fb *= room
        lp = 0.0
        for i in range(n):
            y = buf[j]
            lp = y * 0.7 + lp * 0.3
            buf[j] = src[i] + lp * fb
            acc[i] += y
            j += 1
            if j == dl:
                j = 0
    for dl in (225, 556):
        buf = [0.0] * dl
        j = 0
        for i in range(n):
            b = buf[j]
            y = -acc[i] + b
            buf[j] = acc[i] + b * 0.5
            acc[i] = y
            j += 1
            if j == dl:
                j = 0
    return [src[i] + acc[i] * wet * 0.25 for i in range(n)]


# ---------------------------------------------------------------------------
# Building blocks for effects


def tone(freq, dur, shape="sine", attack=0.003, decay=None, level=1.0):
    """An oscillator under a percussive (decay given) or flat envelope with soft edges."""
    sig = osc(freq, dur, shape)
    if decay is None:
        env = env_adsr(dur, a=attack, d=0.0, s=1.0, r=min(0.05, dur / 3))
    else:
        env = env_perc(dur, attack, decay)
    return [sig[i] * env[i] * level for i in range(len(sig))]


def noise_burst(dur, rng, attack=0.001, decay=0.05, kind="white"):
    n = noise(dur, rng) if kind == "white" else pink(dur, rng)
    return mul(n, env_perc(dur, attack, decay))


def glide(f0, f1, dur, curve="exp"):
    if curve == "exp":
        r = math.log(f1 / f0)
        return lambda t: f0 * math.exp(r * min(1.0, t / dur))
    return lambda t: f0 + (f1 - f0) * min(1.0, t / dur)


def vibrato(f, rate, depth):
    """Frequency function: f (number or function) wobbling by `depth` (fraction) at `rate` Hz."""
    if callable(f):
        return lambda t: f(t) * (1.0 + depth * math.sin(TAU * rate * t))
    return lambda t: f * (1.0 + depth * math.sin(TAU * rate * t))


def fade(x, fin=0.004, fout=0.015):
    n = len(x)
    a, b = samples(fin), samples(fout)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def remove_dc(x):
    if not x:
        return x
    m = sum(x) / len(x)
    return [v - m for v in x]


def normalise(x, peak_db=-3.0):
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0.0:
        return x
    g = 10.0 ** (peak_db / 20.0) / peak
    return [v * g for v in x]


def trim_to(x, dur):
    n = samples(dur)
    if len(x) >= n:
        return x[:n]
    return x + [0.0] * (n - len(x))


# ---------------------------------------------------------------------------
# Output


def write_wav(path, channels, rate=RATE):
    """Writes 16-bit PCM; `channels` is a list of equally long sample lists (1 or 2)."""
    n = len(channels[0])
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for i in range(n):
        for ch in channels:
            v = max(-1.0, min(1.0, ch[i]))
            frames += pack(int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def write_ogg(path, channels, quality=3):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        write_wav(tmp, channels)
        subprocess.run(
            # a fixed stream serial number keeps a rebuild byte-identical
            ["oggenc", "-Q", "-q", str(quality), "-s", str(zlib.crc32(os.path.basename(path).encode()) & 0x7FFFFFFF), "--discard-comments", "-o", path, tmp],
            check=True,
        )
    finally:
        os.unlink(tmp)


def finish_effect(x, peak_db=-3.0, fin=0.003, fout=0.02):
    """The common last steps of every effect: a soft top (nothing hissy or piercing for
    small ears), no DC, soft edges, normalised peak."""
    x = biquad(biquad(x, "lp", 8000), "lp", 8000)
    return normalise(fade(remove_dc(x), fin, fout), peak_db)
