#!/usr/bin/env bash
# The Java host's jar is the same, byte for byte, whenever it is made from the same sources: the
# classes compiled twice, with different file times, give two equal jars, equal to the build's; its
# manifest names the version and the module name.
# Usage: jar.sh JAVAC JAR BUILT_JAR VERSION DAY SOURCES...
set -euo pipefail
javac=$1 jar=$2 built=$3 version=$4 day=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
make_jar=$(dirname "$0")/../../hosts/java/make-jar.sh

for n in 1 2; do
  "$javac" --release 17 -d "$work/classes$n" "$@" || fail "javac"
  # Files written at other moments, in another order: nothing of that may reach the jar.
  find "$work/classes$n" -exec touch -d "200$n-0$n-0$n 0$n:00:00" {} +
  bash "$make_jar" "$jar" "$work/classes$n" "$work/$n.jar" "$version" "$day" || fail "make-jar.sh"
done
cmp "$work/1.jar" "$work/2.jar" || fail "two jars of the same classes differ"
cmp "$work/1.jar" "$built" || fail "the build's jar differs from one made afresh"

(cd "$work" && "$jar" --extract --file "$work/1.jar" META-INF/MANIFEST.MF)
for line in "Implementation-Version: $version" "Automatic-Module-Name: tidyhouse"; do
  tr -d '\r' < "$work/META-INF/MANIFEST.MF" | grep -qxF "$line" || fail "the manifest lacks '$line': $(cat "$work/META-INF/MANIFEST.MF")"
done
# Every class is in it, once, in sorted order.
"$jar" --list --file "$work/1.jar" | grep '\.class$' > "$work/list"
(cd "$work/classes1" && find tidyhouse -name '*.class' | LC_ALL=C sort) | cmp - "$work/list" || fail "the jar's classes: $(cat "$work/list")"
echo ok
