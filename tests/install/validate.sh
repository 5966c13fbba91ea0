#!/usr/bin/env bash
# The installed desktop entry and AppStream file pass Debian's validators and agree with each other
# and with what is installed: the command, the icon in every theme size, the screenshots.
# Usage: validate.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" > /dev/null || fail "${tool%%:*} is not installed (Debian package ${tool#*:})"
done

p=$tmp/prefix
cmake --install "$build" --prefix "$p" > "$tmp/install.log" || fail "cmake --install: $(tail -3 "$tmp/install.log")"
desktops=("$p"/share/applications/*.desktop)
metas=("$p"/share/metainfo/*.metainfo.xml)
[ ${#desktops[@]} = 1 ] && [ -f "${desktops[0]}" ] || fail "expected one desktop entry, found: ${desktops[*]}"
[ ${#metas[@]} = 1 ] && [ -f "${metas[0]}" ] || fail "expected one AppStream file, found: ${metas[*]}"
desktop=${desktops[0]}
meta=${metas[0]}

desktop-file-validate "$desktop" || fail "desktop-file-validate $(basename "$desktop")"
appstreamcli validate --no-net "$meta" || fail "appstreamcli validate $(basename "$meta")"

python3 - "$p" "$desktop" "$meta" "$src/docs/screens" <<'PY'
import configparser, os, struct, sys
import xml.etree.ElementTree as ET

prefix, desktop, meta, screens = sys.argv[1:]
entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(desktop)
e = entry["Desktop Entry"]
app = ET.parse(meta).getroot()
app_id = app.findtext("id")

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])

problems = []
if os.path.basename(desktop) != app_id + ".desktop":
    problems.append(f"desktop file {os.path.basename(desktop)} is not named after the id {app_id}")
if app.find("launchable").text != os.path.basename(desktop):
    problems.append("the AppStream launchable does not name the desktop entry")
if not os.access(os.path.join(prefix, "bin", e["Exec"].split()[0]), os.X_OK):
    problems.append(f"Exec={e['Exec']} is not installed in bin/")
if app.findtext("provides/binary") != e["Exec"].split()[0]:
    problems.append("the AppStream binary is not the desktop entry's command")
for size in (16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512):
    icon = os.path.join(prefix, "share/icons/hicolor", f"{size}x{size}", "apps", e["Icon"] + ".png")
    if not os.path.exists(icon):
        problems.append(f"no {size}x{size} icon named {e['Icon']}")
    elif png_size(icon) != (size, size):
        problems.append(f"the {size}x{size} icon is {png_size(icon)}")
scalable = os.path.join(prefix, "share/icons/hicolor/scalable/apps", e["Icon"] + ".svg")
if not os.path.exists(scalable):
    problems.append(f"no scalable icon named {e['Icon']}")
else:
    svg = ET.parse(scalable).getroot()
    if svg.tag != "{http://www.w3.org/2000/svg}svg" or svg.get("viewBox") != "0 0 512 512":
        problems.append(f"the scalable icon is not a square SVG: {svg.tag} {svg.get('viewBox')}")
# The screenshots named in the AppStream file are the ones kept in docs/screens, at their sizes.
shots = app.findall("screenshots/screenshot/image")
if not shots:
    problems.append("no screenshot")
for img in shots:
    name = os.path.join(screens, img.text.rsplit("/", 1)[-1])
    if not os.path.exists(name):
        problems.append(f"screenshot {img.text} is not in docs/screens")
    elif png_size(name) != (int(img.get("width")), int(img.get("height"))):
        problems.append(f"screenshot {img.text}: size {png_size(name)} in docs/screens")
rating = app.find("content_rating")
if rating is None or rating.get("type") != "oars-1.1" or any(a.text != "none" for a in rating):
    problems.append("the content rating is not OARS 1.1 with every attribute none")
if problems:
    sys.exit("\n".join(problems))
PY
echo ok
