#!/usr/bin/env python3
"""Draws the game's icon: the home screen's house under a sparkle on a rounded sky tile.

Usage: gen_icons.py RESOURCES_DIR [--sizes 16,24,...] [--out DIR]

Writes one PNG per size as DIR/tidyhouse-N.png (DIR defaults to RESOURCES_DIR/icons), and the
scalable DIR/tidyhouse.svg drawn from the same shapes. The default sizes are the ones desktops and
launchers ask of an icon theme; the window uses tidyhouse-128.png. Other hosts ask for more sizes
with --sizes (a web app's 192 and 512, for instance).

Every size is drawn from the shapes, not scaled from a bitmap, so small icons stay sharp; below
64 pixels the sparkles and the hill's flowers are left out, since they would only blur.
"""
import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
import gen_art_shell as shell  # noqa: E402

DESKTOP_SIZES = (16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512)
BASE = 512.0  # the icon is drawn in a 512-unit square and scaled to each size


def tile(ctx):
    # Rounded square leaving a margin, as icon themes expect (the shape does not touch the edges).
    ak.rounded_rect(ctx, 24, 24, BASE - 48, BASE - 48, 96)


def draw(ctx, size):
    detailed = size >= 64
    ak.drop_shadow(ctx, tile, dy=6, alpha=0.25, blur=4)
    tile(ctx)
    ak.paint_path(ctx, ak.vgrad(24, BASE - 24, ak.lighter(ak.SKY, 0.15), ak.lighter(ak.SKY, 0.6)),
                  ak.OUTLINE, 10)

    # The hill, clipped to the tile.
    ctx.save()
    tile(ctx)
    ctx.clip()
    ctx.new_path()
    ctx.move_to(0, 392)
    ctx.curve_to(140, 340, 330, 350, BASE, 380)
    ctx.line_to(BASE, BASE)
    ctx.line_to(0, BASE)
    ctx.close_path()
    ak.paint_path(ctx, ak.vgrad(340, BASE, ak.lighter(ak.MINT, 0.25), ak.MINT), ak.outline_of(ak.MINT), 8)
    if detailed:
        for x, y, color in ((96, 430, ak.PINK), (420, 424, ak.LILAC)):
            shell.flower(ctx, x, y, 14, color)
    ctx.restore()

    emblem(ctx, detailed)

    # The tile's rim again, on top of the hill's edge.
    tile(ctx)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.set_line_width(10)
    ctx.stroke()


def emblem(ctx, detailed):
    """The house and its sparkles, on the icon's 512-point square."""
    shell.house_icon(ctx, 256, 262, 300, body=ak.CREAM, roof=ak.CORAL)
    # Clean: a big sparkle beside the roof, two small ones when there is room for them.
    ak.sparkle(ctx, 404, 118, 52, ak.SUNNY)
    if detailed:
        ak.sparkle(ctx, 112, 130, 26, ak.WHITE)
        ak.sparkle(ctx, 446, 214, 20, ak.WHITE)


def icon(size):
    surf, ctx = ak.new_surface(size, size)
    ctx.scale(size / BASE, size / BASE)
    draw(ctx, size)
    return surf


def svg_icon(path):
    """The icon with every detail as vector shapes on a 512-point page (the shadows' blur, the one
    raster part, is embedded as small images)."""
    surf = cairo.SVGSurface(path, BASE, BASE)
    surf.restrict_to_version(cairo.SVG_VERSION_1_1)
    surf.set_document_unit(cairo.SVGUnit.PX)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx, int(BASE))
    surf.finish()


def main():
    p = argparse.ArgumentParser(description="Draws the game's icon in the given sizes.")
    p.add_argument("resources", help="the resources folder")
    p.add_argument("--sizes", default=",".join(str(s) for s in DESKTOP_SIZES),
                   help="comma-separated pixel sizes (default: %(default)s)")
    p.add_argument("--out", help="where to write tidyhouse-N.png (default: RESOURCES/icons)")
    args = p.parse_args()
    try:
        sizes = sorted({int(s) for s in args.sizes.split(",") if s.strip()})
    except ValueError:
        sys.exit("gen_icons: --sizes needs whole numbers, not '%s'" % args.sizes)
    if not sizes or any(s < 8 or s > 2048 for s in sizes):
        sys.exit("gen_icons: sizes must be between 8 and 2048 pixels")
    out = args.out or os.path.join(args.resources, "icons")
    os.makedirs(out, exist_ok=True)
    for s in sizes:
        ak.save_png(icon(s), out, "tidyhouse-%d.png" % s)
    svg_icon(os.path.join(out, "tidyhouse.svg"))
    print("gen_icons: wrote %d icon sizes and tidyhouse.svg to %s" % (len(sizes), out))


if __name__ == "__main__":
    main()
