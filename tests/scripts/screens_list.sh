#!/usr/bin/env bash
# The tools that visit every screen (scripts/monkey, bench/measure_screens.py) take the game's list
# (tidyhouse --screens) and reach each screen by a script of this folder: every listed screen must be
# reached by an "expect-scene" line of one (or of a room's own, rooms/<room>/playthrough.script), and
# every scene a script expects must be listed.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
"$game" --screens | python3 -c '
import glob, json, os, sys
listed = [s["name"] for s in json.load(sys.stdin)]
expected = {}
rooms = os.path.join(sys.argv[1], "..", "..", "rooms", "*", "playthrough.script")
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.script"))) + sorted(glob.glob(rooms)):
    for line in open(path):
        words = line.split("#", 1)[0].split()
        if len(words) == 2 and words[0] == "expect-scene":
            expected.setdefault(words[1], os.path.relpath(path, os.path.join(sys.argv[1], "..", "..")))
problems = [f"{s}: listed, but no script of tests/scripts or rooms/*/ reaches it" for s in listed
            if s not in expected and s != "Scene_Home"]
problems += [f"{s}: expected by {expected[s]}, but not in tidyhouse --screens" for s in expected if s not in listed]
if problems:
    sys.exit("FAIL: " + "\nFAIL: ".join(problems))
print(f"ok: {len(listed)} screens, each reached by a script")
' "$here"
