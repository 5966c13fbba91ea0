#!/usr/bin/env bash
# Makes the site's bytes smaller without changing a drawn pixel or the game's behaviour.
# Usage: hosts/web/slim-site.sh BUILD_WEB_DIR SITE_DIR
#   - SITE_DIR/tidyhouse.wasm is optimised for size in place (binaryen's wasm-opt -Oz);
#   - BUILD_WEB_DIR/resources-slim/ is written: resources/ with every PNG as a WebP where that is
#     smaller and shows no loss (hosts/web/pick-webp.py), else re-encoded losslessly (zopflipng;
#     optipng where zopflipng would change the colour type or bit depth, because the renderer
#     treats surfaces by their format; the icons stay PNG, the browser and the system show them);
#     every JPEG becomes a WebP where that is smaller and shows no loss against the JPEG's pixels. A
#     WebP keeps its picture's name ("x.png", "x.jpg"): the game, its traces and scripts name
#     pictures so, and its image loader tells formats by their content. The packs are made from
#     it; the desktop build and the package keep resources/ as it is. Re-encoded pictures are kept
#     in BUILD_WEB_DIR/png-cache/ by their source's SHA-256, so a rebuild only encodes pictures
#     that changed.
# Called with --png SRC OUT (by itself, in parallel): re-encodes one picture.
set -euo pipefail
# Bump when the encoding recipe changes, so that cached pictures are made again.
recipe=4

# The colour type and bit depth of a PNG (IHDR bytes 24 and 25).
png_kind() { od -An -j24 -N2 -tu1 "$1" | tr -s ' '; }

if [ "${1:-}" = "--png" ]; then
  src=$2 out=$3
  tmp=$out.tmp.$$
  best=$src
  case "$src" in
    # A JPEG is already lossy: only a WebP that shows no loss against its pixels replaces it.
    *.jpg) /usr/bin/python3 "$(dirname "$0")/pick-webp.py" "$src" "$src" "$tmp" && mv "$tmp" "$out"; exit 0 ;;
  esac
  # A WebP that shows no loss and beats the source is kept without the slow lossless PNG pass:
  # WebP has beaten the re-encoded PNG on every such picture so far, so the result is the same.
  case "$src" in
    */icons/*) ;;
    *) /usr/bin/python3 "$(dirname "$0")/pick-webp.py" "$src" "$src" "$tmp"
       if [ "$(head -c 4 "$tmp")" = RIFF ]; then mv "$tmp" "$out"; exit 0; fi ;;
  esac
  if zopflipng -y "$src" "$tmp.z.png" >/dev/null 2>&1 && [ "$(png_kind "$tmp.z.png")" = "$(png_kind "$src")" ]; then
    best=$tmp.z.png
  elif optipng -quiet -nx -o2 -strip all -out "$tmp.o.png" "$src" >/dev/null 2>&1 &&
       [ "$(png_kind "$tmp.o.png")" = "$(png_kind "$src")" ]; then
    best=$tmp.o.png
  fi
  [ "$(stat -c %s "$best")" -lt "$(stat -c %s "$src")" ] || best=$src
  cp "$best" "$tmp"
  mv "$tmp" "$out"
  rm -f "$tmp.z.png" "$tmp.o.png"
  exit 0
fi

web=$(realpath -m "$1")
site=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
self=$(realpath "$0")

wasm-opt -Oz "$site/tidyhouse.wasm" -o "$site/tidyhouse.wasm.oz"
mv "$site/tidyhouse.wasm.oz" "$site/tidyhouse.wasm"

cache=$web/png-cache
out=$web/resources-slim
mkdir -p "$cache"
rm -rf "$out.tmp"
cp -a "$root/resources" "$out.tmp"
# Each picture's cache entry, encoded where missing, then copied over the picture.
(cd "$out.tmp" && find . \( -name '*.png' -o -name '*.jpg' \) -print0 | xargs -0 sha256sum) | while read -r sum file; do
  kind=picture
  case "$file" in ./icons/*) kind=icon ;; esac
  printf '%s\0%s\0' "$out.tmp/${file#./}" "$cache/$recipe-$kind-$sum.png"
done >"$out.list"
xargs -0 -n 2 sh -c '[ -f "$1" ] || printf "%s\0%s\0" "$0" "$1"' <"$out.list" |
  xargs -0 -r -n 2 -P "${WEB_JOBS:-4}" bash "$self" --png
xargs -0 -n 2 sh -c 'cp "$1" "$0"' <"$out.list"
rm -f "$out.list"
rm -rf "$out"
mv "$out.tmp" "$out"
