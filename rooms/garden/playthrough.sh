#!/usr/bin/env bash
# Plays rooms/garden/playthrough.script headless on a fresh store and checks the garden's part of
# the trace exactly: every sound, scene change and host message from the garden's entry to the room
# choice, in order.
# Usage: playthrough.sh TIDYHOUSE RESOURCES [SHOTS_DIR]   (SHOTS_DIR keeps the screenshots)
source "$(dirname "$0")/../../tests/scripts/lib/play.sh"
play_file "$(dirname "$0")/playthrough.script" "$@"

python3 - "$lib" "$trace" <<'PY'
import sys

sys.path.insert(0, sys.argv[1])
from trace_checks import expect_words, load, room_words

drops = ["m_drops.mp3"] * 7
expected = (
    ["replace Scene_Garden", "m_garden.mp3"]
    # a leaf let go on the lawn, then the five into the basket, and the praise
    + ["m_click.mp3"] + ["m_click.mp3", "m_drop.mp3"] * 5 + ["m_sparking.mp3", "m_random_2.mp3"]
    # three weeds pulled, and the praise
    + ["m_toy.mp3"] * 3 + ["m_sparking.mp3", "m_random_5.mp3"]
    # the can over each bud: its rubbing sound every twentieth stroke, and each bloom's reward
    + ["m_click.mp3"] + drops + ["m_sparking.mp3", "m_random_3.mp3"]
    + ["m_click.mp3"] + drops + ["m_drops.mp3", "m_sparking.mp3", "m_random_2.mp3"]
    + ["m_click.mp3"] + drops + ["m_sparking.mp3", "m_random_2.mp3"]
    # the ornaments' button, the free first one put in the garden and praised
    + ["m_click.mp3", "m_click.mp3", "m_sparking.mp3", "m_random_6.mp3"]
    # the next button, the celebration, the panel's next button and the room choice
    + ["m_click.mp3", "host showSlot3", "host hideSlotBT", "m_scene_done.mp3", "m_click.mp3",
       "host cacheSlot1", "host cacheSlot2", "host loadBanners", "replace Scene_Selection", "m_select.mp3"]
)
got = room_words(load(sys.argv[2]), "Scene_Garden")
expect_words(got, expected, "garden")
print(f"garden play-through: {len(got)} events exactly as expected")
PY

for name in garden-start garden-leaf-drag garden-watering garden-bloomed garden-ornaments garden-gnome garden-panel; do
  [ -s "$shots/$name.png" ] || { echo "screenshot $name.png was not written"; exit 1; }
done
