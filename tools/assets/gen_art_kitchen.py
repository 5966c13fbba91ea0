#!/usr/bin/env python3
"""Draws the kitchen: the hub (room, fridge and sink pictures, table, story
card), the fridge activity (open and closed fridge, food bar, food, trash,
bin, stains) and the sink activity (background, dishes, stain, froth, lemon,
soap, shower head, drying rack), plus the shared germs, sponge and drop-zone
marker that other rooms reuse.

Usage: gen_art_kitchen.py RESOURCES_DIR

Full-screen layers are 1096 x 640 and drawn where the game's layout puts
their content; design point (x, y) is pixel (x, 640 - y).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
from artkit import py  # noqa: E402

W, H = ak.SCREEN_W, ak.SCREEN_H

# Fridge layout, design points (the game's fridge tables)
TRASH_PLACES = [(528, 120), (588, 210), (548, 525), (548, 370), (558, 270), (723, 430), (518, 430), (600, 425),
                (523, 490), (528, 210), (588, 120)]
STAIN_PLACES = [(548, 545), (748, 540), (573, 300)]
FOOD_TARGETS = [(528, 140), (568, 140), (518, 525), (578, 525), (558, 270), (518, 430), (578, 375), (548, 215),
                (523, 375)]
FOOD_BAR = [(98, 510), (178, 510), (278, 510), (128, 400), (228, 400), (128, 300), (248, 300), (128, 210), (248, 210)]
BIN = (248, 120)

# Fridge body (design): interior x 452..668, floor y 100, shelves at these heights
FRIDGE_X0, FRIDGE_X1 = 424, 696
FRIDGE_Y0, FRIDGE_Y1 = 62, 612
INNER_X0, INNER_X1 = 450, 670
INNER_Y0, INNER_Y1 = 96, 590
SHELVES = [182, 342, 488]

# Sink layout
DISH = (648, 240)
DISH_R = 100
RACK_DISHES = [(748, 420), (888, 372)]


def line(ctx, pts, color, width, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ak.set_color(ctx, color, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def outlined_stroke(ctx, pts, color, width, curve=False):
    """A stroke with a dark rim (a thick dark line under a thinner coloured one)."""
    for col, wd in ((ak.outline_of(color), width + 4), (color, width)):
        ctx.new_path()
        ctx.move_to(*pts[0])
        if curve:
            ctx.curve_to(*pts[1], *pts[2], *pts[3])
        else:
            for p in pts[1:]:
                ctx.line_to(*p)
        ak.set_color(ctx, col)
        ctx.set_line_width(wd)
        ctx.stroke()


# ---------------------------------------------------------------- germs, sponge, marker

GERM_SIZE = 96
GERM_COLORS = [ak.GERM_GREEN, ak.GERM_PURPLE, ak.rgb("#5FCFA8")]


def germ(ctx, cx, cy, r, color, seed, dead=False):
    body = ak.grey_of(color) if dead else color
    path = lambda c: ak.spiky_blob(c, cx, cy, r, spikes=8 + seed % 3, depth=0.16, seed=seed)
    ak.shape(ctx, path, ak.radial(cx - r * 0.3, cy - r * 0.35, r * 1.4, [(0, ak.lighter(body, 0.35)), (1, body)]),
             ak.outline_of(body), 3.5)
    ctx.save()
    path(ctx)
    ctx.clip()
    rnd = ak.seeded(seed + 40)
    for _ in range(4):
        a, d = rnd.uniform(0, 6.28), rnd.uniform(0.45, 0.75) * r
        ak.circle(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d * 0.9 + r * 0.1, rnd.uniform(0.07, 0.13) * r)
        ak.set_color(ctx, ak.darker(body, 0.15), 0.6)
        ctx.fill()
    ctx.restore()
    ak.face(ctx, cx, cy + r * 0.1, r * 1.15, "dead" if dead else "cheeky")


def germs(out):
    for i, col in enumerate(GERM_COLORS):
        for dead, name in ((False, "st_germs_%d.png"), (True, "st_germs_dead_%d.png")):
            s, c = ak.new_surface(GERM_SIZE, GERM_SIZE)
            germ(c, GERM_SIZE / 2, GERM_SIZE / 2 - 2, 40, col, seed=i * 7 + 3, dead=dead)
            ak.save_png(s, out, name % (i + 1))


def sponge(ctx, cx, cy, w, h, face=True):
    """A yellow kitchen sponge with a green scrub layer."""
    ak.shape(ctx, lambda c: ak.rounded_rect(c, cx - w / 2, cy - h / 2 + h * 0.22, w, h * 0.78, h * 0.2), ak.SUNNY,
             ak.outline_of(ak.SUNNY), 3.5)
    ak.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h * 0.34, h * 0.14)
    ak.paint_path(ctx, ak.MINT, ak.outline_of(ak.MINT), 3.5)
    rnd = ak.seeded(9)
    for _ in range(9):
        x = cx + rnd.uniform(-0.42, 0.42) * w
        y = cy + rnd.uniform(0.0, 0.38) * h
        if face and abs(x - cx) < w * 0.26 and y < cy + h * 0.3:
            continue
        ak.ellipse(ctx, x, y, rnd.uniform(3, 6), rnd.uniform(2.5, 4.5))
        ak.set_color(ctx, ak.darker(ak.SUNNY, 0.18))
        ctx.fill()
    ak.highlight(ctx, cx - w * 0.3, cy - h * 0.02, w * 0.12, h * 0.06, alpha=0.7, angle=0)
    if face:
        ak.face(ctx, cx, cy + h * 0.16, h * 0.55, "happy")


def sponge_and_marker(out):
    s, c = ak.new_surface(128, 100)
    sponge(c, 64, 48, 116, 84)
    ak.save_png(s, out, "st_foam.png")

    # drop-zone marker: its bounds are where a dragged piece is let go into the bin
    sz = 200
    s, c = ak.new_surface(sz, sz)
    ak.rounded_rect(c, 6, 6, sz - 12, sz - 12, 34)
    ak.set_color(c, ak.WHITE, 0.16)
    c.fill_preserve()
    c.set_dash([18, 12])
    ak.set_color(c, ak.WHITE, 0.75)
    c.set_line_width(6)
    c.stroke()
    c.set_dash([])
    ak.arrow_shape(c, sz / 2, sz / 2, 70, 64, "down")
    ak.set_color(c, ak.WHITE, 0.45)
    c.fill()
    ak.save_png(s, out, "sr_rect.png")


# ---------------------------------------------------------------- shared room pieces

def tiles(ctx, x0, y0, x1, y1, size, col_a, col_b, grout):
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    ak.set_color(ctx, grout)
    ctx.paint()
    k = 0
    yy = y0
    while yy < y1:
        xx = x0
        while xx < x1:
            ak.rounded_rect(ctx, xx + 2, yy + 2, size - 4, size - 4, 6)
            ak.set_color(ctx, col_a if (int((xx - x0) / size) + int((yy - y0) / size)) % 2 == 0 else col_b)
            ctx.fill()
            xx += size
            k += 1
        yy += size
    ctx.restore()


def wood_floor(ctx, y_top, y_bot=H, plank=90):
    ctx.rectangle(0, y_top, W, y_bot - y_top)
    ctx.set_source(ak.vgrad(y_top, y_bot, ak.WOOD, ak.darker(ak.WOOD, 0.12)))
    ctx.fill()
    ak.set_color(ctx, ak.WOOD_DARK, 0.55)
    ctx.set_line_width(2)
    rows = 4
    for r in range(rows + 1):
        y = y_top + (y_bot - y_top) * r / rows
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        off = (r % 2) * plank / 2
        for x in range(int(off), W, plank * 2):
            if r < rows:
                ctx.move_to(x, y)
                ctx.line_to(x, y + (y_bot - y_top) / rows)
    ctx.stroke()
    line(ctx, [(0, y_top), (W, y_top)], ak.outline_of(ak.WOOD), 4)


def window(ctx, x, y, w, h, curtain=ak.PINK):
    ak.shape(ctx, lambda c: ak.rounded_rect(c, x - 10, y - 10, w + 20, h + 20, 16), ak.WHITE, ak.outline_of(ak.CREAM), 4)
    ak.rounded_rect(ctx, x, y, w, h, 10)
    ak.paint_path(ctx, ak.vgrad(y, y + h, ak.lighter(ak.SKY, 0.1), ak.lighter(ak.SKY, 0.6)), ak.outline_of(ak.SKY), 3)
    ctx.save()
    ak.rounded_rect(ctx, x, y, w, h, 10)
    ctx.clip()
    ak.circle(ctx, x + w * 0.75, y + h * 0.3, h * 0.14)
    ak.paint_path(ctx, ak.SUNNY, False)
    for (dx, dy, r) in ((0.3, 0.45, 0.12), (0.42, 0.4, 0.15), (0.54, 0.46, 0.11)):
        ak.circle(ctx, x + w * dx, y + h * dy, h * r)
        ak.set_color(ctx, ak.WHITE)
        ctx.fill()
    ak.ellipse(ctx, x + w * 0.5, y + h * 1.05, w * 0.7, h * 0.3)
    ak.paint_path(ctx, ak.MINT, False)
    ctx.restore()
    line(ctx, [(x + w / 2, y), (x + w / 2, y + h)], ak.WHITE, 8)
    line(ctx, [(x, y + h / 2), (x + w, y + h / 2)], ak.WHITE, 8)
    for sx in (0, 1):
        cx0 = x - 18 if sx == 0 else x + w + 18
        d = 1 if sx == 0 else -1
        ak.smooth_closed(ctx, [(cx0, y - 16), (cx0 + d * w * 0.3, y - 16), (cx0 + d * w * 0.16, y + h * 0.55),
                               (cx0 + d * w * 0.24, y + h + 8), (cx0, y + h + 8)], tension=0.35)
        ak.paint_path(ctx, curtain, ak.outline_of(curtain), 3)
    ak.rounded_rect(ctx, x - 30, y - 24, w + 60, 12, 6)
    ak.paint_path(ctx, ak.WOOD, ak.outline_of(ak.WOOD), 3)


def wall_clock(ctx, cx, cy, r):
    ak.shape(ctx, lambda c: ak.circle(c, cx, cy, r), ak.CORAL, ak.outline_of(ak.CORAL), 4)
    ak.circle(ctx, cx, cy, r * 0.78)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.CORAL), 3)
    for k in range(12):
        a = k * math.pi / 6
        ak.circle(ctx, cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, 2.5)
        ak.set_color(ctx, ak.OUTLINE)
        ctx.fill()
    line(ctx, [(cx, cy), (cx, cy - r * 0.5)], ak.OUTLINE, 4)
    line(ctx, [(cx, cy), (cx + r * 0.35, cy + r * 0.1)], ak.OUTLINE, 4)


def plant_pot(ctx, cx, base_y, s, pot=ak.ORANGE):
    for k, a in enumerate((-0.9, -0.4, 0.0, 0.45, 0.9)):
        ctx.save()
        ctx.translate(cx, base_y - s * 0.5)
        ctx.rotate(a)
        ak.ellipse(ctx, 0, -s * 0.45, s * 0.16, s * 0.45)
        ak.paint_path(ctx, ak.darker(ak.MINT, 0.1 * (k % 2)), ak.outline_of(ak.MINT), 3)
        ctx.restore()
    ctx.new_path()
    ctx.move_to(cx - s * 0.4, base_y - s * 0.55)
    ctx.line_to(cx + s * 0.4, base_y - s * 0.55)
    ctx.line_to(cx + s * 0.3, base_y)
    ctx.line_to(cx - s * 0.3, base_y)
    ctx.close_path()
    ak.paint_path(ctx, pot, ak.outline_of(pot), 3.5)


def jar(ctx, cx, base_y, w, h, col, lid=ak.CORAL):
    ak.rounded_rect(ctx, cx - w / 2, base_y - h, w, h, w * 0.2)
    ak.paint_path(ctx, ak.lighter(col, 0.2), ak.outline_of(col), 3)
    ak.rounded_rect(ctx, cx - w * 0.55, base_y - h - 10, w * 1.1, 14, 5)
    ak.paint_path(ctx, lid, ak.outline_of(lid), 3)
    ak.rounded_rect(ctx, cx - w * 0.3, base_y - h * 0.65, w * 0.6, h * 0.35, 4)
    ak.paint_path(ctx, ak.WHITE, False)


# ---------------------------------------------------------------- kitchen hub

FLOOR_HUB = py(200)


def fridge_front(ctx, x0, y0, x1, y1, clean=True):
    """A closed two-door fridge in pixel box (x0, y0)-(x1, y1)."""
    w, h = x1 - x0, y1 - y0
    body = ak.lighter(ak.SKY, 0.55)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, x0, y0, w, h - 12, 26), ak.linear(x0, 0, x1, 0, [
        (0, ak.lighter(body, 0.4)), (0.7, body), (1, ak.darker(body, 0.08))]), ak.outline_of(ak.SKY), 4)
    split = y0 + h * 0.32
    line(ctx, [(x0 + 2, split), (x1 - 2, split)], ak.outline_of(ak.SKY), 4)
    for (ya, yb) in ((y0 + 30, split - 26), (split + 26, split + 130)):
        ak.rounded_rect(ctx, x1 - 34, ya, 14, yb - ya, 7)
        ak.paint_path(ctx, ak.GREY, ak.outline_of(ak.GREY), 3)
    for fx in (x0 + 24, x1 - 40):
        ak.rounded_rect(ctx, fx, y1 - 20, 18, 14, 4)
        ak.paint_path(ctx, ak.GREY, ak.outline_of(ak.GREY), 3)
    # magnets and a child's drawing
    ak.rounded_rect(ctx, x0 + 34, split + 50, 74, 60, 6)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.CREAM), 2.5)
    ak.circle(ctx, x0 + 60, split + 78, 12)
    ak.paint_path(ctx, ak.SUNNY, ak.outline_of(ak.SUNNY), 2)
    line(ctx, [(x0 + 44, split + 100), (x0 + 98, split + 100)], ak.MINT, 5)
    ak.heart(ctx, x0 + 70, split + 48, 11)
    ak.paint_path(ctx, ak.CORAL, ak.outline_of(ak.CORAL), 2.5)
    ak.star(ctx, x0 + 60, y0 + 60, 16, 7)
    ak.paint_path(ctx, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)
    ak.circle(ctx, x0 + 100, y0 + 90, 10)
    ak.paint_path(ctx, ak.MINT, ak.outline_of(ak.MINT), 2.5)
    ak.highlight(ctx, x0 + 22, y0 + h * 0.55, 8, h * 0.18, alpha=0.6, angle=0)
    if clean:
        for (sx, sy, r) in ((x0 + 30, y0 + 28, 12), (x1 - 60, split + 200, 16), (x0 + 40, y1 - 70, 10)):
            ak.sparkle(ctx, sx, sy, r, ak.WHITE)


def hub_pictures(out):
    # fridge picture: at (978, 370), spans 873..1083 x 160..580
    fw, fh = 212, 424
    s, c = ak.new_surface(fw, fh)
    fridge_front(c, 6, 4, fw - 6, fh - 2, clean=False)
    # a few smudges and a germ say "this needs cleaning"
    for (x, y, r, sd) in ((62, 250, 22, 1), (150, 330, 18, 2), (120, 60, 16, 3)):
        ak.blob(c, x, y, r, r * 0.8, seed=sd, wobble=0.25)
        ak.set_color(c, ak.STAIN_BROWN, 0.45)
        c.fill()
    germ(c, 160, 220, 22, ak.GERM_GREEN, seed=5)
    ak.save_png(s, out, "sk_btn_1.png")

    # sink picture: at (448, 380), spans 258..638 x 170..590: wall cupboard, counter, basin, tap, dishes
    sw, sh = 380, 420
    s, c = ak.new_surface(sw, sh)
    # wall cupboard
    ak.shape(c, lambda x: ak.rounded_rect(x, 24, 4, sw - 48, 118, 14), ak.WOOD, ak.outline_of(ak.WOOD), 4)
    for k in range(2):
        x0 = 36 + k * (sw - 72) / 2
        ak.rounded_rect(c, x0 + 4, 16, (sw - 72) / 2 - 8, 94, 10)
        ak.paint_path(c, ak.lighter(ak.WOOD, 0.15), ak.outline_of(ak.WOOD), 3)
        ak.circle(c, x0 + ((sw - 72) / 2 - 24 if k == 0 else 16), 64, 6)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2)
    # base cabinet
    top = 230
    ak.shape(c, lambda x: ak.rounded_rect(x, 10, top, sw - 20, sh - top - 4, 12), ak.MINT, ak.outline_of(ak.MINT), 4)
    for k in range(3):
        x0 = 24 + k * (sw - 48) / 3
        ak.rounded_rect(c, x0 + 4, top + 40, (sw - 48) / 3 - 8, sh - top - 60, 10)
        ak.paint_path(c, ak.lighter(ak.MINT, 0.25), ak.outline_of(ak.MINT), 3)
        ak.rounded_rect(c, x0 + (sw - 48) / 6 - 16, top + 56, 32, 9, 4)
        ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 2)
    # counter top with the basin
    ak.rounded_rect(c, 2, top - 14, sw - 4, 34, 10)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 4)
    ak.ellipse(c, sw / 2, top - 2, 118, 12)
    ak.paint_path(c, ak.darker(ak.GREY, 0.2), ak.outline_of(ak.GREY), 3)
    # tap
    outlined_stroke(c, [(sw / 2, top - 12), (sw / 2, top - 80), (sw / 2 + 50, top - 80), (sw / 2 + 50, top - 50)],
                    ak.GREY, 10)
    ak.circle(c, sw / 2 - 28, top - 22, 9)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2.5)
    # a stack of dirty plates beside the tap
    for k in range(4):
        y = top - 24 - k * 12
        ak.ellipse(c, sw / 2 - 92, y, 56, 12)
        ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3)
    for (x, y) in ((sw / 2 - 110, top - 64), (sw / 2 - 70, top - 60)):
        ak.blob(c, x, y, 12, 6, seed=int(x), wobble=0.3)
        ak.set_color(c, ak.STAIN_BROWN, 0.7)
        c.fill()
    ak.rounded_rect(c, sw / 2 + 70, top - 56, 44, 44, 8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.rounded_rect(c, sw / 2 + 86, top - 72, 12, 18, 4)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.CORAL), 2.5)
    ak.save_png(s, out, "sk_btn_2.png")


def hub_background(out):
    s, c = ak.new_surface(W, H)
    c.rectangle(0, 0, W, FLOOR_HUB)
    c.set_source(ak.vgrad(0, FLOOR_HUB, ak.lighter(ak.SUNNY, 0.7), ak.lighter(ak.SUNNY, 0.45)))
    c.fill()
    ak.set_color(c, ak.WHITE, 0.35)
    for x in range(0, W, 60):
        c.rectangle(x, 0, 28, FLOOR_HUB)
    c.fill()
    # tiled band behind the counter
    tiles(c, 272, py(470), 624, py(330), 44, ak.WHITE, ak.lighter(ak.SKY, 0.6), ak.lighter(ak.SKY, 0.2))
    wood_floor(c, FLOOR_HUB)
    window(c, 60, 90, 150, 140, ak.PINK)
    wall_clock(c, 760, 110, 44)
    # shelf with jars between the sink and the fridge
    ak.rounded_rect(c, 690, py(410), 160, 14, 6)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    for k, col in enumerate((ak.CORAL, ak.SUNNY, ak.MINT)):
        jar(c, 716 + k * 52, py(410), 38, 50, col, lid=[ak.LILAC, ak.SKY, ak.CORAL][k])
    plant_pot(c, 130, FLOOR_HUB + 10, 90, ak.CORAL)
    ak.save_png(s, out, "sk_bg.png")


def table_layer(out):
    # dining table and chairs in front of the sink unit and the fridge
    s, c = ak.full_layer()
    tx0, tx1, ttop = 560, 860, py(205)
    for x in (tx0 + 30, tx1 - 50):
        ak.rounded_rect(c, x, ttop + 20, 20, 165, 8)
        ak.paint_path(c, ak.WOOD_DARK, ak.outline_of(ak.WOOD_DARK), 3.5)
    # chairs at both ends
    for (x, d) in ((tx0 - 10, -1), (tx1 + 10, 1)):
        ak.rounded_rect(c, x - 34 if d < 0 else x - 6, ttop - 70, 40, 160, 12)
        ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3.5)
        ak.rounded_rect(c, x - 60 if d < 0 else x - 10, ttop + 70, 70, 18, 8)
        ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3.5)
        for lx in ((x - 54, x - 4) if d < 0 else (x - 4, x + 46)):
            ak.rounded_rect(c, lx, ttop + 86, 12, 100, 5)
            ak.paint_path(c, ak.darker(ak.CORAL, 0.1), ak.outline_of(ak.CORAL), 3)
    ak.shape(c, lambda x: ak.rounded_rect(x, tx0, ttop, tx1 - tx0, 34, 12), ak.WOOD, ak.outline_of(ak.WOOD), 4)
    # table cloth with a fruit bowl
    ak.smooth_closed(c, [(tx0 + 40, ttop - 4), (tx1 - 40, ttop - 4), (tx1 - 30, ttop + 40), (tx0 + 30, ttop + 40)],
                     tension=0.2)
    ak.paint_path(c, ak.lighter(ak.PINK, 0.4), ak.outline_of(ak.PINK), 3)
    bx, by = (tx0 + tx1) / 2, ttop - 6
    for (dx, dy, r, col) in ((-26, -30, 20, ak.CORAL), (0, -42, 22, ak.SUNNY), (26, -30, 20, ak.MINT),
                             (-10, -24, 18, ak.ORANGE), (14, -22, 18, ak.CORAL)):
        ak.circle(c, bx + dx, by + dy, r)
        ak.paint_path(c, col, ak.outline_of(col), 3)
    c.new_path()
    c.move_to(bx - 58, by - 24)
    c.curve_to(bx - 50, by + 6, bx + 50, by + 6, bx + 58, by - 24)
    c.close_path()
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3.5)
    ak.save_png(s, out, "sk_table.png")


def story_card(out, name, title, draw_art, color):
    """A story card: a board with a picture and a short caption (shown at the screen centre)."""
    cw, ch = 640, 430
    s, c = ak.new_surface(cw + 24, ch + 28)
    ak.board(c, 12, 10, cw, ch, r=46, fill=ak.CREAM, rim=color, rim_w=20)
    ak.text(c, title, 12 + cw / 2, 68, 40, fill=ak.WHITE, outline=ak.OUTLINE, width=7, max_w=cw - 80)
    c.save()
    ak.rounded_rect(c, 44, 104, cw - 64, ch - 126, 28)
    ak.set_color(c, ak.lighter(color, 0.7))
    c.fill_preserve()
    c.clip()
    draw_art(c, 12 + cw / 2 - 6, 104 + (ch - 126) / 2)
    c.restore()
    ak.save_png(s, out, name)


def kitchen_story_art(c, cx, cy):
    fridge_front(c, cx - 250, cy - 130, cx - 110, cy + 150, clean=False)
    germ(c, cx - 150, cy + 40, 22, ak.GERM_GREEN, seed=5)
    for (x, n) in ((cx - 180, "1"), (cx + 150, "2")):
        ak.circle(c, x, cy - 110, 30)
        ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 4)
        ak.text(c, n, x, cy - 108, 36, width=6)
    ak.arrow_shape(c, cx, cy, 110, 70, "right")
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    plate(c, cx + 150, cy + 40, 80, 0)
    ak.blob(c, cx + 140, cy + 40, 40, 26, seed=3, wobble=0.25)
    ak.set_color(c, ak.STAIN_BROWN, 0.6)
    c.fill()
    sponge(c, cx + 220, cy - 40, 90, 64)


# ---------------------------------------------------------------- fridge scene

def fridge_background(out):
    s, c = ak.new_surface(W, H)
    floor = py(70)
    tiles(c, 0, 0, W, floor, 64, ak.WHITE, ak.lighter(ak.MINT, 0.55), ak.lighter(ak.MINT, 0.15))
    wood_floor(c, floor)
    # counter on the right with a plant and a kettle
    cx0 = 830
    ak.shape(c, lambda x: ak.rounded_rect(x, cx0, py(290), W - cx0 + 20, py(60) - py(290), 10), ak.MINT,
             ak.outline_of(ak.MINT), 4)
    ak.rounded_rect(c, cx0 - 10, py(300), W - cx0 + 30, 26, 8)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 4)
    for k in range(2):
        ak.rounded_rect(c, cx0 + 16 + k * 128, py(262), 112, 178, 10)
        ak.paint_path(c, ak.lighter(ak.MINT, 0.25), ak.outline_of(ak.MINT), 3)
    plant_pot(c, 900, py(300), 90)
    ak.rounded_rect(c, 980, py(300) - 80, 80, 76, 24)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3.5)
    outlined_stroke(c, [(980, py(300) - 60), (950, py(300) - 70)], ak.CORAL, 8)
    window(c, 860, 70, 170, 150, ak.LILAC)
    wall_clock(c, 360, 70, 40)
    ak.save_png(s, out, "sf_bg.png")


def fridge_inside(ctx):
    """The open fridge: body, interior with shelves, and the door swung open to the right."""
    x0, x1, y0, y1 = FRIDGE_X0, FRIDGE_X1, py(FRIDGE_Y1), py(FRIDGE_Y0)
    body = ak.lighter(ak.SKY, 0.55)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, x0, y0, x1 - x0, y1 - y0, 26), body, ak.outline_of(ak.SKY), 4)
    ix0, ix1, iy0, iy1 = INNER_X0, INNER_X1, py(INNER_Y1), py(INNER_Y0)
    ak.rounded_rect(ctx, ix0, iy0, ix1 - ix0, iy1 - iy0, 16)
    ak.paint_path(ctx, ak.linear(0, iy0, 0, iy1, [(0, ak.WHITE), (1, ak.lighter(ak.SKY, 0.7))]),
                  ak.outline_of(ak.SKY), 3)
    # lamp glow at the top
    ak.highlight(ctx, (ix0 + ix1) / 2, iy0 + 14, 70, 14, alpha=0.9, angle=0)
    ak.rounded_rect(ctx, (ix0 + ix1) / 2 - 24, iy0 + 4, 48, 10, 5)
    ak.paint_path(ctx, ak.lighter(ak.SUNNY, 0.5), ak.outline_of(ak.SUNNY), 2)
    # glass shelves
    for sy in SHELVES:
        y = py(sy)
        ak.rounded_rect(ctx, ix0 - 4, y - 2, ix1 - ix0 + 8, 10, 4)
        ak.paint_path(ctx, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.SKY), 2.5)
        ak.set_color(ctx, ak.WHITE, 0.7)
        ctx.rectangle(ix0 + 6, y, ix1 - ix0 - 12, 2)
        ctx.fill()
    # floor of the interior: a crisper lip
    ak.rounded_rect(ctx, ix0 + 4, py(118), ix1 - ix0 - 8, 22, 8)
    ak.set_color(ctx, ak.lighter(ak.MINT, 0.4), 0.7)
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.MINT))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for fx in (x0 + 24, x1 - 42):
        ak.rounded_rect(ctx, fx, y1 - 4, 18, 14, 4)
        ak.paint_path(ctx, ak.GREY, ak.outline_of(ak.GREY), 3)

    # the open door: a trapezoid from the hinge at x1 out to the right
    hx, ox = x1 + 2, x1 + 128
    top_h, bot_h = py(FRIDGE_Y1 + 4), py(FRIDGE_Y0 - 6)
    top_o, bot_o = py(FRIDGE_Y1 - 22), py(FRIDGE_Y0 + 20)

    def door_path(c):
        c.new_path()
        c.move_to(hx, top_h)
        c.line_to(ox, top_o)
        c.line_to(ox, bot_o)
        c.line_to(hx, bot_h)
        c.close_path()
    ak.shape(ctx, door_path, ak.linear(hx, 0, ox, 0, [(0, ak.darker(body, 0.05)), (1, ak.lighter(body, 0.3))]),
             ak.outline_of(ak.SKY), 4)
    # inner liner and three door bins
    ctx.new_path()
    ctx.move_to(hx + 12, top_h + 22)
    ctx.line_to(ox - 12, top_o + 20)
    ctx.line_to(ox - 12, bot_o - 18)
    ctx.line_to(hx + 12, bot_h - 20)
    ctx.close_path()
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 2.5)
    for by in (150, 300, 400):
        yh, yo = py(by), py(by) - 6
        for k, col in enumerate((ak.CORAL, ak.SUNNY)):
            if by == 400:
                break
            bx = hx + 30 + k * 42
            ak.rounded_rect(ctx, bx, yh - 58 + k * 3, 26, 56, 8)
            ak.paint_path(ctx, ak.lighter(col, 0.2), ak.outline_of(col), 2.5)
            ak.rounded_rect(ctx, bx + 6, yh - 68 + k * 3, 14, 12, 3)
            ak.paint_path(ctx, ak.WHITE, ak.outline_of(col), 2)
        ctx.new_path()
        ctx.move_to(hx + 10, yh - 20)
        ctx.line_to(ox - 10, yo - 20)
        ctx.line_to(ox - 10, yo + 6)
        ctx.line_to(hx + 10, yh + 8)
        ctx.close_path()
        ak.set_color(ctx, ak.lighter(ak.SKY, 0.45), 0.85)
        ctx.fill_preserve()
        ak.set_color(ctx, ak.outline_of(ak.SKY))
        ctx.set_line_width(2.5)
        ctx.stroke()
    ak.rounded_rect(ctx, ox - 8, py(380), 10, 120, 5)
    ak.paint_path(ctx, ak.GREY, ak.outline_of(ak.GREY), 2.5)


def fridge_layers(out):
    s, c = ak.full_layer()
    fridge_inside(c)
    ak.save_png(s, out, "sf_fridge.png")

    s, c = ak.full_layer()
    fridge_front(c, FRIDGE_X0, py(FRIDGE_Y1), FRIDGE_X1, py(FRIDGE_Y0) + 12, clean=True)
    ak.save_png(s, out, "sf_fridge_close.png")

    # the food bar slides in from the left; its shelf rows carry the nine items at their bar places
    s, c = ak.full_layer()
    bx0, bx1, by0, by1 = 36, 336, py(578), py(150)
    ak.board(c, bx0, by0, bx1 - bx0, by1 - by0, r=34, fill=ak.CREAM, rim=ak.WOOD, rim_w=14)
    for row_y in (510, 400, 300, 210):
        y = py(row_y - 40)
        ak.rounded_rect(c, bx0 + 16, y, bx1 - bx0 - 32, 12, 6)
        ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3)
    ak.save_png(s, out, "sf_bar.png")


def bin_layers(out):
    """The bin in two layers: back (z below the trash) and front (z above), same size."""
    bw, bh = 170, 196
    cx = bw / 2
    rim_y = 40
    body_top, body_bot = rim_y, bh - 8

    def body_path(c):
        c.new_path()
        c.move_to(cx - 72, body_top)
        c.line_to(cx + 72, body_top)
        c.line_to(cx + 58, body_bot)
        c.curve_to(cx + 50, body_bot + 6, cx - 50, body_bot + 6, cx - 58, body_bot)
        c.close_path()

    col = ak.SKY
    # back: rim and the dark inside of the opening
    s, c = ak.new_surface(bw, bh)
    ak.ellipse(c, cx, rim_y, 78, 22)
    ak.paint_path(c, ak.darker(col, 0.1), ak.outline_of(col), 4)
    ak.ellipse(c, cx, rim_y + 2, 66, 15)
    ak.paint_path(c, ak.darker(col, 0.55), False)
    ak.save_png(s, out, "sf_dustbin_2.png")

    # front: the body and the near half of the rim
    s, c = ak.new_surface(bw, bh)
    ak.drop_shadow(c, body_path)
    body_path(c)
    ak.paint_path(c, ak.linear(0, 0, bw, 0, [(0, ak.lighter(col, 0.25)), (1, ak.darker(col, 0.12))]),
                  ak.outline_of(col), 4)
    for k in range(3):
        x = cx - 40 + k * 40
        line(c, [(x, body_top + 30), (x * 0.96 + cx * 0.04, body_bot - 22)], ak.darker(col, 0.12), 8)
    c.new_path()
    c.save()
    c.translate(cx, rim_y)
    c.scale(78, 22)
    c.arc(0, 0, 1, 0, math.pi)
    c.restore()
    ak.set_color(c, ak.outline_of(col))
    c.set_line_width(12)
    c.stroke_preserve()
    ak.set_color(c, ak.darker(col, 0.05))
    c.set_line_width(6)
    c.stroke()
    ak.circle(c, cx, body_top + 90, 20)
    ak.paint_path(c, ak.lighter(ak.MINT, 0.2), ak.outline_of(ak.MINT), 3)
    # a recycle-ish leaf mark
    ak.ellipse(c, cx, body_top + 90, 8, 12)
    ak.paint_path(c, ak.darker(ak.MINT, 0.2), False)
    ak.save_png(s, out, "sf_dustbin_1.png")


def stain(ctx, cx, cy, rx, ry, seed, color=ak.STAIN_BROWN, alpha=0.78):
    """A soft, semi-opaque blotch with a few splashes."""
    rnd = ak.seeded(seed)
    ak.blob(ctx, cx, cy, rx, ry, n=11, wobble=0.2, seed=seed)
    ctx.set_source(ak.radial(cx, cy, max(rx, ry), [(0, ak.darker(color, 0.12), alpha), (0.75, color, alpha * 0.9),
                                                   (1, ak.lighter(color, 0.15), alpha * 0.75)]))
    ctx.fill()
    for _ in range(6):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(1.05, 1.3)
        r = rnd.uniform(0.06, 0.13) * min(rx, ry)
        ak.circle(ctx, cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d, r)
        ak.set_color(ctx, color, alpha * 0.85)
        ctx.fill()
    for _ in range(3):
        ak.blob(ctx, cx + rnd.uniform(-0.4, 0.4) * rx, cy + rnd.uniform(-0.4, 0.4) * ry, rx * 0.25, ry * 0.2,
                seed=rnd.randint(0, 99), wobble=0.3)
        ak.set_color(ctx, ak.darker(color, 0.25), alpha * 0.5)
        ctx.fill()


def fridge_stains(out):
    specs = [(140, 96, ak.STAIN_BROWN), (112, 104, ak.rgb("#9A5A4A")), (150, 108, ak.STAIN_GREY)]
    for i, (w, h, col) in enumerate(specs):
        s, c = ak.new_surface(w + 40, h + 40)
        stain(c, (w + 40) / 2, (h + 40) / 2, w / 2 - 8, h / 2 - 8, seed=31 + i, color=col)
        ak.save_png(ak.trim(s, 2), out, "sf_dirt_%d.png" % (i + 1))


# ---------------------------------------------------------------- food (all fit the fridge's shelf gaps)

def bottle(c, cx, cy, w, h, liquid, cap):
    ak.smooth_closed(c, [(cx - w * 0.22, cy - h * 0.5), (cx + w * 0.22, cy - h * 0.5), (cx + w * 0.22, cy - h * 0.28),
                         (cx + w * 0.5, cy - h * 0.1), (cx + w * 0.5, cy + h * 0.42), (cx, cy + h * 0.5),
                         (cx - w * 0.5, cy + h * 0.42), (cx - w * 0.5, cy - h * 0.1), (cx - w * 0.22, cy - h * 0.28)],
                     tension=0.35)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3)
    c.save()
    ak.rounded_rect(c, cx - w * 0.5, cy - h * 0.05, w, h * 0.55, 8)
    c.clip()
    ak.smooth_closed(c, [(cx - w * 0.48, cy - h * 0.1), (cx + w * 0.48, cy - h * 0.1), (cx + w * 0.48, cy + h * 0.42),
                         (cx, cy + h * 0.48), (cx - w * 0.48, cy + h * 0.42)], tension=0.3)
    ak.set_color(c, liquid)
    c.fill()
    c.restore()
    ak.rounded_rect(c, cx - w * 0.28, cy - h * 0.56, w * 0.56, h * 0.14, 3)
    ak.paint_path(c, cap, ak.outline_of(cap), 2.5)
    ak.highlight(c, cx - w * 0.25, cy, w * 0.08, h * 0.2, alpha=0.8, angle=0)


def food_milk(c, cx, cy):
    bottle(c, cx, cy, 36, 72, ak.WHITE, ak.SKY)
    ak.rounded_rect(c, cx - 14, cy + 4, 28, 18, 4)
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 2)


def food_juice(c, cx, cy):
    bottle(c, cx, cy, 36, 72, ak.ORANGE, ak.MINT)
    ak.circle(c, cx, cy + 14, 8)
    ak.paint_path(c, ak.lighter(ak.ORANGE, 0.3), ak.outline_of(ak.ORANGE), 2)


def food_broccoli(c, cx, cy):
    ak.rounded_rect(c, cx - 8, cy, 16, 30, 6)
    ak.paint_path(c, ak.lighter(ak.MINT, 0.2), ak.outline_of(ak.MINT), 3)
    for (dx, dy, r) in ((-14, -6, 13), (14, -6, 13), (0, -18, 15), (-4, 0, 11), (8, 0, 11)):
        ak.circle(c, cx + dx, cy + dy, r)
        ak.paint_path(c, ak.darker(ak.MINT, 0.12), ak.outline_of(ak.MINT), 3)


def food_pear(c, cx, cy):
    ak.smooth_closed(c, [(cx, cy - 24), (cx + 11, cy - 12), (cx + 22, cy + 10), (cx + 12, cy + 26), (cx - 12, cy + 26),
                         (cx - 22, cy + 10), (cx - 11, cy - 12)], tension=0.8)
    ak.paint_path(c, ak.lighter(ak.rgb("#C8E06A"), 0.05), ak.outline_of(ak.rgb("#C8E06A")), 3)
    line(c, [(cx, cy - 24), (cx + 3, cy - 34)], ak.WOOD_DARK, 4)
    ak.ellipse(c, cx + 10, cy - 30, 8, 4)
    ak.paint_path(c, ak.MINT, ak.outline_of(ak.MINT), 2)
    ak.highlight(c, cx - 8, cy + 4, 5, 9, alpha=0.7, angle=0.2)


def food_pudding(c, cx, cy):
    c.new_path()
    c.move_to(cx - 24, cy - 8)
    c.line_to(cx + 24, cy - 8)
    c.line_to(cx + 18, cy + 24)
    c.line_to(cx - 18, cy + 24)
    c.close_path()
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    ak.rounded_rect(c, cx - 27, cy - 14, 54, 10, 4)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.PINK), 2.5)
    ak.blob(c, cx, cy - 20, 20, 9, n=8, seed=4, wobble=0.15)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 2.5)
    ak.circle(c, cx, cy - 28, 6)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2)
    ak.heart(c, cx, cy + 8, 6)
    ak.paint_path(c, ak.WHITE, False)


def food_cupcake(c, cx, cy):
    c.new_path()
    c.move_to(cx - 20, cy + 2)
    c.line_to(cx + 20, cy + 2)
    c.line_to(cx + 15, cy + 24)
    c.line_to(cx - 15, cy + 24)
    c.close_path()
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3)
    ak.blob(c, cx, cy - 6, 24, 14, n=9, seed=6, wobble=0.12)
    ak.paint_path(c, ak.lighter(ak.PINK, 0.3), ak.outline_of(ak.PINK), 3)
    ak.circle(c, cx, cy - 20, 6)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2)


def food_apple(c, cx, cy):
    ak.smooth_closed(c, [(cx, cy - 14), (cx + 14, cy - 20), (cx + 24, cy - 4), (cx + 18, cy + 18), (cx, cy + 22),
                         (cx - 18, cy + 18), (cx - 24, cy - 4), (cx - 14, cy - 20)], tension=0.8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    line(c, [(cx, cy - 14), (cx + 2, cy - 26)], ak.WOOD_DARK, 4)
    ak.ellipse(c, cx + 10, cy - 24, 8, 4)
    ak.paint_path(c, ak.MINT, ak.outline_of(ak.MINT), 2)
    ak.highlight(c, cx - 9, cy - 4, 5, 8, alpha=0.8, angle=0.3)


def food_cheese(c, cx, cy):
    c.new_path()
    c.move_to(cx - 38, cy + 18)
    c.line_to(cx - 38, cy - 6)
    c.line_to(cx + 30, cy - 20)
    c.line_to(cx + 38, cy - 6)
    c.line_to(cx + 38, cy + 18)
    c.close_path()
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    line(c, [(cx - 38, cy - 6), (cx + 38, cy - 6)], ak.outline_of(ak.SUNNY), 2.5)
    for (dx, dy, r) in ((-20, 6, 5), (4, 10, 4), (22, 4, 6), (-4, -12, 3)):
        ak.circle(c, cx + dx, cy + dy, r)
        ak.set_color(c, ak.darker(ak.SUNNY, 0.15))
        c.fill()


def food_box(c, cx, cy):
    ak.rounded_rect(c, cx - 26, cy - 14, 52, 34, 8)
    ak.paint_path(c, ak.lighter(ak.LILAC, 0.4), ak.outline_of(ak.LILAC), 3)
    ak.rounded_rect(c, cx - 29, cy - 22, 58, 12, 5)
    ak.paint_path(c, ak.LILAC, ak.outline_of(ak.LILAC), 3)
    ak.circle(c, cx - 6, cy + 4, 6)
    ak.paint_path(c, ak.CORAL, False)
    ak.circle(c, cx + 8, cy + 2, 5)
    ak.paint_path(c, ak.MINT, False)


# (draw function, image width, image height); widths keep neighbours in the fridge apart
FOODS = [
    (food_milk, 44, 82), (food_juice, 44, 82), (food_broccoli, 60, 70), (food_pear, 54, 72), (food_pudding, 62, 66),
    (food_cupcake, 56, 58), (food_apple, 56, 58), (food_cheese, 84, 48), (food_box, 66, 52),
]


def foods(out):
    for i, (fn, w, h) in enumerate(FOODS):
        s, c = ak.new_surface(w + 8, h + 8)
        fn(c, (w + 8) / 2, (h + 8) / 2)
        ak.save_png(ak.trim(s, 2), out, "sf_food_%d.png" % (i + 1))


# ---------------------------------------------------------------- trash

def trash_apple_core(c, cx, cy):
    ak.smooth_closed(c, [(cx - 14, cy - 24), (cx + 14, cy - 24), (cx + 6, cy - 8), (cx + 6, cy + 8), (cx + 14, cy + 24),
                         (cx - 14, cy + 24), (cx - 6, cy + 8), (cx - 6, cy - 8)], tension=0.6)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 3)
    for y in (-22, 22):
        ak.rounded_rect(c, cx - 16, cy + y - 6, 32, 12, 6)
        ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    line(c, [(cx, cy - 28), (cx + 3, cy - 36)], ak.WOOD_DARK, 4)
    ak.ellipse(c, cx + 1, cy - 2, 2.5, 4)
    ak.paint_path(c, ak.OUTLINE, False)


def trash_banana(c, cx, cy):
    for a, col in ((-0.6, ak.SUNNY), (0.6, ak.SUNNY), (0.0, ak.darker(ak.SUNNY, 0.05))):
        c.save()
        c.translate(cx, cy + 10)
        c.rotate(a)
        ak.smooth_closed(c, [(-6, 0), (6, 0), (8, -18), (0, -30), (-8, -18)], tension=0.6)
        ak.paint_path(c, col, ak.outline_of(ak.SUNNY), 3)
        c.restore()
    ak.rounded_rect(c, cx - 6, cy + 6, 12, 20, 5)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    for (x, y) in ((cx - 12, cy - 4), (cx + 10, cy - 8), (cx + 2, cy + 14)):
        ak.circle(c, x, y, 2.5)
        ak.set_color(c, ak.WOOD_DARK)
        c.fill()


def trash_fishbone(c, cx, cy):
    line(c, [(cx - 28, cy), (cx + 18, cy)], ak.outline_of(ak.GREY), 7)
    line(c, [(cx - 28, cy), (cx + 18, cy)], ak.WHITE, 3)
    for k in range(4):
        x = cx - 18 + k * 10
        for d in (-1, 1):
            line(c, [(x, cy), (x - 6, cy + d * 12)], ak.outline_of(ak.GREY), 6)
            line(c, [(x, cy), (x - 6, cy + d * 12)], ak.WHITE, 2.5)
    ak.smooth_closed(c, [(cx + 14, cy - 12), (cx + 32, cy), (cx + 14, cy + 12)], tension=0.6)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 3)
    c.new_path()
    c.move_to(cx - 26, cy)
    c.line_to(cx - 36, cy - 10)
    c.line_to(cx - 36, cy + 10)
    c.close_path()
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 3)
    ak.x_eye(c, cx + 20, cy - 3, 4)


def trash_paper(c, cx, cy):
    ak.spiky_blob(c, cx, cy, 24, spikes=7, depth=0.2, seed=12)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 3)
    for (a, b) in (((-12, -6), (4, 2)), ((2, -14), (10, 6)), ((-8, 10), (8, 8))):
        line(c, [(cx + a[0], cy + a[1]), (cx + b[0], cy + b[1])], ak.GREY, 2)


def trash_can(c, cx, cy):
    ak.smooth_closed(c, [(cx - 16, cy - 24), (cx + 16, cy - 24), (cx + 12, cy - 4), (cx + 18, cy + 8), (cx + 16, cy + 24),
                         (cx - 16, cy + 24), (cx - 12, cy + 6), (cx - 18, cy - 8)], tension=0.25)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.ellipse(c, cx, cy - 24, 16, 5)
    ak.paint_path(c, ak.GREY, ak.outline_of(ak.GREY), 2.5)
    line(c, [(cx - 10, cy + 2), (cx + 10, cy - 2)], ak.WHITE, 4)


def trash_eggshell(c, cx, cy):
    for d in (-1, 1):
        c.new_path()
        x = cx + d * 12
        c.move_to(x - 16, cy)
        c.line_to(x - 10, cy - 8)
        c.line_to(x - 4, cy)
        c.line_to(x + 2, cy - 9)
        c.line_to(x + 8, cy)
        c.line_to(x + 14, cy - 7)
        c.line_to(x + 16, cy)
        c.curve_to(x + 16, cy + 24, x - 16, cy + 24, x - 16, cy)
        c.close_path()
        ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 3)


def trash_wrapper(c, cx, cy):
    for d in (-1, 1):
        c.new_path()
        c.move_to(cx + d * 14, cy)
        c.line_to(cx + d * 30, cy - 12)
        c.line_to(cx + d * 30, cy + 12)
        c.close_path()
        ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    ak.ellipse(c, cx, cy, 18, 13)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    line(c, [(cx - 8, cy - 4), (cx + 8, cy + 4)], ak.WHITE, 3)


def trash_cup(c, cx, cy):
    c.new_path()
    c.move_to(cx - 20, cy - 16)
    c.line_to(cx + 20, cy - 16)
    c.line_to(cx + 14, cy + 20)
    c.line_to(cx - 14, cy + 20)
    c.close_path()
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3)
    c.new_path()
    c.move_to(cx - 20, cy - 16)
    c.line_to(cx + 4, cy - 26)
    c.line_to(cx + 22, cy - 18)
    ak.set_color(c, ak.outline_of(ak.SKY))
    c.set_line_width(3)
    c.stroke()
    ak.rounded_rect(c, cx - 16, cy - 2, 32, 10, 3)
    ak.paint_path(c, ak.SKY, False)


def trash_carton(c, cx, cy):
    c.save()
    c.translate(cx, cy)
    c.rotate(0.35)
    ak.rounded_rect(c, -16, -16, 32, 40, 4)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3)
    c.new_path()
    c.move_to(-16, -16)
    c.line_to(0, -30)
    c.line_to(16, -16)
    c.close_path()
    ak.paint_path(c, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.SKY), 3)
    ak.rounded_rect(c, -12, 0, 24, 14, 3)
    ak.paint_path(c, ak.SKY, False)
    c.restore()


def trash_teabag(c, cx, cy):
    line(c, [(cx, cy - 8), (cx + 8, cy - 30)], ak.GREY, 2)
    ak.rounded_rect(c, cx + 2, cy - 38, 16, 12, 3)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2.5)
    ak.rounded_rect(c, cx - 18, cy - 10, 36, 38, 8)
    ak.paint_path(c, ak.rgb("#C9A27A"), ak.outline_of(ak.WOOD), 3)
    ak.blob(c, cx - 2, cy + 10, 10, 8, seed=3)
    ak.set_color(c, ak.WOOD_DARK, 0.5)
    c.fill()


def trash_cap(c, cx, cy):
    ak.spiky_blob(c, cx, cy, 20, spikes=12, depth=0.12, seed=4)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.circle(c, cx, cy, 11)
    ak.paint_path(c, ak.lighter(ak.SUNNY, 0.3), ak.outline_of(ak.SUNNY), 2)


TRASH = [trash_apple_core, trash_banana, trash_fishbone, trash_paper, trash_can, trash_eggshell, trash_wrapper,
         trash_cup, trash_carton, trash_teabag, trash_cap]


def trash(out):
    for i, fn in enumerate(TRASH):
        # drawn at 1.25x so each piece is about 60-80 points across
        s, c = ak.new_surface(112, 112)
        c.translate(56, 56)
        c.scale(1.25, 1.25)
        fn(c, 0, 0)
        ak.save_png(ak.trim(s, 2), out, "sf_trash_%d.png" % (i + 1))


# ---------------------------------------------------------------- sink scene

def plate(ctx, cx, cy, r, style):
    """A plate (style 0) or a bowl (style 1) seen from above."""
    if style == 0:
        ak.shape(ctx, lambda c: ak.circle(c, cx, cy, r), ak.WHITE, ak.outline_of(ak.SKY), 4)
        ak.circle(ctx, cx, cy, r * 0.68)
        ak.paint_path(ctx, ak.lighter(ak.SKY, 0.8), ak.lighter(ak.outline_of(ak.SKY), 0.3), 2.5)
        for k in range(12):
            a = k * math.pi / 6
            ak.circle(ctx, cx + math.cos(a) * r * 0.84, cy + math.sin(a) * r * 0.84, r * 0.06)
            ak.set_color(ctx, ak.SKY)
            ctx.fill()
    else:
        ak.shape(ctx, lambda c: ak.circle(c, cx, cy, r), ak.PINK, ak.outline_of(ak.PINK), 4)
        ak.circle(ctx, cx, cy, r * 0.8)
        ak.paint_path(ctx, ak.radial(cx + r * 0.2, cy + r * 0.2, r, [(0, ak.WHITE), (1, ak.lighter(ak.PINK, 0.5))]),
                      ak.outline_of(ak.PINK), 2.5)
        for k in range(8):
            a = k * math.pi / 4 + 0.4
            ak.heart(ctx, cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9, r * 0.06)
            ak.paint_path(ctx, ak.WHITE, False)
    ak.highlight(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.1, alpha=0.7)


def dishes(out):
    size = DISH_R * 2 + 14
    for k in range(2):
        s, c = ak.new_surface(size, size)
        plate(c, size / 2, size / 2 - 2, DISH_R, k)
        ak.save_png(s, out, "ssink_brtn_%d.png" % (k + 1))

    # leftover food on the dish; it fits inside both dishes
    s, c = ak.new_surface(200, 160)
    stain(c, 100, 80, 66, 46, seed=51, color=ak.rgb("#A0603A"), alpha=0.85)
    ak.blob(c, 70, 70, 16, 10, seed=5)
    ak.paint_path(c, ak.rgb("#E07A4A"), False, alpha=0.85)
    ak.blob(c, 126, 94, 12, 9, seed=6)
    ak.paint_path(c, ak.MINT, False, alpha=0.8)
    ak.save_png(ak.trim(s, 2), out, "ssink_dirt_1.png")

    # the froth patch covers the dish; its bounds are also where the lemon squeezes
    s, c = ak.new_surface(236, 210)
    froth(c, 118, 105, 100, 90, seed=61)
    ak.save_png(s, out, "ssink_bubbles_1.png")


def froth(ctx, cx, cy, rx, ry, seed):
    rnd = ak.seeded(seed)
    ak.blob(ctx, cx, cy, rx * 0.85, ry * 0.85, n=12, wobble=0.1, seed=seed)
    ak.set_color(ctx, ak.WHITE, 0.85)
    ctx.fill()
    for _ in range(46):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.random())
        x, y = cx + math.cos(a) * rx * d * 0.95, cy + math.sin(a) * ry * d * 0.95
        r = rnd.uniform(8, 20) * (1.1 - d * 0.4)
        ak.circle(ctx, x, y, r)
        ak.set_color(ctx, ak.WHITE, 0.95)
        ctx.fill_preserve()
        ak.set_color(ctx, ak.lighter(ak.SKY, 0.2), 0.9)
        ctx.set_line_width(2)
        ctx.stroke()
        ak.highlight(ctx, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18, alpha=0.9)


def lemon(out):
    s, c = ak.new_surface(124, 96)
    cx, cy = 62, 50
    ak.shape(c, lambda x: ak.ellipse(x, cx, cy, 54, 38), ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.ellipse(c, cx, cy, 44, 29)
    ak.paint_path(c, ak.lighter(ak.SUNNY, 0.55), ak.outline_of(ak.SUNNY), 2.5)
    for k in range(8):
        a = k * math.pi / 4
        c.new_path()
        c.move_to(cx, cy)
        c.line_to(cx + math.cos(a - 0.3) * 38, cy + math.sin(a - 0.3) * 25)
        c.line_to(cx + math.cos(a + 0.3) * 38, cy + math.sin(a + 0.3) * 25)
        c.close_path()
        ak.set_color(c, ak.SUNNY, 0.8)
        c.fill()
    ak.ellipse(c, cx, cy, 6, 4)
    ak.paint_path(c, ak.WHITE, False)
    ak.face(c, cx, cy + 4, 38, "happy")
    ak.save_png(s, out, "ssink_lemon.png")

    s, c = ak.new_surface(30, 40)
    ak.smooth_closed(c, [(15, 3), (25, 22), (15, 36), (5, 22)], tension=0.7)
    ak.paint_path(c, ak.lighter(ak.SUNNY, 0.2), ak.outline_of(ak.SUNNY), 2.5)
    ak.highlight(c, 11, 22, 3, 6, alpha=0.9, angle=0)
    ak.save_png(s, out, "ssink_lemon_drop.png")


def soap(out):
    # the game attaches a bubble emitter at (73, 70) from this image's bottom-left: the soap's top
    sw, sh = 146, 100
    s, c = ak.new_surface(sw, sh)
    ak.shape(c, lambda x: ak.rounded_rect(x, 10, 32, sw - 20, sh - 44, 26), ak.PINK, ak.outline_of(ak.PINK), 4)
    ak.rounded_rect(c, 26, 40, sw - 52, sh - 66, 16)
    ak.paint_path(c, ak.lighter(ak.PINK, 0.35), ak.outline_of(ak.PINK), 2.5)
    ak.face(c, sw / 2, 62, 44, "happy")
    for (x, y, r) in ((40, 26, 10), (62, 18, 13), (90, 22, 9), (108, 30, 7)):
        bubble_small(c, x, y, r)
    ak.save_png(s, out, "ssink_soap.png")


def bubble_small(c, x, y, r):
    ak.circle(c, x, y, r)
    ak.set_color(c, ak.WHITE, 0.8)
    c.fill_preserve()
    ak.set_color(c, ak.lighter(ak.SKY, 0.1))
    c.set_line_width(2)
    c.stroke()
    ak.highlight(c, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18, alpha=0.9)


SHOWER_W, SHOWER_H = 240, 300


def shower_head(ctx, spray):
    """A hand shower: the head at the top, the hose off to the right, optional water jets below."""
    cx, cy = 112, 74
    outlined_stroke(ctx, [(cx + 60, cy - 6), (cx + 120, cy - 30), (cx + 150, cy + 50), (cx + 126, cy + 120)],
                    ak.GREY, 10, curve=True)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.15)
    ak.rounded_rect(ctx, 20, -16, 72, 30, 14)
    ak.paint_path(ctx, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.SKY), 4)
    ak.ellipse(ctx, 0, 12, 58, 22)
    ak.paint_path(ctx, ak.SKY, ak.outline_of(ak.SKY), 4)
    ak.ellipse(ctx, 0, 26, 52, 12)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 3)
    for k in range(-3, 4):
        ak.circle(ctx, k * 13, 27, 2.6)
        ak.set_color(ctx, ak.outline_of(ak.SKY))
        ctx.fill()
    ctx.restore()
    if spray:
        rnd = ak.seeded(spray)
        for k in range(-3, 4):
            x0 = cx + k * 12.5
            y0 = cy + 38 + k * 1.5
            length = 150 + rnd.uniform(0, 50)
            spread = k * 9
            for w, col, a in ((16, ak.SKY, 0.75), (7, ak.WHITE, 0.95)):
                ctx.new_path()
                ctx.move_to(x0, y0)
                ctx.curve_to(x0 + spread * 0.3, y0 + length * 0.4, x0 + spread, y0 + length * 0.7, x0 + spread * 1.2,
                             y0 + length)
                ctx.set_dash([22, 10] if spray == 1 else [12, 16], rnd.uniform(0, 20))
                ak.set_color(ctx, col, a)
                ctx.set_line_width(w)
                ctx.stroke()
            ctx.set_dash([])
        for _ in range(10):
            x, y = cx + rnd.uniform(-70, 70), cy + rnd.uniform(170, 215)
            ak.ellipse(ctx, x, y, 4, 6)
            ak.set_color(ctx, ak.lighter(ak.SKY, 0.2), 0.8)
            ctx.fill()


def shower(out):
    for name, spray in (("sk_shower.png", 0), ("sk_shower_1.png", 1), ("sk_shower_2.png", 2)):
        s, c = ak.new_surface(SHOWER_W, SHOWER_H)
        shower_head(c, spray)
        ak.save_png(s, out, name)


def rack_back(ctx):
    """The wall rack behind the drying dishes: a rail, two posts and a ledge under each dish."""
    x0, x1, y0 = 630, 1012, py(545)
    for x in (x0 + 10, x1 - 26):
        ak.rounded_rect(ctx, x, y0, 16, py(262) - y0, 6)
        ak.paint_path(ctx, ak.WOOD, ak.outline_of(ak.WOOD), 3.5)
    for k in range(9):
        x = x0 + 44 + k * 40
        line(ctx, [(x, y0 + 18), (x, py(300))], ak.lighter(ak.GREY, 0.2), 4)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, x0, y0, x1 - x0, 18, 8), ak.WOOD, ak.outline_of(ak.WOOD), 3.5)
    for (lx0, lx1, top) in ((x0, 842, 320), (786, x1, 272)):
        ak.rounded_rect(ctx, lx0, py(top), lx1 - lx0, 16, 7)
        ak.paint_path(ctx, ak.WOOD_DARK, ak.outline_of(ak.WOOD_DARK), 3.5)


def rack_front(ctx, j):
    """Short wires in front of dish j's lower rim; they stay clear of the dish being washed."""
    x, y = RACK_DISHES[j]
    xs = range(704, 824, 24) if j == 0 else range(826, 962, 24)
    for xx in xs:
        line(ctx, [(xx, py(y - DISH_R + 4)), (xx, py(y - DISH_R + 52))], ak.outline_of(ak.GREY), 7)
        line(ctx, [(xx, py(y - DISH_R + 4)), (xx, py(y - DISH_R + 52))], ak.WHITE, 3)


def sink_layers(out):
    s, c = ak.new_surface(W, H)
    counter_y = py(380)
    tiles(c, 0, 0, W, counter_y, 68, ak.WHITE, ak.lighter(ak.SKY, 0.6), ak.lighter(ak.SKY, 0.25))
    window(c, 120, 60, 220, 170, ak.MINT)
    # counter top
    c.rectangle(0, counter_y, W, H - counter_y)
    c.set_source(ak.vgrad(counter_y, H, ak.CREAM, ak.darker(ak.CREAM, 0.08)))
    c.fill()
    line(c, [(0, counter_y), (W, counter_y)], ak.outline_of(ak.WOOD), 4)
    ak.rounded_rect(c, -4, H - 34, W + 8, 40, 0)
    ak.paint_path(c, ak.MINT, ak.outline_of(ak.MINT), 4)
    # the basin around the dish at (648, 240)
    bx0, bx1, by0, by1 = 448, 848, py(362), py(84)
    ak.rounded_rect(c, bx0 - 16, by0 - 14, bx1 - bx0 + 32, by1 - by0 + 28, 50)
    ak.paint_path(c, ak.lighter(ak.GREY, 0.35), ak.outline_of(ak.GREY), 4)
    ak.rounded_rect(c, bx0, by0, bx1 - bx0, by1 - by0, 40)
    ak.paint_path(c, ak.linear(0, by0, 0, by1, [(0, ak.darker(ak.GREY, 0.15)), (1, ak.lighter(ak.GREY, 0.2))]),
                  ak.outline_of(ak.GREY), 3.5)
    ak.circle(c, 648, py(110), 12)
    ak.paint_path(c, ak.darker(ak.GREY, 0.3), ak.outline_of(ak.GREY), 3)
    # tap on the left of the basin
    outlined_stroke(c, [(400, by0 + 40), (400, by0 - 60), (500, by0 - 60), (500, by0 - 10)], ak.GREY, 14)
    ak.circle(c, 400, by0 + 30, 18)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    # sponge dish and a bottle on the right counter
    ak.rounded_rect(c, 900, py(180), 150, 40, 14)
    ak.paint_path(c, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.SKY), 3)
    plant_pot(c, 170, py(100), 80, ak.LILAC)
    rack_back(c)
    ak.save_jpg(s, out, "ssink_bg_1.jpg")

    for k in range(2):
        s, c = ak.full_layer()
        for j in range(k + 1):
            x, y = RACK_DISHES[j]
            plate(c, x, py(y) - 2, DISH_R, j)
            rack_front(c, j)
        ak.save_png(s, out, "ssink_utensil_%d.png" % (k + 1))


def main():
    out = ak.out_dir()
    germs(out)
    sponge_and_marker(out)
    hub_background(out)
    hub_pictures(out)
    table_layer(out)
    story_card(out, "sk_story.png", "Clean the fridge, then wash up!", kitchen_story_art, ak.ORANGE)
    fridge_background(out)
    fridge_layers(out)
    bin_layers(out)
    fridge_stains(out)
    foods(out)
    trash(out)
    dishes(out)
    lemon(out)
    soap(out)
    shower(out)
    sink_layers(out)
    print("gen_art_kitchen: wrote kitchen, germ, sponge and marker images to", out)


if __name__ == "__main__":
    main()
