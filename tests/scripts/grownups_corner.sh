#!/usr/bin/env bash
# Plays grownups_corner.script headless on a fresh store and checks the trace: the corner pushed over
# the home screen by the hold and popped by back, then the rest screen once ten minutes of play are used.
# Usage: grownups_corner.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play grownups_corner "$@"

python3 - "$lib" "$trace" <<'PY'
import sys

sys.path.insert(0, sys.argv[1])
from trace_checks import load

events = load(sys.argv[2])
scenes = [(e["layer"], e["op"]) for e in events if e["ev"] == "scene"]
want = [("Scene_Home", "run"), ("Scene_Grownups", "push"), ("Scene_Home", "pop"), ("Scene_Rest", "replace")]
if scenes != want:
    sys.exit(f"scenes {scenes}, expected {want}")
rest = next(e["t"] for e in events if e["ev"] == "scene" and e["layer"] == "Scene_Rest")
if not 600 <= rest < 601:
    sys.exit(f"the rest screen came at t={rest}, not once the ten minutes of play were used")
print("grown-ups corner and rest screen: trace in order")
PY
