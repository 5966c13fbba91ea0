#!/usr/bin/env bash
# Plays bathroom_playthrough.script headless on a fresh store and checks that the trace holds the
# bathroom's stages in order: the room, the basin, the room, the tub, the celebration.
# Usage: bathroom_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play bathroom_playthrough "$@"

python3 - "$lib" "$trace" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_in_order, is_effect, is_host, is_scene, is_store, load

events = load(sys.argv[2])


steps = [
    ("the bathroom opens", is_scene("Scene_Bathroom")),
    ("the basin opens", is_scene("Scene_basin")),
    ('"bathroom" = 1 when the basin is done', is_store("bathroom", 1)),
    ("back in the bathroom", is_scene("Scene_Bathroom")),
    ("the tub opens", is_scene("Scene_tub")),
    ('"bathroom" = 2 when the tub is done', is_store("bathroom", 2)),
    ("back in the bathroom", is_scene("Scene_Bathroom")),
    ("the celebration ad", is_host("showSlot3")),
    ("the celebration sound", is_effect("m_scene_done.mp3")),
    ("the panel's next button opens the room selection", is_scene("Scene_Selection")),
]
expect_in_order(events, steps)
print("bathroom play-through: trace in order")
PY
