#!/usr/bin/env bash
# scripts/play on a system without apt-get: pkg-config decides; a missing library is named with the
# package to install, and nothing is built or installed.
source "$(dirname "$0")/lib.sh"

# A PATH with every command of this machine except the Debian package tools, and a pkg-config that
# does not find the modules listed in HIDDEN.
mkdir "$tmp/bin"
for f in /usr/bin/* /usr/local/bin/*; do
  case "$(basename "$f")" in apt | apt-get | dpkg-query | pkg-config) continue ;; esac
  ln -sf "$f" "$tmp/bin/$(basename "$f")"
done
real_pkg_config=$(command -v pkg-config) || fail "pkg-config is not installed"
cat > "$tmp/bin/pkg-config" <<SH
#!/bin/bash
for a in "\$@"; do for h in \${HIDDEN:-}; do [ "\$a" = "\$h" ] && exit 1; done; done
exec "$real_pkg_config" "\$@"
SH
chmod +x "$tmp/bin/pkg-config"
play() { env -i HOME="$tmp" PATH="$tmp/bin" HIDDEN="${HIDDEN:-}" bash "$src/scripts/play" "$@"; }

play --check > "$tmp/out" 2> "$tmp/err" || fail "--check with every library: status $?: $(cat "$tmp/err")"
grep -qx "everything the game needs is there" "$tmp/out" || fail "--check said: $(cat "$tmp/out")"

debian=0
grep -qE '^(ID|ID_LIKE)=.*(debian|ubuntu)' /etc/os-release 2> /dev/null && debian=1
for args in --check "--version"; do
  status=0
  HIDDEN="SDL2_mixer pugixml" play $args > "$tmp/out" 2> "$tmp/err" || status=$?
  [ "$status" = 1 ] || fail "play $args with two libraries missing: status $status: $(cat "$tmp/err")"
  grep -qx "  SDL2_mixer" "$tmp/err" && grep -qx "  pugixml" "$tmp/err" || fail "missing libraries not named: $(cat "$tmp/err")"
  ! grep -qx "  sdl2" "$tmp/err" || fail "a library that is there was named: $(cat "$tmp/err")"
  if [ "$debian" = 1 ]; then
    grep -qx "install them with: apt-get install libsdl2-mixer-dev libpugixml-dev" "$tmp/err" ||
      fail "packages not named: $(cat "$tmp/err")"
  fi
  [ ! -s "$tmp/out" ] || fail "play $args printed: $(cat "$tmp/out")"
done
echo ok
