# Sourced by the install checks. Sets: src (the source tree), tmp (removed at exit); defines fail and
# installed_play.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# without_source CMD...: runs CMD with the source tree's resources hidden behind an empty folder (in
# a mount namespace of its own, so that nothing else running sees it). Where namespaces are not
# allowed, CMD runs as it is and CMD's binary must at least not name that folder.
without_source() {
  mkdir -p "$tmp/empty"
  if unshare -rm true 2> /dev/null; then
    unshare -rm sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$tmp/empty" "$src/resources" "$@"
  else
    ! grep -qF "$src/resources" "$1" || fail "$1 names the source tree's resources"
    "$@"
  fi
}

# installed_play GAME REFERENCE: plays the first-play script with the installed GAME from a folder
# that holds nothing of the game, without --assets and with the source tree's resources hidden, and
# checks that its trace and screenshots are those of the REFERENCE game of the build tree; then
# hides one image of the installed resources, then the whole folder, and checks that the play fails
# (naming the folder), so the installed copy is the one read and nothing else.
installed_play() {
  local game=$1 reference=$2 script=$src/tests/scripts/first_play.script
  local resources
  resources=$(dirname "$(dirname "$game")")/share/tidyhouse/resources
  mkdir -p "$tmp/elsewhere" "$tmp/ref"
  (cd "$tmp/ref" && "$reference" --headless --script "$script" --store store.json --trace trace.jsonl --shots shots \
    2> stderr) || fail "reference play: status $?: $(tail -2 "$tmp/ref/stderr")"
  (cd "$tmp/elsewhere" && without_source "$game" --headless --script "$script" --store store.json --trace trace.jsonl \
    --shots shots 2> stderr) || fail "installed play: status $?: $(tail -2 "$tmp/elsewhere/stderr")"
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

  mv "$resources" "$tmp/hidden"
  status=0
  (cd "$tmp/elsewhere" && without_source "$game" --headless --script "$script" --store again.json > /dev/null 2> missing) ||
    status=$?
  mv "$tmp/hidden" "$resources"
  [ "$status" = 2 ] || fail "the installed game without its resources: status $status: $(cat "$tmp/elsewhere/missing")"
  grep -qxF "tidyhouse: assets directory not found: $(realpath -m "$resources")" "$tmp/elsewhere/missing" ||
    fail "the installed game without its resources said: $(cat "$tmp/elsewhere/missing")"
}
