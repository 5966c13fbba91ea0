#!/usr/bin/env python3
"""Includes point down the layers only: each folder of the tree includes its own headers and those
of the folders below it, and a screen or a room includes no other screen or room.
Usage: layers.py [ROOT]   Prints every include that breaks the rule; exit status 1 if any."""

import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The folders of the tree, each with the folders it may include (besides its own).
BELOW = {
    "engine": [],
    "platform": ["engine"],
    "services": ["engine"],
    "screens": ["services", "engine"],
    "rooms": ["services", "engine"],
    "app": ["rooms", "screens", "services", "platform", "engine"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def own_part(path):
    """The part a file may include freely: its room's folder, its runtime's folder, its own screen."""
    parts = path.split("/")
    if parts[0] in ("rooms", "platform"):
        return "/".join(parts[:2]) + "/"
    if parts[0] == "screens":
        return os.path.splitext(path)[0] + "."
    return parts[0] + "/"


def problems():
    out = []
    for top in list(BELOW) + ["hosts"]:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, f), ROOT).replace(os.sep, "/")
                with open(os.path.join(ROOT, path), encoding="utf-8") as src:
                    text = src.read()
                for inc in INCLUDE.findall(text):
                    if "/" not in inc:  # beside the file, as the engine's own units do
                        inc = os.path.dirname(path) + "/" + inc
                    if top == "hosts":
                        ok = inc == "app/tidyhouse.h"
                    else:
                        ok = inc.startswith(own_part(path)) or inc.split("/")[0] in BELOW[top]
                        # The runtime over SDL builds on the headless one.
                        ok = ok or (path.startswith("platform/sdl/") and inc.startswith("platform/headless/"))
                        # A room's own tests (rooms/<room>/tests/) also use the tests' support.
                        ok = ok or (top == "rooms" and path.split("/")[2:3] == ["tests"] and inc.startswith("tests/"))
                    if not ok:
                        out.append(f"{path}: includes {inc}")
    return out


if __name__ == "__main__":
    found = problems()
    for line in found:
        print(line)
    sys.exit(1 if found else 0)
