#!/usr/bin/env python3
"""Draws the browser app's icons: the game's icon at the sizes web app manifests ask for, and a
"maskable" variant for launchers that cut icons into their own shape (circle, squircle, ...).

Usage: gen_web_icons.py RESOURCES_DIR

Writes RESOURCES_DIR/icons/tidyhouse-192.png (512 comes from gen_icons.py) and
tidyhouse-maskable-192.png, tidyhouse-maskable-512.png.

A maskable icon is painted to every edge, because the launcher may keep any part of the square, and
keeps what matters inside the central circle of 40 % radius that every mask leaves whole. So the sky
and the hill fill the square and the house with its sparkle is drawn smaller around the centre.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
import gen_art_shell as shell  # noqa: E402
import gen_icons  # noqa: E402

BASE = gen_icons.BASE
SAFE_SCALE = 0.78  # brings the tile icon's house and sparkle inside the safe circle


def draw_maskable(ctx):
    ctx.rectangle(0, 0, BASE, BASE)
    ak.paint_path(ctx, ak.vgrad(0, BASE, ak.lighter(ak.SKY, 0.15), ak.lighter(ak.SKY, 0.6)))

    def inner(y):  # a height of the tile icon, moved as the centre scaling moves it
        return BASE / 2 + (y - BASE / 2) * SAFE_SCALE

    ctx.new_path()
    ctx.move_to(0, inner(392))
    ctx.curve_to(140, inner(340), 330, inner(350), BASE, inner(380))
    ctx.line_to(BASE, BASE)
    ctx.line_to(0, BASE)
    ctx.close_path()
    ak.paint_path(ctx, ak.vgrad(inner(340), BASE, ak.lighter(ak.MINT, 0.25), ak.MINT), ak.outline_of(ak.MINT), 8)
    for x, color in ((70, ak.PINK), (446, ak.LILAC)):
        shell.flower(ctx, x, inner(432), 14, color)

    ctx.save()
    ctx.translate(BASE / 2, BASE / 2)
    ctx.scale(SAFE_SCALE, SAFE_SCALE)
    ctx.translate(-BASE / 2, -BASE / 2)
    gen_icons.emblem(ctx, True)
    ctx.restore()


def maskable(size):
    surf, ctx = ak.new_surface(size, size)
    ctx.scale(size / BASE, size / BASE)
    draw_maskable(ctx)
    return surf


def main():
    out = os.path.join(ak.out_dir(), "icons")
    os.makedirs(out, exist_ok=True)
    ak.save_png(gen_icons.icon(192), out, "tidyhouse-192.png")
    for size in (192, 512):
        ak.save_png(maskable(size), out, "tidyhouse-maskable-%d.png" % size)
    print("gen_web_icons: wrote the web app icons to %s" % out)


if __name__ == "__main__":
    main()
