#!/usr/bin/env python3
"""Contact sheets of every image in the resources folder.

Usage: contact_sheet.py RESOURCES_DIR OUT.png

Each image is scaled down to fit a cell, drawn on a checkerboard (so
transparency shows) and labelled with its file name and pixel size. Images stored trimmed
(see trim_images.py) are shown on their full canvas, at their full size. When the
images do not fit one sheet, further sheets are written beside OUT as
OUT-2.png, OUT-3.png ...; stale extra sheets from an earlier run are removed.
"""
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402

COLS = 10
ROWS = 8
CELL_W, CELL_H = 230, 190
LABEL_H = 34
PAD = 8


def sheet_names(out, count):
    base, ext = os.path.splitext(out)
    return [out if i == 0 else "%s-%d%s" % (base, i + 1, ext) for i in range(count)]


def draw_cell(ctx, x, y, img, name):
    iw, ih = img.get_width(), img.get_height()
    bw, bh = CELL_W - 2 * PAD, CELL_H - LABEL_H - 2 * PAD
    k = min(1.0, bw / iw, bh / ih)
    dw, dh = iw * k, ih * k
    ox, oy = x + PAD + (bw - dw) / 2, y + PAD + (bh - dh) / 2
    ctx.save()
    ctx.translate(ox, oy)
    ak.checkerboard(ctx, dw, dh, cell=8)
    ctx.scale(k, k)
    ctx.set_source_surface(img, 0, 0)
    ctx.get_source().set_filter(ak.cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
    ctx.rectangle(ox - 0.5, oy - 0.5, dw + 1, dh + 1)
    ak.set_color(ctx, (0.7, 0.7, 0.75))
    ctx.set_line_width(1)
    ctx.stroke()
    ak.set_color(ctx, ak.OUTLINE)
    for line, (txt, size) in enumerate(((name, 12.5), ("%d x %d" % (iw, ih), 11))):
        ext = ak.text_extents(ctx, txt, size, bold=(line == 0))
        scale = min(1.0, (CELL_W - 8) / max(1, ext.width))
        ctx.set_font_size(size * scale)
        ext = ctx.text_extents(txt)
        ctx.move_to(x + CELL_W / 2 - ext.width / 2 - ext.x_bearing, y + CELL_H - LABEL_H + 12 + line * 15)
        ctx.show_text(txt)


def full_picture(path, frames):
    """The image as the game lays it out: a trimmed file put back on its full canvas."""
    img = ak.load_image(path)
    frame = frames.get(os.path.basename(path))
    if not frame or frame[4:] != [img.get_width(), img.get_height()]:
        return img
    full = ak.cairo.ImageSurface(ak.cairo.FORMAT_ARGB32, frame[0], frame[1])
    ctx = ak.cairo.Context(full)
    ctx.set_source_surface(img, frame[2], frame[3])
    ctx.paint()
    return full


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: contact_sheet.py RESOURCES_DIR OUT.png")
    res, out = sys.argv[1], sys.argv[2]
    files = sorted(f for f in glob.glob(os.path.join(res, "*"))
                   if f.lower().endswith((".png", ".jpg", ".jpeg")))
    frames = {}
    if os.path.exists(os.path.join(res, "trim.json")):
        with open(os.path.join(res, "trim.json")) as f:
            frames = json.load(f)
    per_sheet = COLS * ROWS
    chunks = [files[i:i + per_sheet] for i in range(0, len(files), per_sheet)] or [[]]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    names = sheet_names(out, len(chunks))
    for chunk, path in zip(chunks, names):
        rows = max(1, (len(chunk) + COLS - 1) // COLS)
        surf, ctx = ak.new_surface(COLS * CELL_W, rows * CELL_H)
        ctx.set_source_rgb(0.97, 0.96, 0.94)
        ctx.paint()
        for i, f in enumerate(chunk):
            draw_cell(ctx, (i % COLS) * CELL_W, (i // COLS) * CELL_H, full_picture(f, frames),
                      os.path.basename(f))
        surf.write_to_png(path)
    base, ext = os.path.splitext(out)
    for stale in glob.glob("%s-*%s" % (base, ext)):
        if stale not in names:
            os.remove(stale)
    print("contact_sheet: %d images on %d sheet(s)" % (len(files), len(names)))


if __name__ == "__main__":
    main()
