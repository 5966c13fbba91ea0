#!/usr/bin/env bash
# rooms/rooms.json, which the generators and measuring scripts read, is what the game's flow table
# says (tidyhouse --rooms).
set -euo pipefail
game=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
"$game" --rooms | diff -u "$root/rooms/rooms.json" - ||
  { echo "FAIL: rooms/rooms.json differs from the flow table: run $game --rooms > rooms/rooms.json" >&2; exit 1; }
echo ok
