#!/usr/bin/env bash
# The tree taken into another CMake project with add_subdirectory: it configures from there (no path
# taken from the outer project), adds none of its tests, benchmarks or Java classes, and the outer
# project's C program linked to tidyhouse::tidyhouse plays a headless game.
# Usage: subproject.sh
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/outer"
cp "$src/tests/install/host/host.c" "$tmp/outer/"
cat > "$tmp/outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES C CXX)
add_subdirectory("$src" tidyhouse)
add_executable(host host.c)
target_compile_options(host PRIVATE -Wall -Wextra -Werror -pedantic)
target_link_libraries(host PRIVATE tidyhouse::tidyhouse)
CMAKE
# No build type: the quickest compile, and the tree must not choose one for the outer project.
cmake -S "$tmp/outer" -B "$tmp/build" -G Ninja > "$tmp/configure.log" 2>&1 ||
  fail "configure: $(grep -m5 -A3 'Error' "$tmp/configure.log")"
[ -z "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$tmp/build/CMakeCache.txt")" ] || fail "the tree set the outer project's build type"
targets=$(cmake --build "$tmp/build" --target help)
for t in engine_tests game_tests frame_bench java_host; do
  ! grep -q "^$t:" <<< "$targets" || fail "the tree added $t to the outer project"
done
[ ! -e "$tmp/build/CPackConfig.cmake" ] || fail "the tree wrote the outer project's CPack configuration"
cmake --build "$tmp/build" --target host -j 4 > "$tmp/build.log" 2>&1 || fail "build: $(grep -m5 -i -A3 error "$tmp/build.log")"
out=$(cd "$tmp" && "$tmp/build/host" "$tmp/store.json" 2> "$tmp/host.err") || fail "the host: status $?: $(tail -3 "$tmp/host.err")"
[ "$out" = 'pong {"calling_method_name":"pong","calling_method_params":{"from":"C"}}' ] || fail "the host said: $out"
echo ok
