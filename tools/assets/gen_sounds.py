#!/usr/bin/env python3
"""Makes every sound the game plays: effects and music synthesized with sox,
spoken lines with espeak-ng, all encoded to mono 44.1 kHz MP3 with lame.

Usage: gen_sounds.py RESOURCES_DIR

sox produces every waveform (oscillators, noise, filters, envelopes, level);
this script only places the pieces in time, mixes them and closes loops.
Each file is decoded again after encoding and checked (rate, length, peak,
seamless wrap for the looping sounds); a failed check stops the run.
Output is repeatable: sox runs with -R and the note scatter uses fixed seeds.
"""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
TOOLS = ("sox", "lame", "espeak-ng")

# Voice: a female espeak-ng variant, slower than the default 175 words per
# minute and a little higher than the default pitch 50.
VOICE = "en-us+f5"
STORY_SPEED, STORY_PITCH = 145, 60
CHEER_SPEED, CHEER_PITCH = 140, 70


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
CHORDS = ["C", "Am", "F", "G", "C", "Am", "F", "G"]
CHORD_TONES = {"C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D")}
BASS_ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2"}
# (note or None for a rest, length in beats); every bar holds exactly 4 beats.
MELODY = [
    [("E5", .5), ("G5", .5), ("C6", .5), ("G5", .5), ("A5", .5), ("G5", .5), ("E5", 1)],
    [("C5", .5), ("E5", .5), ("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1)],
    [("F5", .5), ("A5", .5), ("C6", .5), ("A5", .5), ("G5", .5), ("F5", .5), ("E5", 1)],
    [("D5", .5), ("G5", .5), ("B5", .5), ("D6", .5), ("C6", .5), ("B5", .5), ("G5", 1)],
    [("E5", .5), ("G5", .5), ("C6", .5), ("E6", .5), ("D6", .5), ("C6", .5), ("G5", 1)],
    [("A5", .5), ("C6", .5), ("E6", 1), ("D6", .5), ("C6", .5), ("A5", 1)],
    [("F5", .5), ("A5", .5), ("C6", 1), ("A5", .5), ("F5", .5), ("A5", 1)],
    [("D5", .5), ("E5", .5), ("F5", .5), ("D5", .5), ("B4", 1), (None, 1)],
]


def shift_octave(name, by):
    return name[:-1] + str(int(name[-1]) + by)


def background_music():
    """Eight bars at 120 bpm (16 s). Every note dies away inside its own slot,
    so the last sample and the first are both silent and the tune loops
    without a seam; the length is exactly 32 beats."""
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

    def bass(n, dur):        # plucked bass
        return synth(dur, "pluck", f"{note_freq(n):.3f}", "lowpass", "1200",
                     "fade", "h", "0.003", f"{dur:.6f}", f"{dur * 0.3:.6f}")

    def chime(n, dur):       # soft off-beat chord stab
        return tone(note_freq(n), dur, "triangle", 0.004, "l", "lowpass", "3000")

    parts = []
    hat = noise(0.035, "whitenoise", "highpass", "7000", *env(0.035, 0.001))
    t = 0.0
    for bar, chord in enumerate(CHORDS):
        bar_start = bar * 4 * BEAT
        for n, beats in MELODY[bar]:
            if n:
                d = beats * BEAT
                parts.append((cached(("m", n, d), lambda: mallet(n, d)), t, 0.9))
            t += beats * BEAT
        root = BASS_ROOT[chord]
        fifth = {"C": "G3", "Am": "E3", "F": "C3", "G": "D3"}[chord]
        for k, n in enumerate((root, fifth, shift_octave(root, 1), fifth)):
            parts.append((cached(("b", n), lambda: bass(n, BEAT)), bar_start + k * BEAT, 0.55))
        for beat in (1, 3):
            for tone_name in CHORD_TONES[chord]:
                n = tone_name + "4"
                parts.append((cached(("c", n), lambda: chime(n, BEAT / 2)),
                              bar_start + (beat + 0.5) * BEAT, 0.15))
        for k in range(8):
            parts.append((hat, bar_start + (k + 0.5) * BEAT / 2, 0.10 if k % 2 else 0.06))
    assert abs(t - len(CHORDS) * 4 * BEAT) < 1e-9, "melody bars must hold 4 beats each"
    return mix(parts, length=len(CHORDS) * 4 * BEAT)


# ------------------------------------------------------------------ voices

CHEERS = ["Great job!", "Well done!", "Superstar!", "Wow!", "Yay!",
          "Awesome!", "You did it!", "So clean!", "Good work!", "Fantastic!"]

LINES = {
    "m_kitchen": "The fridge is dirty! Tap the germs, put the trash in the bin, "
                 "wipe the stains, and put the food back. Then, wash the dishes!",
    "m_bathroom": "Let's clean the bathroom! First the wash basin, then the bath tub. "
                  "Make them shine!",
    "m_bedroom": "Let's tidy up! Toss the trash, wipe the stains, put away toys and clothes, "
                 "clean the fish tank, and pick a carpet and a bed cover!",
    "m_dressup": "Let's dress up! Pick some clothes, glasses, a cap and shoes.",
    "m_age": "How old are you?",
    "m_select": "What shall we clean?",
    "m_play": "Let's play!",
}


def speak(text, speed, pitch, tmp):
    wav = os.path.join(tmp, "speech.wav")
    run(["espeak-ng", "-v", VOICE, "-s", str(speed), "-p", str(pitch), "-w", wav, text])
    raw = floats(run(["sox", "-R", "-q", wav, *RAW, "-", "rate", "-v", str(RATE)]))
    # Trim espeak's leading and trailing silence, soften the synthetic buzz a
    # little (the top end is cut, the low mids lifted) and leave a short margin.
    return fx(raw, "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%",
              "reverse", "highpass", "100", "bass", "+2", "250", "treble", "-3", "5000",
              "pad", "0.03", "0.08")


# ---------------------------------------------------------------- encoding

def encode(samples, path, peak_db, kbps, fades, tmp):
    """Normalizes to peak_db, optionally adds 3 ms / 10 ms end fades, writes MP3."""
    wav = os.path.join(tmp, "enc.wav")
    effects = []
    if fades:
        # One-shot sounds: drop any DC offset and fade both ends to avoid clicks.
        # Loops get neither, since both would break the seam.
        dur = len(samples) / RATE
        effects += ["highpass", "20", "fade", "h", "0.003", f"{dur:.6f}", "0.01"]
    effects += ["gain", "-n", f"{peak_db}"]
    run(["sox", "-R", "-q", *RAW, "-", "-b", "16", wav, *effects], headroom(samples)[0].tobytes())
    run(["lame", "--quiet", "-b", str(kbps), "-m", "m", "--resample", "44.1", wav, path])


def decode(path, tmp):
    wav = os.path.join(tmp, "dec.wav")
    run(["lame", "--quiet", "--decode", path, wav])
    rate = int(run(["soxi", "-r", wav]).decode())
    channels = int(run(["soxi", "-c", wav]).decode())
    data = floats(run(["sox", "-R", "-q", wav, *RAW, "-"]))
    return rate, channels, data


def peak_db(samples):
    p = max(abs(x) for x in samples)
    return 20 * math.log10(p) if p > 0 else -200.0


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


def write(name, samples, out, tmp, kind, min_s, max_s, loop=None):
    """Encodes one sound and checks the decoded result; a second pass pulls the
    level down if the MP3 overshoots its target peak. loop is None for a
    one-shot sound, else the kind of loop (see seam_ok)."""
    target = {"effect": -1.0, "voice": -1.0, "music": -6.0}[kind]
    kbps = {"effect": 80, "voice": 64, "music": 96}[kind]
    path = os.path.join(out, name + ".mp3")
    level = target
    for _ in range(3):
        encode(samples, path, level, kbps, fades=not loop, tmp=tmp)
        rate, channels, dec = decode(path, tmp)
        pk = peak_db(dec)
        if pk <= target + 0.3:
            break
        level -= pk - target
    problems = []
    if rate != RATE or channels != 1:
        problems.append(f"format {rate} Hz x {channels}")
    dur = len(dec) / RATE
    if not min_s <= dur <= max_s:
        problems.append(f"length {dur:.3f} s outside {min_s}..{max_s} s")
    if not target - 1.5 <= pk <= min(target + 0.5, -0.1):
        problems.append(f"peak {pk:.2f} dBFS, wanted about {target}")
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
    print(f"  {name + '.mp3':20s} {dur:6.2f} s  peak {pk:6.2f} dBFS  {size / 1024:6.1f} KiB"
          + ("  loop" if loop else ""))
    return size


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_sounds.py RESOURCES_DIR")
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        sys.exit("gen_sounds.py: missing " + ", ".join(missing)
                 + " (Debian packages: sox, lame, espeak-ng)")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        effects = [
            ("m_click", click, 0.03, 0.2), ("m_popup", popup, 0.05, 0.3),
            ("m_coin", coin, 0.3, 0.8), ("m_sparking", sparkle, 0.5, 1.2),
            ("m_brush", brush, 0.3, 0.8), ("m_drop", drop, 0.1, 0.5),
            ("m_trash", trash, 0.3, 0.8), ("m_toy", toy, 0.2, 0.6),
            ("m_cloth", cloth, 0.2, 0.6), ("m_germ", germ, 0.2, 0.8),
            ("m_glass", glass, 0.8, 1.5), ("m_wrong", wrong, 0.3, 0.9),
            ("m_scene_done", scene_done, 1.0, 2.5),
        ]
        for name, make, lo, hi in effects:
            total += write(name, make(), out, tmp, "effect", lo, hi)
        total += write("m_shower", shower(), out, tmp, "effect", 0.99, 1.01, loop="steady")
        total += write("m_drops", drops(), out, tmp, "effect", 1.19, 1.21, loop="events")
        bars = len(CHORDS) * 4 * BEAT
        total += write("m_bg", background_music(), out, tmp, "music", bars - 0.01, bars + 0.01,
                       loop="tune")
        for k, text in enumerate(CHEERS, 1):
            total += write(f"m_random_{k}", speak(text, CHEER_SPEED, CHEER_PITCH, tmp),
                           out, tmp, "voice", 0.3, 2.0)
        # Story lines must stay short enough to end about when the story card leaves.
        limits = {"m_kitchen": 11.0, "m_bathroom": 11.0, "m_bedroom": 11.5, "m_dressup": 13.0}
        for name, text in LINES.items():
            total += write(name, speak(text, STORY_SPEED, STORY_PITCH, tmp), out, tmp, "voice",
                           0.5, limits.get(name, 3.0))
    print(f"  sounds: {total / 1024:.0f} KiB in total")


if __name__ == "__main__":
    main()
