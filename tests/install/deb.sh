#!/usr/bin/env bash
# cpack makes a Debian package of the build: its control fields and dependencies (from
# dpkg-shlibdeps), its files, and the game unpacked from it playing a script from another folder.
# Usage: deb.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
command -v dpkg-shlibdeps > /dev/null || fail "dpkg-shlibdeps is not installed (Debian package dpkg-dev)"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" > cpack.log 2>&1) ||
  fail "cpack: $(tail -5 "$tmp/cpack.log")"
debs=("$tmp"/pkg/tidyhouse_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one tidyhouse_*.deb, found: $(ls "$tmp/pkg")"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tidyhouse_$(dpkg-deb -f "$deb" Version)_$arch.deb" ] || fail "file name $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = tidyhouse ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture: $(dpkg-deb -f "$deb" Architecture)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section: $(dpkg-deb -f "$deb" Section)"

# Every shared library the game links must be a dependency with a version.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5; do
  tr ',' '\n' <<< "$depends" | sed 's/^ *//' | grep -q "^$lib (>= [^)]*)$" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' > "$tmp/files"
for f in ./usr/bin/tidyhouse ./usr/share/applications/org.tidyhouse.TidyHouse.desktop \
  ./usr/share/metainfo/org.tidyhouse.TidyHouse.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.tidyhouse.TidyHouse.png \
  ./usr/share/tidyhouse/resources/sh_bg.jpg ./usr/share/tidyhouse/resources/f_MarkerFelt.ttf; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
! grep -v '^\./usr/' "$tmp/files" | grep -qv '^\./$' || fail "files outside /usr: $(grep -v '^\./usr/' "$tmp/files" | head -3)"

# The developer package beside it, when the library is built: the library, header, pkg-config and
# CMake files, jar and keep rules, tied to the game's package of the same version for the resources.
if [ -f "$build/libtidyhouse.so" ]; then
  devs=("$tmp"/pkg/libtidyhouse-dev_*.deb)
  dev=${devs[0]}
  [ -f "$dev" ] || fail "no libtidyhouse-dev_*.deb beside the game's: $(ls "$tmp/pkg")"
  [ "$(basename "$dev")" = "libtidyhouse-dev_$(dpkg-deb -f "$deb" Version)_$arch.deb" ] || fail "file name $(basename "$dev")"
  [ "$(dpkg-deb -f "$dev" Section)" = libdevel ] || fail "dev Section: $(dpkg-deb -f "$dev" Section)"
  tr ',' '\n' <<< "$(dpkg-deb -f "$dev" Depends)" | sed 's/^ *//' | grep -qxF "tidyhouse (= $(dpkg-deb -f "$deb" Version))" ||
    fail "dev Depends lacks the game's package: $(dpkg-deb -f "$dev" Depends)"
  dpkg-deb -c "$dev" | awk '{print $NF}' > "$tmp/devfiles"
  for f in ./usr/lib/libtidyhouse.so ./usr/include/tidyhouse.h ./usr/lib/pkgconfig/tidyhouse.pc \
    ./usr/lib/cmake/tidyhouse/tidyhouseConfig.cmake ./usr/share/java/tidyhouse.jar ./usr/share/java/tidyhouse.pro; do
    grep -qxF "$f" "$tmp/devfiles" || fail "the developer package lacks $f"
  done
  ! grep -q 'share/tidyhouse/resources/' "$tmp/devfiles" || fail "the developer package holds a copy of the resources"
fi

dpkg-deb -x "$deb" "$tmp/root"
installed_play "$tmp/root/usr/bin/tidyhouse" "$build/tidyhouse"
echo ok
