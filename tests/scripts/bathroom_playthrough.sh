#!/usr/bin/env bash
# Plays bathroom_playthrough.script headless on a fresh store and checks that the trace holds the
# bathroom's stages in order: the room, the basin, the room, the tub, the celebration.
# Usage: bathroom_playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shots=${3:-$tmp/shots}
mkdir -p "$shots"

"$bin" --headless --script "$here/bathroom_playthrough.script" --trace "$tmp/trace.jsonl" \
  --store "$tmp/store.json" --shots "$shots" 2>/dev/null

python3 - "$tmp/trace.jsonl" <<'PY'
import json, sys

events = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]

def is_scene(layer):
    return lambda e: e["ev"] == "scene" and e["layer"] == layer
def is_store(key, value):
    return lambda e: e["ev"] == "store" and e["key"] == key and e["value"] == value
def is_host(cmd):
    return lambda e: e["ev"] == "host" and json.loads(e["json"])["calling_method_name"] == cmd
def is_effect(f):
    return lambda e: e["ev"] == "effect" and e["file"] == f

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
at = 0
for name, match in steps:
    found = next((i for i in range(at, len(events)) if match(events[i])), None)
    if found is None:
        sys.exit(f"missing or out of order: {name} (looked from trace line {at + 1})")
    at = found + 1
print("bathroom play-through: trace in order")
PY
