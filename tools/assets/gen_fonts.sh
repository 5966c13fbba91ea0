#!/usr/bin/env bash
# Copies the two label fonts from their Debian packages into the resources
# folder under the names the game loads, each with its licence text beside it.
#   f_MarkerFelt.ttf                 <- Leckerli One (fonts-leckerli-one), TrueType, SIL OFL 1.1
#   f_DalelandsUncialCondensed.otf   <- Yanone Kaffeesatz Bold (fonts-yanone-kaffeesatz), OpenType/CFF, SIL OFL 1.1
# Usage: gen_fonts.sh RESOURCES_DIR
set -euo pipefail
out=${1:?usage: gen_fonts.sh RESOURCES_DIR}
mkdir -p "$out"

# copy_font PACKAGE SOURCE_FILE TARGET_NAME LICENCE_NAME FONT_TITLE MAGIC
copy_font() {
  local pkg=$1 src=$2 target=$3 licence=$4 title=$5 magic=$6
  local copyright=/usr/share/doc/$pkg/copyright
  if [ ! -f "$src" ] || [ ! -f "$copyright" ]; then
    echo "gen_fonts.sh: $src not found: install the Debian package '$pkg' (apt-get install $pkg)" >&2
    exit 1
  fi
  # The game needs a TrueType file for one name and a CFF OpenType file for
  # the other; check the sfnt tag so a changed package cannot slip through.
  local tag
  tag=$(head -c 4 "$src" | od -An -tx1 | tr -d ' \n')
  if [ "$tag" != "$magic" ]; then
    echo "gen_fonts.sh: $src has sfnt tag $tag, expected $magic" >&2
    exit 1
  fi
  cp "$src" "$out/$target"
  {
    echo "$target is an unmodified copy of the font \"$title\","
    echo "file $src from the Debian package $pkg"
    echo "(version $(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null || echo unknown)),"
    echo "renamed only. It is licensed under the SIL Open Font License, Version 1.1."
    echo "The package's copyright file, with the full licence text, follows."
    echo
    cat "$copyright"
  } >"$out/$licence"
}

copy_font fonts-leckerli-one \
  /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf \
  f_MarkerFelt.ttf f_MarkerFelt.LICENSE.txt "Leckerli One Regular" 00010000

copy_font fonts-yanone-kaffeesatz \
  /usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf \
  f_DalelandsUncialCondensed.otf f_DalelandsUncialCondensed.LICENSE.txt "Yanone Kaffeesatz Bold" 4f54544f

echo "fonts: f_MarkerFelt.ttf, f_DalelandsUncialCondensed.otf"
