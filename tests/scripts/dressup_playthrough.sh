#!/usr/bin/env bash
# Plays dressup_playthrough.script headless on a fresh store and checks that the trace holds a whole
# visit to the dress-up room in order.
# Usage: dressup_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play dressup_playthrough "$@"

python3 - "$lib" "$trace" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_in_order, is_effect, is_host, is_scene, is_store, load

events = load(sys.argv[2])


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
expect_in_order(events, steps)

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
