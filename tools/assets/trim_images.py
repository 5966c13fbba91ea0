#!/usr/bin/env python3
"""Trims the transparent margins of the PNG images in the resources folder.

Usage: trim_images.py RESOURCES_DIR

Many images are drawn at full-screen size with most of the picture clear; decoded, each
would take a full screen of memory. This keeps only the box of pixels that show, plus one
clear pixel around it (so that a scaled, filtered copy fades out at its edge as before), and
records in RESOURCES_DIR/trim.json, for each trimmed file, its full size and where the
stored box lies in it:

    "name.png": [full width, full height, x, y, stored width, stored height]

The game lays images out by their full size, so positions, anchors and hit areas do not
change. Running it again is harmless: files already trimmed are measured within their
recorded full size. Images that would shrink by less than a quarter are left whole.
"""
import glob
import json
import os
import sys

import cairo

MARGIN = 1
MIN_SAVING = 0.25
META = "trim.json"


def shown_box(surf):
    """The box (x0, y0, x1, y1) of pixels with any opacity, or None when all are clear."""
    w, h = surf.get_width(), surf.get_height()
    stride = surf.get_stride()
    data = surf.get_data()
    alpha = memoryview(data)[3::4] if sys.byteorder == "little" else memoryview(data)[0::4]
    per_row = stride // 4
    rows = [y for y in range(h) if any(alpha[y * per_row:y * per_row + w])]
    if not rows:
        return None
    y0, y1 = rows[0], rows[-1] + 1
    x0, x1 = w, 0
    for y in range(y0, y1):
        row = alpha[y * per_row:y * per_row + w]
        shown = [i for i, a in enumerate(row) if a]
        if shown:
            x0, x1 = min(x0, shown[0]), max(x1, shown[-1] + 1)
    return x0, y0, x1, y1


def trim(directory):
    meta_path = os.path.join(directory, META)
    old = {}
    if os.path.exists(meta_path):
        with open(meta_path) as f:
            old = json.load(f)
    meta = {}
    saved = 0
    for path in sorted(glob.glob(os.path.join(directory, "*.png"))):
        name = os.path.basename(path)
        surf = cairo.ImageSurface.create_from_png(path)
        if surf.get_format() != cairo.FORMAT_ARGB32:
            continue  # no alpha channel: nothing is clear
        sw, sh = surf.get_width(), surf.get_height()
        full_w, full_h, ox, oy = sw, sh, 0, 0
        if name in old and old[name][4:] == [sw, sh]:
            full_w, full_h, ox, oy = old[name][:4]
        box = shown_box(surf)
        if box is None:
            box = (0, 0, 1, 1)  # an all-clear image keeps one clear pixel
        x0 = max(0, box[0] - MARGIN)
        y0 = max(0, box[1] - MARGIN)
        x1 = min(sw, box[2] + MARGIN)
        y1 = min(sh, box[3] + MARGIN)
        w, h = x1 - x0, y1 - y0
        if (w, h) != (sw, sh):
            if w * h > (1 - MIN_SAVING) * full_w * full_h and (sw, sh) == (full_w, full_h):
                continue
            out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
            ctx = cairo.Context(out)
            ctx.set_operator(cairo.OPERATOR_SOURCE)
            ctx.set_source_surface(surf, -x0, -y0)
            ctx.paint()
            out.write_to_png(path)
            saved += (sw * sh - w * h) * 4
        if (w, h) != (full_w, full_h):
            meta[name] = [full_w, full_h, ox + x0, oy + y0, w, h]
    with open(meta_path, "w") as f:
        f.write("{\n" + ",\n".join('  "%s": %s' % (k, json.dumps(v)) for k, v in sorted(meta.items())) + "\n}\n")
    print("trimmed %d images, %.1f MiB less when decoded" % (len(meta), saved / 2**20))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    trim(sys.argv[1])
