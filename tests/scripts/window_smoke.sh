#!/usr/bin/env bash
# The window under a virtual X server: it opens, draws the home screen, takes a screenshot that is
# not blank, and closes with status 0.
set -euo pipefail
game=$1
assets=$2
shot_check=$(dirname "$game")/shot_check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'wait 1\nexpect-scene Scene_Home\nshot window\nquit\n' > "$work/smoke.txt"
status=0
# In sanitizer builds the X, GL and D-Bus libraries leave allocations at exit from modules already
# unloaded, which no suppression can name; the same game code runs with leak checks in the
# headless tests.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 bash "$(dirname "$0")/lib/on-x.sh" \
  "$game" --script "$work/smoke.txt" --shots "$work" --store "$work/store.json" --assets "$assets" \
  --trace "$work/trace.jsonl" 2> "$work/stderr" || status=$?
[ "$status" = 0 ] || { echo "FAIL: status $status: $(tail -5 "$work/stderr")" >&2; exit 1; }
grep -q '"ev":"log","line":"window: drawing with the' "$work/trace.jsonl" || { echo "FAIL: no window" >&2; exit 1; }
[ "$(tail -1 "$work/trace.jsonl")" = '{"t":1.000,"ev":"exit","status":0}' ] || { echo "FAIL: trace end" >&2; exit 1; }
"$shot_check" "$work/window.png" 1096 640
if [ -n "${TIDYHOUSE_KEEP_SHOT:-}" ]; then cp "$work/window.png" "$TIDYHOUSE_KEEP_SHOT"; fi
echo ok
