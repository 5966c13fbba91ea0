#!/usr/bin/env bash
# A seventh room is its folder and one line of the rooms' list: in a copy of the source tree this
# adds rooms/attic/ (this folder's attic/) and its line of rooms/rooms.json (room_line.json), and
# nothing else, then checks that the build takes the room's units and tests, gathers its row and
# runs its play-through check; that the game built there lists it as rooms/rooms.json now says,
# with its scene among the screens a script reaches, and plays its play-through into the room; and
# that the generators find its card and its story line. (It borrows pictures of other rooms.)
# Usage: seventh_room.sh SOURCE_DIR
set -euo pipefail
src=$(cd "${1:?usage: seventh_room.sh SOURCE_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
tree=$tmp/tree
mkdir "$tree"
# The sources only: no build trees, pictures, docs or installed node modules.
tar -C "$src" --exclude=./build --exclude='./build-*' --exclude=./resources --exclude=./docs --exclude=.git \
  --exclude=node_modules -cf - . | tar -C "$tree" -xf -
ln -s "$src/resources" "$tree/resources"
cp -r "$tree" "$tmp/before"

# The two steps of adding a room.
cp -r "$here/attic" "$tree/rooms/attic"
sed -i '$d' "$tree/rooms/rooms.json"
cat "$here/room_line.json" >>"$tree/rooms/rooms.json"
echo "]" >>"$tree/rooms/rooms.json"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Only the folder and one line differ.
changes=$(diff -r "$tmp/before" "$tree" || true)
[ "$(diff -r -q "$tmp/before" "$tree" | sort)" = "$(printf '%s\n' "Files $tmp/before/rooms/rooms.json and $tree/rooms/rooms.json differ" "Only in $tree/rooms: attic")" ] ||
  fail "adding the room changed more than its folder and rooms/rooms.json: $changes"
[ "$(diff "$tmp/before/rooms/rooms.json" "$tree/rooms/rooms.json" | grep -c '^[<>]')" = 1 ] ||
  fail "adding the room changed more than one line of rooms/rooms.json"
python3 -c 'import json, sys; assert [r["pack"] for r in json.load(open(sys.argv[1]))][-1] == "attic"' "$tree/rooms/rooms.json" ||
  fail "rooms/rooms.json with the new line is not a list ending with the attic"

# The build finds the room.
cmake -S "$tree" -B "$tmp/build" -G Ninja -DTIDYHOUSE_BENCH=OFF >"$tmp/configure.log" 2>&1 ||
  { cat "$tmp/configure.log"; fail "configuring with the new room failed"; }
ninja=$tmp/build/build.ninja
for unit in rooms/attic/attic.cpp rooms/attic/room.cpp; do
  grep -q "th_game.dir/$unit.o:" "$ninja" || fail "$unit is not a unit of the game"
done
grep -q "game_tests.dir/rooms/attic/tests/attic_test.cpp.o:" "$ninja" || fail "the room's tests are not in game_tests"
grep -q 'attic::row()' "$tmp/build/generated/room_rows.cpp" || fail "the room's row is not gathered"
tests=$(cd "$tmp/build" && ctest -N)
grep -q "script.attic_playthrough" <<<"$tests" || fail "the room's play-through check is not a test"
ninja -C "$tmp/build" tidyhouse >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log"; fail "the game does not build with the room"; }
game=$tmp/build/tidyhouse
"$game" --rooms | diff -u "$tree/rooms/rooms.json" - || fail "rooms/rooms.json with the new line is not what the game lists"
bash "$tree/tests/scripts/screens_list.sh" "$game" >/dev/null || fail "the room's scene is not reached by a script"
bash "$tree/rooms/attic/playthrough.sh" "$game" "$tree/resources" || fail "the room's play-through does not reach it"

# The generators read its entries: its story line, and (where pycairo is installed) its card.
python3 - "$tree" <<'PY' || fail "the sound generator does not find the room's story line"
import sys
sys.path.insert(0, sys.argv[1] + "/tools/assets")
import gen_sounds
rows = gen_sounds.room_rows()
assert gen_sounds.room_lines(rows)["m_attic"] == ("Up in the attic!", "story"), gen_sounds.room_lines(rows)
assert gen_sounds.story_limits(rows)["m_attic"][0] == 6.5
PY
for py in python3 /usr/bin/python3; do
  if "$py" -c "import cairo" 2>/dev/null; then
    "$py" - "$tree" <<'PY' || fail "the art generator does not find the room's card"
import sys
sys.path.insert(0, sys.argv[1] + "/tools/assets")
import gen_art_shell
cards = {row["pack"]: card for row, card in gen_art_shell.room_rows()}
assert cards["attic"]["name"] == "ATTIC", cards.keys()
PY
    break
  fi
done
echo "seventh room: its folder and one line of rooms/rooms.json are all it takes"
