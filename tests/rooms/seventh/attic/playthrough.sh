#!/usr/bin/env bash
source "$(dirname "$0")/../../tests/scripts/lib/play.sh"
play_file "$(dirname "$0")/playthrough.script" "$@"
