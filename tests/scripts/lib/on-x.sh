#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (1280x800x24, or XVFB_SCREEN). The server picks
# a free display number itself (-displayfd), so window tests started at the same moment never race
# for one number as xvfb-run -a can. Exits with the command's status.
# Usage: on-x.sh COMMAND [ARGS...]
set -uo pipefail
command -v Xvfb > /dev/null || { echo "FAIL: Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp 3> "$dir/display" 2> "$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null; wait "$xvfb" 2> /dev/null; rm -rf "$dir"' EXIT
# The number is written, with a newline, once the server takes connections.
for _ in $(seq 300); do
  [ "$(wc -l < "$dir/display")" -ge 1 ] && break
  kill -0 "$xvfb" 2> /dev/null || { echo "FAIL: Xvfb ended: $(tail -1 "$dir/log")" >&2; exit 1; }
  sleep 0.1
done
[ "$(wc -l < "$dir/display")" -ge 1 ] || { echo "FAIL: Xvfb gave no display within 30 s" >&2; exit 1; }
DISPLAY=:$(head -1 "$dir/display") XAUTHORITY=/dev/null "$@"
