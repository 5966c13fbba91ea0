#!/usr/bin/env bash
# cmake --install into a temporary prefix, through DESTDIR as a packager does and with --prefix as a
# user does, and the installed game plays a script from another folder exactly as the build tree's.
# Usage: prefix_play.sh BUILD_DIR BUILT_GAME
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
built=$(realpath "$2")

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /opt/tidyhouse > "$tmp/install.log" ||
  fail "cmake --install with DESTDIR: $(tail -3 "$tmp/install.log")"
[ -x "$tmp/stage/opt/tidyhouse/bin/tidyhouse" ] || fail "DESTDIR install: no bin/tidyhouse"
[ -f "$tmp/stage/opt/tidyhouse/share/tidyhouse/resources/sh_bg.jpg" ] || fail "DESTDIR install: no resources"

cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log" || fail "cmake --install: $(tail -3 "$tmp/install.log")"
installed_play "$tmp/prefix/bin/tidyhouse" "$built"
echo ok
