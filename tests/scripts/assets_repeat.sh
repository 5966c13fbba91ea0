#!/usr/bin/env bash
# Draws every picture again with tools/assets/generate --images into a temporary folder and checks
# that each file it writes is byte for byte the one in resources/, and that no picture of
# resources/ is left undrawn. Skipped (77) where the generators' packages are not installed
# (scripts/setup-deps --assets). The sounds are not compared here: they take minutes to make.
# Usage: assets_repeat.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: assets_repeat.sh SOURCE_DIR}
have_cairo=0
for py in python3 /usr/bin/python3; do "$py" -c "import cairo" 2>/dev/null && have_cairo=1; done
if [ "$have_cairo" = 0 ] || ! [ -x /usr/bin/convert-im6.q16 ]; then
  echo "assets_repeat: pycairo or ImageMagick is not installed: skipped"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$src/tools/assets/generate" --images "$out" >"$out.log" 2>&1 || { cat "$out.log"; rm -f "$out.log"; exit 1; }
rm -f "$out.log"
status=0
written=0
while IFS= read -r -d '' f; do
  name=${f#"$out"/}
  written=$((written + 1))
  if ! cmp -s "$f" "$src/resources/$name"; then
    echo "differs from resources/: $name ($(stat -c %s "$f") bytes drawn, $(stat -c %s "$src/resources/$name" 2>/dev/null || echo no) in resources/)"
    status=1
  fi
done < <(find "$out" -type f -print0)
while IFS= read -r -d '' f; do
  name=${f#"$src/resources"/}
  [ -e "$out/$name" ] || { echo "in resources/ but drawn by no generator: $name"; status=1; }
done < <(find "$src/resources" -type f \( -name '*.png' -o -name '*.jpg' \) -print0)
[ "$status" = 0 ] && echo "assets_repeat: $written files drawn again, each the same bytes as in resources/"
exit $status
