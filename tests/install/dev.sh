#!/usr/bin/env bash
# The developer files as a host author uses them: the build installed under a temporary prefix and
# moved elsewhere (nothing may name where it was installed), then a C11 program built with
# pkg-config and again with CMake's find_package, and a Java program built against the jar, each
# playing a headless game with the installed library and resources, nothing of the build tree.
# Usage: dev.sh BUILD_DIR JAVAC JAVA
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
javac=$2 java=$3
cmake --install "$build" --prefix "$tmp/installed" > "$tmp/install.log" 2>&1 || fail "install: $(tail -3 "$tmp/install.log")"
mv "$tmp/installed" "$tmp/prefix"
prefix=$tmp/prefix
lib=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for f in "$lib/libtidyhouse.so" "$lib/libtidyhouse.so.1" include/tidyhouse.h "$lib/pkgconfig/tidyhouse.pc" \
  "$lib/cmake/tidyhouse/tidyhouseConfig.cmake" "$lib/cmake/tidyhouse/tidyhouseConfigVersion.cmake" \
  "share/java/tidyhouse-$version.jar" share/java/tidyhouse.jar share/java/tidyhouse.pro; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
! grep -rl "$tmp/installed" "$prefix/$lib/pkgconfig" "$prefix/$lib/cmake" > /dev/null || fail "a file names the install prefix"
cp "$src/tests/install/host/"* "$tmp/"
export LD_LIBRARY_PATH=$prefix/$lib

# pkg-config
flags=$(PKG_CONFIG_PATH=$prefix/$lib/pkgconfig pkg-config --cflags --libs tidyhouse) || fail "pkg-config finds no tidyhouse"
cc -std=c11 -Wall -Wextra -Werror -pedantic "$tmp/host.c" $flags -o "$tmp/host-pc" 2> "$tmp/cc.log" ||
  fail "cc: $(head -5 "$tmp/cc.log")"
out=$("$tmp/host-pc" "$tmp/pc.json" 2> "$tmp/pc.err") || fail "the pkg-config host: status $?: $(tail -3 "$tmp/pc.err")"
[ "$out" = 'pong {"calling_method_name":"pong","calling_method_params":{"from":"C"}}' ] || fail "the pkg-config host said: $out"

# CMake
cmake -S "$tmp" -B "$tmp/cm" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$tmp/cm.log" 2>&1 || fail "cmake: $(tail -5 "$tmp/cm.log")"
cmake --build "$tmp/cm" > "$tmp/cmb.log" 2>&1 || fail "cmake build: $(tail -5 "$tmp/cmb.log")"
out=$("$tmp/cm/host" "$tmp/cm.json" 2> "$tmp/cm.err") || fail "the CMake host: status $?: $(tail -3 "$tmp/cm.err")"
[ "$out" = 'pong {"calling_method_name":"pong","calling_method_params":{"from":"C"}}' ] || fail "the CMake host said: $out"

# Java
jar=$prefix/share/java/tidyhouse.jar
"$javac" --release 17 -Xlint:all -Werror -cp "$jar" -d "$tmp/classes" "$tmp/JavaHost.java" || fail "javac"
out=$("$java" -Xcheck:jni -Djava.library.path="$prefix/$lib" -cp "$jar:$tmp/classes" JavaHost "$tmp/java.json" 2> "$tmp/java.err") ||
  fail "the Java host: status $?: $(tail -3 "$tmp/java.err")"
[ "$out" = 'pong {"calling_method_name":"pong","calling_method_params":{"from":"Java"}}' ] || fail "the Java host said: $out"
echo ok
