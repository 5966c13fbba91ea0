#!/usr/bin/env bash
# Makes every file again with tools/assets/generate into a temporary folder and checks that each
# file it writes is byte for byte the one in resources/, and that no file of resources/ is left
# unmade. Skipped (77) where the generators' packages are not installed (scripts/setup-deps
# --assets); where only the pictures' are (pycairo, ImageMagick), the pictures alone (--images).
# The sounds take about 20 s of the 30.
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
what=--images
kinds='-name *.png -o -name *.jpg'
if command -v sox >/dev/null && command -v lame >/dev/null && command -v ffmpeg >/dev/null &&
   command -v festival >/dev/null && command -v hts_engine >/dev/null; then
  what=
  kinds='-name *.png -o -name *.jpg -o -name *.mp3 -o -name *.ttf -o -name *.otf'
fi
# shellcheck disable=SC2086  # what and kinds are split on purpose
bash "$src/tools/assets/generate" $what "$out" >"$out.log" 2>&1 || { cat "$out.log"; rm -f "$out.log"; exit 1; }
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
done < <(set -f; find "$src/resources" -type f \( $kinds \) -print0)
[ "$status" = 0 ] && echo "assets_repeat: $written files drawn again, each the same bytes as in resources/"
exit $status
