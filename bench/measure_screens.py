#!/usr/bin/env python3
"""CPU and memory of the windowed game on each screen, under Xvfb.

Usage: bench/measure_screens.py TIDYHOUSE [--seconds N] [--assets DIR] [--only NAME,...] [--renderer NAME]
                                [--floor FLOOR_REPLAY [--rounds N] [--cpus LIST]]
       (--only: the screens named, and the run through every screen if "every" is among them)

For every screen the game is started in a window on a fresh store and led there by the
opening of one of the scripted play-throughs (tests/scripts/*.script, cut at the screen's
first expect-scene); then it rests on the screen for N seconds (default 10). Printed per
screen: the game's CPU use while resting (all its threads, in % of one core), the X
server's, the pictures the game showed per second meanwhile (timed by a preloaded shim
around SDL_RenderPresent, bench/present_shim.c, built with cc), and the game's peak resident
memory for the whole run. Figures are printed only for a run that drew on the X server
started here: the script stops if that server does not come up, and marks a run whose game
did not draw with the x11 video driver. A last run visits every
screen in one process (the play-throughs one after another) and its peak is compared with
the largest single-screen peak. --renderer sets SDL_RENDER_DRIVER (e.g. opengl, software).

With --floor (the floor_replay program the build makes), each screen is measured against the
least a program can do to show the same pictures: the shim records the parts of the window each
of the game's pictures showed while it rested, and floor_replay, in the same kind of window with
the same renderer, shows the same parts at the same moments by plain copies of pixels rendered
beforehand. Game and floor run one after the other, pinned to the same cores (--cpus, default
2,3), --rounds times each (default 3); printed per screen are the mean CPU of each, the game's X
server share, and game / floor: the game's own cost at rest over the floor's (goal: at most 1.5).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "scripts")
TICK = os.sysconf("SC_CLK_TCK")
# Screens that end by themselves are watched for at most this long.
SHORT_LIVED = {"Scene_Loading": 4.0, "Reward_Video": 2.0}
# Looked through in this order for the first that reaches a screen; then the other scripts by name.
PLAYTHROUGHS = ["first_play", "bedroom_playthrough", "bathroom_playthrough", "kitchen_playthrough",
                "dressup_playthrough"]
# The rooms that keep their play-through in their folder (rooms/<room>/playthrough.script), by the
# path from tests/scripts.
ROOM_PLAYTHROUGHS = sorted(os.path.join("..", "..", "rooms", d, "playthrough") for d in
                           os.listdir(os.path.join(HERE, "..", "rooms"))
                           if os.path.exists(os.path.join(HERE, "..", "rooms", d, "playthrough.script")))
PLAYTHROUGHS += ROOM_PLAYTHROUGHS
PLAYTHROUGHS += sorted(n[:-len(".script")] for n in os.listdir(SCRIPTS)
                       if n.endswith(".script") and n[:-len(".script")] not in PLAYTHROUGHS)


def screens(game):
    """Every screen of the game, as the game lists them (tidyhouse --screens): the screens around
    the rooms, then every scene of every room."""
    p = subprocess.run([game, "--screens"], capture_output=True, text=True, timeout=60)
    if p.returncode != 0:
        sys.exit("measure_screens: %s --screens failed: %s" % (game, p.stderr.strip()))
    return [s["name"] for s in json.loads(p.stdout)]


def script_lines(name):
    with open(os.path.join(SCRIPTS, name + ".script")) as f:
        return [l.rstrip("\n") for l in f if not l.startswith("shot ")]


def path_to(screen):
    """Script lines that lead from the start to the screen."""
    if screen == "Scene_Home":
        return []
    for name in PLAYTHROUGHS:
        lines = script_lines(name)
        for i, line in enumerate(lines):
            if line.strip() == "expect-scene " + screen:
                return lines[:i + 1]
    return None


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime, all threads


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        m = re.search(r"VmHWM:\s+(\d+) kB", f.read())
    return int(m.group(1)) / 1024 if m else 0.0


def build_shim(tmp):
    """The present-timing library, or exits when it cannot be built."""
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc:
        sys.exit("measure_screens: needs a C compiler for the present-timing shim")
    out = os.path.join(tmp, "present_shim.so")
    subprocess.run([cc, "-shared", "-fPIC", "-O2", "-o", out, os.path.join(HERE, "present_shim.c"), "-ldl"], check=True)
    return out


def start_x(display):
    """Starts Xvfb on the display and waits until it takes connections; exits if it does not."""
    sock = "/tmp/.X11-unix/X" + display[1:]
    if os.path.exists(sock):
        sys.exit("measure_screens: %s is taken by another X server" % display)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if xvfb.poll() is not None:
            sys.exit("measure_screens: Xvfb on %s ended at once (status %d)" % (display, xvfb.returncode))
        if os.path.exists(sock):
            time.sleep(0.2)
            return xvfb
        time.sleep(0.05)
    xvfb.terminate()
    sys.exit("measure_screens: Xvfb on %s did not come up" % display)


def play(game, assets, lines, rest, display, xpid, renderer=None, shim=None, pin=None, areas=None):
    """Plays the lines, then rests; returns (game CPU %, X server CPU %, presents/s, peak MB, problem).
    With areas (a file name), the parts the pictures showed while resting are written there."""
    tmp = tempfile.mkdtemp(prefix="tidyhouse-measure-")
    try:
        script = os.path.join(tmp, "s.script")
        with open(script, "w") as f:
            f.write("\n".join(lines + ["wait %.2f" % rest, "wait 0.5", "quit"]) + "\n")
        cmd = [game, "--script", script, "--store", os.path.join(tmp, "store.json")]
        if assets:
            cmd += ["--assets", assets]
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        if renderer:
            env["SDL_RENDER_DRIVER"] = renderer
        times = os.path.join(tmp, "presents")
        shown = os.path.join(tmp, "areas")
        if shim:
            env["LD_PRELOAD"] = shim
            env["TIDYHOUSE_PRESENT_TIMES"] = times
            if areas:
                env["TIDYHOUSE_PRESENT_AREAS"] = shown
        if pin:
            cmd = ["taskset", "-c", pin] + cmd
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(tmp, "err"), "w"))
        samples = []  # (time, game cpu, x cpu, peak)
        while proc.poll() is None:
            try:
                samples.append((time.monotonic(), cpu_seconds(proc.pid), cpu_seconds(xpid), peak_rss_mb(proc.pid)))
            except (FileNotFoundError, ProcessLookupError, IndexError):
                break
            time.sleep(0.05)
        status = proc.wait()
        with open(os.path.join(tmp, "err")) as f:
            err = f.read()
        problem = None
        if status != 0:
            sys.stderr.write(err[-400:])
            problem = "script failed"
        elif "on the x11 video driver" not in err:
            problem = "not drawn on the X server"
        if len(samples) < 2:
            return 0.0, 0.0, 0.0, 0.0, problem or "no samples"
        end = samples[-1][0] - 0.5
        start = end - rest
        a = min(samples, key=lambda s: abs(s[0] - start))
        b = min(samples, key=lambda s: abs(s[0] - end))
        span = max(b[0] - a[0], 1e-3)
        if areas:
            with open(areas, "w") as out:
                out.write("span %.6f %.6f\n" % (a[0], b[0]))
                if os.path.exists(shown):
                    with open(shown) as f:
                        out.writelines(l for l in f if a[0] <= float(l.split()[0]) <= b[0])
        shown = 0
        if os.path.exists(times):
            with open(times) as f:
                shown = sum(1 for l in f if a[0] <= float(l) <= b[0])
        return (100 * (b[1] - a[1]) / span, 100 * (b[2] - a[2]) / span, shown / span, max(s[3] for s in samples),
                problem)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def floor(replay, areas, assets, display, pin):
    """The floor program's CPU % over the replay of the recorded parts, or None when it failed."""
    picture = os.path.join(assets or os.path.join(HERE, "..", "resources"), "sh_bg.jpg")
    cmd = [replay, areas, picture]
    if pin:
        cmd = ["taskset", "-c", pin] + cmd
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    p = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=600)
    if p.returncode != 0:
        sys.stderr.write(p.stderr[-400:])
        return None
    cpu, wall = (float(v) for v in p.stdout.split())
    return 100 * cpu / max(wall, 1e-3)


def reachable(args, wanted):
    """The screens a play-through reaches, each with its way there and its rest in seconds; says
    which it skips."""
    for screen in wanted:
        lines = path_to(screen)
        if lines is None:
            print("%-18s no play-through reaches it" % screen)
            continue
        yield screen, lines, min(args.seconds, SHORT_LIVED.get(screen, args.seconds))


def against_floor(args, wanted, display, xvfb, shim):
    """Each screen's resting CPU against the floor's, alternating runs, pinned to the same cores."""
    print("%-18s %8s %8s %8s %8s" % ("screen", "game %", "floor %", "X %", "game/floor"))
    tmp = tempfile.mkdtemp(prefix="tidyhouse-floor-")
    ratios = {}
    try:
        for screen, lines, rest in reachable(args, wanted):
            games, floors, xs, problem = [], [], [], None
            for i in range(args.rounds):
                areas = os.path.join(tmp, "%s-%d" % (screen, i))
                cpu, xcpu, _, _, problem = play(args.game, args.assets, lines, rest, display, xvfb.pid,
                                                args.renderer, shim, args.cpus, areas)
                if problem:
                    break
                low = floor(args.floor, areas, args.assets, display, args.cpus)
                if low is None:
                    problem = "the floor did not run"
                    break
                games.append(cpu)
                xs.append(xcpu)
                floors.append(low)
            if problem:
                print("%-18s no figures: %s" % (screen, problem))
                continue
            g, fl, x = sum(games) / len(games), sum(floors) / len(floors), sum(xs) / len(xs)
            ratio = g / fl if fl > 0 else float("inf") if g > 0 else 1.0
            ratios[screen] = ratio
            print("%-18s %8.2f %8.2f %8.2f %8.2f" % (screen, g, fl, x, ratio))
            sys.stdout.flush()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if ratios:
        worst = max(ratios, key=ratios.get)
        print("\nworst: %s at %.2f x the floor (goal: at most 1.5 on every screen)" % (worst, ratios[worst]))


def every_screen():
    """The play-throughs one after another: each later one from its room choice on."""
    lines = script_lines("bedroom_playthrough")
    for name in ["bathroom_playthrough", "kitchen_playthrough", "dressup_playthrough"] + ROOM_PLAYTHROUGHS:
        if lines[-1].strip() != "expect-scene Scene_Selection":
            # A play-through that ends on the completion panel: its next button leads to the room choice.
            lines += ["tap @c_next.png", "wait 1.5", "expect-scene Scene_Selection"]
        # From its room choice on, once the room names have stamped in.
        rest = script_lines(name)
        i = next(i for i, l in enumerate(rest) if l.startswith("tap @ss_btn_"))
        lines += ["wait 3.0"] + [l for l in rest[i:] if l.strip() != "quit"]
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("game")
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--assets")
    ap.add_argument("--only")
    ap.add_argument("--renderer")
    ap.add_argument("--floor", help="the floor_replay program: measure each screen against it")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--cpus", default="2,3", help="cores the game and the floor are pinned to (taskset)")
    args = ap.parse_args()
    if not shutil.which("taskset"):
        args.cpus = None
    if not shutil.which("Xvfb"):
        sys.exit("measure_screens: needs Xvfb")
    display = ":%d" % (90 + os.getpid() % 100)
    tmp = tempfile.mkdtemp(prefix="tidyhouse-shim-")
    shim = build_shim(tmp)
    xvfb = start_x(display)
    try:
        wanted = args.only.split(",") if args.only else screens(args.game) + ["every"]
        measured = [w for w in wanted if w != "every"]
        if args.floor:
            against_floor(args, measured, display, xvfb, shim)
            return
        print("%-18s %8s %8s %10s %9s" % ("screen", "game %", "X %", "presents/s", "peak MB"))
        peaks = {}
        for screen, lines, rest in reachable(args, measured):
            cpu, xcpu, fps, peak, problem = play(args.game, args.assets, lines, rest, display, xvfb.pid,
                                                 args.renderer, shim)
            if problem:
                print("%-18s no figures: %s" % (screen, problem))
                continue
            peaks[screen] = peak
            print("%-18s %8.1f %8.1f %10.1f %9.1f" % (screen, cpu, xcpu, fps, peak))
            sys.stdout.flush()
        if "every" in wanted and peaks:
            cpu, xcpu, fps, peak, problem = play(args.game, args.assets, every_screen(), 1.0, display, xvfb.pid,
                                                 args.renderer, shim)
            heaviest = max(peaks, key=peaks.get)
            print("\nevery screen in one run: peak %.1f MB%s" % (peak, " (%s)" % problem if problem else ""))
            print("heaviest screen alone:   peak %.1f MB (%s); ratio %.2f (goal at most 1.2, and at most 120 MB)"
                  % (peaks[heaviest], heaviest, peak / peaks[heaviest] if peaks[heaviest] else 0))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
