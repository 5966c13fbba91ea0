#!/usr/bin/env bash
# Runs that meet a fault outside the game: a store that cannot be written or is held by another game,
# a damaged store, a trace that cannot be written, a script that is a folder, empty option values,
# incoming host messages delivered by the script's host command, and a window with no display to
# reach. Each ends with a clear line and a status that says whether the run's work was kept.
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2> /dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

printf 'wait 0.2\nset coin 501\nquit\n' > "$work/play.txt"

# run STATUS LAST-STDERR-LINE ARGS...: plays play.txt headless with ARGS added ('-': any last line).
run() {
  local want=$1 msg=$2
  shift 2
  local got=0
  "$game" --headless --assets "$assets" --script "$work/play.txt" "$@" > "$work/out" 2> "$work/err" || got=$?
  [ "$got" = "$want" ] || fail "$*: status $got, expected $want ($(tail -2 "$work/err"))"
  [ "$msg" = - ] || [ "$(tail -1 "$work/err")" = "$msg" ] || fail "$*: last line '$(tail -1 "$work/err")', expected '$msg'"
}

# Stores that cannot be written: one line at the first failed write, one at the end, status 1, and
# the trace's exit event says so too.
touch "$work/afile"
for case in "$work/afile/store.json:Not a directory" "$work/folder/:the path names a folder"; do
  store=${case%%:*}
  run 1 "tidyhouse: the store $store could not be written: ${case#*:}; this run's changes are lost" \
    --store "$store" --trace "$work/t.jsonl"
  [ "$(grep -c "store: cannot write $store" "$work/err")" = 1 ] || fail "$store: not one write-failure line"
  [ "$(tail -1 "$work/t.jsonl")" = '{"t":0.200,"ev":"exit","status":1}' ] || fail "$store: trace $(tail -1 "$work/t.jsonl")"
done

# Another game holds the store: this one does not start and leaves the store as it was.
echo '{"coin": 7}' > "$work/held.json"
# The holder is one process (killing it frees the lock) that says when it holds the lock.
python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "w")
fcntl.flock(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(60)' "$work/held.json.lock" "$work/held.ready" > /dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -e "$work/held.ready" ] && break; sleep 0.05; done
run 1 "tidyhouse: the store $work/held.json is in use by another running game" --store "$work/held.json"
kill "$holder"
wait "$holder" 2> /dev/null || true
holder=
grep -q '"coin": 7' "$work/held.json" || fail "held store changed: $(cat "$work/held.json")"

# A trace on a full device: the game plays on, then reports it and fails.
run 1 "tidyhouse: cannot write the trace file /dev/full: No space left on device" \
  --store "$work/full.json" --trace /dev/full
grep -q '"coin": 501' "$work/full.json" || fail "the store of the full-trace run was not written"

# A damaged value and a float beyond float range: the rest is kept, the volume is clamped, and the
# file saved afterwards loads again without complaint.
echo '{"coin": 500, "kitchen": 2, "bathroom": "lots", "soundsVolume": 1e39}' > "$work/damaged.json"
run 0 - --store "$work/damaged.json" --trace "$work/d.jsonl"
grep -q '"ev":"log","line":"store: \\"bathroom\\" = \\"lots\\" is not a number' "$work/d.jsonl" || fail "no line for bathroom"
grep -q '"ev":"volume","effects":1.0,"music":0.2' "$work/d.jsonl" || fail "volumes: $(grep volume "$work/d.jsonl")"
run 0 - --store "$work/damaged.json" --trace "$work/d2.jsonl"
grep -q '"line":"store: ' "$work/d2.jsonl" && fail "the saved store is not clean: $(grep '"line":"store: ' "$work/d2.jsonl")"
python3 - "$work/damaged.json" <<'PY' || fail "saved store: $(cat "$work/damaged.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["coin"] == 501 and d["kitchen"] == 2 and "bathroom" not in d and d["soundsVolume"] > 1e38, d
PY

# Empty option values would quietly mean the defaults (the player's own store); a folder is no script.
for opt in --store --script --trace --assets --shots; do
  got=0
  "$game" --headless --script "$work/play.txt" "$opt" "" 2> "$work/err" > /dev/null || got=$?
  [ "$got" = 2 ] || fail "$opt '': status $got"
  [ "$(cat "$work/err")" = "tidyhouse: $opt needs a name, not an empty text" ] || fail "$opt '': $(cat "$work/err")"
done
mkdir "$work/scripts"
got=0
"$game" --headless --script "$work/scripts" --store "$work/s.json" 2> "$work/err" || got=$?
[ "$got" = 2 ] && [ "$(cat "$work/err")" = "tidyhouse: cannot read the script $work/scripts: not a regular file" ] ||
  fail "script folder: status $got, $(cat "$work/err")"

# Incoming host messages from a script reach the game's receiving function: "ping" is answered with
# "pong" and the same params ('#' and all, whole numbers beyond 32 bits as they were written), a
# name nobody listens to is ignored, a malformed text
# gives its one error line, and play goes on.
cat > "$work/play.txt" <<'SCRIPT'
wait 0.1
host {"calling_method_name":"ping","calling_method_params":{"note":"#not a comment"}}
host {"calling_method_name":"ping","calling_method_params":[123456789012345678,2147483648,-9223372036854775808]}
host {"calling_method_name":"nobodyListens","calling_method_params":{}}
host {"calling_method_name":
wait 0.1
expect-scene Scene_Home
SCRIPT
run 0 - --store "$work/host.json" --trace "$work/h.jsonl"
python3 - "$work/h.jsonl" <<'PY' || fail "host replies: $(grep '"ev":"host"' "$work/h.jsonl")"
import json, sys
replies = [e["json"] for e in map(json.loads, open(sys.argv[1])) if e["ev"] == "host"]
assert replies == ['{"calling_method_name":"pong","calling_method_params":{"note":"#not a comment"}}',
                   '{"calling_method_name":"pong","calling_method_params":[123456789012345678,2147483648,'
                   '-9223372036854775808]}'], replies
PY
[ "$(grep -c '^host message: invalid JSON at line 1: ' "$work/err")" = 1 ] || fail "host errors: $(cat "$work/err")"
[ "$(grep -vc '^host <- \|^main: ' "$work/err")" = 1 ] || fail "host: unexpected stderr: $(cat "$work/err")"

# A window with no display to reach: one line and status 1, instead of playing unseen for ever;
# with a driver asked for, the same start plays. Sanitizer builds skip leak checks here: the X and
# D-Bus libraries SDL tries leave allocations at exit that no suppression can name (as in
# window_smoke.sh).
mkdir -p "$work/xdg"
nodisplay() {
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4097 XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@" \
    timeout 20 "$game" --assets "$assets" --store "$work/nd.json" --script "$work/play.txt" > "$work/out" 2> "$work/err"
}
got=0; nodisplay || got=$?
[ "$got" = 1 ] || fail "no display: status $got ($(tail -2 "$work/err"))"
[ "$(tail -1 "$work/err")" = "tidyhouse: cannot reach a display (DISPLAY=:4097); set SDL_VIDEODRIVER to draw without one" ] ||
  fail "no display: last line '$(tail -1 "$work/err")'"
got=0; nodisplay SDL_VIDEODRIVER=dummy || got=$?
[ "$got" = 0 ] || fail "no display, dummy driver asked for: status $got ($(tail -2 "$work/err"))"

[ "$failed" = 0 ] && echo ok
exit "$failed"
