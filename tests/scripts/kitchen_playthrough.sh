#!/usr/bin/env bash
# Plays kitchen_playthrough.script headless on a fresh store and checks that the trace holds a whole
# visit to the kitchen in order.
# Usage: kitchen_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play kitchen_playthrough "$@"

python3 - "$lib" "$trace" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_in_order, is_effect, is_host, is_scene, is_store, load

events = load(sys.argv[2])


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
expect_in_order(kitchen, steps)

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
