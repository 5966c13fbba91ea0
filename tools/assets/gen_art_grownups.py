#!/usr/bin/env python3
"""Draws the grown-ups' corner (its panel, keypad, choice pills and buttons) and
the rest screen (the home screen's house at dusk, and its glowing stars).

Usage: gen_art_grownups.py RESOURCES_DIR
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
from artkit import py  # noqa: E402
import gen_art_shell as shell  # noqa: E402

W, H = ak.SCREEN_W, ak.SCREEN_H
NIGHT = ak.rgb("#2E2A5C")
DUSK = ak.rgb("#7A5BA6")
GLOW = ak.rgb("#FFC58A")
WINDOW_LIGHT = ak.rgb("#FFE38A")


def no_icon(ctx, cx, cy, s):
    pass


def icon_erase(ctx, cx, cy, s):
    shell.icon_arrow(ctx, cx, cy, s * 0.9, direction="left")


# ---------------------------------------------------------------- the corner

def corner(out):
    # The panel: design x 78..1018, y 20..620, with a title band.
    s, c = ak.full_layer()
    x0, x1, y_top, y_bot = 78, 1018, py(620), py(20)
    ak.board(c, x0, y_top, x1 - x0, y_bot - y_top, r=44, fill=ak.CREAM, rim=ak.LILAC, rim_w=16)
    ak.rounded_rect(c, 350, py(600), 396, 60, 30)
    ak.paint_path(c, ak.lighter(ak.LILAC, 0.45), ak.outline_of(ak.LILAC), 3)
    ak.save_png(s, out, "g_panel.png")

    ak.save_pair(shell.round_button(60, ak.CORAL, shell.icon_cross, margin=6), out, "g_close")
    ak.save_pair(shell.round_button(92, ak.lighter(ak.SKY, 0.45), no_icon, margin=6), out, "g_key")
    ak.save_pair(shell.round_button(92, ak.ORANGE, icon_erase, margin=6), out, "g_key_erase")
    ak.save_pair(shell.round_button(92, ak.MINT, shell.icon_check, margin=6), out, "g_key_ok")

    # The answer box.
    s, c = ak.new_surface(250, 110)
    ak.rounded_rect(c, 6, 6, 238, 96, 26)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 4)
    ak.save_png(s, out, "g_entry.png")

    ak.save_pair(shell.pill_button(88, 58, ak.lighter(ak.SUNNY, 0.45), margin=6), out, "g_choice")
    ak.save_pair(shell.pill_button(300, 68, ak.lighter(ak.LILAC, 0.4), margin=6), out, "g_wide")

    # The chosen pill's ring, drawn over it.
    s, c = ak.new_surface(112, 84)
    ak.rounded_rect(c, 5, 5, 102, 72, 32)
    c.set_line_width(9)
    ak.set_color(c, ak.outline_of(ak.MINT))
    c.stroke_preserve()
    c.set_line_width(5)
    ak.set_color(c, ak.MINT)
    c.stroke()
    ak.save_png(s, out, "g_choice_on.png")


# ---------------------------------------------------------------- the rest screen

def moon(ctx, cx, cy, r):
    for k, alpha in ((1.8, 0.08), (1.45, 0.1), (1.2, 0.12)):
        ak.circle(ctx, cx, cy, r * k)
        ak.set_color(ctx, ak.lighter(ak.SUNNY, 0.7), alpha)
        ctx.fill()
    ak.circle(ctx, cx, cy, r)
    ak.paint_path(ctx, ak.lighter(ak.SUNNY, 0.55), ak.outline_of(ak.SUNNY), 3)
    # closed, sleeping eyes and a small smile
    ak.set_color(ctx, ak.OUTLINE)
    ctx.set_line_width(3)
    for dx in (-0.3, 0.3):
        ctx.new_path()
        ctx.arc(cx + dx * r, cy - r * 0.08, r * 0.16, 0.15 * math.pi, 0.85 * math.pi)
        ctx.stroke()
    ak.smile(ctx, cx, cy + r * 0.25, r * 0.4)
    ak.cheeks(ctx, cx, cy + r * 0.2, r * 0.5, r * 0.1)


def sleepy_z(ctx, x, y, size, alpha):
    ak.text(ctx, "z", x, y, size, fill=ak.WHITE, outline=ak.OUTLINE, width=4)


def rest(out):
    s, c = ak.new_surface(W, H)
    c.rectangle(0, 0, W, H)
    c.set_source(ak.linear(0, 0, 0, H * 0.72, [(0, NIGHT), (0.6, DUSK), (1, GLOW)]))
    c.fill()
    rnd = ak.seeded(21)
    for _ in range(40):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(10, 300)
        ak.circle(c, x, y, rnd.uniform(1.2, 2.6))
        ak.set_color(c, ak.WHITE, rnd.uniform(0.4, 0.8))
        c.fill()
    moon(c, 980, 110, 52)
    for (x, y, sc) in ((520, 150, 80), (260, 230, 55)):
        shell.cloud(c, x, y, sc, alpha=0.25)
    shell.hills(c, 430, [ak.mix(ak.MINT, NIGHT, 0.45), ak.mix(ak.MINT, NIGHT, 0.55)])
    # the home screen's house, its windows lit for the evening
    shell.house_icon(c, 905, 395, 300, body=ak.mix(ak.CREAM, DUSK, 0.3), roof=ak.mix(ak.CORAL, DUSK, 0.3))
    sz = 300
    for wx in (-0.27, 0.27):
        ak.rounded_rect(c, 905 + sz * wx - sz * 0.08, 395 + sz * 0.02, sz * 0.16, sz * 0.16, sz * 0.03)
        ak.paint_path(c, WINDOW_LIGHT, ak.outline_of(ak.WOOD), 3)
    for i, (x, y, size) in enumerate(((1010, 250, 26), (1035, 215, 32), (1062, 172, 40))):
        sleepy_z(c, x, y, size, 0.9)
    rnd = ak.seeded(11)
    for _ in range(14):
        x = rnd.uniform(20, 1080)
        if 420 < x < 800 and rnd.random() < 0.7:
            continue
        col = ak.mix(rnd.choice([ak.PINK, ak.CORAL, ak.LILAC, ak.SUNNY]), NIGHT, 0.35)
        shell.flower(c, x, rnd.uniform(560, 600), rnd.uniform(8, 12), col)
    ak.save_jpg(s, out, "r_dusk.jpg")

    s, c = ak.new_surface(44, 44)
    ak.star(c, 22, 22, 18, 8, rounded=0.3)
    ak.paint_path(c, ak.lighter(ak.SUNNY, 0.5), ak.outline_of(ak.SUNNY), 2)
    ak.save_png(s, out, "r_star.png")


def main():
    out = ak.out_dir()
    corner(out)
    rest(out)
    print("gen_art_grownups: wrote the grown-ups' corner and rest screen images to", out)


if __name__ == "__main__":
    main()
