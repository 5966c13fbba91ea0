#!/usr/bin/env bash
# The build's branch for a cross toolchain, tried with this machine's own compiler: a toolchain
# file that declares a cross build, a pkg-config that does not exist, SDL2, its libraries and
# pugixml from their CMake package files, jni.h from the given folders. The library must build
# and export what SDL's Java activity (SDL_main), a Java host (JNI_OnLoad) and a C host look up,
# and nothing of the engine.
# Usage: cross.sh "JNI_INCLUDE_DIRS"
source "$(dirname "$0")/lib.sh"
cat > "$tmp/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $(uname -m))
set(PKG_CONFIG_EXECUTABLE /nonexistent/pkg-config)
TOOLCHAIN
cmake -S "$src" -B "$tmp/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tmp/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTIDYHOUSE_JNI_INCLUDE="$1" > "$tmp/configure.log" 2>&1 || fail "configure: $(tail -8 "$tmp/configure.log")"
! grep -qi 'pkg-config\|pkgconfig' "$tmp/configure.log" || fail "the cross build asked for pkg-config: $(grep -i pkg "$tmp/configure.log")"
cmake --build "$tmp/build" -j 4 --target tidyhouse_jni > "$tmp/build.log" 2>&1 || fail "build: $(grep -m5 -i error "$tmp/build.log")"
lib=$tmp/build/libtidyhouse.so
nm -D --defined-only "$lib" | awk '{print $NF}' | sort > "$tmp/exports"
for sym in SDL_main JNI_OnLoad JNI_OnUnload Java_tidyhouse_TidyHouse_create Java_tidyhouse_TidyHouse_receive th_create th_receive th_store_set_float; do
  grep -qx "$sym" "$tmp/exports" || fail "libtidyhouse.so does not export $sym"
done
! grep -v '^JNI_On\|^Java_tidyhouse_TidyHouse_\|^SDL_main$\|^th_' "$tmp/exports" | grep -q . \
  || fail "libtidyhouse.so exports more: $(grep -v '^JNI_On\|^Java_tidyhouse_TidyHouse_\|^SDL_main$\|^th_' "$tmp/exports" | head -3)"
echo ok
