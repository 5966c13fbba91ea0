# Sourced by the install checks. Sets: src (the source tree), tmp (removed at exit); defines fail and
# installed_play.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# installed_play GAME REFERENCE: plays the first-play script with the installed GAME from a folder
# that holds nothing of the game, without --assets, and checks that its trace and screenshots are
# those of the REFERENCE game of the build tree; then hides one image of the installed resources and
# checks that the play fails, so the installed copy is the one read (not the build tree's).
installed_play() {
  local game=$1 reference=$2 script=$src/tests/scripts/first_play.script
  local resources
  resources=$(dirname "$(dirname "$game")")/share/tidyhouse/resources
  mkdir -p "$tmp/elsewhere" "$tmp/ref"
  (cd "$tmp/ref" && "$reference" --headless --script "$script" --store store.json --trace trace.jsonl --shots shots \
    2> stderr) || fail "reference play: status $?: $(tail -2 "$tmp/ref/stderr")"
  (cd "$tmp/elsewhere" && "$game" --headless --script "$script" --store store.json --trace trace.jsonl --shots shots \
    2> stderr) || fail "installed play: status $?: $(tail -2 "$tmp/elsewhere/stderr")"
  grep -q '"layer":"Scene_Kitchen"' "$tmp/elsewhere/trace.jsonl" || fail "the installed game never reached the kitchen"
  cmp -s "$tmp/ref/trace.jsonl" "$tmp/elsewhere/trace.jsonl" ||
    fail "the installed game's trace differs: $(diff "$tmp/ref/trace.jsonl" "$tmp/elsewhere/trace.jsonl" | head -4)"
  local shot
  for shot in "$tmp/ref/shots"/*.png; do
    cmp -s "$shot" "$tmp/elsewhere/shots/$(basename "$shot")" || fail "the installed game drew $(basename "$shot") differently"
  done

  mv "$resources/sh_btn_play.png" "$tmp/hidden.png"
  local status=0
  (cd "$tmp/elsewhere" && "$game" --headless --script "$script" --store again.json --shots shots2 > /dev/null 2>&1) ||
    status=$?
  mv "$tmp/hidden.png" "$resources/sh_btn_play.png"
  [ "$status" != 0 ] || fail "the installed game played on without its installed sh_btn_play.png"
}
