# Sourced by the play-through checks: plays tests/scripts/NAME.script headless on a fresh store.
# Usage in a check:  source "$(dirname "$0")/lib/play.sh"; play NAME "$@"
# Arguments of the check: TIDYHOUSE RESOURCES [SHOTS_DIR] (SHOTS_DIR keeps the screenshots).
# Sets: here (the scripts folder), lib (this folder), tmp (removed at exit), trace, store, shots.
set -euo pipefail
lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
here=$(dirname "$lib")

play() {
    local name=$1
    shift
    play_file "$here/$name.script" "$@"
}

# The same for a script at any path (a room keeps its own in its folder).
play_file() {
    local script=$1 bin=$2 name
    name=$(basename "$script")
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    shots=${4:-$tmp/shots}
    mkdir -p "$shots"
    trace=$tmp/trace.jsonl
    store=$tmp/store.json
    "$bin" --headless --script "$script" --trace "$trace" --store "$store" --shots "$shots" 2>"$tmp/stderr" ||
        { echo "FAIL: $name: exit status $?: $(tail -3 "$tmp/stderr")" >&2; exit 1; }
}
