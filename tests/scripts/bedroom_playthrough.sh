#!/usr/bin/env bash
# Plays bedroom_playthrough.script headless on a fresh store and checks that the trace holds a whole
# visit to the bedroom, its aquarium included, in order.
# Usage: bedroom_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play bedroom_playthrough "$@"

python3 - "$lib" "$trace" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_in_order, is_effect, is_host, is_scene, is_store, load

events = load(sys.argv[2])


# Each step must come after the one before it.
steps = [
    ("the room asks the host to cache an ad", is_host("cacheSlot3")),
    ("the room replaces the loading screen", is_scene("replace", "Scene_Bed_Cleanup")),
    ("the story voice", is_effect("m_bedroom.mp3")),
    ("a piece of trash goes into the dustbin", is_effect("m_trash.mp3")),
    ("the sponge scrubs a stain", is_effect("m_brush.mp3")),
    ("a toy goes into the basket", is_effect("m_toy.mp3")),
    ("a cloth goes into the laundry basket", is_effect("m_cloth.mp3")),
    # A layer is built, and sends its message, before its scene is pushed.
    ("the aquarium asks for an ad too", is_host("cacheSlot3")),
    ("the aquarium is pushed over the room", is_scene("push", "Scene_Aquarium")),
    ("the glass is rubbed", is_effect("m_glass.mp3")),
    ("the aquarium pops back to the room", is_scene("pop", "Scene_Bed_Cleanup")),
    ("the video screen is pushed over the room", is_scene("push", "Reward_Video")),
    ("it pops back to the room", is_scene("pop", "Scene_Bed_Cleanup")),
    ('"bg2" is stored as 50', is_store("bg2", 50)),
    ("the next button asks for the celebration ad", is_host("showSlot3")),
    ("the celebration sound", is_effect("m_scene_done.mp3")),
    ("the panel's next button opens the room selection", is_scene("replace", "Scene_Selection")),
]
expect_in_order(events, steps)

start = next(i for i, e in enumerate(events) if is_scene("replace", "Scene_Bed_Cleanup")(e))
room = events[start:]
for sound, n in (("m_trash.mp3", 4), ("m_toy.mp3", 4), ("m_cloth.mp3", 4)):
    got = sum(is_effect(sound)(e) for e in room)
    if got != n:
        sys.exit(f"expected {n} x {sound}, got {got}")
# Sixteen pieces and stains, the glass, the aquarium's return and two designs.
sparkles = sum(is_effect("m_sparking.mp3")(e) for e in room)
if sparkles != 20:
    sys.exit(f"expected 20 sparkles, got {sparkles}")
items = ("bg", "cover")
written = [(e["key"], e["value"]) for e in room if e["ev"] == "store" and e["key"].startswith(items)]
if written != [("bg2", 50)]:
    sys.exit(f"only the unlocked carpet may be stored, got {written}")
print("bedroom play-through: trace in order")
PY

for name in bedroom-trash bedroom-aquarium-clean bedroom-column bedroom-decorated bedroom-panel; do
  [ -s "$shots/$name.png" ] || { echo "screenshot $name.png was not written"; exit 1; }
done
