#!/usr/bin/env python3
"""Makes every sound the game plays: effects and music synthesized with sox,
spoken lines with festival's HTS voice (espeak-ng when that is not installed),
each kind loudness-normalised to its own target, encoded to mono 44.1 kHz MP3
with lame.

Usage: gen_sounds.py RESOURCES_DIR

sox produces every waveform (oscillators, noise, filters, envelopes, level);
this script only places the pieces in time, mixes them and closes loops.
Loudness (EBU R128 integrated) and true peak are measured with ffmpeg's
loudnorm filter; the gain that brings a sound to its kind's loudness is applied
linearly, lowered where the true peak would pass the kind's ceiling. Voices,
effects and music have separate targets with peaks well below full scale, so
that a voice over music over a rubbing sound still sums below full scale.
Each file is decoded again after encoding and checked (rate, length, loudness,
true peak, seamless wrap for the looping sounds, spoken lines short enough for
the moment the scenes give them); a failed check stops the run.
Output is repeatable: sox runs with -R and the note scatter uses fixed seeds.
"""
import array
import glob
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
TOOLS = ("sox", "lame", "ffmpeg")
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Integrated loudness (LUFS) and true-peak ceiling (dBTP) of each kind of sound.
# Voices lead; effects sit 3 LU under them; the music is played at the stored
# music volume (0.2 unless the player changed it) and is a bed under both.
# A voice, an effect and the music at 0.2 peaking in the same sample reach
# 0.50 + 0.35 + 0.06 of full scale; at music volume 1.0 such a coincidence
# could pass it, but real busy moments stay below (the platform mix test
# records them at both volumes).
# Rubbing sounds are started on every tenth rub step, several times a second,
# so they overlap (the brush about three deep, the shower six); each is made
# quieter so that their sum sits with the other effects.
TARGETS = {"voice": (-18.0, -6.0), "effect": (-21.0, -9.0), "rub": (-26.0, -14.0),
           "music": (-22.0, -10.0)}
# A sound may stay below its loudness target only when its true peak is this
# close to the ceiling: it could not be made louder (a sharp click is loud in
# peak long before it is in LUFS).
PEAK_BOUND = 1.5

# Festival's HTS voice (a female US English voice): festival turns the text
# into the voice's phonetic labels, and the HTS engine renders them with our
# own settings: a little slower (speaking rate below 1), a little higher (in
# half-tones, without the chipmunk effect of playing back faster), a livelier
# melody (more weight on the voice's pitch variation) and 6 dB under the level
# at which the engine would clip its loudest vowels. espeak-ng's female variant
# stands in when festival, the voice or the HTS engine is not installed.
HTS_VOICE = "cmu_us_slt_arctic_hts"
HTS_VOICE_FILES = "/usr/share/festival/voices/*/cmu_us_slt_arctic_hts/hts/*.htsvoice"
# style: (speaking rate, half-tones up)
HTS_STYLE = {"story": (0.8, 2.0), "cheer": (0.9, 3.0), "prompt": (0.95, 2.0)}
HTS_SETTINGS = ["-g", "-6", "-jf", "1.2", "-b", "0.2"]
ESPEAK_VOICE = "en-us+f5"
# espeak-ng: style: (words per minute, pitch 0..99); its prompts are brisk so
# that they end in time (espeak draws out a closing vowel).
ESPEAK = {"story": (150, 60), "cheer": (140, 70), "prompt": (200, 60)}


# ---------------------------------------------------------------- sox glue

def run(cmd, data=None):
    result = subprocess.run(cmd, input=data, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"gen_sounds.py: {' '.join(cmd)} failed:\n{result.stderr.decode(errors='replace')}")
    return result.stdout


RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]


def floats(data):
    a = array.array("f")
    a.frombytes(data)
    return a


def synth(dur, *args):
    """One sox synth call of dur seconds; args are the synth parameters and any further effects."""
    return floats(run(["sox", "-R", "-q", "-r", str(RATE), "-c", "1", "-n", *RAW, "-",
                       "synth", f"{dur:.6f}", *[str(a) for a in args]]))


def headroom(samples):
    """sox clips float input beyond +-1, so louder mixes are scaled down before
    they are piped in; returns the scaled samples and the factor to undo it."""
    p = max((abs(x) for x in samples), default=0.0)
    if p <= 0.5:
        return samples, 1.0
    return scaled(samples, 0.5 / p), p / 0.5


def fx(samples, *effects):
    """Runs samples through a sox effects chain of linear effects (filters,
    envelopes), keeping their level."""
    safe, undo = headroom(samples)
    out = floats(run(["sox", "-R", "-q", *RAW, "-", *RAW, "-", *[str(e) for e in effects]],
                     safe.tobytes()))
    return out if undo == 1.0 else scaled(out, undo)


def env(dur, attack, shape="l"):
    """sox fade effect: fade in over attack, then fade out over the rest, ending at silence."""
    return ["fade", shape, f"{attack:.6f}", f"{dur:.6f}", f"{dur - attack:.6f}"]


def tone(freq, dur, wave="sine", attack=0.004, shape="l", *extra):
    """A struck tone that decays to silence at its end. freq may be a sweep 'a/b'."""
    return synth(dur, wave, freq, *env(dur, attack, shape), *extra)


def noise(dur, colour="whitenoise", *effects):
    return synth(dur, colour, *effects)


def scaled(samples, gain):
    return array.array("f", (x * gain for x in samples))


def mix(parts, length=None):
    """parts: (samples, start seconds, gain). Returns their sum."""
    end = max(int(round(start * RATE)) + len(s) for s, start, _ in parts)
    n = end if length is None else int(round(length * RATE))
    out = array.array("f", bytes(4 * n))
    for s, start, gain in parts:
        o = int(round(start * RATE))
        for i in range(min(len(s), n - o)):
            out[o + i] += s[i] * gain
    return out


def mix_circular(parts, length):
    """Like mix, but whatever runs past the end wraps to the start, so the result loops."""
    n = int(round(length * RATE))
    out = array.array("f", bytes(4 * n))
    for s, start, gain in parts:
        o = int(round(start * RATE))
        for i, x in enumerate(s):
            out[(o + i) % n] += x * gain
    return out


def close_loop(samples, length, overlap):
    """Cuts a loop of `length` seconds from a longer take: the take's last `overlap`
    seconds are cross-faded (equal power) into its start, so the end runs on into
    the beginning without a jump."""
    n, x = int(round(length * RATE)), int(round(overlap * RATE))
    assert len(samples) >= n + x, "take too short for its loop"
    out = array.array("f", samples[:n])
    for i in range(x):
        t = (i + 0.5) / x
        out[i] = samples[i] * math.sin(t * math.pi / 2) + samples[n + i] * math.cos(t * math.pi / 2)
    return out


def note_freq(name):
    """Scientific pitch ('C5', 'F#3', 'Bb4') to Hz, equal temperament, A4 = 440 Hz."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ------------------------------------------------------------------ effects

def click():
    # A soft wooden "tock": a quick falling sine with a tiny noise transient.
    body = tone("1500/700", 0.06, "sine", 0.001)
    tick = noise(0.010, "whitenoise", "highpass", "3000", *env(0.010, 0.0005))
    return mix([(body, 0, 1.0), (tick, 0, 0.25)])


def popup():
    # A light "plop": a fast rising sine, like a bubble popping.
    bloop = tone("250/1000", 0.09, "sine", 0.002, "h")
    tick = noise(0.008, "whitenoise", "bandpass", "2500", "1q", *env(0.008, 0.0005))
    return mix([(bloop, 0, 1.0), (tick, 0.0, 0.3)])


def coin():
    # Two bright square-wave notes a fourth apart, the second ringing out.
    lo = tone(note_freq("B5"), 0.08, "square", 0.002, "t", "lowpass", "6000")
    hi = tone(note_freq("E6"), 0.45, "square", 0.002, "l", "lowpass", "6000")
    shine = tone(note_freq("E7"), 0.35, "sine", 0.002)
    return mix([(lo, 0, 0.6), (hi, 0.075, 0.6), (shine, 0.075, 0.25)])


def sparkle():
    # Scattered high pentatonic pings over a thin shimmering hiss.
    rng = random.Random(11)
    scale = [note_freq(n) for n in ("C7", "D7", "E7", "G7", "A7", "C8")]
    parts = []
    for k in range(12):
        start = 0.05 * k + rng.uniform(0, 0.03)
        freq = rng.choice(scale)
        parts.append((tone(freq, 0.25, "sine", 0.004), start, rng.uniform(0.35, 0.6)))
    shimmer = noise(0.85, "whitenoise", "highpass", "7000", "tremolo", "23", "80",
                    *env(0.85, 0.15, "h"))
    parts.append((shimmer, 0, 0.12))
    return mix(parts)


def brush():
    # Scrubbing: band-passed noise pumped by three back-and-forth strokes.
    hiss = noise(0.45, "whitenoise", "bandpass", "3200", "1.2q")
    body = noise(0.45, "pinknoise", "lowpass", "1800", "highpass", "300")
    scrub = mix([(hiss, 0, 0.7), (body, 0, 0.5)])
    return fx(scrub, "tremolo", "7", "85", *env(0.45, 0.02, "h"))


def shower():
    # Running water as a 1 s loop: broad noise with a gentle slow swell, closed
    # by a cross-fade so it repeats without a seam.
    take = 1.25
    rush = noise(take, "pinknoise", "highpass", "300", "lowpass", "7000")
    fizz = noise(take, "whitenoise", "bandpass", "5000", "1.5q", "tremolo", "3", "30")
    water = mix([(rush, 0, 0.7), (fizz, 0, 0.25)])
    return close_loop(water, 1.0, 0.25)


def drop_sound(freq=700.0, dur=0.16):
    # A water drop: a sine swooping up fast, then a short ringing tail.
    swoop = tone(f"{freq * 0.6:.1f}/{freq * 2.2:.1f}", dur * 0.45, "sine", 0.002, "h")
    ring = tone(freq * 2.2, dur * 0.7, "sine", 0.006)
    return mix([(swoop, 0, 1.0), (ring, dur * 0.38, 0.35)])


def drop():
    return drop_sound(700.0, 0.2)


def drops():
    # Soap pouring, played as a loop: a bed of low gurgling noise and drops at
    # scattered pitches placed on a circular time line, so it loops seamlessly.
    length = 1.2
    rng = random.Random(5)
    parts = []
    for k in range(6):
        parts.append((drop_sound(rng.uniform(450, 900), rng.uniform(0.12, 0.18)),
                      k * length / 6 + rng.uniform(0, 0.05), rng.uniform(0.6, 1.0)))
    gurgle = noise(length + 0.3, "brownnoise", "lowpass", "900", "highpass", "120",
                   "tremolo", "9", "60")
    bed = close_loop(gurgle, length, 0.3)
    return mix_circular(parts + [(bed, 0, 0.35)], length)


def trash():
    # A whoosh into the bin, a hollow thud and a short rattle.
    whoosh = noise(0.22, "pinknoise", "bandpass", "1400", "0.8q", *env(0.22, 0.15, "h"))
    thud = tone("150/55", 0.2, "sine", 0.002)
    box = tone("320/180", 0.12, "triangle", 0.002)
    rng = random.Random(3)
    rattle = [(noise(0.03, "whitenoise", "bandpass", str(rng.randint(2500, 4000)), "2q",
                     *env(0.03, 0.002)), 0.23 + 0.045 * k, 0.5 - 0.1 * k) for k in range(4)]
    return mix([(whoosh, 0, 0.8), (thud, 0.2, 1.0), (box, 0.2, 0.4)] + rattle)


def toy():
    # A rubber toy squeezed twice: two nasal squeaks gliding up.
    def squeak(a, b, dur):
        return tone(f"{a}+{b}", dur, "sawtooth", 0.01, "h", "bandpass", "1600", "1.5q",
                    "lowpass", "5000")
    return mix([(squeak(900, 1400, 0.14), 0, 1.0), (squeak(1000, 1600, 0.18), 0.17, 1.0)])


def cloth():
    # Two soft fabric flaps.
    def flap(dur):
        return noise(dur, "pinknoise", "lowpass", "2500", "highpass", "250",
                     *env(dur, dur * 0.35, "h"))
    return mix([(flap(0.18), 0, 1.0), (flap(0.2), 0.14, 0.7)])


def germ():
    # A germ going "blup" away: a wobbling falling tone and a little pop.
    fall = tone("750/160", 0.32, "sine", 0.003, "h", "tremolo", "28", "55")
    buzz = tone("375/80", 0.32, "square", 0.003, "h", "lowpass", "1500")
    pop = popup()
    return mix([(fall, 0, 1.0), (buzz, 0, 0.15), (pop, 0.3, 0.6)])


def glass():
    # A squeaky rub on clean glass followed by a bright ding.
    def squeak(a, b, dur):
        return tone(f"{a}/{b}", dur, "sine", 0.01, "h", "tremolo", "45", "60")
    ding = mix([(tone(note_freq("E7"), 0.9, "sine", 0.002), 0, 1.0),
                (tone(note_freq("E7") * 2.76, 0.4, "sine", 0.002), 0, 0.25),
                (tone(note_freq("B7"), 0.6, "sine", 0.002), 0, 0.3)])
    return mix([(squeak(2300, 3100, 0.1), 0, 0.5), (squeak(2500, 3300, 0.1), 0.12, 0.5),
                (ding, 0.24, 0.8)])


def wrong():
    # A gentle "uh-oh": two soft falling notes, not a harsh buzzer.
    def note(n, dur):
        return tone(note_freq(n), dur, "triangle", 0.01, "h", "lowpass", "2500")
    return mix([(note("E4", 0.2), 0, 1.0), (note("C4", 0.35), 0.2, 1.0)])


def scene_done():
    # A short fanfare: a rising arpeggio into a held major chord, then sparkles.
    def brass(n, dur):
        f = note_freq(n)
        saw = tone(f, dur, "sawtooth", 0.015, "h", "lowpass", "2800")
        sq = tone(f * 2, dur, "square", 0.015, "h", "lowpass", "3500")
        return mix([(saw, 0, 0.7), (sq, 0, 0.15)])
    parts = [(brass(n, 0.16), 0.13 * k, 0.8) for k, n in enumerate(("C5", "E5", "G5"))]
    for n in ("C5", "E5", "G5", "C6"):
        parts.append((brass(n, 0.9), 0.39, 0.45))
    parts.append((sparkle(), 0.5, 0.35))
    return mix(parts)


# ------------------------------------------------------------------- music

BPM = 120
BEAT = 60.0 / BPM
CHORD_TONES = {"C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"),
               "G": ("G", "B", "D"), "Em": ("E", "G", "B"), "Dm": ("D", "F", "A")}
BASS_ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2", "Dm": "D3"}
BASS_FIFTH = {"C": "G3", "Am": "E3", "F": "C3", "G": "D3", "Em": "B2", "Dm": "A2"}

# The piece: four eight-bar sections, 64 s in all. (chord, melody bar) per bar;
# a melody bar is (note or None for a rest, length in beats) and holds 4 beats.
A = [
    ("C", [("E5", .5), ("G5", .5), ("C6", .5), ("G5", .5), ("A5", .5), ("G5", .5), ("E5", 1)]),
    ("Am", [("C5", .5), ("E5", .5), ("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1)]),
    ("F", [("F5", .5), ("A5", .5), ("C6", .5), ("A5", .5), ("G5", .5), ("F5", .5), ("E5", 1)]),
    ("G", [("D5", .5), ("G5", .5), ("B5", .5), ("D6", .5), ("C6", .5), ("B5", .5), ("G5", 1)]),
    ("C", [("E5", .5), ("G5", .5), ("C6", .5), ("E6", .5), ("D6", .5), ("C6", .5), ("G5", 1)]),
    ("Am", [("A5", .5), ("C6", .5), ("E6", 1), ("D6", .5), ("C6", .5), ("A5", 1)]),
    ("F", [("F5", .5), ("A5", .5), ("C6", 1), ("A5", .5), ("F5", .5), ("A5", 1)]),
    ("G", [("D5", .5), ("E5", .5), ("F5", .5), ("D5", .5), ("B4", 1), (None, 1)]),
]
# B: a calmer answer in longer notes over a new turn of chords.
B = [
    ("F", [("A5", 1), ("G5", .5), ("F5", .5), ("A5", 2)]),
    ("G", [("B5", 1), ("A5", .5), ("G5", .5), ("D5", 2)]),
    ("Em", [("G5", 1), ("B5", 1), ("E6", 1), ("D6", 1)]),
    ("Am", [("C6", 1.5), ("B5", .5), ("A5", 2)]),
    ("Dm", [("F5", 1), ("A5", .5), ("D6", .5), ("C6", 1), ("A5", 1)]),
    ("G", [("B5", 1), ("D6", .5), ("B5", .5), ("G5", 2)]),
    ("C", [("E5", .5), ("G5", .5), ("C6", .5), ("E6", .5), ("D6", 1), ("C6", 1)]),
    ("G", [("B5", .5), ("A5", .5), ("G5", .5), ("F5", .5), ("D5", 1), (None, 1)]),
]
# A2: the opening tune again, its answers turned upwards and with a shake at the end.
A2 = A[:5] + [
    ("Am", [("A5", .5), ("C6", .5), ("E6", .5), ("G6", .5), ("E6", .5), ("C6", .5), ("A5", 1)]),
    ("F", [("C6", .5), ("A5", .5), ("F5", .5), ("A5", .5), ("C6", .5), ("D6", .5), ("C6", 1)]),
    ("G", [("B5", .5), ("C6", .5), ("D6", .5), ("B5", .5), ("G5", 1), (None, 1)]),
]
# C: a quiet bridge, low and slow, without the hi-hat; it climbs back into the opening.
C = [
    ("Am", [("E5", 2), ("C5", 2)]),
    ("F", [("F5", 2), ("A4", 2)]),
    ("C", [("G5", 2), ("E5", 2)]),
    ("G", [("D5", 3), (None, 1)]),
    ("Am", [("C5", 1), ("E5", 1), ("A5", 2)]),
    ("F", [("A5", 1), ("G5", 1), ("F5", 2)]),
    ("Dm", [("D5", 1), ("F5", 1), ("A5", 1), ("C6", 1)]),
    ("G", [("B5", 1), ("A5", .5), ("G5", .5), ("F5", 1), (None, 1)]),
]
SECTIONS = [("A", A), ("B", B), ("A2", A2), ("C", C)]
BARS = sum(len(bars) for _, bars in SECTIONS)
TUNE_SECONDS = BARS * 4 * BEAT


def shift_octave(name, by):
    return name[:-1] + str(int(name[-1]) + by)


def background_music():
    """The whole piece (64 s at 120 bpm). Every note dies away inside its own
    slot, so the last sample and the first are both silent and the piece loops
    without a seam; its length is exactly BARS * 4 beats."""
    cache = {}

    def cached(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    def mallet(n, dur):      # warm marimba-like melody voice
        f = note_freq(n)
        return mix([(tone(f, dur, "sine", 0.003), 0, 1.0),
                    (tone(f * 2, dur * 0.6, "sine", 0.002), 0, 0.3),
                    (tone(f * 4, dur * 0.25, "sine", 0.001), 0, 0.12)])

    def bell(n, dur):        # a softer, rounder voice for the bridge
        f = note_freq(n)
        return mix([(tone(f, dur, "sine", 0.02, "h"), 0, 1.0),
                    (tone(f * 3, dur * 0.4, "sine", 0.004), 0, 0.08)])

    def bass(n, dur):        # plucked bass
        return synth(dur, "pluck", f"{note_freq(n):.3f}", "lowpass", "1200",
                     "fade", "h", "0.003", f"{dur:.6f}", f"{dur * 0.3:.6f}")

    def chime(n, dur):       # soft off-beat chord stab
        return tone(note_freq(n), dur, "triangle", 0.004, "l", "lowpass", "3000")

    def pad(n, dur):         # a held chord tone swelling in and out (bridge)
        return tone(note_freq(n), dur, "triangle", dur * 0.4, "h", "lowpass", "1800")

    parts = []
    hat = noise(0.035, "whitenoise", "highpass", "7000", *env(0.035, 0.001))
    t = 0.0
    bar_start = -4 * BEAT
    for section, bars in SECTIONS:
        for chord, melody in bars:
            bar_start += 4 * BEAT
            for n, beats in melody:
                if n:
                    d = beats * BEAT
                    if section == "C":
                        parts.append((cached(("bell", n, d), lambda: bell(n, d)), t, 0.8))
                    else:
                        parts.append((cached(("m", n, d), lambda: mallet(n, d)), t, 0.9))
                t += beats * BEAT
            assert abs(t - bar_start - 4 * BEAT) < 1e-9, f"a bar of {section} does not hold 4 beats"
            root, fifth = BASS_ROOT[chord], BASS_FIFTH[chord]
            if section == "C":
                # Two long bass notes a bar, and the chord held underneath.
                for k, n in enumerate((root, fifth)):
                    parts.append((cached(("b2", n), lambda: bass(n, 2 * BEAT)), bar_start + 2 * k * BEAT, 0.5))
                for tone_name in CHORD_TONES[chord]:
                    n = tone_name + "4"
                    parts.append((cached(("p", n), lambda: pad(n, 4 * BEAT)), bar_start, 0.06))
                continue
            walk = (root, fifth, shift_octave(root, 1), fifth)
            if section == "B":
                walk = (root, shift_octave(root, 1), fifth, shift_octave(root, 1))
            for k, n in enumerate(walk):
                parts.append((cached(("b", n), lambda: bass(n, BEAT)), bar_start + k * BEAT, 0.55))
            for beat in ((1, 3) if section != "B" else (0, 1, 2, 3)):
                for tone_name in CHORD_TONES[chord]:
                    n = tone_name + "4"
                    parts.append((cached(("c", n), lambda: chime(n, BEAT / 2)),
                                  bar_start + (beat + 0.5) * BEAT, 0.15 if section != "B" else 0.1))
            for k in range(8):
                loud = 0.10 if k % 2 else 0.06
                if section == "A2" and k % 2 == 0:
                    loud = 0.08
                parts.append((hat, bar_start + (k + 0.5) * BEAT / 2, loud))
    tune = compress(mix(parts, length=TUNE_SECONDS), MUSIC_LIMITER)
    assert len(tune) == int(round(TUNE_SECONDS * RATE)), "the limiter changed the tune's length"
    return tune


# ------------------------------------------------------------------ voices

CHEERS = ["Great job!", "Well done!", "Superstar!", "Wow!", "Yay!",
          "Awesome!", "You did it!", "So clean!", "Good work!", "Fantastic!"]

# name: (text, speaking style)
LINES = {
    "m_kitchen": ("The fridge is dirty! Tap the germs, put the trash in the bin, "
                  "wipe the stains, and put the food back. Then, wash the dishes!", "story"),
    "m_bathroom": ("Let's clean the bathroom! First the wash basin, then the bath tub. "
                   "Make them shine!", "story"),
    # The bedroom's card stays only 5.5 s after its voice starts: a short line.
    "m_bedroom": ("Let's tidy the bedroom! Trash in the bin, toys and clothes away!", "story"),
    "m_dressup": ("Let's dress up! Pick some clothes, glasses, a cap and shoes.", "story"),
    "m_age": ("How old are you?", "prompt"),
    "m_select": ("What's next?", "prompt"),
    "m_play": ("Let's go!", "prompt"),
    # The rest screen once the day's play time is used up: soft and slow.
    "m_rest": ("It's time to rest now. The little house is going to sleep. See you soon!", "story"),
    # What to do, said as an activity without a story card opens.
    "m_do_fridge": ("Tap the germs, then tidy the fridge!", "prompt"),
    "m_do_sink": ("Scrub the dishes clean!", "prompt"),
    "m_do_basin": ("Tap the germs, then clean the basin!", "prompt"),
    "m_do_tub": ("Tap the germs, then clean the tub!", "prompt"),
    "m_do_aquarium": ("Wipe the glass with the sponge!", "prompt"),
}
# The age keys say their number.
NUMBERS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"]
LINES.update({f"m_n_{k}": (f"{word}!", "prompt") for k, word in enumerate(NUMBERS, 1)})

# A story card's voice starts as the card lands and must end before it leaves:
# the card waits its hold time and then this much more (the activity frame's
# story sequence).
STORY_EXTRA_WAIT = 0.5
# The other spoken lines, with the moment they must end by, in seconds after
# they start, and why.
VOICE_LIMITS = {
    "m_play": (0.7, "the age question starts 0.7 s after it (0.2 s spin, 0.5 s wait)"),
    "m_select": (0.9, "the bathroom plays it 0.9 s before its story voice"),
    "m_age": (2.5, "a child starts tapping keys soon after the question"),
    "m_rest": (8.0, "the rest screen is calm: a long line would keep it talking"),
    **{name: (3.0, "a child starts playing soon after the activity opens")
       for name in ("m_do_fridge", "m_do_sink", "m_do_basin", "m_do_tub", "m_do_aquarium")},
    **{f"m_n_{k}": (0.9, "a child taps the next key soon after") for k in range(1, 11)},
}
# A spoken line is at least this long; a number is one short word.
def shortest(name):
    return 0.15 if name.startswith("m_n_") else 0.4


CHEER_LIMIT = (1.3, "a praise should end with its 1 s sparkle, before the next one")


def room_rows():
    """The rows of rooms/rooms.json (the flow table's list of rooms)."""
    with open(os.path.join(SOURCE, "rooms", "rooms.json")) as f:
        return json.load(f)


def story_limits(rows):
    """The voice limit of every room's story card, from its hold time in the room's row."""
    limits = {}
    for room in rows:
        name, hold = room["storyVoice"].removesuffix(".mp3"), room["storyHold"] + STORY_EXTRA_WAIT
        limits[name] = (hold, f"its story card leaves {hold:g} s after it starts")
    return limits


def room_lines(rows):
    """The story lines a room's folder speaks in its story.txt (rooms/<pack>/story.txt), for the
    rooms whose voice has no line in LINES."""
    lines = {}
    for room in rows:
        name = room["storyVoice"].removesuffix(".mp3")
        path = os.path.join(SOURCE, "rooms", room["pack"], "story.txt")
        if name in LINES:
            continue
        if not os.path.exists(path):
            sys.exit(f"gen_sounds.py: the room {room['pack']} of rooms/rooms.json has no line for "
                     f"{name}.mp3: write it in rooms/{room['pack']}/story.txt")
        with open(path, encoding="utf-8") as f:
            lines[name] = (" ".join(f.read().split()), "story")
    return lines


def hts_voice_file():
    """The HTS voice file when festival, the voice and the HTS engine are all
    installed, else None."""
    if shutil.which("festival") is None or shutil.which("hts_engine") is None:
        return None
    found = sorted(glob.glob(HTS_VOICE_FILES))
    return found[0] if found else None


def hts_speak(text, style, voice_file, tmp):
    labels = os.path.join(tmp, "speech.lab")
    script = os.path.join(tmp, "speech.scm")
    quoted = text.replace("\\", "\\\\").replace('"', '\\"')
    with open(script, "w") as f:
        f.write(f"(voice_{HTS_VOICE})\n(set! utt (Utterance Text \"{quoted}\"))\n(utt.synth utt)\n"
                f"(hts_dump_feats utt hts_feats_list \"{labels}\")\n")
    if os.path.exists(labels):
        os.remove(labels)
    run(["festival", "--batch", script])
    if not os.path.exists(labels):
        sys.exit(f"gen_sounds.py: festival made no labels for {text!r} (is the voice {HTS_VOICE} installed?)")
    rate, halftones = HTS_STYLE[style]
    wav = os.path.join(tmp, "speech.wav")
    run(["hts_engine", "-m", voice_file, "-r", str(rate), "-fm", str(halftones), *HTS_SETTINGS,
         "-ow", wav, labels])
    return wav


# ffmpeg compressor settings, for a sound whose peak has been brought to -3 dBFS.
# Spoken lines: 3:1 above -24 dBFS evens out loud and quiet syllables, so a line
# reaches its loudness without its loudest vowel passing the peak ceiling.
# Music: the mallet notes put their peak in their first milliseconds; a
# look-ahead limiter takes 4 dB off those onsets (delay compensated, so the
# notes stay on the beat and the loop keeps its length).
VOICE_COMPRESSOR = "acompressor=threshold=-24dB:ratio=3:attack=3:release=60:knee=6"
MUSIC_LIMITER = "alimiter=limit=0.45:attack=4:release=60:level=false:latency=true"


def compress(samples, settings):
    p = max(abs(x) for x in samples)
    level = scaled(samples, 10 ** (-3 / 20) / p)
    return floats(run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "f32le", "-ar", str(RATE),
                       "-ac", "1", "-i", "-", "-af", settings,
                       "-f", "f32le", "-ar", str(RATE), "-ac", "1", "-"], level.tobytes()))


# The pause between two sentences of a line: a little longer than the voice's
# own, so that a young listener can follow.
SENTENCE_GAP = 0.4


def trim(samples, *chain):
    """Cuts the synthesizer's leading and trailing silence, with 5 ms / 20 ms
    fades so that the cuts do not click once the line is made louder."""
    cut = fx(samples, "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%",
             "reverse", *chain)
    dur = len(cut) / RATE
    return fx(cut, "fade", "h", "0.005", f"{dur:.6f}", "0.02")


def speak(text, style, voice_file, tmp):
    """One spoken line: HTS when voice_file is set, else espeak-ng."""
    if voice_file:
        line = array.array("f")
        for k, sentence in enumerate(re.split(r"(?<=[.!?])\s+", text)):
            wav = hts_speak(sentence, style, voice_file, tmp)
            if k:
                line.extend(array.array("f", [0.0]) * int(SENTENCE_GAP * RATE))
            # Take away rumble and warm the low mids a little.
            line.extend(trim(floats(run(["sox", "-R", "-q", wav, *RAW, "-", "rate", "-v", str(RATE)])),
                             "highpass", "100", "bass", "+2", "220"))
    else:
        speed, pitch = ESPEAK[style]
        wav = os.path.join(tmp, "speech.wav")
        run(["espeak-ng", "-v", ESPEAK_VOICE, "-s", str(speed), "-p", str(pitch), "-w", wav, text])
        # espeak's formant voice: soften the buzz (top end cut, low mids lifted).
        line = trim(floats(run(["sox", "-R", "-q", wav, *RAW, "-", "rate", "-v", str(RATE)])),
                    "highpass", "100", "bass", "+2", "250", "treble", "-3", "5000")
    return fx(compress(line, VOICE_COMPRESSOR), "pad", "0.02", "0.04")


# ------------------------------------------------------------ loudness

def loudness(samples, tmp):
    """(integrated loudness LUFS, true peak dBTP) by ffmpeg's loudnorm
    measurement. A sound shorter than one 400 ms measuring block is measured as
    that block (padded with silence)."""
    wav = os.path.join(tmp, "measure.wav")
    safe, undo = headroom(samples)
    run(["sox", "-R", "-q", *RAW, "-", "-e", "floating-point", "-b", "32", wav], safe.tobytes())
    lufs, tp = measure_file(wav)
    return lufs + 20 * math.log10(undo), tp + 20 * math.log10(undo)


def measure_file(path):
    err = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af",
                          "apad=whole_dur=0.4,loudnorm=print_format=json", "-f", "null", "-"],
                         capture_output=True).stderr.decode(errors="replace")
    found = re.search(r"\{[^{}]*\"input_i\"[^{}]*\}", err)
    if not found:
        sys.exit(f"gen_sounds.py: ffmpeg could not measure {path}:\n{err[-2000:]}")
    stats = json.loads(found.group(0))
    return float(stats["input_i"]), float(stats["input_tp"])


def normalise(samples, kind, tmp, margin=0.0):
    """Scales samples to the kind's loudness target, or lower where the true
    peak would pass the ceiling less margin dB."""
    target, ceiling = TARGETS[kind]
    lufs, tp = loudness(samples, tmp)
    gain_db = min(target - lufs, ceiling - margin - tp)
    return scaled(samples, 10 ** (gain_db / 20))


# ---------------------------------------------------------------- encoding

def finish(samples, fades):
    """One-shot sounds: drop any DC offset and fade both ends (3 ms / 10 ms) to
    avoid clicks. Loops get neither, since both would break the seam."""
    if not fades:
        return samples
    dur = len(samples) / RATE
    return fx(samples, "highpass", "20", "fade", "h", "0.003", f"{dur:.6f}", "0.01")


def encode(samples, path, kbps, tmp):
    wav = os.path.join(tmp, "enc.wav")
    run(["sox", "-R", "-q", *RAW, "-", "-b", "16", wav], samples.tobytes())
    run(["lame", "--quiet", "-b", str(kbps), "-m", "m", "--resample", "44.1", wav, path])


def decode(path, tmp):
    wav = os.path.join(tmp, "dec.wav")
    run(["lame", "--quiet", "--decode", path, wav])
    rate = int(run(["soxi", "-r", wav]).decode())
    channels = int(run(["soxi", "-c", wav]).decode())
    data = floats(run(["sox", "-R", "-q", wav, *RAW, "-"]))
    return rate, channels, data, wav


def audible_end(samples, floor_db):
    floor = 10 ** (floor_db / 20)
    last = max((i for i, x in enumerate(samples) if abs(x) > floor), default=0)
    return (last + 1) / RATE


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / max(1, len(samples)))


def seam_ok(s, kind):
    """The jump from the last sample to the first must look like any other step
    of the sound. A steady noise loop must also keep its level across the wrap;
    a loop of scattered events (drops, the tune's notes) may start with one."""
    steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
    typical = steps[int(0.995 * (len(steps) - 1))]
    wrap = abs(s[0] - s[-1])
    why = f"wrap step {wrap:.4f} vs 99.5% step {typical:.4f}"
    if wrap > typical:
        return False, why
    if kind == "steady":
        w = int(0.05 * RATE)
        before, after, level = rms(s[-w:]), rms(s[:w]), rms(s)
        why += f", level before/after the wrap {before:.3f}/{after:.3f} of {level:.3f}"
        return abs(before - after) < 0.35 * level, why
    return True, why


def write(name, samples, out, tmp, kind, min_s, max_s, loop=None, why_max=None):
    """Normalises, encodes and checks one sound; a second pass lowers the level
    if the MP3 overshoots the ceiling. loop is None for a one-shot sound, else
    the kind of loop (see seam_ok). Returns the file's size."""
    kbps = {"effect": 80, "rub": 80, "voice": 64, "music": 80}[kind]
    target, ceiling = TARGETS[kind]
    path = os.path.join(out, name + ".mp3")
    samples = finish(samples, fades=not loop)
    margin = 0.3
    for _ in range(3):
        encode(normalise(samples, kind, tmp, margin), path, kbps, tmp)
        rate, channels, dec, wav = decode(path, tmp)
        lufs, tp = measure_file(wav)
        if tp <= ceiling:
            break
        margin += tp - ceiling + 0.1
    problems = []
    if rate != RATE or channels != 1:
        problems.append(f"format {rate} Hz x {channels}")
    dur = len(dec) / RATE
    # A spoken line has ended when its last sound above -45 dBFS has (the file
    # ends with a few quiet milliseconds of margin and MP3 padding).
    heard = dur if kind != "voice" else audible_end(dec, -45.0)
    if not min_s <= heard <= max_s:
        problems.append(f"length {heard:.3f} s outside {min_s}..{max_s} s"
                        + (f" ({why_max})" if why_max else ""))
    if tp > ceiling:
        problems.append(f"true peak {tp:.2f} dBTP above the ceiling {ceiling}")
    peak_bound = tp >= ceiling - PEAK_BOUND
    if lufs > target + 1.0 or (lufs < target - 1.0 and not peak_bound):
        problems.append(f"loudness {lufs:.1f} LUFS, wanted {target} \u00b11")
    if loop:
        if len(dec) != len(samples):
            problems.append(f"decoded {len(dec)} samples, loop has {len(samples)} (not gapless)")
        ok, why = seam_ok(dec, loop)
        if loop == "tune" and max(abs(samples[0]), abs(samples[-1])) > 1e-3:
            ok, why = False, "the tune does not start and end in silence"
        if not ok:
            problems.append("loop seam: " + why)
    if problems:
        sys.exit(f"gen_sounds.py: {name}.mp3: " + "; ".join(problems))
    size = os.path.getsize(path)
    print(f"  {name + '.mp3':20s} {heard:6.2f} s  {lufs:6.1f} LUFS  peak {tp:6.2f} dBTP"
          f"  {size / 1024:6.1f} KiB" + ("  loop" if loop else "")
          + ("  (held by its peak)" if lufs < target - 1.0 else ""))
    return size


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_sounds.py RESOURCES_DIR")
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        sys.exit("gen_sounds.py: missing " + ", ".join(missing)
                 + " (Debian packages: sox, lame, ffmpeg)")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        voice_file = hts_voice_file()
        if voice_file:
            engine = "festival + HTS"
        elif shutil.which("espeak-ng"):
            engine = "espeak-ng"
            print("  voices: festival, its HTS voice or the HTS engine is missing (Debian packages "
                  "festival, festvox-us-slt-hts, htsengine): using espeak-ng")
        else:
            sys.exit("gen_sounds.py: no voice: install festival, festvox-us-slt-hts and htsengine "
                     "(or espeak-ng)")
        rows = room_rows()
        limits = story_limits(rows)
        lines = {**LINES, **room_lines(rows)}
        # A story line that is neither a room's story nor has a limit of its own would be spoken
        # with no bound on its length.
        for name, (_, style) in lines.items():
            if style == "story" and name not in limits and name not in VOICE_LIMITS:
                sys.exit(f"gen_sounds.py: no room of rooms/rooms.json tells its story with {name}.mp3"
                         " and VOICE_LIMITS gives it no limit")
        limits.update(VOICE_LIMITS)

        effects = [
            ("m_click", click, 0.03, 0.2), ("m_popup", popup, 0.05, 0.3),
            ("m_coin", coin, 0.3, 0.8), ("m_sparking", sparkle, 0.5, 1.2),
            ("m_drop", drop, 0.1, 0.5),
            ("m_trash", trash, 0.3, 0.8), ("m_toy", toy, 0.2, 0.6),
            ("m_cloth", cloth, 0.2, 0.6), ("m_germ", germ, 0.2, 0.8),
            ("m_glass", glass, 0.8, 1.5), ("m_wrong", wrong, 0.3, 0.9),
            ("m_scene_done", scene_done, 1.0, 2.5),
        ]
        for name, make, lo, hi in effects:
            total += write(name, make(), out, tmp, "effect", lo, hi)
        total += write("m_brush", brush(), out, tmp, "rub", 0.3, 0.8)
        # Also the tub's looping fill sound, where it plays alone.
        total += write("m_shower", shower(), out, tmp, "rub", 0.99, 1.01, loop="steady")
        total += write("m_drops", drops(), out, tmp, "effect", 1.19, 1.21, loop="events")
        total += write("m_bg", background_music(), out, tmp, "music", TUNE_SECONDS - 0.01,
                       TUNE_SECONDS + 0.01, loop="tune")
        for k, text in enumerate(CHEERS, 1):
            total += write(f"m_random_{k}", speak(text, "cheer", voice_file, tmp), out, tmp, "voice",
                           0.3, CHEER_LIMIT[0], why_max=CHEER_LIMIT[1])
        for name, (text, style) in lines.items():
            limit, why = limits[name]
            total += write(name, speak(text, style, voice_file, tmp), out, tmp, "voice", shortest(name),
                           limit, why_max=why)
    print(f"  sounds: {total / 1024:.0f} KiB in total, voices by {engine}")


if __name__ == "__main__":
    main()
