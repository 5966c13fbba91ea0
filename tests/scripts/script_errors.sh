#!/usr/bin/env bash
# Error exits of the command line and of scripts: status and the one-line message.
set -euo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# expect STATUS MESSAGE ARGS...: runs the game, checks its status and that stderr's last line is MESSAGE.
expect() {
  local want=$1 msg=$2
  shift 2
  local got=0
  "$@" > "$work/out" 2> "$work/err" || got=$?
  [ "$got" = "$want" ] || fail "$*: status $got, expected $want"
  local last
  last=$(tail -1 "$work/err")
  [ "$last" = "$msg" ] || fail "$*: message '$last', expected '$msg'"
}

# Like expect, for command-line errors, which are one line and nothing else.
expect_line() {
  expect "$@"
  [ "$(wc -l < "$work/err")" = 1 ] || fail "${*:3}: more than one line on stderr"
}

# script CASE-NAME TEXT: writes a script file and prints its path
script() { printf '%b' "$2" > "$work/$1.txt"; echo "$work/$1.txt"; }

play() { echo "$game" --headless --store "$work/store.json" --assets "$assets" --script "$1"; }

expect 2 "script:2: unknown command 'jump'" $(play "$(script unknown 'wait 0.1\njump 1 2\n')")
expect 2 "script:1: bad number '1,5'" $(play "$(script number 'wait 1,5\n')")
expect 2 "script:3: missing point (X Y or @IMAGE)" $(play "$(script point '# c\n\ntap 5\n')")
expect 2 "script:2: no visible node draws st_missing.png" $(play "$(script missing 'wait 0.1\ntap @st_missing.png\n')")
# Without --shots a script plays on: its shot lines are skipped, with one note.
status=0
(cd "$work" && $(play "$(script noshots 'shot a\nwait 0.1\nshot b\n')") > "$work/out" 2> "$work/err") || status=$?
[ "$status" = 0 ] || fail "shots without --shots: status $status: $(tail -2 "$work/err")"
[ "$(grep -c shot "$work/err")" = 1 ] && grep -qx "tidyhouse: no --shots DIR: 2 shot lines are skipped" "$work/err" ||
  fail "shots without --shots said: $(cat "$work/err")"
[ -z "$(find "$work" -name '*.png')" ] || fail "shots without --shots wrote $(find "$work" -name '*.png')"
# A NUL would have cut the line short and played what came before it.
expect 2 "script:2: NUL character in the line" $(play "$(script nul 'wait 0.1\nwait 1\0garbage\n')")
# A bad word is repeated short, and a terminal escape in it as text.
expect 2 "script:1: bad number '\\x1b[2J$(printf 'x%.0s' $(seq 36))...'" \
  $(play "$(script escape "wait \033[2J$(head -c 60000 /dev/zero | tr '\0' x)\n")")
[ "$(wc -c < "$work/err")" -lt 200 ] || fail "the escape's error is $(wc -c < "$work/err") bytes"
# A shot stays inside the shots folder.
expect 2 "script:1: shot name '../../x' must be a plain file name, without folders" \
  "$game" --headless --store "$work/store.json" --script "$(script climb 'shot ../../x\n')" --shots "$work/a/b"
[ ! -e "$work/x.png" ] || fail "a shot was written outside its folder"
expect 1 "script:2: expected scene Scene_Kitchen, running Scene_Home" \
  $(play "$(script expect 'wait 0.2\nexpect-scene Scene_Kitchen\nquit\n')")

# A failed run still ends its trace with the exit status.
"$game" --headless --store "$work/store.json" --script "$work/expect.txt" --trace "$work/t.jsonl" 2> /dev/null || true
[ "$(tail -1 "$work/t.jsonl")" = '{"t":0.200,"ev":"exit","status":1}' ] || fail "trace of a failed run: $(tail -1 "$work/t.jsonl")"

expect_line 2 "tidyhouse: unknown option --fullscreen (see --help)" "$game" --fullscreen
expect_line 2 "tidyhouse: --seed needs a whole number, not 'x'" "$game" --seed x
expect_line 2 "tidyhouse: --store needs a value" "$game" --store
expect_line 2 "tidyhouse: --headless needs --script FILE" "$game" --headless
expect_line 2 "tidyhouse: assets directory not found: $work/none" "$game" --headless --script "$work/unknown.txt" --assets "$work/none"

# What is not a small regular file is refused in one line without being read, without waiting on a
# FIFO nobody writes to and without reading a device for ever.
mkfifo "$work/fifo"
mkdir "$work/folder"
truncate -s 17M "$work/big.txt"
for case in "$work/none.txt:No such file or directory" "/dev/zero:not a regular file" \
            "$work/fifo:not a regular file" "$work/folder:not a regular file" "$work/big.txt:larger than 16 MB"; do
  expect_line 2 "tidyhouse: cannot read the script ${case%%:*}: ${case#*:}" \
    timeout 20 "$game" --headless --store "$work/store.json" --script "${case%%:*}"
done
expect_line 2 "tidyhouse: cannot write the trace file $work/no/dir/t.jsonl" \
  "$game" --headless --script "$work/noshots.txt" --trace "$work/no/dir/t.jsonl"

"$game" --version > "$work/v" || fail "--version status"
grep -qE '^tidyhouse [0-9]+\.[0-9]+\.[0-9]+$' "$work/v" || fail "--version: $(cat "$work/v")"
"$game" --help > "$work/h" || fail "--help status"
grep -q -- '--headless' "$work/h" || fail "--help lacks --headless"

[ "$failed" = 0 ] && echo ok
exit "$failed"
