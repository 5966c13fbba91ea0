#!/usr/bin/env bash
# Headless scripted play on the home screen: every command, @IMAGE points, screenshots, the trace's
# line format, the store, and that the same seed gives the same trace.
set -euo pipefail
game=$1
assets=$2
shot_check=$(dirname "$game")/shot_check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$work/play.txt" <<'SCRIPT'
# every command once, on the home screen
wait 0.5
expect-scene Scene_Home
set coin 42
set coin 42          # unchanged: no second store event
dump
shot home
down @sh_bg.jpg
move 500 300
up 500 300
tap 20 20
drag 100 100 200 150 5
moves 200 150 300 150 3
scrub 548 320 4
background
wait 2               # the frame loop is stopped: no game time passes
foreground
back                 # opens the exit dialog
wait 1.5
dump
shot dialog
quit
wait 5               # never reached
SCRIPT

"$game" --headless --script "$work/play.txt" --trace "$work/trace.jsonl" --store "$work/store.json" \
  --shots "$work/shots" --assets "$assets" > "$work/stdout" 2> "$work/stderr" || fail "exit status $?"
trace=$work/trace.jsonl
[ -s "$trace" ] || fail "empty trace"
[ ! -s "$work/stdout" ] || fail "stdout not empty without --trace -"

# Every line: one JSON object that starts with the time (3 decimals) and the event's kind.
bad=$(grep -cvE '^\{"t":[0-9]+\.[0-9]{3},"ev":"(scene|effect|stop_effects|music|music_stop|volume|host|store|log|dump|exit)"[,}].*\}$' "$trace" || true)
[ "$bad" = 0 ] || fail "$bad malformed trace lines: $(grep -vE '^\{"t":[0-9]+\.[0-9]{3},"ev":"' "$trace" | head -3)"

grep -q '^{"t":0.000,"ev":"scene",.*"layer":"Scene_Home","op":"run","transition":"none"}$' "$trace" \
  || fail "no first scene event"
[ "$(grep -c '"ev":"store","key":"coin"' "$trace")" = 1 ] || fail "store events for coin: $(grep -c '"key":"coin"' "$trace")"
grep -q '^{"t":0.500,"ev":"store","key":"coin","value":42}$' "$trace" || fail "set not at 0.500"
[ "$(grep -c '"ev":"dump","nodes":\[{' "$trace")" = 2 ] || fail "expected two dumps"
grep -m1 '"ev":"dump"' "$trace" > "$work/dump1"
grep -q '"image":"sh_bg.jpg","opacity":255,"rotation":0.0,"scale":\[1.0,1.0\],"visible":true' "$work/dump1" \
  || fail "dump lacks the background's members"
grep -q '"box":\[0.0,0.0,1096.0,640.0\]' "$work/dump1" || fail "dump lacks a box"
# The frames of the touches, the wait in the background (none) and the dialog wait, to the frame:
# 0.5 s, down/move/up 3, tap 2, drag 7, moves 3, scrub 4, back 1, 1.5 s = 30 + 20 + 90 frames.
last=$(tail -1 "$trace")
[ "$last" = '{"t":2.333,"ev":"exit","status":0}' ] || fail "last line: $last"
grep -q '"ev":"effect","file":"m_click.mp3","loop":false' "$trace" || fail "the back key's click not traced"
grep -q '"coin": 42' "$work/store.json" || fail "store not flushed: $(cat "$work/store.json")"

"$shot_check" "$work/shots/home.png" 1096 640 || fail "home shot"
"$shot_check" "$work/shots/dialog.png" 1096 640 || fail "dialog shot"
cmp -s "$work/shots/home.png" "$work/shots/dialog.png" && fail "the dialog shot shows no dialog"

# The same seed and script give the same trace; --trace - writes it to stdout.
sed -i '/^shot/d' "$work/play.txt"
"$game" --headless --script "$work/play.txt" --trace - --store "$work/store2.json" --seed 7 > "$work/a.jsonl"
rm -f "$work/store2.json"
"$game" --headless --script "$work/play.txt" --trace - --store "$work/store2.json" --seed 7 > "$work/b.jsonl"
[ -s "$work/a.jsonl" ] || fail "no trace on stdout"
grep -v '"lastPlayDate"' "$work/a.jsonl" > "$work/a2"; grep -v '"lastPlayDate"' "$work/b.jsonl" > "$work/b2"
cmp -s "$work/a2" "$work/b2" || fail "same seed, different traces: $(diff "$work/a2" "$work/b2" | head -5)"
echo "ok"
