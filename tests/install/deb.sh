#!/usr/bin/env bash
# scripts/package as a packager runs it, into a folder of its own: the three Debian packages pass
# lintian without an error or a warning, carry their control fields, dependencies (from
# dpkg-shlibdeps), files and the distribution's hardening, and the game and the library unpacked
# from them play from another folder as the build tree's game does.
# Usage: deb.sh BUILD_DIR (the build whose game is the reference)
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
for tool in dpkg-shlibdeps:dpkg-dev lintian:lintian; do
  command -v "${tool%%:*}" > /dev/null || fail "${tool%%:*} is not installed (Debian package ${tool#*:})"
done

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} bash "$src/scripts/package" --build-dir "$tmp/pkg" \
  > "$tmp/package.log" 2>&1 || fail "scripts/package: $(tail -5 "$tmp/package.log")"
arch=$(dpkg --print-architecture)
version=$(dpkg-deb -f "$tmp/pkg/tidyhouse_"*.deb Version)
game=$tmp/pkg/tidyhouse_${version}_$arch.deb lib=$tmp/pkg/libtidyhouse1_${version}_$arch.deb
dev=$tmp/pkg/libtidyhouse-dev_${version}_$arch.deb
[ "$(cd "$tmp/pkg" && ls ./*.deb)" = "$(printf './%s\n' "$(basename "$dev")" "$(basename "$lib")" "$(basename "$game")")" ] ||
  fail "expected the game's, the library's and the developer package, found: $(ls "$tmp/pkg"/*.deb)"

# The distribution's checker: any error or warning fails (informational tags do not).
lintian --fail-on error,warning "$tmp"/pkg/*.deb > "$tmp/lintian.log" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]:' "$tmp/lintian.log" || tail -5 "$tmp/lintian.log")"
! grep -E '^[EW]:' "$tmp/lintian.log" || fail "lintian reported the lines above"

field() { dpkg-deb -f "$1" "$2"; }
check_field() { [ "$(field "$1" "$2")" = "$3" ] || fail "$(basename "$1"): $2 is '$(field "$1" "$2")', not '$3'"; }
for d in "$game" "$lib" "$dev"; do check_field "$d" Architecture "$arch"; done
check_field "$game" Package tidyhouse
check_field "$game" Section games
check_field "$lib" Section libs
check_field "$dev" Section libdevel
# One summary line each, none the same.
[ "$(for d in "$game" "$lib" "$dev"; do field "$d" Description | head -1; done | sort -u | wc -l)" = 3 ] ||
  fail "the packages share a summary line"

# Every shared library the game and the library link is a dependency with a version; the library
# needs the game's resources, the developer files the library of the same version.
has_depends() {
  tr ',' '\n' <<< "$(field "$1" Depends)" | sed 's/^ *//' | grep -qxE "$2" || fail "$(basename "$1"): Depends lacks $2: $(field "$1" Depends)"
}
for l in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5; do
  l=${l//+/\\+}
  has_depends "$game" "$l \(>= [^)]*\)"
  has_depends "$lib" "$l \(>= [^)]*\)"
done
has_depends "$lib" "tidyhouse \(= $version\)"
has_depends "$dev" "libtidyhouse1 \(= $version\)"

# The library's control files: the ldconfig trigger and shlibs, and no maintainer scripts.
dpkg-deb -e "$lib" "$tmp/libctrl"
[ "$(cat "$tmp/libctrl/triggers")" = "activate-noawait ldconfig" ] || fail "libtidyhouse1 triggers: $(cat "$tmp/libctrl/triggers")"
[ "$(cat "$tmp/libctrl/shlibs")" = "libtidyhouse 1 libtidyhouse1 (>= $version)" ] || fail "shlibs: $(cat "$tmp/libctrl/shlibs")"
for d in "$game" "$lib" "$dev"; do
  ! dpkg-deb --ctrl-tarfile "$d" | tar t | grep -qE 'inst$|rm$' || fail "$(basename "$d") has maintainer scripts"
done

ma=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect_files() {
  local deb=$1
  shift
  dpkg-deb -c "$deb" | awk '{print $6}' > "$tmp/files"
  local f
  for f in "$@"; do grep -qxF "./$f" "$tmp/files" || fail "$(basename "$deb") lacks /$f"; done
  ! grep -v '^\./usr/' "$tmp/files" | grep -qv '^\./$' || fail "files outside /usr: $(grep -v '^\./usr/' "$tmp/files" | head -3)"
}
expect_files "$game" usr/games/tidyhouse usr/share/man/man6/tidyhouse.6.gz usr/share/doc/tidyhouse/copyright \
  usr/share/doc/tidyhouse/changelog.gz usr/share/applications/org.tidyhouse.TidyHouse.desktop \
  usr/share/metainfo/org.tidyhouse.TidyHouse.metainfo.xml usr/share/icons/hicolor/48x48/apps/org.tidyhouse.TidyHouse.png \
  usr/share/tidyhouse/resources/sh_bg.jpg usr/share/tidyhouse/resources/f_MarkerFelt.ttf
expect_files "$lib" "usr/lib/$ma/libtidyhouse.so.1" usr/share/doc/libtidyhouse1/copyright
! grep -q 'libtidyhouse.so$\|share/tidyhouse/resources/' "$tmp/files" || fail "libtidyhouse1 holds the .so link or resources"
expect_files "$dev" "usr/lib/$ma/libtidyhouse.so" usr/include/tidyhouse.h "usr/lib/$ma/pkgconfig/tidyhouse.pc" \
  "usr/lib/$ma/cmake/tidyhouse/tidyhouseConfig.cmake" "usr/share/java/tidyhouse-$version.jar" usr/share/java/tidyhouse.jar \
  usr/share/java/tidyhouse.pro usr/share/doc/libtidyhouse-dev/copyright
! grep -q 'libtidyhouse.so.1\|share/tidyhouse/resources/' "$tmp/files" || fail "libtidyhouse-dev holds the library or resources"

root=$tmp/root
for d in "$game" "$lib" "$dev"; do dpkg-deb -x "$d" "$root"; done
# Hardening from dpkg-buildflags: read-only relocations bound at start, stack protector, fortified calls.
for elf in "$root/usr/games/tidyhouse" "$root/usr/lib/$ma/libtidyhouse.so.1"; do
  { readelf -dlW "$elf" && nm -D "$elf"; } > "$tmp/elf"
  grep -q 'FLAGS.*BIND_NOW' "$tmp/elf" || fail "$elf: not linked with -z now"
  grep -q GNU_RELRO "$tmp/elf" || fail "$elf: no RELRO"
  grep -q ' U __stack_chk_fail' "$tmp/elf" || fail "$elf: no stack protector"
  grep -q ' U __[a-z]*_chk@' "$tmp/elf" || fail "$elf: no fortified functions"
done
[ "$(readlink "$root/usr/share/java/tidyhouse.jar")" = "tidyhouse-$version.jar" ] || fail "tidyhouse.jar does not link the versioned jar"
[ "$(readlink "$root/usr/lib/$ma/libtidyhouse.so")" = libtidyhouse.so.1 ] || fail "libtidyhouse.so does not link the soname"
# The manual page names every option of --help.
zcat "$root/usr/share/man/man6/tidyhouse.6.gz" | sed 's/\\-/-/g' > "$tmp/man"
for opt in $("$build/tidyhouse" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "$opt" "$tmp/man" || fail "the manual page does not describe $opt"
done

# The unpacked game, and a C program built against the unpacked developer files, play from elsewhere.
installed_play "$root/usr/games/tidyhouse" "$build/tidyhouse"
flags=$(PKG_CONFIG_PATH=$root/usr/lib/$ma/pkgconfig pkg-config --cflags --libs tidyhouse) || fail "pkg-config finds no tidyhouse"
cc -std=c11 -Wall -Werror "$src/tests/install/host/host.c" $flags -o "$tmp/host" 2> "$tmp/cc.log" || fail "cc: $(head -5 "$tmp/cc.log")"
out=$(cd "$tmp" && LD_LIBRARY_PATH=$root/usr/lib/$ma "$tmp/host" "$tmp/host.json" 2> "$tmp/host.err") ||
  fail "the C host on the unpacked library: status $?: $(tail -3 "$tmp/host.err")"
[ "$out" = 'pong {"calling_method_name":"pong","calling_method_params":{"from":"C"}}' ] || fail "the C host said: $out"
echo ok
