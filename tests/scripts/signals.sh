#!/usr/bin/env bash
# A game told to stop by SIGTERM or SIGINT, headless or in a window, with or without a script:
# it saves, ends its trace with the exit status and exits with 128 + the signal's number.
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2> /dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
command -v xvfb-run > /dev/null || { echo "FAIL: xvfb-run is not installed (Debian package xvfb)" >&2; exit 1; }
# Background jobs of a shell without job control would start with SIGINT ignored.
set -m

# Hours of play: the signal always comes in the middle of it.
{ printf 'wait 0.1\nset coin 501\n'; for _ in $(seq 2000); do echo 'wait 3600'; done; } > "$work/long.txt"

# stop NAME SIGNAL READY-PATTERN ARGS...: starts the game with ARGS (inside the wrapper command of
# the array wrap, if any), waits until its trace holds READY-PATTERN, sends SIGNAL, and checks the
# status, the stderr line and the trace's end.
wrap=()
stop() {
  local name=$1 sig=$2 ready=$3
  shift 3
  local dir=$work/$name
  mkdir -p "$dir"
  # The game itself (not a wrapper) gets the signal: the shell hands its own pid over to it.
  "${wrap[@]}" sh -c 'echo $$ > "$0"; exec "$@"' "$dir/pid" "$game" "$@" --store "$dir/store.json" --assets "$assets" \
    --trace "$dir/trace.jsonl" > /dev/null 2> "$dir/err" &
  local job=$!
  for _ in $(seq 600); do grep -q "$ready" "$dir/trace.jsonl" 2> /dev/null && break; sleep 0.05; done
  grep -q "$ready" "$dir/trace.jsonl" 2> /dev/null || fail "$name: never ready ($(tail -3 "$dir/err"))"
  pid=$(cat "$dir/pid")
  kill "-$sig" "$pid"
  local got=0
  wait "$job" || got=$?
  pid=
  local number
  number=$(kill -l "$sig")
  [ "$got" = $((128 + number)) ] || fail "$name: status $got ($(tail -3 "$dir/err"))"
  local line="tidyhouse: stopped by signal $number ($( [ "$sig" = TERM ] && echo Terminated || echo Interrupt))"
  grep -qxF "$line" "$dir/err" || fail "$name: no line '$line' in: $(tail -3 "$dir/err")"
  tail -1 "$dir/trace.jsonl" | grep -qE "^\{\"t\":[0-9.]+,\"ev\":\"exit\",\"status\":$((128 + number))\}$" ||
    fail "$name: trace ends with $(tail -1 "$dir/trace.jsonl")"
}

# Ready once the value the store is checked for has been set (other values are stored before it).
coinSet='"ev":"store","key":"coin","value":501}'
stop headless-term TERM "$coinSet" --headless --script "$work/long.txt"
stop headless-int INT "$coinSet" --headless --script "$work/long.txt"
for case in headless-term headless-int; do
  python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["coin"] == 501' "$work/$case/store.json" ||
    fail "$case: store $(cat "$work/$case/store.json")"
done

# In the window, under a virtual X server (see window_smoke.sh for the leak checks). The server's
# authority file lives in this test's folder: xvfb-run's own temporary folder, removed as it exits,
# would make its status that of the removal rather than the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy
wrap=(xvfb-run -a -f "$work/Xauthority" -s "-screen 0 1280x800x24")
stop window-script-term TERM "$coinSet" --script "$work/long.txt"
stop window-script-int INT "$coinSet" --script "$work/long.txt"
stop window-play-term TERM '"ev":"scene"'
stop window-play-int INT '"ev":"scene"'

[ "$failed" = 0 ] && echo ok
exit "$failed"
