#!/usr/bin/env bash
# The window under a virtual X server carries the game's title, its 128-pixel icon and the class
# name the desktop entry matches it by (StartupWMClass).
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xprop > /dev/null || { echo "FAIL: xprop is not installed (Debian package x11-utils)" >&2; exit 1; }

printf 'wait 4\nquit\n' > "$work/wait.txt"
export game assets work
# Leak checks off for the display libraries, as in window_smoke.sh.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 bash "$(dirname "$0")/lib/on-x.sh" \
  bash -c '
    "$game" --script "$work/wait.txt" --store "$work/store.json" --assets "$assets" 2> "$work/stderr" &
    pid=$!
    for _ in $(seq 100); do
      # (The window is named before its icon is set: a look in between finds no icon yet.)
      xprop -name "Tidy House" -notype -f _NET_WM_ICON 32c " = \$0 \$1\n" _NET_WM_ICON WM_NAME WM_CLASS \
        > "$work/props" 2> /dev/null && grep -q "^_NET_WM_ICON = " "$work/props" && break
      sleep 0.1
    done
    wait $pid' || { echo "FAIL: status $?: $(tail -3 "$work/stderr")" >&2; exit 1; }

expected='_NET_WM_ICON = 128 128
WM_NAME = "Tidy House"
WM_CLASS = "tidyhouse", "tidyhouse"'
[ "$(cat "$work/props" 2> /dev/null)" = "$expected" ] ||
  { echo "FAIL: window properties: $(cat "$work/props" 2> /dev/null || echo 'no window named Tidy House')" >&2; exit 1; }
echo ok
