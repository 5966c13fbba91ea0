#!/usr/bin/env bash
# Packs the Java host's classes into a jar that has the same bytes every time it is made from the
# same classes: the entries in one sorted order, every entry dated DAY, and a manifest that names
# the version and the module name a modular Java program requires (tidyhouse).
# Usage: make-jar.sh JAR_TOOL CLASSES_DIR OUT.jar VERSION DAY   (DAY as YYYY-MM-DD)
set -euo pipefail
[ $# = 5 ] || { echo "usage: make-jar.sh JAR_TOOL CLASSES_DIR OUT.jar VERSION DAY" >&2; exit 2; }
jar=$1 classes=$2 out=$(realpath -m "$3") version=$4 day=$5
manifest=$(mktemp)
trap 'rm -f "$manifest"' EXIT
cat > "$manifest" <<MF
Implementation-Title: Tidy House Java host
Implementation-Version: $version
Automatic-Module-Name: tidyhouse
MF
mapfile -t files < <(cd "$classes" && find tidyhouse -type f -name '*.class' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "make-jar.sh: no classes in $classes" >&2; exit 1; }
rm -f "$out"
(cd "$classes" && "$jar" --create --file "$out.tmp" --manifest "$manifest" --date "${day}T00:00:00Z" "${files[@]}")
mv "$out.tmp" "$out"
