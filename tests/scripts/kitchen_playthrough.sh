#!/usr/bin/env bash
# Plays kitchen_playthrough.script headless on a fresh store and checks that the trace holds a whole
# visit to the kitchen in order.
# Usage: kitchen_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shots=${3:-$tmp/shots}
mkdir -p "$shots"

"$bin" --headless --script "$here/kitchen_playthrough.script" --trace "$tmp/trace.jsonl" \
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

start = next((i for i, e in enumerate(events) if is_scene("replace", "Scene_Kitchen")(e)), None)
if start is None:
    sys.exit("the kitchen hub never opened")
kitchen = events[start:]

# Each step must come after the one before it.
steps = [
    ("the hub's story voice", is_effect("m_kitchen.mp3")),
    ("the hub opens the fridge", is_scene("replace", "Scene_Fridge")),
    ('the fridge\'s next button stores "kitchen" = 1', is_store("kitchen", 1)),
    ("the fridge returns to the hub", is_scene("replace", "Scene_Kitchen")),
    ("the hub opens the sink", is_scene("replace", "Scene_sink")),
    ('the first dish stores "utensil" = 1', is_store("utensil", 1)),
    ("the sink runs again for the second dish", is_scene("replace", "Scene_sink")),
    ('the second dish resets "utensil" to 0', is_store("utensil", 0)),
    ('and stores "kitchen" = 2', is_store("kitchen", 2)),
    # The new hub is built, and reads and resets the stage, before its scene replaces the sink.
    ('the hub turns "kitchen" 2 back into 0', is_store("kitchen", 0)),
    ("the sink returns to the hub", is_scene("replace", "Scene_Kitchen")),
    ("the next button asks for the celebration ad", is_host("showSlot3")),
    ("the celebration sound", is_effect("m_scene_done.mp3")),
]
at = 0
for name, match in steps:
    found = next((i for i in range(at, len(kitchen)) if match(kitchen[i])), None)
    if found is None:
        sys.exit(f"missing or out of order: {name} (looked from kitchen event {at + 1})")
    at = found + 1

# "utensil" = 0 and "kitchen" = 2 are written together at the end of the second dish.
zero = next(i for i, e in enumerate(kitchen) if is_store("utensil", 0)(e))
two = next(i for i, e in enumerate(kitchen) if is_store("kitchen", 2)(e))
if kitchen[zero]["t"] != kitchen[two]["t"]:
    sys.exit('"utensil" = 0 and "kitchen" = 2 were not written at the same moment')

written = [(e["key"], e["value"]) for e in kitchen if e["ev"] == "store" and e["key"] in ("kitchen", "utensil", "bathroom")]
expected = [("kitchen", 1), ("utensil", 1), ("utensil", 0), ("kitchen", 2), ("kitchen", 0)]
if written != expected:
    sys.exit(f"kitchen progress written as {written}, expected {expected}")

fridge = sum(is_effect("m_trash.mp3")(e) for e in kitchen)
if fridge != 11:
    sys.exit(f"expected eleven pieces of trash in the bin, got {fridge}")
popups = sum(is_effect("m_popup.mp3")(e) for e in kitchen)
if popups != 9:
    sys.exit(f"expected nine food deliveries, got {popups}")
drops = sum(is_effect("m_drop.mp3")(e) for e in kitchen)
if drops != 4:
    sys.exit(f"expected two lemon drops on each dish, got {drops}")
print("kitchen play-through: trace in order")
PY

for name in kitchen-hub-fridge fridge-germs fridge-stains fridge-stock fridge-closed sink-sponge sink-rack kitchen-panel; do
  [ -s "$shots/$name.png" ] || { echo "screenshot $name.png was not written"; exit 1; }
done
