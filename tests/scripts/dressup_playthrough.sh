#!/usr/bin/env bash
# Plays dressup_playthrough.script headless on a fresh store and checks that the trace holds a whole
# visit to the dress-up room in order.
# Usage: dressup_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shots=${3:-$tmp/shots}
mkdir -p "$shots"

"$bin" --headless --script "$here/dressup_playthrough.script" --trace "$tmp/trace.jsonl" \
  --store "$tmp/store.json" --shots "$shots"

python3 - "$tmp/trace.jsonl" <<'PY'
import json, sys

events = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]

def is_scene(op, layer):
    return lambda e: e["ev"] == "scene" and e["op"] == op and e["layer"] == layer
def is_host(cmd):
    return lambda e: e["ev"] == "host" and json.loads(e["json"])["calling_method_name"] == cmd
def is_effect(f):
    return lambda e: e["ev"] == "effect" and e["file"] == f
def is_store(key, value):
    return lambda e: e["ev"] == "store" and e["key"] == key and e["value"] == value

# Each step must come after the one before it.
steps = [
    # The room's layer is built, and sends its message, before its scene replaces the loading screen.
    ("the room asks the host to cache an ad", is_host("cacheSlot3")),
    ("the room replaces the loading screen", is_scene("replace", "Scene_DressUp")),
    ("the story voice", is_effect("m_dressup.mp3")),
    ("the video screen is pushed over the room", is_scene("push", "Reward_Video")),
    ("it pops back to the room", is_scene("pop", "Scene_DressUp")),
    ('"dress1" is stored as 50', is_store("dress1", 50)),
    ("a piece is rewarded with a sparkle", is_effect("m_sparking.mp3")),
    ("the next button asks for the celebration ad", is_host("showSlot3")),
    ("the celebration sound", is_effect("m_scene_done.mp3")),
    ("the panel's next button opens the room selection", is_scene("replace", "Scene_Selection")),
]
at = 0
for name, match in steps:
    found = next((i for i in range(at, len(events)) if match(events[i])), None)
    if found is None:
        sys.exit(f"missing or out of order: {name} (looked from trace line {at + 1})")
    at = found + 1

start = next(i for i, e in enumerate(events) if is_scene("replace", "Scene_DressUp")(e))
room = events[start:]
sparkles = sum(is_effect("m_sparking.mp3")(e) for e in room)
if sparkles != 4:
    sys.exit(f"expected one sparkle for each of the four pieces worn, got {sparkles}")
items = ("dress", "glasses", "cap", "shoes")
written = [(e["key"], e["value"]) for e in room if e["ev"] == "store" and e["key"].startswith(items)]
if written != [("dress1", 50)]:
    sys.exit(f"only the unlocked dress may be stored, got {written}")
print("dress-up play-through: trace in order")
PY

for name in dressup-column dressup-dressed dressup-panel; do
  [ -s "$shots/$name.png" ] || { echo "screenshot $name.png was not written"; exit 1; }
done
