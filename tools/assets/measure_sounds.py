#!/usr/bin/env python3
"""Measures the game's sounds, or compares two sets of them (say, before and
after regenerating): length, integrated loudness, true peak, sample peak and
samples at full scale for every MP3, and optionally a spectrogram of each.

Usage: measure_sounds.py [--spectrograms DIR] SOUNDS_DIR [OLD_SOUNDS_DIR]

Needs ffmpeg and sox (scripts/setup-deps --assets installs them).
"""
import argparse
import array
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_sounds import measure_file  # noqa: E402  (the generator's own loudness measurement)


def samples(path):
    raw = subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-i", path, "-f", "f32le",
                          "-ac", "1", "-ar", "44100", "-"], capture_output=True, check=True).stdout
    a = array.array("f")
    a.frombytes(raw)
    return a


def measure(path):
    s = samples(path)
    lufs, tp = measure_file(path)
    peak = max((abs(x) for x in s), default=0.0)
    return {"seconds": len(s) / 44100, "lufs": lufs, "true_peak": tp,
            "peak": 20 * math.log10(peak) if peak > 0 else -200.0,
            "full_scale": sum(1 for x in s if abs(x) >= 32767 / 32768)}


def row(name, m, old=None):
    def cell(key, fmt):
        text = fmt.format(m[key])
        return text if old is None else fmt.format(old[key]) + " -> " + text
    return (f"{name:20s} {cell('seconds', '{:6.2f}')} s  {cell('lufs', '{:6.1f}')} LUFS  "
            f"{cell('true_peak', '{:6.2f}')} dBTP  {cell('peak', '{:6.2f}')} dBFS  "
            f"{cell('full_scale', '{:5d}')} at full scale")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("sounds")
    ap.add_argument("old", nargs="?")
    ap.add_argument("--spectrograms", metavar="DIR")
    args = ap.parse_args()
    names = sorted(f for f in os.listdir(args.sounds) if f.endswith(".mp3"))
    if args.spectrograms:
        os.makedirs(args.spectrograms, exist_ok=True)
    for name in names:
        new = measure(os.path.join(args.sounds, name))
        old_path = os.path.join(args.old, name) if args.old else None
        old = measure(old_path) if old_path and os.path.exists(old_path) else None
        print(row(name, new, old))
        if args.spectrograms:
            stem = name[:-4]
            for label, path in (("new", os.path.join(args.sounds, name)), ("old", old_path)):
                if path and os.path.exists(path):
                    subprocess.run(["sox", path, "-n", "spectrogram", "-x", "1200", "-y", "400",
                                    "-t", f"{label} {stem}",
                                    "-o", os.path.join(args.spectrograms, f"{stem}_{label}.png")],
                                   check=True)


if __name__ == "__main__":
    main()
