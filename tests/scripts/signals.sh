#!/usr/bin/env bash
# A game told to stop by SIGTERM, SIGINT, SIGHUP or SIGQUIT, headless or in a window, with or
# without a script, or at once as it starts: it saves, ends its trace with the exit status and exits
# with 128 + the signal's number. A trace into a pipe nobody reads, or into a closed stdout, is a
# failed trace said once (status 1), with the store saved, and never lands in another file.
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2> /dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# Background jobs of a shell without job control would start with SIGINT ignored.
set -m

# Hours of play: the signal always comes in the middle of it.
{ printf 'set playLimitMinutes 60\nwait 0.1\nset coin 501\n'; for _ in $(seq 2000); do echo 'wait 3600'; done; } > "$work/long.txt"

# stop NAME SIGNAL READY-PATTERN ARGS...: starts the game with ARGS (inside the wrapper command of
# the array wrap, if any), waits until its trace holds READY-PATTERN (an empty one: until the trace
# file is there), sends SIGNAL, and checks the status, the stderr line and the trace's end.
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
  ready() { if [ -z "$ready" ]; then [ -e "$dir/trace.jsonl" ]; else grep -q "$ready" "$dir/trace.jsonl" 2> /dev/null; fi; }
  for _ in $(seq 6000); do ready && break; sleep 0.005; done
  ready || fail "$name: never ready ($(tail -3 "$dir/err"))"
  pid=$(cat "$dir/pid")
  kill "-$sig" "$pid"
  local got=0
  wait "$job" || got=$?
  pid=
  local number
  number=$(kill -l "$sig")
  [ "$got" = $((128 + number)) ] || fail "$name: status $got ($(tail -3 "$dir/err"))"
  local words
  case $sig in TERM) words=Terminated ;; INT) words=Interrupt ;; HUP) words=Hangup ;; QUIT) words=Quit ;; esac
  local line="tidyhouse: stopped by signal $number ($words)"
  grep -qxF "$line" "$dir/err" || fail "$name: no line '$line' in: $(tail -3 "$dir/err")"
  tail -1 "$dir/trace.jsonl" | grep -qE "^\{\"t\":[0-9.]+,\"ev\":\"exit\",\"status\":$((128 + number))\}$" ||
    fail "$name: trace ends with $(tail -1 "$dir/trace.jsonl")"
}

# Ready once the value the store is checked for has been set (other values are stored before it).
coinSet='"ev":"store","key":"coin","value":501}'
stop headless-term TERM "$coinSet" --headless --script "$work/long.txt"
stop headless-int INT "$coinSet" --headless --script "$work/long.txt"
stop headless-hup HUP "$coinSet" --headless --script "$work/long.txt"
stop headless-quit QUIT "$coinSet" --headless --script "$work/long.txt"
# As soon as the game has read its options, before the engine is there: still a clean stop.
stop headless-early-term TERM '' --headless --script "$work/long.txt" --music-volume 0.4
# The store has the run's changes, the day's play time counted up to the signal among them.
for case in headless-term headless-int headless-hup headless-quit; do
  python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); assert s["coin"] == 501 and s["playedSeconds"] >= 0' "$work/$case/store.json" ||
    fail "$case: store $(cat "$work/$case/store.json")"
done

# The trace into a pipe whose reader has gone, and into a stdout the game was started without.
{ printf 'wait 0.1\nset coin 502\n'; for _ in $(seq 50); do echo 'wait 0.1'; echo 'set kitchen 1'; echo 'set kitchen 0'; done; } > "$work/short.txt"
python3 - "$game" "$assets" "$work" <<'PY' || failed=1
import json, os, subprocess, sys

game, assets, work = sys.argv[1:4]
bad = False

def run(name, **how):
    d = os.path.join(work, name)
    os.makedirs(d)
    store = os.path.join(d, "store.json")
    p = subprocess.run([game, "--headless", "--script", os.path.join(work, "short.txt"), "--trace", "-",
                        "--store", store, "--assets", assets], stderr=subprocess.PIPE, text=True, **how)
    return d, store, p

def check(what, ok, detail):
    global bad
    if not ok:
        print(f"FAIL: {what}: {detail}", file=sys.stderr)
        bad = True

# A pipe with no reader: every write fails (the child starts with SIGPIPE's default action).
r, w = os.pipe()
os.close(r)
d, store, p = run("closed-pipe", stdout=w)
os.close(w)
lines = [l for l in p.stderr.splitlines() if "trace" in l]
check("closed pipe: status", p.returncode == 1, f"status {p.returncode}, stderr {p.stderr!r}")
check("closed pipe: said once", lines == ["tidyhouse: cannot write the trace file (stdout): Broken pipe"], lines)
check("closed pipe: store saved", os.path.exists(store) and json.load(open(store)).get("coin") == 502,
      open(store).read() if os.path.exists(store) else "no store")

# No stdout at all: the game says so and starts nothing; nothing lands in the store's lock.
d, store, p = run("closed-stdout", preexec_fn=lambda: os.close(1))
check("closed stdout: status", p.returncode == 1, f"status {p.returncode}, stderr {p.stderr!r}")
check("closed stdout: said", "cannot write the trace to stdout: it is closed" in p.stderr, p.stderr)
for f in os.listdir(d):
    size = os.path.getsize(os.path.join(d, f))
    check("closed stdout: " + f, size == 0 or f == "store.json", f"{size} bytes")
sys.exit(1 if bad else 0)
PY

# In the window, under a virtual X server of its own (see window_smoke.sh for the leak checks).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy
wrap=(bash "$(dirname "$0")/lib/on-x.sh")
stop window-script-term TERM "$coinSet" --script "$work/long.txt"
stop window-script-int INT "$coinSet" --script "$work/long.txt"
stop window-play-term TERM '"ev":"scene"'
stop window-play-int INT '"ev":"scene"'

[ "$failed" = 0 ] && echo ok
exit "$failed"
