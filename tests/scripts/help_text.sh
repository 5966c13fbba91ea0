#!/usr/bin/env bash
# --help names the keys and the file the progress is saved in (which follows XDG_DATA_HOME).
set -euo pipefail
game=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
text=$(XDG_DATA_HOME=/data/of/a/child "$game" --help) || fail "--help: status $?"
for want in "Escape or Backspace goes back" "F11 switches full screen" "--music-volume V" "--sounds-volume V" \
  "saved in /data/of/a/child/tidyhouse/store.json"; do
  grep -qF -- "$want" <<< "$text" || fail "--help lacks '$want'"
done
text=$(env -u XDG_DATA_HOME HOME=/home/kid "$game" --help)
grep -qF "saved in /home/kid/.local/share/tidyhouse/store.json" <<< "$text" || fail "--help without XDG_DATA_HOME"
echo ok
