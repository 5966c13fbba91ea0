#!/usr/bin/env bash
# Plays rooms/laundry/playthrough.script headless on a fresh store and checks the laundry's part of
# the trace exactly: every sound, scene change and host message from the laundry's entry to the
# room choice, in order.
# Usage: playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/../../tests/scripts/lib/play.sh"
play_file "$(dirname "$0")/playthrough.script" "$@"

python3 - "$lib" "$trace" <<'PY'
import sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_words, load, room_words

expected = (
    ["replace Scene_Laundry", "m_laundry.mp3"]
    # a shirt let go in the blue basket comes back; then the six sorted, and the praise
    + ["m_click.mp3", "m_wrong.mp3"] + ["m_click.mp3", "m_cloth.mp3"] * 6 + ["m_sparking.mp3", "m_random_2.mp3"]
    # the three baskets into the machine, and the praise
    + ["m_cloth.mp3"] * 3 + ["m_sparking.mp3", "m_random_5.mp3"]
    # the big button: the drum turns, and the clean clothes come out with a praise
    + ["m_click.mp3", "m_shower.mp3", "m_sparking.mp3", "m_random_3.mp3"]
    # six pieces hung, a peg popping on each, and the praise
    + ["m_click.mp3", "m_popup.mp3"] * 6 + ["m_sparking.mp3", "m_random_5.mp3"]
    # the decorations' button, the locked clock offered, the store's video, the clock on the wall
    + ["m_click.mp3", "m_click.mp3", "m_click.mp3", "push Reward_Video", "pop Scene_Laundry"]
    + ["m_click.mp3", "m_sparking.mp3", "m_random_8.mp3"]
    # the next button, the celebration, the panel's next button and the room choice
    + ["m_click.mp3", "host showSlot3", "host hideSlotBT", "m_scene_done.mp3", "m_click.mp3",
       "host cacheSlot1", "host cacheSlot2", "host loadBanners", "replace Scene_Selection", "m_select.mp3"]
)
events = load(sys.argv[2])
got = room_words(events, "Scene_Laundry")
expect_words(got, expected, "laundry")
# The video unlocks the clock (the column's third, stored under its first paid key) and nothing else.
written = [(e["key"], e["value"]) for e in events if e["ev"] == "store" and e["key"].startswith("laundry")]
if written != [("laundry1", 50)]:
    sys.exit(f"only the clock may be unlocked, got {written}")
print(f"laundry play-through: {len(got)} events exactly as expected")
PY

for name in laundry-start laundry-sort-drag laundry-sorted laundry-washing laundry-clean laundry-hung laundry-decorations laundry-store laundry-clock laundry-panel; do
  [ -s "$shots/$name.png" ] || { echo "screenshot $name.png was not written"; exit 1; }
done
