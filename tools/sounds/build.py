#!/usr/bin/env python3
"""Writes every game sound under Assets/Sounds.

    python3 tools/sounds/build.py            # all of them
    python3 tools/sounds/build.py slide kick # only those whose path contains a word

Effects and music are Ogg Vorbis (the sound loader falls back from ".mp3" to ".ogg");
the racing engine loop stays a WAV under the name the game asks for, so its loop
points are sample-exact. Needs `oggenc` (vorbis-tools).
"""

import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402

ENGINE = "Assets/Sounds/Formula/engine.wav"


def build(path):
    out = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if path in effects.EFFECTS:
        sig = synth.finish_effect(effects.EFFECTS[path](), effects.PEAK_DB.get(path, -3.0))
        synth.write_ogg(out, [sig], quality=2)
    elif path in music.MUSIC:
        sig = synth.normalise(music.MUSIC[path](), -4.0)
        synth.write_ogg(out, [sig], quality=1)
    elif path == ENGINE:
        sig = synth.normalise(synth.remove_dc(effects.engine_loop()), -3.0)
        synth.write_wav(out, [sig])
    else:
        raise KeyError(path)
    return path, len(sig) / synth.RATE


def main(words):
    paths = list(effects.EFFECTS) + list(music.MUSIC) + [ENGINE]
    if words:
        paths = [p for p in paths if any(w in p for w in words)]
    # music first: it takes longest
    paths.sort(key=lambda p: p not in music.MUSIC)
    with Pool(min(6, os.cpu_count() or 1)) as pool:
        for path, length in pool.imap_unordered(build, paths):
            print(f"{length:7.3f} s  {path}", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
