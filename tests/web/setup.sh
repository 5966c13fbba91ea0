#!/usr/bin/env bash
# Writes build-web/site/ and installs the page tests' Node packages (npm ci, when the lock file changed).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../../scripts/web" --build-only
cd "$here"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
