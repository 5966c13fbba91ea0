#!/usr/bin/env bash
# Plays first_play.script headless on a fresh store and checks the trace: the screens in order, the
# stored keys and the host messages of a first play.
# Usage: first_play.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/lib/play.sh"
play first_play "$@"

python3 - "$lib" "$trace" "$store" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_in_order, is_effect, is_host, is_scene, is_store, load

events = load(sys.argv[2])
layers = [e["layer"] for e in events if e["ev"] == "scene"]
want = ["Scene_Home", "Scene_DailyBonus", "Scene_Age", "Scene_Selection", "Scene_Loading", "Scene_Kitchen"]
if layers != want:
    sys.exit(f"scene sequence {layers}, expected {want}")
ops = [(e["op"], e["transition"]) for e in events if e["ev"] == "scene"]
if ops != [("run", "none"), ("replace", "fade"), ("replace", "fade"), ("replace", "fade"),
           ("replace", "fade"), ("replace", "pageturn")]:
    sys.exit(f"scene operations {ops}")

def index(pred, what):
    for i, e in enumerate(events):
        if pred(e):
            return i
    sys.exit(f"missing: {what}")

def host(name):
    return index(lambda e: e["ev"] == "host" and json.loads(e["json"])["calling_method_name"] == name, name)

def stored(key, value):
    return index(lambda e: e["ev"] == "store" and e["key"] == key and e["value"] == value, f"{key} = {value}")

scene_at = {layer: i for i, layer in
            ((i, e["layer"]) for i, e in enumerate(events) if e["ev"] == "scene")}
# Collecting the bonus pays 100 coins and counts the bonus, on the bonus screen.
for key, value in (("coin", 100), ("DAY", 1), ("ARRVAL", 1)):
    if not scene_at["Scene_DailyBonus"] < stored(key, value) < scene_at["Scene_Age"]:
        sys.exit(f"{key} = {value} not stored on the bonus screen")
# The room selection caches two interstitials and loads banners; the choice is stored; the loading
# screen asks for an interstitial just before the room.
order = [host("cacheSlot1"), host("cacheSlot2"), host("loadBanners"), stored("character", 2), host("showSlot2"),
         scene_at["Scene_Kitchen"]]
# A screen sends its build-time messages before its scene event is recorded.
if order != sorted(order) or order[0] < scene_at["Scene_Age"]:
    sys.exit(f"selection and loading events out of order: {order}")
exit_ev = [e for e in events if e["ev"] == "exit"]
if not exit_ev or exit_ev[-1]["status"] != 0:
    sys.exit("no exit with status 0")
store = json.load(open(sys.argv[3]))
if store.get("character") != 2 or store.get("coin") != 100:
    sys.exit(f"store after quit: {store}")
print("first play: trace in order")
PY
