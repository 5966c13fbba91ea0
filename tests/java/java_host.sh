#!/usr/bin/env bash
# The Java host over libtidyhouse.so: the JVM test in-process under -Xcheck:jni (messages and their
# order, incoming messages from another thread, several games in one process), its one error line for
# the malformed message, and the Java host's trace against the executable's on the same script and seed.
# Usage: java_host.sh JAVA CLASSPATH LIBDIR TIDYHOUSE RESOURCES SCRIPT
set -euo pipefail
java=$1 classpath=$2 libdir=$3 game=$4 resources=$5 script=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
jvm=("$java" -Xcheck:jni -Djava.library.path="$libdir" -cp "$classpath")

# An app without the Java host's classes (one on SDL's own activity) loads the library all the same.
cat > "$work/LoadOnly.java" <<'EOF2'
public class LoadOnly {
    public static void main(String[] args) {
        System.loadLibrary("tidyhouse");
        System.out.println("loaded");
    }
}
EOF2
[ "$("$java" -Xcheck:jni -Djava.library.path="$libdir" "$work/LoadOnly.java" 2>"$work/load.err")" = loaded ] \
  || fail "the library does not load without the Java host's class: $(tail -3 "$work/load.err")"

status=0
"${jvm[@]}" tidyhouse.HostTest "$script" "$resources" "$work" > "$work/test.out" 2> "$work/test.err" || status=$?
cat "$work/test.out" "$work/test.err" | grep -E "FAIL|WARNING|FATAL|Exception" >&2 || true
[ "$status" = 0 ] || fail "HostTest exit status $status: $(tail -5 "$work/test.err")"
grep -q '^java host: ok$' "$work/test.out" || fail "HostTest did not finish"
# -Xcheck:jni reports misuse as warnings and goes on: there must be none.
! grep -qE 'WARNING in native method|FATAL ERROR in native method|JNI local refs' "$work/test.out" "$work/test.err" \
  || fail "JNI check: $(grep -hE 'WARNING|FATAL' "$work/test.out" "$work/test.err" | head -3)"
[ "$(grep -c 'host message: invalid JSON' "$work/test.err")" = 1 ] || fail "expected one error line for the malformed message"
# The listener's exception was reported, and the game went on (HostTest checked the later messages).
grep -q 'IllegalStateException: a host that fails on cacheSlot2' "$work/test.err" || fail "the listener's exception was not reported"

# The Java host and the executable, same script and seed: identical traces; the host prints every
# message on stdout.
"${jvm[@]}" tidyhouse.Host --headless --script "$script" --trace "$work/java.jsonl" --store "$work/java.json" \
  --seed 9 --shots "$work/shots" > "$work/host.out" 2> "$work/host.err" || fail "java host exit status $?: $(tail -3 "$work/host.err")"
"$game" --headless --script "$script" --trace "$work/exe.jsonl" --store "$work/exe.json" --seed 9 --shots "$work/shots" 2> "$work/exe.err" \
  || fail "tidyhouse exit status $?"
grep -v '"lastPlayDate"' "$work/java.jsonl" > "$work/java.trace"
grep -v '"lastPlayDate"' "$work/exe.jsonl" > "$work/exe.trace"
[ -s "$work/exe.trace" ] || fail "empty trace"
cmp -s "$work/java.trace" "$work/exe.trace" || fail "traces differ: $(diff "$work/java.trace" "$work/exe.trace" | head -5)"
want=$(grep -o '"ev":"host","json":"{\\"calling_method_name\\":\\"[A-Za-z0-9]*' "$work/exe.jsonl" | sed 's/.*\\"//')
got=$(sed -n 's/^host <- {"calling_method_name":"\([A-Za-z0-9]*\)".*/\1/p' "$work/host.out")
[ -n "$want" ] && [ "$got" = "$want" ] || fail "host printed: $got; expected: $want"
echo ok
