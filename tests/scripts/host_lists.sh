#!/usr/bin/env bash
# The link messages are the game's list (tidyhouse --host-lists, from services/messages.cpp): the
# browser's site.json offers an entry under "links" for each, in the same order, and none other, and
# the page's scripts keep no list of their own (they take the game's through web_host_lists).
# The default volumes it gives are the ones the home screen starts with on a fresh store.
set -euo pipefail
game=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$game" --host-lists > "$tmp/lists.json"
printf 'wait 0.5\nquit\n' > "$tmp/home.script"
"$game" --headless --script "$tmp/home.script" --store "$tmp/store.json" --trace "$tmp/trace.jsonl" 2>/dev/null
python3 - "$tmp/lists.json" "$root/hosts/web/site.json" "$root/hosts/web" "$tmp/trace.jsonl" <<'PY'
import glob, json, os, re, sys

lists = json.load(open(sys.argv[1]))
names = [l["name"] for l in lists["links"]]
problems = []
if not names or any(not l["label"] for l in lists["links"]):
    problems.append(f"the game lists no links, or one without words: {lists['links']}")
site = list(json.load(open(sys.argv[2]))["links"])
if site != names:
    problems.append(f"hosts/web/site.json links {site}, the game's {names}")
for path in sorted(glob.glob(os.path.join(sys.argv[3], "*.js"))):
    text = open(path).read()
    for name in names:
        if re.search(r"""["']%s["']|\b%s\s*:""" % (name, name), text):
            problems.append(f"{os.path.basename(path)} names the link {name} itself")
volumes = [json.loads(l) for l in open(sys.argv[4])]
volumes = [e for e in volumes if e.get("ev") == "volume"]
want = {"effects": lists["volumes"]["soundsVolume"], "music": lists["volumes"]["musicVolume"]}
if not volumes or {k: volumes[-1][k] for k in want} != want:
    problems.append(f"the home screen's volumes {volumes[-1:]}, the listed defaults {want}")
if problems:
    sys.exit("FAIL: " + "\nFAIL: ".join(problems))
print(f"ok: {len(names)} links, volumes {want}")
PY
