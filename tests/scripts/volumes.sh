#!/usr/bin/env bash
# --music-volume and --sounds-volume: stored, applied at the home screen, kept for the next start
# without the options, the music button unchanged by them; values outside 0..1 are refused and leave
# the store alone.
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The sound button turns the music off and on again; the store must not learn anything from it.
printf 'wait 0.5\ntap @sh_sound.png\nwait 0.5\ntap @sh_mute.png\nwait 0.5\nquit\n' > "$work/toggle.txt"
# At music volume 0 the speaker shows off, and a press leaves the music as it is.
printf 'wait 0.5\ntap @sh_mute.png\nwait 0.5\nquit\n' > "$work/silent.txt"
run() {  # run NAME ARGS...: one headless start on the shared store, trace in NAME.jsonl
  local name=$1
  shift
  local script="$work/toggle.txt"
  [ "$name" = changed ] && script="$work/silent.txt"
  "$game" --headless --script "$script" --store "$work/store.json" --assets "$assets" \
    --trace "$work/$name.jsonl" "$@" 2> "$work/$name.err" || fail "$name: status $?: $(tail -2 "$work/$name.err")"
}

run set --music-volume 0.5 --sounds-volume 0.25
run later
run changed --music-volume 0

python3 - "$work" <<'PY'
import json, sys

work = sys.argv[1]

def events(name):
    with open(f"{work}/{name}.jsonl") as f:
        return [json.loads(line) for line in f]

def volumes(name):
    # The home screen applies both stored volumes at once: the last volume event at time 0.
    vs = [e for e in events(name) if e["ev"] == "volume" and e["t"] == 0]
    if not vs:
        sys.exit(f"{name}: no volume applied at the start")
    return vs[-1]["effects"], vs[-1]["music"]

for name, want in (("set", (0.25, 0.5)), ("later", (0.25, 0.5)), ("changed", (0.25, 0.0))):
    got = volumes(name)
    if got != want:
        sys.exit(f"{name}: effects and music volumes {got}, expected {want}")
    ev = events(name)
    music = [e["ev"] for e in ev if e["ev"] in ("music", "music_stop")]
    expected = ["music"] if name == "changed" else ["music", "music_stop", "music"]
    if music != expected:
        sys.exit(f"{name}: the sound button gave {music}, expected {expected}")
    touched = [e for e in ev if e["ev"] == "store" and "Volume" in e["key"]]
    if touched:
        sys.exit(f"{name}: the game itself wrote a volume: {touched}")

with open(f"{work}/store.json") as f:
    store = json.load(f)
if (store.get("musicVolume"), store.get("soundsVolume")) != (0.0, 0.25):
    sys.exit(f"stored volumes {store.get('musicVolume')}, {store.get('soundsVolume')}")
PY

# Refused values: status 2, one line naming the option, and the stored volumes untouched.
cp "$work/store.json" "$work/before.json"
for bad in 1.5 -0.1 nan inf 0.5x "" abc; do
  for opt in --music-volume --sounds-volume; do
    status=0
    "$game" --headless --script "$work/toggle.txt" --store "$work/store.json" --assets "$assets" "$opt" "$bad" \
      > /dev/null 2> "$work/err" || status=$?
    [ "$status" = 2 ] || fail "$opt '$bad': status $status, expected 2"
    [ "$(cat "$work/err")" = "tidyhouse: $opt needs a number from 0 to 1, not '$bad'" ] ||
      fail "$opt '$bad': message $(cat "$work/err")"
  done
done
status=0
"$game" --music-volume 2> "$work/err" || status=$?
[ "$status" = 2 ] && [ "$(cat "$work/err")" = "tidyhouse: --music-volume needs a value" ] || fail "missing value: $status $(cat "$work/err")"
cmp -s "$work/store.json" "$work/before.json" || fail "a refused volume changed the store"

# A store that cannot be written (its folder is a file) is reported, and the game does not start.
touch "$work/file"
status=0
"$game" --headless --script "$work/toggle.txt" --store "$work/file/store.json" --assets "$assets" --music-volume 1 \
  > /dev/null 2> "$work/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/err")" = "tidyhouse: cannot save the volumes in $work/file/store.json" ] ||
  fail "unwritable store: status $status: $(cat "$work/err")"
echo ok
