#!/usr/bin/env python3
"""Draws the shell screens (home, exit dialog, age pad, room choice, loading),
the shared activity frame (next button, completion panel, coin and store
popups, wallet pieces, arrow, video badge) and the daily bonus board.

Usage: gen_art_shell.py RESOURCES_DIR
"""
import importlib.util
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
from artkit import py  # noqa: E402

W, H = ak.SCREEN_W, ak.SCREEN_H
ICON_LINE = 3.5


# ---------------------------------------------------------------- icons (drawn white on buttons)

def icon_paint(ctx, fill=ak.WHITE, line=ICON_LINE):
    ak.paint_path(ctx, fill, ak.OUTLINE, line)


def icon_play(ctx, cx, cy, s):
    ak.smooth_closed(ctx, [(cx - s * 0.38, cy - s * 0.5), (cx + s * 0.55, cy), (cx - s * 0.38, cy + s * 0.5)],
                     tension=0.25)
    icon_paint(ctx)


def icon_arrow(ctx, cx, cy, s, direction="right"):
    ak.arrow_shape(ctx, cx, cy, s * 1.1, s * 0.95, direction)
    icon_paint(ctx)


def icon_home(ctx, cx, cy, s):
    ctx.new_path()
    ctx.move_to(cx, cy - s * 0.55)
    ctx.line_to(cx + s * 0.55, cy - s * 0.05)
    ctx.line_to(cx + s * 0.38, cy - s * 0.05)
    ctx.line_to(cx + s * 0.38, cy + s * 0.5)
    ctx.line_to(cx - s * 0.38, cy + s * 0.5)
    ctx.line_to(cx - s * 0.38, cy - s * 0.05)
    ctx.line_to(cx - s * 0.55, cy - s * 0.05)
    ctx.close_path()
    icon_paint(ctx)
    ak.rounded_rect(ctx, cx - s * 0.12, cy + s * 0.12, s * 0.24, s * 0.38, s * 0.06)
    ak.paint_path(ctx, ak.SKY, ak.OUTLINE, 2.5)


def icon_replay(ctx, cx, cy, s):
    r = s * 0.4
    ctx.new_path()
    ctx.arc(cx, cy, r, math.radians(-60), math.radians(220))
    ctx.set_line_width(s * 0.26)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.16)
    ak.set_color(ctx, ak.WHITE)
    ctx.stroke()
    a = math.radians(-60)
    hx, hy = cx + math.cos(a) * r, cy + math.sin(a) * r
    ctx.new_path()
    ctx.move_to(hx + s * 0.24, hy - s * 0.02)
    ctx.line_to(hx - s * 0.05, hy + s * 0.3)
    ctx.line_to(hx - s * 0.2, hy - s * 0.16)
    ctx.close_path()
    icon_paint(ctx)


def icon_star(ctx, cx, cy, s, fill=ak.WHITE):
    ak.star(ctx, cx, cy + s * 0.04, s * 0.56, s * 0.27)
    icon_paint(ctx, fill)


def icon_grid(ctx, cx, cy, s):
    q = s * 0.36
    g = s * 0.08
    cols = [ak.CORAL, ak.SUNNY, ak.MINT, ak.SKY]
    i = 0
    for dy in (-1, 1):
        for dx in (-1, 1):
            x = cx + (g / 2 if dx > 0 else -g / 2 - q)
            y = cy + (g / 2 if dy > 0 else -g / 2 - q)
            ak.rounded_rect(ctx, x, y, q, q, q * 0.28)
            ak.paint_path(ctx, ak.lighter(cols[i], 0.35), ak.OUTLINE, 3)
            i += 1


def icon_speaker(ctx, cx, cy, s, muted=False):
    x = cx - s * 0.12
    ctx.new_path()
    ctx.move_to(x - s * 0.38, cy - s * 0.17)
    ctx.line_to(x - s * 0.14, cy - s * 0.17)
    ctx.line_to(x + s * 0.14, cy - s * 0.42)
    ctx.line_to(x + s * 0.14, cy + s * 0.42)
    ctx.line_to(x - s * 0.14, cy + s * 0.17)
    ctx.line_to(x - s * 0.38, cy + s * 0.17)
    ctx.close_path()
    icon_paint(ctx)
    if muted:
        ctx.set_line_cap(1)
        for (ax, ay, bx, by) in ((0.26, -0.2, 0.62, 0.2), (0.26, 0.2, 0.62, -0.2)):
            ctx.move_to(cx + s * ax, cy + s * ay)
            ctx.line_to(cx + s * bx, cy + s * by)
        ctx.set_line_width(s * 0.17)
        ak.set_color(ctx, ak.OUTLINE)
        ctx.stroke_preserve()
        ctx.set_line_width(s * 0.09)
        ak.set_color(ctx, ak.CORAL)
        ctx.stroke()
    else:
        for k, rr in enumerate((0.28, 0.46)):
            ctx.new_path()
            ctx.arc(x + s * 0.12, cy, s * rr, -0.8, 0.8)
            ctx.set_line_width(s * 0.16)
            ak.set_color(ctx, ak.OUTLINE)
            ctx.stroke_preserve()
            ctx.set_line_width(s * 0.08)
            ak.set_color(ctx, ak.WHITE)
            ctx.stroke()


def icon_cross(ctx, cx, cy, s):
    ctx.new_path()
    d = s * 0.3
    ctx.move_to(cx - d, cy - d)
    ctx.line_to(cx + d, cy + d)
    ctx.move_to(cx + d, cy - d)
    ctx.line_to(cx - d, cy + d)
    ctx.set_line_cap(1)
    ctx.set_line_width(s * 0.3)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.18)
    ak.set_color(ctx, ak.WHITE)
    ctx.stroke()


def icon_check(ctx, cx, cy, s, color=ak.WHITE):
    ctx.new_path()
    ctx.move_to(cx - s * 0.36, cy + s * 0.02)
    ctx.line_to(cx - s * 0.1, cy + s * 0.28)
    ctx.line_to(cx + s * 0.4, cy - s * 0.3)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.set_line_width(s * 0.3)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.18)
    ak.set_color(ctx, color)
    ctx.stroke()


def icon_camera(ctx, cx, cy, s, mirrored=False):
    """A video camera; mirrored draws it facing left (for sprites flipped by the game)."""
    ctx.save()
    ctx.translate(cx, cy)
    if mirrored:
        ctx.scale(-1, 1)
    ak.rounded_rect(ctx, -s * 0.5, -s * 0.3, s * 0.66, s * 0.6, s * 0.12)
    icon_paint(ctx)
    ctx.new_path()
    ctx.move_to(s * 0.2, -s * 0.08)
    ctx.line_to(s * 0.5, -s * 0.28)
    ctx.line_to(s * 0.5, s * 0.28)
    ctx.line_to(s * 0.2, s * 0.08)
    ctx.close_path()
    icon_paint(ctx)
    ak.smooth_closed(ctx, [(-s * 0.27, -s * 0.16), (-s * 0.02, 0), (-s * 0.27, s * 0.16)], tension=0.2)
    ak.paint_path(ctx, ak.CORAL, ak.OUTLINE, 2.0)
    ctx.restore()


# ---------------------------------------------------------------- button helpers

def round_button(d, color, icon, margin=8):
    """A round candy button of diameter d with an icon(ctx, cx, cy, size) on it."""
    size = d + margin * 2
    s, c = ak.new_surface(size, size + 4)
    cx = cy = size / 2
    ak.candy_circle(c, cx, cy, d / 2, color)
    icon(c, cx, cy + 2, d * 0.52)
    return s


def pill_button(w, h, color, label=None, icon=None, margin=8, text_size=None):
    s, c = ak.new_surface(w + margin * 2, h + margin * 2 + 4)
    ak.candy_rect(c, margin, margin, w, h, h * 0.45, color)
    cx, cy = margin + w / 2, margin + h / 2 + 1
    if icon and label:
        icon(c, margin + h * 0.55, cy, h * 0.62)
        ak.text(c, label, cx + h * 0.28, cy, text_size or h * 0.42, max_w=w - h * 1.2)
    elif icon:
        icon(c, cx, cy, h * 0.7)
    elif label:
        ak.text(c, label, cx, cy, text_size or h * 0.45, max_w=w - h * 0.5)
    return s


# ---------------------------------------------------------------- scenery helpers

def cloud(ctx, cx, cy, s, alpha=0.95):
    def path(c):
        for dx, dy, r in ((-0.5, 0.1, 0.32), (-0.15, -0.15, 0.42), (0.28, -0.05, 0.36), (0.6, 0.12, 0.26),
                          (0.05, 0.15, 0.35)):
            ak.circle(c, cx + dx * s, cy + dy * s, r * s)
    ak.drop_shadow(ctx, path, dy=3, alpha=0.08)
    path(ctx)
    ak.set_color(ctx, ak.WHITE, alpha)
    ctx.fill()


def sun(ctx, cx, cy, r):
    ctx.save()
    ak.set_color(ctx, ak.lighter(ak.SUNNY, 0.3), 0.55)
    for i in range(12):
        a = i * math.pi / 6
        ctx.new_path()
        ctx.move_to(cx + math.cos(a - 0.12) * r * 1.15, cy + math.sin(a - 0.12) * r * 1.15)
        ctx.line_to(cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6)
        ctx.line_to(cx + math.cos(a + 0.12) * r * 1.15, cy + math.sin(a + 0.12) * r * 1.15)
        ctx.close_path()
        ctx.fill()
    ctx.restore()
    ak.circle(ctx, cx, cy, r)
    ak.paint_path(ctx, ak.radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, ak.lighter(ak.SUNNY, 0.5)), (1, ak.SUNNY)]),
                  ak.darker(ak.ORANGE, 0.2), 3)
    ak.face(ctx, cx, cy + r * 0.08, r * 1.1, "happy")


def flower(ctx, cx, cy, r, color):
    ctx.new_path()
    ctx.move_to(cx, cy + r)
    ctx.line_to(cx, cy + r * 3.2)
    ctx.set_line_width(max(2, r * 0.3))
    ak.set_color(ctx, ak.darker(ak.MINT, 0.35))
    ctx.stroke()
    for i in range(5):
        a = i * 2 * math.pi / 5
        ak.circle(ctx, cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8, r * 0.62)
        ak.paint_path(ctx, color, ak.outline_of(color), 1.8)
    ak.circle(ctx, cx, cy, r * 0.5)
    ak.paint_path(ctx, ak.SUNNY, ak.outline_of(ak.SUNNY), 1.8)


def hills(ctx, base_y, colors, seed=3):
    rnd = ak.seeded(seed)
    for i, col in enumerate(colors):
        y0 = base_y + i * 45
        ctx.new_path()
        ctx.move_to(-20, H + 20)
        ctx.line_to(-20, y0)
        x = -20
        while x < W + 40:
            nx = x + rnd.uniform(180, 300)
            ctx.curve_to(x + (nx - x) * 0.3, y0 - rnd.uniform(20, 60), x + (nx - x) * 0.7, y0 - rnd.uniform(20, 60),
                         nx, y0 + rnd.uniform(-10, 10))
            x = nx
        ctx.line_to(W + 40, H + 20)
        ctx.close_path()
        ak.paint_path(ctx, ak.vgrad(y0 - 60, H, ak.lighter(col, 0.1), ak.darker(col, 0.08)), ak.outline_of(col), 3)


def wallpaper(ctx, top, bottom, stripe=None, stripe_w=44):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(ak.vgrad(0, H, top, bottom))
    ctx.fill()
    if stripe:
        ak.set_color(ctx, stripe, 0.35)
        for x in range(0, W + stripe_w, stripe_w * 2):
            ctx.rectangle(x, 0, stripe_w, H)
        ctx.fill()


def dots(ctx, color, alpha=0.25, step=64, r=6, seed=5):
    ak.set_color(ctx, color, alpha)
    for yy in range(20, H, step):
        off = (yy // step) % 2 * step / 2
        for xx in range(int(off), W + step, step):
            ak.circle(ctx, xx, yy, r)
    ctx.fill()


def house_icon(ctx, cx, cy, s, body=ak.CREAM, roof=ak.CORAL):
    """A friendly little house (used on the home and loading screens)."""
    def body_path(c):
        ak.rounded_rect(c, cx - s * 0.42, cy - s * 0.12, s * 0.84, s * 0.62, s * 0.05)
    ak.shape(ctx, body_path, body, ak.outline_of(ak.WOOD))

    def roof_path(c):
        c.new_path()
        c.move_to(cx - s * 0.55, cy - s * 0.08)
        c.line_to(cx, cy - s * 0.55)
        c.line_to(cx + s * 0.55, cy - s * 0.08)
        c.close_path()
    ctx.save()
    ctx.set_line_join(1)
    ak.shape(ctx, roof_path, roof, ak.outline_of(roof), 5)
    ctx.restore()
    # door and windows
    ak.rounded_rect(ctx, cx - s * 0.1, cy + s * 0.18, s * 0.2, s * 0.32, s * 0.08)
    ak.paint_path(ctx, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    for wx in (-0.27, 0.27):
        ak.rounded_rect(ctx, cx + s * wx - s * 0.08, cy + s * 0.02, s * 0.16, s * 0.16, s * 0.03)
        ak.paint_path(ctx, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.SKY), 3)
    ak.rounded_rect(ctx, cx + s * 0.22, cy - s * 0.45, s * 0.1, s * 0.2, s * 0.02)
    ak.paint_path(ctx, ak.WOOD_DARK, ak.outline_of(ak.WOOD_DARK), 3)


def bubble(ctx, cx, cy, r, alpha=0.6):
    ak.circle(ctx, cx, cy, r)
    ak.set_color(ctx, ak.lighter(ak.SKY, 0.6), alpha * 0.4)
    ctx.fill_preserve()
    ak.set_color(ctx, ak.WHITE, alpha)
    ctx.set_line_width(max(1.5, r * 0.08))
    ctx.stroke()
    ak.highlight(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.18, alpha=alpha)


# ---------------------------------------------------------------- home screen

def home(out):
    s, c = ak.new_surface(W, H)
    ctx = c
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(ak.vgrad(0, H * 0.75, ak.lighter(ak.SKY, 0.15), ak.lighter(ak.SKY, 0.65)))
    ctx.fill()
    sun(ctx, 1000, 95, 50)
    for (x, y, sc) in ((520, 90, 90), (760, 150, 70), (320, 215, 60), (960, 260, 55)):
        cloud(ctx, x, y, sc)
    hills(ctx, 430, [ak.lighter(ak.MINT, 0.25), ak.MINT])
    # the house the child will tidy, on the right
    house_icon(ctx, 905, 395, 300, body=ak.CREAM, roof=ak.CORAL)
    rnd = ak.seeded(11)
    for i in range(14):
        x = rnd.uniform(20, 1080)
        if 420 < x < 800 and rnd.random() < 0.7:
            continue
        flower(ctx, x, rnd.uniform(560, 600), rnd.uniform(8, 12), rnd.choice([ak.PINK, ak.CORAL, ak.LILAC, ak.SUNNY]))
    ak.save_jpg(s, out, "sh_bg.jpg")

    # title board: a wooden sign hanging from two ropes
    bw, bh = 400, 172
    s, c = ak.new_surface(bw, bh)
    ak.board(c, 8, 10, bw - 16, bh - 24, r=40, fill=ak.CREAM, rim=ak.WOOD, rim_w=14)
    ak.text(c, "Tidy", bw / 2 - 70, 62, 54, fill=ak.linear(0, 30, 0, 90, [(0, ak.lighter(ak.CORAL, 0.2)),
                                                                               (1, ak.darker(ak.CORAL, 0.1))]),
            outline=ak.OUTLINE, width=7)
    ak.text(c, "House", bw / 2 + 40, 112, 58, fill=ak.linear(0, 85, 0, 140, [(0, ak.lighter(ak.SKY, 0.1)),
                                                                                 (1, ak.darker(ak.SKY, 0.15))]),
            outline=ak.OUTLINE, width=7)
    ak.star(c, 318, 55, 22, 10)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.sparkle(c, 70, 118, 12, ak.SUNNY)
    ak.save_png(s, out, "sh_board.png")

    ak.save_pair(round_button(196, ak.MINT, icon_play), out, "sh_btn_play")
    ak.save_pair(round_button(104, ak.SKY, lambda c, x, y, sz: icon_speaker(c, x, y, sz)), out, "sh_sound")
    ak.save_pair(round_button(104, ak.SKY, lambda c, x, y, sz: icon_speaker(c, x, y, sz, muted=True)), out, "sh_mute")
    ak.save_pair(round_button(104, ak.SUNNY, icon_star), out, "sh_rate")
    ak.save_pair(round_button(104, ak.LILAC, icon_grid), out, "sh_moreGames")


def promo_icons(out):
    """Four made-up promoted-game icons for the exit dialog."""
    size = 150

    def base(color):
        s, c = ak.new_surface(size, size + 4)
        ak.candy_rect(c, 7, 6, size - 14, size - 14, 30, color, gloss=False)
        return s, c

    # 1: rocket
    s, c = base(ak.SKY)
    cx, cy = 75, 72
    for i, (x, y) in enumerate(((30, 35), (115, 40), (110, 110), (35, 100))):
        ak.sparkle(c, x, y, 8 + i % 2 * 3)
    ctx = c
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(35))
    ak.smooth_closed(ctx, [(0, -50), (18, -20), (18, 28), (-18, 28), (-18, -20)], tension=0.5)
    ak.paint_path(ctx, ak.WHITE, ak.OUTLINE, 3.5)
    ak.circle(ctx, 0, -10, 8)
    ak.paint_path(ctx, ak.SKY, ak.OUTLINE, 3)
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(sx * 16, 8)
        ctx.line_to(sx * 32, 34)
        ctx.line_to(sx * 16, 30)
        ctx.close_path()
        ak.paint_path(ctx, ak.CORAL, ak.OUTLINE, 3)
    ak.blob(ctx, 0, 42, 10, 14, n=7, wobble=0.2, seed=4)
    ak.paint_path(ctx, ak.ORANGE, ak.OUTLINE, 3)
    ctx.restore()
    ak.save_png(s, out, "sh_moreGames1.png")

    # 2: puppy
    s, c = base(ak.ORANGE)
    for sx in (-1, 1):
        ak.ellipse(c, 75 + sx * 38, 62, 15, 28)
        ak.paint_path(c, ak.WOOD_DARK, ak.OUTLINE, 3)
    ak.circle(c, 75, 75, 40)
    ak.paint_path(c, ak.CREAM, ak.OUTLINE, 3.5)
    ak.face(c, 75, 74, 62, "happy")
    ak.ellipse(c, 75, 84, 7, 5)
    ak.paint_path(c, ak.OUTLINE, False)
    ak.save_png(s, out, "sh_moreGames2.png")

    # 3: cupcake
    s, c = base(ak.PINK)
    c.new_path()
    c.move_to(45, 82)
    c.line_to(105, 82)
    c.line_to(96, 122)
    c.line_to(54, 122)
    c.close_path()
    ak.paint_path(c, ak.SKY, ak.OUTLINE, 3.5)
    ak.blob(c, 75, 68, 36, 24, n=9, wobble=0.1, seed=8)
    ak.paint_path(c, ak.WHITE, ak.OUTLINE, 3.5)
    ak.circle(c, 75, 38, 10)
    ak.paint_path(c, ak.CORAL, ak.OUTLINE, 3)
    for (x, y, col) in ((58, 66, ak.SUNNY), (80, 60, ak.MINT), (92, 74, ak.LILAC), (66, 78, ak.CORAL)):
        ak.rounded_rect(c, x - 5, y - 2, 10, 4, 2)
        ak.paint_path(c, col, False)
    ak.save_png(s, out, "sh_moreGames3.png")

    # 4: little car
    s, c = base(ak.MINT)
    ak.smooth_closed(c, [(28, 96), (34, 70), (55, 50), (95, 50), (112, 70), (124, 80), (124, 96)], tension=0.3)
    ak.paint_path(c, ak.CORAL, ak.OUTLINE, 3.5)
    ak.rounded_rect(c, 58, 56, 32, 18, 5)
    ak.paint_path(c, ak.lighter(ak.SKY, 0.4), ak.OUTLINE, 3)
    for x in (50, 102):
        ak.circle(c, x, 98, 14)
        ak.paint_path(c, ak.OUTLINE, ak.OUTLINE, 2)
        ak.circle(c, x, 98, 6)
        ak.paint_path(c, ak.GREY, False)
    ak.circle(c, 118, 82, 4)
    ak.paint_path(c, ak.SUNNY, ak.OUTLINE, 2)
    ak.save_png(s, out, "sh_moreGames4.png")


def exit_dialog(out):
    s, c = ak.new_surface(W, H)
    c.set_source_rgb(0, 0, 0)
    c.paint()
    ak.save_png(s, out, "e_overlay_black.png")

    # dialog panel: x 240..856, design y 95..545
    s, c = ak.full_layer()
    x0, x1, y_top, y_bot = 240, 856, py(548), py(92)
    ak.board(c, x0, y_top, x1 - x0, y_bot - y_top, r=44, fill=ak.CREAM, rim=ak.SKY, rim_w=18)
    ak.text(c, "Leave the game?", 548, py(490), 42, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    # a sleepy sun face in the middle bottom
    ak.circle(c, 548, py(190), 50)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3.5)
    ak.face(c, 548, py(186), 60, "happy")
    ak.save_png(s, out, "e_overlay.png")

    # Drawn over the panel only where the host opens the promoted games' pages: a soft tray under
    # each promoted icon and the "More games" heading.
    s, c = ak.full_layer()
    for (x, yy) in ((346, 340), (745, 340), (346, 190), (745, 190)):
        ak.circle(c, x, py(yy), 72)
        ak.set_color(c, ak.lighter(ak.SKY, 0.55), 0.7)
        c.fill()
    ak.rounded_rect(c, 440, py(322), 216, 52, 26)
    ak.paint_path(c, ak.lighter(ak.LILAC, 0.3), ak.outline_of(ak.LILAC), 3)
    ak.text(c, "More games", 548, py(296), 26, fill=ak.WHITE, outline=ak.OUTLINE, width=5)
    ak.save_png(s, out, "e_overlay_games.png")

    ak.save_pair(pill_button(100, 64, ak.MINT, "YES"), out, "e_btn_yes")
    ak.save_pair(pill_button(100, 64, ak.CORAL, "NO"), out, "e_btn_no")


# ---------------------------------------------------------------- room selection

CARD_W, CARD_H = 240, 330
NAME_OFFSET = 108  # the name banner sits this far below the card centre


def room_art_bedroom(c, cx, cy):
    # bed with pillow, blanket and a teddy
    ak.rounded_rect(c, cx - 80, cy - 30, 20, 95, 8)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    ak.rounded_rect(c, cx - 80, cy + 20, 165, 40, 10)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    ak.rounded_rect(c, cx - 62, cy - 8, 52, 30, 12)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.CREAM), 3)
    ak.smooth_closed(c, [(cx - 20, cy - 2), (cx + 85, cy - 2), (cx + 92, cy + 30), (cx - 24, cy + 30)], tension=0.4)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    for k in range(3):
        ak.circle(c, cx + 10 + k * 28, cy + 14, 5)
        ak.paint_path(c, ak.WHITE, False)
    # teddy
    tx, ty = cx + 50, cy - 38
    for sx in (-1, 1):
        ak.circle(c, tx + sx * 14, ty - 14, 8)
        ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 2.5)
    ak.circle(c, tx, ty, 19)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    ak.face(c, tx, ty + 1, 30, "happy")
    # window with moon
    ak.rounded_rect(c, cx - 70, cy - 120, 70, 60, 10)
    ak.paint_path(c, ak.darker(ak.SKY, 0.25), ak.outline_of(ak.WOOD), 3)
    ak.circle(c, cx - 38, cy - 92, 14)
    ak.paint_path(c, ak.SUNNY, False)
    ak.circle(c, cx - 32, cy - 97, 12)
    ak.paint_path(c, ak.darker(ak.SKY, 0.25), False)
    ak.sparkle(c, cx - 55, cy - 105, 6)


def room_art_bathroom(c, cx, cy):
    # bath-tub full of bubbles with a duck
    for (bx, by, r) in ((cx - 50, cy - 20, 22), (cx - 20, cy - 34, 26), (cx + 18, cy - 30, 24), (cx + 50, cy - 18, 20),
                        (cx - 2, cy - 12, 22)):
        bubble(c, bx, by, r, 0.95)
    dx, dy = cx + 42, cy - 42
    ak.ellipse(c, dx, dy + 6, 18, 13)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.circle(c, dx - 8, dy - 10, 11)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.ellipse(c, dx - 20, dy - 8, 7, 4)
    ak.paint_path(c, ak.ORANGE, ak.outline_of(ak.ORANGE), 2)
    ak.circle(c, dx - 9, dy - 13, 2.5)
    ak.paint_path(c, ak.OUTLINE, False)
    c.new_path()
    c.move_to(cx - 95, cy - 5)
    c.line_to(cx + 95, cy - 5)
    c.curve_to(cx + 92, cy + 60, cx + 60, cy + 70, cx, cy + 70)
    c.curve_to(cx - 60, cy + 70, cx - 92, cy + 60, cx - 95, cy - 5)
    c.close_path()
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3.5)
    ak.rounded_rect(c, cx - 102, cy - 12, 204, 16, 8)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3.5)
    for sx in (-1, 1):
        ak.rounded_rect(c, cx + sx * 60 - 8, cy + 64, 16, 22, 6)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    # shower head on the wall
    c.new_path()
    c.move_to(cx - 80, cy - 130)
    c.curve_to(cx - 80, cy - 150, cx - 40, cy - 150, cx - 40, cy - 120)
    c.set_line_width(8)
    ak.set_color(c, ak.outline_of(ak.GREY))
    c.stroke_preserve()
    c.set_line_width(4)
    ak.set_color(c, ak.GREY)
    c.stroke()
    ak.ellipse(c, cx - 40, cy - 115, 16, 8)
    ak.paint_path(c, ak.GREY, ak.outline_of(ak.GREY), 3)
    for k in range(4):
        ak.ellipse(c, cx - 52 + k * 8, cy - 95 + (k % 2) * 10, 2, 5)
        ak.paint_path(c, ak.SKY, False)


def room_art_kitchen(c, cx, cy):
    # fridge and a stove pot
    ak.rounded_rect(c, cx - 85, cy - 120, 80, 190, 14)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3.5)
    c.move_to(cx - 85, cy - 55)
    c.line_to(cx - 5, cy - 55)
    ak.set_color(c, ak.outline_of(ak.SKY))
    c.set_line_width(3)
    c.stroke()
    for y in (cy - 95, cy - 30):
        ak.rounded_rect(c, cx - 22, y, 8, 26, 4)
        ak.paint_path(c, ak.GREY, ak.outline_of(ak.GREY), 2)
    ak.circle(c, cx - 60, cy - 90, 8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2)
    ak.star(c, cx - 45, cy + 20, 10)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2)
    # counter with pot
    ak.rounded_rect(c, cx + 5, cy - 5, 90, 75, 8)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    ak.rounded_rect(c, cx + 25, cy + 18, 50, 35, 6)
    ak.paint_path(c, ak.lighter(ak.WOOD, 0.2), ak.outline_of(ak.WOOD), 2.5)
    ak.rounded_rect(c, cx + 20, cy - 48, 60, 42, 10)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.rounded_rect(c, cx + 14, cy - 54, 72, 10, 5)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.face(c, cx + 50, cy - 26, 34, "happy")
    for k in range(3):
        c.new_path()
        x = cx + 35 + k * 15
        c.move_to(x, cy - 62)
        c.curve_to(x - 8, cy - 72, x + 8, cy - 80, x, cy - 92)
        c.set_line_width(4)
        ak.set_color(c, ak.WHITE, 0.9)
        c.stroke()


def room_art_dressup(c, cx, cy):
    # dress on a hanger and a cap
    c.new_path()
    c.move_to(cx - 10, cy - 118)
    c.curve_to(cx - 10, cy - 135, cx + 12, cy - 135, cx + 10, cy - 118)
    c.line_to(cx, cy - 105)
    c.set_line_width(4)
    ak.set_color(c, ak.outline_of(ak.GREY))
    c.stroke()
    c.new_path()
    c.move_to(cx - 55, cy - 80)
    c.line_to(cx, cy - 106)
    c.line_to(cx + 55, cy - 80)
    c.set_line_width(6)
    c.stroke()
    ak.smooth_closed(c, [(cx - 28, cy - 100), (cx + 28, cy - 100), (cx + 30, cy - 40), (cx + 75, cy + 60),
                         (cx, cy + 72), (cx - 75, cy + 60), (cx - 30, cy - 40)], tension=0.35)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3.5)
    ak.rounded_rect(c, cx - 32, cy - 48, 64, 12, 6)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)
    for (x, y) in ((cx - 30, cy + 20), (cx + 20, cy + 5), (cx + 5, cy + 45), (cx - 8, cy - 10)):
        ak.heart(c, x, y, 8)
        ak.paint_path(c, ak.WHITE, False)
    # cap
    ak.smooth_closed(c, [(cx + 50, cy - 30), (cx + 70, cy - 58), (cx + 100, cy - 58), (cx + 112, cy - 30)], tension=0.6)
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3)
    ak.rounded_rect(c, cx + 40, cy - 34, 80, 10, 5)
    ak.paint_path(c, ak.darker(ak.SKY, 0.1), ak.outline_of(ak.SKY), 3)


# What each room's card on the room choice shows, by the room's pack (its folder's name): the name
# on its banner, its colour, the picture in its window and, where the card's own colour would not
# stand out, the banner's colour. The rooms themselves, their order and their file names come from
# rooms/rooms.json (the flow table's list). A room not listed here gives its card as CARD in its
# own art generator, rooms/<room>/art.py.
ROOM_CARDS = {
    "bedroom": {"name": "BEDROOM", "color": ak.LILAC, "art": room_art_bedroom},
    "bathroom": {"name": "BATHROOM", "color": ak.SKY, "art": room_art_bathroom, "banner": ak.darker(ak.SKY, 0.05)},
    "kitchen": {"name": "KITCHEN", "color": ak.ORANGE, "art": room_art_kitchen},
    "dressup": {"name": "DRESS UP", "color": ak.PINK, "art": room_art_dressup},
}


def room_rows():
    """The rows of rooms/rooms.json, each with its card's entry of ROOM_CARDS."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rooms", "rooms.json")
    with open(path) as f:
        rows = json.load(f)
    cards = dict(ROOM_CARDS)
    for row in rows:
        art = os.path.join(os.path.dirname(path), row["pack"], "art.py")
        if row["pack"] not in cards and os.path.exists(art):
            cards[row["pack"]] = room_module(row["pack"], art).CARD
    missing = [row["pack"] for row in rows if row["pack"] not in cards]
    if missing:
        sys.exit("gen_art_shell.py: no card for the room(s) %s of rooms/rooms.json: give it CARD in "
                 "rooms/<room>/art.py" % ", ".join(missing))
    return [(row, cards[row["pack"]]) for row in rows]


def room_module(pack, path):
    """A room's own art generator, rooms/<pack>/art.py, as a module (its CARD is its card)."""
    spec = importlib.util.spec_from_file_location("room_art_" + pack, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def room_selection(out):
    s, c = ak.new_surface(W, H)
    wallpaper(c, ak.lighter(ak.CREAM, 0.2), ak.CREAM, stripe=ak.lighter(ak.SUNNY, 0.5), stripe_w=36)
    c.rectangle(0, py(100), W, 100)
    c.set_source(ak.vgrad(py(100), H, ak.WOOD, ak.WOOD_DARK))
    c.fill()
    ak.set_color(c, ak.outline_of(ak.WOOD))
    c.set_line_width(3)
    c.move_to(0, py(100))
    c.line_to(W, py(100))
    c.stroke()
    for x in range(0, W, 120):
        c.move_to(x, py(100))
        c.line_to(x - 30, H)
    c.set_line_width(2)
    ak.set_color(c, ak.darker(ak.WOOD, 0.2), 0.6)
    c.stroke()
    ak.rounded_rect(c, 318, 28, 460, 84, 42)
    ak.paint_path(c, ak.lighter(ak.MINT, 0.2), ak.outline_of(ak.MINT), 4)
    ak.text(c, "Pick a room!", 548, 70, 46, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    for x in (60, 1036):
        ak.star(c, x, 70, 26, 12)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.save_jpg(s, out, "ss_bg.jpg")

    m = 10
    for row, card in room_rows():
        col = card["color"]
        s, c = ak.new_surface(CARD_W + m * 2, CARD_H + m * 2 + 4)
        ak.candy_rect(c, m, m, CARD_W, CARD_H, 34, col, gloss=False)
        # inner picture window
        ak.rounded_rect(c, m + 16, m + 16, CARD_W - 32, CARD_H - 110, 24)
        ak.paint_path(c, ak.linear(0, m, 0, CARD_H, [(0, ak.lighter(col, 0.75)), (1, ak.lighter(col, 0.5))]),
                      ak.outline_of(col), 3)
        ctx = c
        ctx.save()
        ak.rounded_rect(ctx, m + 16, m + 16, CARD_W - 32, CARD_H - 110, 24)
        ctx.clip()
        card["art"](ctx, m + CARD_W / 2, m + 20 + (CARD_H - 110) / 2 + 6)
        ctx.restore()
        ak.save_png(s, out, row["button"])

        # name banner, drawn low in its image so that it lands on the card's lower band
        nw, bh = 250, 66
        nh = 2 * (NAME_OFFSET + bh / 2) + 8
        s, c = ak.new_surface(nw, nh)
        by = nh / 2 + NAME_OFFSET - bh / 2
        ak.candy_rect(c, 6, by, nw - 12, bh, 24, card.get("banner", ak.lighter(col, 0.1)))
        ak.text(c, card["name"], nw / 2, by + bh / 2 + 1, 34, max_w=nw - 40, width=6)
        ak.save_png(s, out, row["name"])


# ---------------------------------------------------------------- loading

BAR_W, BAR_H = 560, 76   # anchored at its bottom-left (268, 87), so it spans the frame's opening


def loading(out):
    s, c = ak.new_surface(W, H)
    c.rectangle(0, 0, W, H)
    c.set_source(ak.vgrad(0, H, ak.lighter(ak.LILAC, 0.35), ak.lighter(ak.SKY, 0.4)))
    c.fill()
    rnd = ak.seeded(21)
    for _ in range(26):
        bubble(c, rnd.uniform(0, W), rnd.uniform(0, H - 200), rnd.uniform(10, 40), 0.7)
    house_icon(c, 548, 292, 230, body=ak.CREAM, roof=ak.CORAL)
    ak.save_jpg(s, out, "sl_bg.jpg")

    s, c = ak.new_surface(460, 110)
    ak.text(c, "Loading...", 230, 55, 68, fill=ak.linear(0, 20, 0, 90, [(0, ak.lighter(ak.SUNNY, 0.3)),
                                                                          (1, ak.ORANGE)]),
            outline=ak.OUTLINE, width=9)
    ak.save_png(ak.trim(s, 4), out, "sl_text.png")

    # the frame is centred in its image so that its opening matches the bar's place exactly
    fw, fh = BAR_W + 40, BAR_H + 34
    fx, fy = 4, 6
    s, c = ak.new_surface(fw + 2 * fx, fh + 2 * fy)
    ak.drop_shadow(c, lambda x: ak.rounded_rect(x, fx, fy, fw, fh, fh / 2))
    ak.rounded_rect(c, fx, fy, fw, fh, fh / 2)
    ak.paint_path(c, ak.linear(0, fy, 0, fh, [(0, ak.lighter(ak.WOOD, 0.2)), (1, ak.WOOD_DARK)]),
                  ak.outline_of(ak.WOOD), 4)
    ox, oy = fx + 20, fy + 17
    ak.rounded_rect(c, ox, oy, BAR_W, BAR_H, BAR_H / 2)
    ak.paint_path(c, ak.darker(ak.CREAM, 0.25), ak.outline_of(ak.WOOD), 3)
    ak.save_png(s, out, "sl_bar_bg.png")

    s, c = ak.new_surface(BAR_W, BAR_H)
    ak.rounded_rect(c, 1, 1, BAR_W - 2, BAR_H - 2, (BAR_H - 2) / 2)
    c.save()
    c.clip_preserve()
    c.set_source(ak.vgrad(0, BAR_H, ak.lighter(ak.MINT, 0.2), ak.darker(ak.MINT, 0.15)))
    c.fill()
    ak.set_color(c, ak.WHITE, 0.3)
    for x in range(-BAR_H, BAR_W + BAR_H, 44):
        c.move_to(x, BAR_H)
        c.line_to(x + 22, BAR_H)
        c.line_to(x + 22 + BAR_H, 0)
        c.line_to(x + BAR_H, 0)
        c.close_path()
    c.fill()
    ak.rounded_rect(c, 14, 8, BAR_W - 28, BAR_H * 0.3, BAR_H * 0.15)
    ak.set_color(c, ak.WHITE, 0.45)
    c.fill()
    c.restore()
    ak.rounded_rect(c, 1.5, 1.5, BAR_W - 3, BAR_H - 3, (BAR_H - 3) / 2)
    ak.set_color(c, ak.outline_of(ak.MINT))
    c.set_line_width(3)
    c.stroke()
    ak.save_png(s, out, "sl_bar.png")


# ---------------------------------------------------------------- age screen

KEY_COLORS = [ak.CORAL, ak.ORANGE, ak.SUNNY, ak.MINT, ak.SKY, ak.LILAC, ak.PINK, ak.CORAL, ak.ORANGE, ak.MINT]
KEY_D = 102  # key diameter in the image; shown at scale 0.5 (about 57 x 58 points) in a 150 x 60 grid


def cake(c, cx, base_y, s):
    ak.rounded_rect(c, cx - s * 0.5, base_y - s * 0.45, s, s * 0.45, s * 0.08)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3.5)
    ak.rounded_rect(c, cx - s * 0.38, base_y - s * 0.78, s * 0.76, s * 0.36, s * 0.08)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 3.5)
    for k in range(5):
        ak.circle(c, cx - s * 0.4 + k * s * 0.2, base_y - s * 0.45, s * 0.07)
        ak.paint_path(c, ak.WHITE, False)
    for k, col in enumerate((ak.SKY, ak.MINT, ak.LILAC)):
        x = cx - s * 0.2 + k * s * 0.2
        ak.rounded_rect(c, x - s * 0.03, base_y - s * 1.0, s * 0.06, s * 0.22, s * 0.02)
        ak.paint_path(c, col, ak.outline_of(col), 2.5)
        ak.blob(c, x, base_y - s * 1.06, s * 0.04, s * 0.07, n=6, wobble=0.1, seed=k)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.ORANGE), 2)
    ak.face(c, cx, base_y - s * 0.26, s * 0.45, "happy")


def balloon(c, cx, cy, r, col):
    c.new_path()
    c.move_to(cx, cy + r * 1.2)
    c.curve_to(cx - r * 0.4, cy + r * 1.8, cx + r * 0.4, cy + r * 2.2, cx, cy + r * 2.9)
    ak.set_color(c, ak.OUTLINE, 0.6)
    c.set_line_width(2)
    c.stroke()
    ak.ellipse(c, cx, cy, r, r * 1.2)
    ak.paint_path(c, col, ak.outline_of(col), 3)
    ak.highlight(c, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18)


def age(out):
    s, c = ak.new_surface(W, H)
    wallpaper(c, ak.lighter(ak.SKY, 0.45), ak.lighter(ak.MINT, 0.35))
    dots(c, ak.WHITE, 0.45, step=70, r=7)
    ak.rounded_rect(c, 308, 24, 480, 86, 43)
    ak.paint_path(c, ak.lighter(ak.CORAL, 0.1), ak.outline_of(ak.CORAL), 4)
    ak.text(c, "How old are you?", 548, 67, 44, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    # pad board behind the ten keys (keys span x 398..698, y 240..420)
    ak.board(c, 300, py(470), 496, 280, r=40, fill=ak.CREAM, rim=ak.WOOD, rim_w=16)
    # the answer boxes
    ak.text(c, "I am", 548, py(165), 34, fill=ak.WHITE, outline=ak.OUTLINE, width=6)
    for x in (648, 718):
        ak.rounded_rect(c, x - 32, py(165) - 32, 64, 64, 16)
        ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 4)
    cake(c, 165, py(110), 190)
    for (x, y, r, col) in ((920, 240, 42, ak.CORAL), (1000, 170, 36, ak.SUNNY), (850, 150, 32, ak.LILAC)):
        balloon(c, x, y, r, col)
    ak.save_jpg(s, out, "sa_bg.jpg")

    size = KEY_D + 12
    for k in range(10):
        s, c = ak.new_surface(size, size + 2)
        col = KEY_COLORS[k]
        ak.candy_circle(c, size / 2, size / 2, KEY_D / 2, col)
        ak.text(c, str(k + 1), size / 2, size / 2 + 2, 58 if k < 9 else 48, fill=ak.WHITE, outline=ak.OUTLINE,
                width=8)
        ak.save_png(s, out, "sa_%d.png" % (k + 1))


# ---------------------------------------------------------------- daily bonus

DAY_PLACES = [(178, 400), (348, 400), (518, 400), (688, 400), (178, 200), (348, 200), (518, 200)]
DAY_REWARDS = [100, 250, 300, 350, 400, 450, 500]
DAY_W, DAY_H = 150, 180


def coin_pile(c, cx, base_y, n, r):
    """n coins stacked in little towers."""
    towers = [[] for _ in range(min(3, n))]
    for i in range(n):
        towers[i % len(towers)].append(i)
    for t, coins in enumerate(towers):
        x = cx + (t - (len(towers) - 1) / 2) * r * 1.6
        for k in range(len(coins)):
            y = base_y - k * r * 0.42
            ak.ellipse(c, x, y, r, r * 0.42)
            ak.paint_path(c, ak.SUNNY, ak.darker(ak.ORANGE, 0.35), 2.2)
        ak.coin(c, x, base_y - len(coins) * r * 0.42 - r * 0.5, r * 0.8)


def daily_bonus(out):
    s, c = ak.new_surface(W, H)
    wallpaper(c, ak.lighter(ak.LILAC, 0.4), ak.lighter(ak.PINK, 0.45))
    dots(c, ak.WHITE, 0.4, step=80, r=9)
    # board behind the seven day cards
    ak.board(c, 62, py(480), 716, 440, r=44, fill=ak.CREAM, rim=ak.WOOD, rim_w=18)
    ak.rounded_rect(c, 250, 30, 420, 86, 43)
    ak.paint_path(c, ak.lighter(ak.SUNNY, 0.1), ak.outline_of(ak.SUNNY), 4)
    ak.text(c, "Daily Bonus", 460, 73, 46, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    ak.coin(c, 143, py(586), 40, shadow=True)
    # an open treasure chest on the right
    cx, cy = 940, 330
    ak.rounded_rect(c, cx - 118, cy - 150, 236, 110, 40)
    ak.paint_path(c, ak.WOOD_DARK, ak.outline_of(ak.WOOD_DARK), 4)
    ak.rounded_rect(c, cx - 100, cy - 134, 200, 80, 28)
    ak.paint_path(c, ak.darker(ak.WOOD_DARK, 0.3), ak.outline_of(ak.WOOD_DARK), 3)
    coin_pile(c, cx, cy - 24, 12, 20)
    for (x, y) in ((cx - 70, cy - 40), (cx + 72, cy - 36)):
        ak.coin(c, x, y, 20)
    ak.rounded_rect(c, cx - 125, cy - 30, 250, 150, 20)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 4)
    for x in (cx - 85, cx + 85):
        ak.rounded_rect(c, x - 10, cy - 30, 20, 150, 6)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.rounded_rect(c, cx - 22, cy - 10, 44, 48, 10)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.circle(c, cx, cy + 10, 6)
    ak.paint_path(c, ak.OUTLINE, False)
    for (x, y) in ((cx - 140, cy - 140), (cx + 130, cy - 150), (cx + 10, cy - 170)):
        ak.sparkle(c, x, y, 16, ak.WHITE)
    ak.save_jpg(s, out, "sdb_bg.jpg")

    # the tick lands on the day's place, 15 points right of and 35 points above the card centre:
    # that is where the coins are drawn, so a tick reads as "collected"
    m = 8
    for d in range(7):
        s, c = ak.new_surface(DAY_W + m * 2, DAY_H + m * 2 + 4)
        col = ak.SUNNY if d == 6 else [ak.SKY, ak.MINT, ak.PINK, ak.LILAC, ak.ORANGE, ak.CORAL][d]
        cx, cy = m + DAY_W / 2, m + DAY_H / 2
        ak.candy_rect(c, m, m, DAY_W, DAY_H, 24, col, gloss=False)
        ak.rounded_rect(c, m + 10, m + 10, DAY_W - 20, DAY_H - 62, 16)
        ak.paint_path(c, ak.lighter(ak.CREAM, 0.4), ak.outline_of(col), 3)
        coin_pile(c, cx + 4, cy - 22, 2 + d, 13 if d < 6 else 14)
        ak.text(c, str(DAY_REWARDS[d]), cx, cy + 8, 26, fill=ak.lighter(ak.SUNNY, 0.1), outline=ak.OUTLINE, width=6)
        ak.text(c, "DAY %d" % (d + 1), cx, m + DAY_H - 26, 28, width=5)
        ak.save_png(s, out, "sdb_day_%d.png" % (d + 1))

    s, c = ak.new_surface(84, 88)
    ak.candy_circle(c, 42, 42, 34, ak.MINT)
    icon_check(c, 42, 44, 48)
    ak.save_png(s, out, "sdb_tick.png")


# ---------------------------------------------------------------- activity frame

def next_button(out):
    # shown at scale 1 (age, bonus, hubs) and 0.5 (dress-up, at x 1048 near the right edge)
    ak.save_pair(pill_button(136, 92, ak.MINT, icon=lambda c, x, y, s: icon_arrow(c, x, y, s)), out, "c_btn_next")


def completion(out):
    s, c = ak.full_layer()
    x0, x1, top, bot = 206, 890, py(580), py(118)
    ak.board(c, x0, top, x1 - x0, bot - top, r=50, fill=ak.CREAM, rim=ak.LILAC, rim_w=20)
    # ribbon title
    ak.smooth_closed(c, [(330, py(520)), (548, py(536)), (766, py(520)), (766, py(460)), (548, py(476)),
                         (330, py(460))], tension=0.2)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 4)
    ak.text(c, "Well done!", 548, py(500), 46, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    # trophy star between the home and replay buttons
    ak.shape(c, lambda x: ak.star(x, 548, py(378), 62, 28), ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.face(c, 548, py(372), 58, "happy")
    for (x, y, r) in ((250, 530, 18), (850, 530, 18), (548, 590, 14), (300, 300, 12), (800, 300, 12)):
        ak.star(c, x, py(y), r, r * 0.46)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)
    ak.save_png(s, out, "c_complete.png")

    d = 112
    ak.save_pair(round_button(d, ak.SKY, icon_home), out, "c_home")
    ak.save_pair(round_button(d, ak.SUNNY, icon_star), out, "c_rate_us")
    ak.save_pair(round_button(d, ak.ORANGE, icon_replay), out, "c_play_again")
    ak.save_pair(round_button(d, ak.MINT, lambda c, x, y, s: icon_arrow(c, x, y, s)), out, "c_next")
    ak.save_pair(round_button(d, ak.LILAC, icon_grid), out, "c_more_games")


COIN_POPUP_W, COIN_POPUP_H = 370, 260


def coin_popup(out):
    # the buy and cancel buttons sit at (118, 70) and (248, 70) and the price label at (198, 196),
    # all in this image's own points (origin at its bottom-left)
    pw, ph = COIN_POPUP_W, COIN_POPUP_H
    s, c = ak.new_surface(pw, ph)
    ak.board(c, 6, 4, pw - 12, ph - 14, r=34, fill=ak.CREAM, rim=ak.ORANGE, rim_w=14)
    ak.rounded_rect(c, 96, ph - 196 - 30, 160, 60, 30)
    ak.paint_path(c, ak.darker(ak.ORANGE, 0.1), ak.outline_of(ak.ORANGE), 3)
    ak.coin(c, 114, ph - 196, 24)
    ak.text(c, "Unlock with coins?", pw / 2, ph - 134, 22, fill=ak.WHITE, outline=ak.OUTLINE, width=5)
    ak.save_png(s, out, "c_coin_bg.png")

    ak.save_pair(pill_button(112, 64, ak.MINT, label="BUY", text_size=30), out, "c_coin_buy")
    ak.save_png(pill_button(112, 64, ak.CORAL, icon=lambda c, x, y, s: icon_cross(c, x, y, s * 0.9)), out,
                "c_coin_cancel.png")


def store_popup(out):
    # full-screen layer; the video button sits at (548, 280), the spare button at (548, 240)
    # and the close button at (788, 580) on the panel's top-right corner
    s, c = ak.full_layer()
    x0, x1, top, bot = 300, 796, py(580), py(190)
    ak.board(c, x0, top, x1 - x0, bot - top, r=46, fill=ak.CREAM, rim=ak.SKY, rim_w=18)
    ak.text(c, "Get it free!", 548, py(525), 44, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    # a little TV with a play sign
    tx, ty = 548, py(400)
    ak.shape(c, lambda x: ak.rounded_rect(x, tx - 95, ty - 60, 190, 124, 22), ak.LILAC, ak.outline_of(ak.LILAC), 4)
    ak.rounded_rect(c, tx - 78, ty - 46, 156, 96, 14)
    ak.paint_path(c, ak.lighter(ak.SKY, 0.45), ak.outline_of(ak.SKY), 3)
    icon_play(c, tx + 4, ty + 2, 56)
    for sx in (-1, 1):
        c.move_to(tx + sx * 30, ty - 60)
        c.line_to(tx + sx * 55, ty - 90)
    c.set_line_width(5)
    ak.set_color(c, ak.outline_of(ak.LILAC))
    c.stroke()
    ak.sparkle(c, tx + 120, ty - 40, 14, ak.SUNNY)
    ak.sparkle(c, tx - 125, ty + 20, 12, ak.SUNNY)
    ak.save_png(s, out, "c_store_bg.png")

    ak.save_pair(pill_button(250, 82, ak.MINT, label="Watch", icon=lambda c, x, y, sz: icon_camera(c, x, y, sz * 1.1),
                             text_size=34), out, "c_btn_store_1")
    ak.save_pair(pill_button(250, 82, ak.SUNNY, label="Coins", icon=lambda c, x, y, sz: ak.coin(c, x, y, sz * 0.42),
                             text_size=34), out, "c_btn_store_2")
    ak.save_pair(round_button(72, ak.CORAL, icon_cross, margin=7), out, "c_btn_store_3")


def wallet(out):
    s, c = ak.new_surface(62, 64)
    ak.coin(c, 31, 31, 26, shadow=True)
    ak.save_png(s, out, "c_coin.png")

    # counter plate: coin on the left, the number (label at centre + 17..25 points) on the right
    pw, ph = 190, 66
    s, c = ak.new_surface(pw + 12, ph + 14)
    ak.candy_rect(c, 6, 6, pw, ph, ph / 2, ak.CREAM, gloss=False)
    ak.rounded_rect(c, 6 + 62, 6 + 12, pw - 80, ph - 24, (ph - 24) / 2)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.CREAM), 2.5)
    ak.coin(c, 6 + 34, 6 + ph / 2, 24)
    ak.save_png(s, out, "c_coin_menu.png")

    # video badge: shown at scale 0.4 (about 45 x 34 points, on the thumbnail's lower part) and
    # mirrored by the game, so the camera is drawn facing left
    bw, bh = 100, 72
    s, c = ak.new_surface(bw + 12, bh + 14)
    ak.candy_rect(c, 6, 6, bw, bh, 24, ak.CORAL, width=6, gloss=False)
    icon_camera(c, 6 + bw / 2, 6 + bh / 2, 70, mirrored=True)
    ak.save_png(s, out, "c_video.png")

    # bobbing arrow that points down at what to tap
    s, c = ak.new_surface(110, 136)
    ak.shape(c, lambda x: ak.arrow_shape(x, 55, 64, 118, 96, "down"),
             ak.linear(0, 6, 0, 124, [(0, ak.lighter(ak.SUNNY, 0.2)), (1, ak.ORANGE)]), ak.darker(ak.ORANGE, 0.4), 5)
    ak.highlight(c, 48, 30, 10, 20, alpha=0.6, angle=0)
    ak.save_png(s, out, "c_arrow.png")


def main():
    out = ak.out_dir()
    home(out)
    promo_icons(out)
    exit_dialog(out)
    room_selection(out)
    loading(out)
    age(out)
    daily_bonus(out)
    next_button(out)
    completion(out)
    coin_popup(out)
    store_popup(out)
    wallet(out)
    print("gen_art_shell: wrote shell, frame and daily bonus images to", out)


if __name__ == "__main__":
    main()
