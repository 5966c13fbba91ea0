#!/usr/bin/env python3
"""Bedroom art: the room, its clutter, the containers, the decoration designs
and the aquarium close-up.

Usage: gen_art_bedroom.py RESOURCES_DIR

Where things are drawn (design points, origin bottom-left):
- wall above the floor line at y 240; a dresser at x 532..724, y 128..252
  carries the aquarium (628, 320) and stain 3 (648, 200) on its drawers;
  stains 1, 2 and 4 are on the wallpaper.
- the bed fills x 705..1092: its top runs from y 340 (back) to y 170 (front)
  so toys 2, 3 and clothes 3, 4 lie on it; the bed cover sparkle is (868, 170).
- the carpet is an oval round (290, 90) on the floor, under the dustbin.
- dustbin, toy basket and laundry basket are drawn for the basket point
  (128, 120): the back image holds the inside, the front image the wall that
  hides what falls in ((123, 85), (148, 110), (123, 80)).
- the aquarium close-up: the tank at (498, 370) stands on a table top whose
  surface is at y 170..190, where the sponge rests.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artkit_rooms as kr  # noqa: E402
from artkit_rooms import ak, px  # noqa: E402

OUT = ak.out_dir()
written = []


def save(surf, name):
    ak.save(surf, OUT, name)
    written.append(name)


FLOOR_Y = px(0, 240)[1]          # 400
WALL_A = ak.rgb("#FFF1E6")
WALL_B = ak.rgb("#FFE3EC")
WATER = ak.rgb("#6CC3EE")
MURK = ak.rgb("#8FA35A")


# ================================================================ room background

def bunting(ctx, x0, x1, y, sag, colors):
    ctx.move_to(x0, y)
    ctx.curve_to(x0 + (x1 - x0) / 3, y + sag, x0 + (x1 - x0) * 2 / 3, y + sag, x1, y)
    ak.set_color(ctx, ak.OUTLINE, 0.7)
    ctx.set_line_width(2.5)
    ctx.stroke()
    n = int((x1 - x0) / 46)
    for i in range(n):
        t = (i + 0.5) / n
        bx = x0 + (x1 - x0) * t
        by = y + sag * 4 * t * (1 - t) * 0.75
        ctx.new_path()
        ctx.move_to(bx - 16, by)
        ctx.line_to(bx + 16, by)
        ctx.line_to(bx, by + 30)
        ctx.close_path()
        ak.paint_path(ctx, colors[i % len(colors)], None, 2.5)


def dresser(ctx):
    x0, x1 = 532, 724
    top, bottom = px(0, 252)[1], px(0, 128)[1]
    for lx in (x0 + 16, x1 - 28):
        ak.rounded_rect(ctx, lx, bottom - 6, 12, 22, 4)
        ak.paint_path(ctx, ak.WOOD_DARK, None, 3)

    def body(c):
        ak.rounded_rect(c, x0, top + 8, x1 - x0, bottom - top - 8, 10)

    ak.shape(ctx, body, ak.vgrad(top, bottom, ak.WOOD, ak.WOOD_DARK), None, 4)
    ak.rounded_rect(ctx, x0 - 10, top, x1 - x0 + 20, 18, 8)
    ak.paint_path(ctx, ak.lighter(ak.WOOD, 0.2), None, 3.5)
    dh = (bottom - top - 36) / 2.0
    for k in range(2):
        y = top + 26 + k * (dh + 4)
        ak.rounded_rect(ctx, x0 + 14, y, x1 - x0 - 28, dh - 4, 8)
        ak.set_color(ctx, ak.lighter(ak.WOOD, 0.15))
        ctx.fill_preserve()
        ak.set_color(ctx, ak.outline_of(ak.WOOD), 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ak.rounded_rect(ctx, (x0 + x1) / 2 - 18, y + dh / 2 - 8, 36, 10, 5)
        ak.paint_path(ctx, ak.SUNNY, None, 2.5)


def window(ctx, x0, y0, w, h):
    def frame(c):
        ak.rounded_rect(c, x0, y0, w, h, 20)

    ak.shape(ctx, frame, ak.WHITE, ak.outline_of(ak.SKY), 4)
    ak.rounded_rect(ctx, x0 + 12, y0 + 12, w - 24, h - 24, 12)
    ctx.set_source(ak.vgrad(y0, y0 + h, ak.rgb("#9ED8F7"), ak.rgb("#DDF2FD")))
    ctx.fill()
    ctx.save()
    ak.rounded_rect(ctx, x0 + 12, y0 + 12, w - 24, h - 24, 12)
    ctx.clip()
    for (cx, cy, s) in ((x0 + 60, y0 + 50, 1.0), (x0 + w - 55, y0 + 85, 0.7)):
        for dx, dy, r in ((-18, 4, 14), (0, -6, 19), (20, 4, 14)):
            ak.circle(ctx, cx + dx * s, cy + dy * s, r * s)
        ak.set_color(ctx, ak.WHITE)
        ctx.fill()
    ak.circle(ctx, x0 + w - 40, y0 + 40, 18)
    ak.paint_path(ctx, ak.SUNNY, None, 3)
    ctx.restore()
    ctx.rectangle(x0 + w / 2 - 5, y0 + 12, 10, h - 24)
    ctx.rectangle(x0 + 12, y0 + h / 2 - 5, w - 24, 10)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 2.5)
    # curtains and rod
    ctx.move_to(x0 - 30, y0 - 8)
    ctx.line_to(x0 + w + 30, y0 - 8)
    ak.set_color(ctx, ak.WOOD_DARK)
    ctx.set_line_width(7)
    ctx.stroke()
    for side in (-1, 1):
        ex = x0 - 24 if side < 0 else x0 + w + 24
        ix = x0 + 34 if side < 0 else x0 + w - 34

        def curtain(c, ex=ex, ix=ix):
            c.move_to(ex, y0 - 8)
            c.line_to(ix, y0 - 8)
            c.curve_to(ix - side * 10, y0 + h * 0.4, (ix + ex) / 2, y0 + h * 0.7, ex + side * 4, y0 + h + 10)
            c.line_to(ex, y0 + h + 10)
            c.close_path()

        ak.shape(ctx, curtain, ak.vgrad(y0, y0 + h, ak.lighter(ak.LILAC, 0.2), ak.LILAC), None, 3.5)


def poster(ctx, x0, y0, w, h):
    def frame(c):
        ak.rounded_rect(c, x0, y0, w, h, 10)

    ak.shape(ctx, frame, ak.WHITE, ak.outline_of(ak.WOOD), 4)
    ctx.save()
    ak.rounded_rect(ctx, x0 + 10, y0 + 10, w - 20, h - 20, 6)
    ctx.clip()
    ak.set_color(ctx, ak.lighter(ak.SKY, 0.5))
    ctx.paint()
    cx, cy = x0 + w / 2, y0 + h - 16
    for k, col in enumerate((ak.CORAL, ak.ORANGE, ak.SUNNY, ak.MINT, ak.SKY, ak.LILAC)):
        ctx.new_path()
        ctx.arc(cx, cy, w * 0.42 - k * 8, math.pi, 2 * math.pi)
        ak.set_color(ctx, col)
        ctx.set_line_width(8)
        ctx.stroke()
    ctx.restore()


def sbc_bg():
    surf, ctx = kr.layer()
    kr.wallpaper_stripes(ctx, 0, 0, ak.SCREEN_W, FLOOR_Y, WALL_A, WALL_B, 38)
    rnd = ak.seeded(201)
    for _ in range(26):
        x, y = rnd.uniform(10, 1086), rnd.uniform(80, FLOOR_Y - 20)
        ak.star(ctx, x, y, 7, rounded=0.6)
        ak.set_color(ctx, ak.SUNNY, 0.55)
        ctx.fill()
    kr.planks(ctx, 0, FLOOR_Y, ak.SCREEN_W, ak.SCREEN_H, (548, -500), ak.lighter(ak.WOOD, 0.2), ak.WOOD_DARK,
              n=16, rows=4)
    ctx.rectangle(0, FLOOR_Y - 12, ak.SCREEN_W, 16)
    ak.set_color(ctx, ak.WHITE)
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.WOOD))
    ctx.set_line_width(2.5)
    ctx.stroke()
    bunting(ctx, -10, 720, 10, 50, [ak.CORAL, ak.SUNNY, ak.MINT, ak.SKY, ak.LILAC, ak.PINK])
    window(ctx, 800, 46, 200, 170)
    poster(ctx, 360, 96, 140, 110)
    dresser(ctx)
    save(surf, "sbc_bg.png")


# ================================================================ bed and carpet

BED_BACK_Y, BED_FRONT_Y = px(0, 340)[1], px(0, 170)[1]    # 300, 470
BED_DRAPE_Y = px(0, 92)[1]                                 # 548
BED_BACK_X0, BED_BACK_X1 = 770, 1040
BED_FRONT_X0, BED_FRONT_X1 = 712, 1076
FOLD_T = 0.7   # where the cover is turned down, from left (0) to right (1)

COVERS = [  # kind, (base, colour a, colour b)
    ("stripes", (ak.lighter(ak.SKY, 0.3), ak.WHITE, ak.lighter(ak.SKY, 0.6))),
    ("dots", (ak.PINK, ak.WHITE, ak.lighter(ak.CORAL, 0.3))),
    ("stars", (ak.LILAC, ak.SUNNY, ak.WHITE)),
    ("hearts", (ak.lighter(ak.MINT, 0.2), ak.CORAL, ak.PINK)),
    ("checks", (ak.SUNNY, ak.lighter(ak.ORANGE, 0.15), ak.ORANGE)),
    ("plaid", (ak.lighter(ak.CORAL, 0.25), ak.darker(ak.CORAL, 0.15), ak.WHITE)),
]

CARPETS = [
    ("stripes", (ak.SUNNY, ak.CORAL, ak.SKY)),
    ("dots", (ak.lighter(ak.SKY, 0.2), ak.WHITE, ak.SUNNY)),
    ("stars", (ak.darker(ak.LILAC, 0.1), ak.SUNNY, ak.WHITE)),
    ("hearts", (ak.PINK, ak.WHITE, ak.CORAL)),
    ("flowers", (ak.MINT, ak.WHITE, ak.PINK)),
    ("plaid", (ak.lighter(ak.ORANGE, 0.2), ak.WOOD_DARK, ak.CREAM)),
]


def lerp(a, b, t):
    return a + (b - a) * t


def bed_top(c, t0=0.0, t1=1.0):
    """The part of the mattress top between t0 and t1 along the bed."""
    c.move_to(lerp(BED_BACK_X0, BED_BACK_X1, t0), BED_BACK_Y)
    c.line_to(lerp(BED_BACK_X0, BED_BACK_X1, t1), BED_BACK_Y)
    c.line_to(lerp(BED_FRONT_X0, BED_FRONT_X1, t1), BED_FRONT_Y)
    c.line_to(lerp(BED_FRONT_X0, BED_FRONT_X1, t0), BED_FRONT_Y)
    c.close_path()


def bed_front(c, t0=0.0, t1=1.0, bottom=BED_DRAPE_Y):
    x0, x1 = lerp(BED_FRONT_X0, BED_FRONT_X1, t0), lerp(BED_FRONT_X0, BED_FRONT_X1, t1)
    c.move_to(x0, BED_FRONT_Y)
    c.line_to(x1, BED_FRONT_Y)
    c.line_to(x1, bottom - 14)
    c.curve_to(x1, bottom, x1 - 6, bottom, x1 - 18, bottom)
    c.line_to(x0 + 18, bottom)
    c.curve_to(x0 + 6, bottom, x0, bottom, x0, bottom - 14)
    c.close_path()


def draw_bed(ctx, cover):
    kind, cols = cover
    # headboard at the right end
    hx0, hx1, hy0, hy1 = 1028, 1092, px(0, 470)[1], px(0, 70)[1]

    def headboard(c):
        c.move_to(hx0, hy1)
        c.line_to(hx0, hy0 + 40)
        c.curve_to(hx0, hy0 - 6, hx1, hy0 - 6, hx1, hy0 + 40)
        c.line_to(hx1, hy1)
        c.close_path()

    ak.shape(ctx, headboard, ak.vgrad(hy0, hy1, ak.lighter(ak.WOOD, 0.15), ak.WOOD_DARK), None, 4)
    ak.heart(ctx, (hx0 + hx1) / 2, hy0 + 52, 14)
    ak.paint_path(ctx, ak.CORAL, None, 3)
    # legs and frame
    for lx in (BED_FRONT_X0 + 20, BED_FRONT_X1 - 40):
        ak.rounded_rect(ctx, lx, BED_DRAPE_Y - 10, 20, 44, 6)
        ak.paint_path(ctx, ak.WOOD_DARK, None, 3.5)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, BED_FRONT_X0 - 4, BED_DRAPE_Y - 24, BED_FRONT_X1 - BED_FRONT_X0 + 8,
                                            30, 8),
             ak.vgrad(BED_DRAPE_Y - 24, BED_DRAPE_Y + 6, ak.WOOD, ak.WOOD_DARK), None, 3.5)
    # sheet (white) under everything
    ak.shape(ctx, lambda c: bed_top(c), ak.WHITE, ak.outline_of(ak.SKY), 3.5, shadow=False)
    # cover: top up to the fold and the whole front drape
    for path in (lambda c: bed_top(c, 0.0, FOLD_T), lambda c: bed_front(c)):
        ctx.save()
        ctx.new_path()
        path(ctx)
        ctx.clip()
        kr.pattern_fill(ctx, kind, cols, 600, 250, 1096, 640, s=30, seed=7)
        ctx.restore()
    # shading: the front drape is a little darker than the top
    ctx.new_path()
    bed_front(ctx)
    ak.set_color(ctx, (0, 0, 0), 0.1)
    ctx.fill()
    edge = ak.outline_of(cols[0])
    for path in (lambda c: bed_top(c, 0.0, FOLD_T), lambda c: bed_front(c)):
        ctx.new_path()
        path(ctx)
        ak.set_color(ctx, edge)
        ctx.set_line_width(3.5)
        ctx.stroke()
    # turned-down fold
    ctx.new_path()
    bed_top(ctx, FOLD_T - 0.06, FOLD_T)
    ak.set_color(ctx, ak.lighter(cols[0], 0.45))
    ctx.fill_preserve()
    ak.set_color(ctx, edge)
    ctx.set_line_width(3)
    ctx.stroke()
    # pillow
    pcx, pcy = 972, (BED_BACK_Y + BED_FRONT_Y) / 2 - 20

    def pillow(c):
        ak.blob(c, pcx, pcy, 52, 34, n=8, wobble=0.06, seed=3)

    ak.shape(ctx, pillow, ak.vgrad(pcy - 34, pcy + 34, ak.WHITE, ak.rgb("#E6F1FA")), ak.outline_of(ak.SKY), 3.5)
    ak.ellipse(ctx, pcx - 10, pcy - 6, 22, 6)
    ak.set_color(ctx, ak.lighter(ak.SKY, 0.5), 0.8)
    ctx.fill()
    # a small footboard at the left end
    fx = BED_FRONT_X0 - 6

    def foot(c):
        ak.rounded_rect(c, fx - 10, BED_FRONT_Y - 60, 22, BED_DRAPE_Y - BED_FRONT_Y + 66, 10)

    ak.shape(ctx, foot, ak.vgrad(BED_FRONT_Y - 60, BED_DRAPE_Y, ak.lighter(ak.WOOD, 0.15), ak.WOOD_DARK), None, 3.5)
    ak.circle(ctx, fx + 1, BED_FRONT_Y - 62, 12)
    ak.paint_path(ctx, ak.SUNNY, None, 3)


def sbc_beds():
    for i, cover in enumerate(COVERS, 1):
        surf, ctx = kr.layer()
        draw_bed(ctx, cover)
        save(surf, "sbc_bed_%d.png" % i)


CARPET_C = px(290, 90)    # (290, 550)
CARPET_RX, CARPET_RY = 240, 72


def draw_carpet(ctx, design):
    kind, cols = design
    cx, cy = CARPET_C

    def rug(c):
        ak.ellipse(c, cx, cy, CARPET_RX, CARPET_RY)

    ak.drop_shadow(ctx, rug, dy=5, alpha=0.22)
    ctx.save()
    rug(ctx)
    ctx.clip()
    # pattern squashed into the floor's perspective
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.45)
    kr.pattern_fill(ctx, kind, cols, -CARPET_RX, -CARPET_RY / 0.45, CARPET_RX, CARPET_RY / 0.45, s=44, seed=11)
    ctx.restore()
    ctx.restore()
    # border ring
    ak.ellipse(ctx, cx, cy, CARPET_RX - 12, CARPET_RY - 8)
    ak.set_color(ctx, ak.WHITE, 0.7)
    ctx.set_line_width(5)
    ctx.stroke()
    rug(ctx)
    ak.set_color(ctx, ak.outline_of(cols[0]))
    ctx.set_line_width(4)
    ctx.stroke()


def sbc_carpets():
    for i, design in enumerate(CARPETS, 1):
        surf, ctx = kr.layer()
        draw_carpet(ctx, design)
        save(surf, "sbc_carpet_%d.png" % i)
    # the overlay only ever holds a design image at opacity 0; it starts as the
    # plain rug outline so it has the full-screen size of the designs it takes
    surf, ctx = kr.layer()
    ak.ellipse(ctx, CARPET_C[0], CARPET_C[1], CARPET_RX, CARPET_RY)
    ak.set_color(ctx, ak.CREAM, 0.6)
    ctx.fill()
    save(surf, "sbc_carpet.png")


# ================================================================ containers

BOX_W, BOX_H = 196, 206  # all container images; basket point (128, 120) is their centre


def bin_shape(c, w, top, bottom, taper):
    c.move_to(8, top)
    c.line_to(w - 8, top)
    c.line_to(w - 8 - taper, bottom - 12)
    c.curve_to(w - 8 - taper, bottom, w - 20 - taper, bottom, w - 28 - taper, bottom)
    c.line_to(28 + taper, bottom)
    c.curve_to(20 + taper, bottom, 8 + taper, bottom, 8 + taper, bottom - 12)
    c.close_path()


OPEN_Y = 70      # centre line of the containers' opening inside their images
OPEN_RY = 22


def container_back(ctx, w, h, rim, inside):
    """The far half of the rim and the dark inside, seen through the opening."""
    ak.ellipse(ctx, w / 2, OPEN_Y, w / 2 - 8, OPEN_RY)
    ak.paint_path(ctx, rim, None, 4)
    ak.ellipse(ctx, w / 2, OPEN_Y + 3, w / 2 - 20, OPEN_RY - 8)
    ctx.set_source(ak.vgrad(OPEN_Y - OPEN_RY, OPEN_Y + OPEN_RY, ak.darker(inside, 0.45), ak.darker(inside, 0.2)))
    ctx.fill()


def front_rim(ctx, w, rim):
    """The near half of the rim, drawn over whatever lies in the container."""
    ctx.new_path()
    ctx.save()
    ctx.translate(w / 2, OPEN_Y)
    ctx.scale(w / 2 - 8, OPEN_RY)
    ctx.arc(0, 0, 1, 0, math.pi)
    ctx.restore()
    ctx.save()
    ctx.translate(w / 2, OPEN_Y + 3)
    ctx.scale(w / 2 - 20, OPEN_RY - 8)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.close_path()
    ak.paint_path(ctx, rim, None, 4)


def dustbin_front(ctx, w, h):
    body = ak.CORAL

    def shape(c):
        bin_shape(c, w, OPEN_Y, h - 10, 16)

    ak.shape(ctx, shape, ak.linear(0, 0, w, 0, [(0, ak.lighter(body, 0.2)), (0.4, ak.lighter(body, 0.35)),
                                               (1, ak.darker(body, 0.08))]), None, 4)
    # ribs
    for k in range(5):
        x = 40 + k * (w - 80) / 4.0
        ctx.move_to(x, OPEN_Y + 30)
        ctx.line_to(x + (w / 2 - x) * 0.08, h - 30)
        ak.set_color(ctx, ak.darker(body, 0.12), 0.6)
        ctx.set_line_width(5)
        ctx.stroke()
    front_rim(ctx, w, ak.lighter(body, 0.15))
    ak.face(ctx, w / 2, OPEN_Y + 64, 70, "happy")
    ak.highlight(ctx, 40, OPEN_Y + 60, 8, 30, 0.55, 0.1)


def dustbin_back(ctx, w, h):
    container_back(ctx, w, h, ak.lighter(ak.CORAL, 0.15), ak.CORAL)


def toy_basket_front(ctx, w, h):
    body = ak.WOOD

    def shape(c):
        bin_shape(c, w, OPEN_Y, h - 14, 8)

    ak.shape(ctx, shape, ak.vgrad(OPEN_Y, h, ak.lighter(body, 0.2), ak.WOOD_DARK), None, 4)
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    # wicker weave
    for row in range(6):
        y = OPEN_Y + 22 + row * 18
        for col in range(9):
            x = 6 + col * 22 + (11 if row % 2 else 0)
            ak.rounded_rect(ctx, x, y, 18, 11, 5)
            ak.set_color(ctx, ak.lighter(body, 0.3 if (row + col) % 2 else 0.1))
            ctx.fill_preserve()
            ak.set_color(ctx, ak.darker(body, 0.25), 0.6)
            ctx.set_line_width(1.5)
            ctx.stroke()
    ctx.restore()
    ctx.new_path()
    shape(ctx)
    ak.set_color(ctx, ak.outline_of(ak.WOOD_DARK))
    ctx.set_line_width(4)
    ctx.stroke()
    front_rim(ctx, w, ak.CORAL)
    # label with a star
    ak.rounded_rect(ctx, w / 2 - 32, OPEN_Y + 40, 64, 44, 12)
    ak.paint_path(ctx, ak.CREAM, None, 3)
    ak.star(ctx, w / 2, OPEN_Y + 62, 16, rounded=0.5)
    ak.paint_path(ctx, ak.SUNNY, None, 2.5)


def toy_basket_back(ctx, w, h):
    container_back(ctx, w, h, ak.CORAL, ak.WOOD)
    # handles rising from the back rim
    for sx in (-1, 1):
        ctx.new_path()
        ctx.arc(w / 2 + sx * (w / 2 - 36), OPEN_Y - 4, 22, math.pi, 2 * math.pi)
        ak.set_color(ctx, ak.outline_of(ak.CORAL))
        ctx.set_line_width(11)
        ctx.stroke_preserve()
        ak.set_color(ctx, ak.CORAL)
        ctx.set_line_width(6)
        ctx.stroke()


def laundry_front(ctx, w, h):
    body = ak.LILAC

    def shape(c):
        bin_shape(c, w, OPEN_Y, h - 8, 10)

    ak.shape(ctx, shape, ak.linear(0, 0, w, 0, [(0, ak.lighter(body, 0.2)), (0.45, ak.lighter(body, 0.4)),
                                               (1, ak.darker(body, 0.05))]), None, 4)
    for row in range(4):
        for col in range(5):
            x = 42 + col * 28 + (14 if row % 2 else 0)
            y = OPEN_Y + 30 + row * 25
            if x > w - 40:
                continue
            ak.circle(ctx, x, y, 6)
            ak.set_color(ctx, ak.darker(body, 0.2), 0.6)
            ctx.fill()
    front_rim(ctx, w, ak.lighter(ak.SKY, 0.1))
    # a tag with a little shirt on it
    tx, ty = w / 2, OPEN_Y + 56
    ak.rounded_rect(ctx, tx - 34, ty - 24, 68, 48, 12)
    ak.paint_path(ctx, ak.WHITE, None, 3)
    ctx.save()
    ctx.translate(tx - 27, ty - 22)
    ctx.scale(0.52, 0.45)
    cloth_shirt(ctx, 106, 100)
    ctx.restore()


def laundry_back(ctx, w, h):
    container_back(ctx, w, h, ak.lighter(ak.SKY, 0.1), ak.LILAC)


def containers():
    pairs = [("sbc_dustbin_1.png", dustbin_front), ("sbc_dustbin_2.png", dustbin_back),
             ("sbc_toys_basket_1.png", toy_basket_front), ("sbc_toys_basket_2.png", toy_basket_back),
             ("sbc_basket_cloth_1.png", laundry_front), ("sbc_basket_cloth_2.png", laundry_back)]
    for name, fn in pairs:
        save(kr.drawn(BOX_W, BOX_H, fn), name)


# ================================================================ clutter

def trash_paper(ctx, w, h):
    cx, cy = w / 2, h / 2
    rnd = ak.seeded(8)
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = (35 if i % 2 == 0 else 29) * rnd.uniform(0.8, 1.08)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.9))

    def ball(c):
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.close_path()

    ak.shape(ctx, ball, ak.radial(cx - 8, cy - 8, 40, [(0, ak.WHITE), (1, ak.rgb("#E4DED2"))]), None, 3.5)
    for i in range(0, 12, 2):
        a = rnd.uniform(-0.3, 0.3)
        ctx.move_to(cx + rnd.uniform(-8, 8), cy + rnd.uniform(-8, 8))
        ctx.line_to(pts[i][0] * 0.85 + cx * 0.15, pts[i][1] * 0.85 + cy * 0.15 + a)
        ak.set_color(ctx, ak.GREY, 0.9)
        ctx.set_line_width(2.2)
        ctx.stroke()
    for k in range(3):
        ctx.move_to(cx - 16, cy - 10 + k * 9)
        ctx.line_to(cx + 14, cy - 8 + k * 9)
        ak.set_color(ctx, ak.SKY, 0.7)
        ctx.set_line_width(2)
        ctx.stroke()


def trash_banana(ctx, w, h):
    """A banana peel lying on the floor: three flaps spread out below the stem."""
    cx, cy = w / 2, 30
    yel = ak.SUNNY
    for ang, ln in ((0.35, 40), (1.57, 44), (2.8, 40)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        ctx.new_path()
        ctx.move_to(0, -11)
        ctx.curve_to(ln * 0.5, -16, ln * 0.95, -8, ln + 2, 2)
        ctx.curve_to(ln * 0.7, 10, ln * 0.3, 11, 0, 11)
        ctx.close_path()
        ak.paint_path(ctx, yel, None, 3.5)
        ctx.new_path()
        ctx.move_to(4, 0)
        ctx.curve_to(ln * 0.4, -4, ln * 0.7, -2, ln - 4, 1)
        ctx.curve_to(ln * 0.6, 5, ln * 0.3, 5, 4, 3)
        ctx.close_path()
        ak.set_color(ctx, ak.lighter(yel, 0.6))
        ctx.fill()
        ak.circle(ctx, ln * 0.75, -3, 2.5)
        ak.set_color(ctx, ak.WOOD_DARK, 0.8)
        ctx.fill()
        ctx.restore()
    ak.ellipse(ctx, cx, cy, 15, 12)
    ak.paint_path(ctx, yel, None, 3.5)
    ak.rounded_rect(ctx, cx - 5, cy - 26, 10, 16, 3)
    ak.paint_path(ctx, ak.WOOD_DARK, None, 2.5)


def trash_apple(ctx, w, h):
    cx, cy = w / 2, h / 2 + 4
    red = ak.rgb("#F26D6D")
    ak.shape(ctx, lambda c: ak.ellipse(c, cx, cy - 26, 20, 12), red, None, 3.5)
    ak.shape(ctx, lambda c: ak.ellipse(c, cx, cy + 22, 18, 10), red, None, 3.5)
    ctx.new_path()
    ctx.move_to(cx - 16, cy - 24)
    ctx.curve_to(cx - 6, cy - 8, cx - 6, cy + 6, cx - 15, cy + 20)
    ctx.line_to(cx + 15, cy + 20)
    ctx.curve_to(cx + 6, cy + 6, cx + 6, cy - 8, cx + 16, cy - 24)
    ctx.close_path()
    ak.paint_path(ctx, ak.CREAM, ak.outline_of(ak.CREAM), 3.5)
    for dy in (-4, 6):
        ak.ellipse(ctx, cx + (2 if dy > 0 else -2), cy + dy, 2.5, 4)
        ak.set_color(ctx, ak.WOOD_DARK)
        ctx.fill()
    ctx.move_to(cx, cy - 36)
    ctx.line_to(cx + 3, cy - 46)
    ak.set_color(ctx, ak.WOOD_DARK)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(cx + 3, cy - 42)
    ctx.curve_to(cx + 12, cy - 50, cx + 20, cy - 46, cx + 22, cy - 40)
    ctx.curve_to(cx + 14, cy - 36, cx + 8, cy - 38, cx + 3, cy - 42)
    ak.paint_path(ctx, ak.darker(ak.MINT, 0.1), None, 2.5)


def trash_box(ctx, w, h):
    x, y, bw, bh = w / 2 - 22, 22, 44, 58
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.18)
    ctx.translate(-w / 2, -h / 2)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, x, y, bw, bh, 6), ak.ORANGE, None, 3.5)
    # squashed corner and label
    ctx.new_path()
    ctx.move_to(x + bw, y + 14)
    ctx.line_to(x + bw - 12, y)
    ctx.line_to(x + bw, y)
    ctx.close_path()
    ak.paint_path(ctx, ak.darker(ak.ORANGE, 0.1), None, 2.5)
    ak.circle(ctx, x + bw / 2, y + bh / 2 + 4, 12)
    ak.paint_path(ctx, ak.SUNNY, None, 2.5)
    ak.circle(ctx, x + bw / 2 + 3, y + bh / 2 + 1, 4)
    ak.set_color(ctx, ak.lighter(ak.SUNNY, 0.6))
    ctx.fill()
    # straw
    ctx.move_to(x + 12, y + 2)
    ctx.line_to(x + 6, y - 16)
    ctx.line_to(x - 4, y - 18)
    ak.set_color(ctx, ak.outline_of(ak.PINK))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ak.set_color(ctx, ak.PINK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()


def clutter_trash():
    fns = [trash_paper, trash_banana, trash_apple, trash_box]
    for i, fn in enumerate(fns, 1):
        save(kr.item(110, 110, fn), "sbc_trash_%d.png" % i)


def toy_ball(ctx, w, h):
    cx, cy, r = w / 2, h / 2, 42
    ak.drop_shadow(ctx, lambda c: ak.circle(c, cx, cy, r))
    ctx.save()
    ak.circle(ctx, cx, cy, r)
    ctx.clip()
    cols = [ak.CORAL, ak.SUNNY, ak.SKY, ak.MINT, ak.WHITE, ak.LILAC]
    for k, col in enumerate(cols):
        a0 = -math.pi / 2 + k * math.pi / 3
        ctx.move_to(cx, cy - r * 0.15)
        ctx.arc(cx, cy - r * 0.15, r * 1.6, a0, a0 + math.pi / 3)
        ctx.close_path()
        ak.set_color(ctx, col)
        ctx.fill()
    ctx.restore()
    ak.circle(ctx, cx, cy, r)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    ak.face(ctx, cx, cy + 10, 46, "happy")
    ak.highlight(ctx, cx - 18, cy - 22, 12, 7, 0.7)


def toy_teddy(ctx, w, h):
    fur = ak.rgb("#D9A066")
    cx = w / 2
    for ex in (cx - 24, cx + 24):
        ak.circle(ctx, ex, 20, 12)
        ak.paint_path(ctx, fur, None, 3.5)
        ak.circle(ctx, ex, 20, 6)
        ak.set_color(ctx, ak.PINK)
        ctx.fill()
    # body, arms, legs
    for lx in (cx - 18, cx + 18):
        ak.ellipse(ctx, lx, 100, 14, 11)
        ak.paint_path(ctx, fur, None, 3.5)
    for sx in (-1, 1):
        ak.ellipse(ctx, cx + sx * 30, 74, 10, 16)
        ak.paint_path(ctx, fur, None, 3.5)
    ak.ellipse(ctx, cx, 78, 26, 26)
    ak.paint_path(ctx, fur, None, 3.5)
    ak.ellipse(ctx, cx, 82, 15, 15)
    ak.set_color(ctx, ak.lighter(fur, 0.45))
    ctx.fill()
    ak.circle(ctx, cx, 40, 27)
    ak.paint_path(ctx, fur, None, 3.5)
    ak.ellipse(ctx, cx, 50, 13, 10)
    ak.paint_path(ctx, ak.lighter(fur, 0.5), ak.outline_of(fur), 2.5)
    ak.ellipse(ctx, cx, 46, 5, 3.5)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.fill()
    ak.eye(ctx, cx - 11, 34, 5.5)
    ak.eye(ctx, cx + 11, 34, 5.5)
    ak.smile(ctx, cx, 53, 10)
    ak.cheeks(ctx, cx, 47, 18, 4)
    # bow tie
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx, 66)
        ctx.line_to(cx + sx * 14, 58)
        ctx.line_to(cx + sx * 14, 74)
        ctx.close_path()
        ak.paint_path(ctx, ak.CORAL, None, 2.5)
    ak.circle(ctx, cx, 66, 4)
    ak.paint_path(ctx, ak.CORAL, None, 2)


def toy_robot(ctx, w, h):
    cx = w / 2
    ctx.move_to(cx, 22)
    ctx.line_to(cx, 8)
    ak.set_color(ctx, ak.OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    ak.circle(ctx, cx, 8, 6)
    ak.paint_path(ctx, ak.CORAL, None, 2.5)
    for sx in (-1, 1):
        ak.rounded_rect(ctx, cx + sx * 34 - 6, 64, 12, 30, 6)
        ak.paint_path(ctx, ak.GREY, None, 3)
        ak.rounded_rect(ctx, cx + sx * 14 - 8, 96, 16, 14, 4)
        ak.paint_path(ctx, ak.GREY, None, 3)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, cx - 28, 58, 56, 42, 10), ak.LILAC, None, 3.5)
    for k, col in enumerate((ak.CORAL, ak.SUNNY, ak.MINT)):
        ak.circle(ctx, cx - 14 + k * 14, 80, 5)
        ak.paint_path(ctx, col, None, 2)
    ak.shape(ctx, lambda c: ak.rounded_rect(c, cx - 30, 20, 60, 40, 12), ak.SKY, None, 3.5)
    ak.rounded_rect(ctx, cx - 22, 26, 44, 28, 8)
    ak.set_color(ctx, ak.lighter(ak.SKY, 0.6))
    ctx.fill()
    ak.eye(ctx, cx - 10, 37, 6)
    ak.eye(ctx, cx + 10, 37, 6)
    ak.smile(ctx, cx, 46, 12)


def toy_car(ctx, w, h):
    body = ak.CORAL
    y0 = 30

    def shape(c):
        c.move_to(10, y0 + 40)
        c.curve_to(10, y0 + 22, 20, y0 + 18, 30, y0 + 18)
        c.line_to(38, y0 - 2)
        c.curve_to(42, y0 - 10, 48, y0 - 12, 56, y0 - 12)
        c.line_to(80, y0 - 12)
        c.curve_to(88, y0 - 12, 92, y0 - 8, 96, y0 + 2)
        c.line_to(102, y0 + 18)
        c.curve_to(112, y0 + 20, 116, y0 + 26, 116, y0 + 40)
        c.line_to(116, y0 + 44)
        c.line_to(10, y0 + 44)
        c.close_path()

    ak.shape(ctx, shape, ak.vgrad(y0 - 12, y0 + 44, ak.lighter(body, 0.2), body), None, 3.5)
    # windscreen with eyes
    ctx.new_path()
    ctx.move_to(44, y0 + 16)
    ctx.line_to(50, y0 - 2)
    ctx.curve_to(52, y0 - 6, 56, y0 - 6, 60, y0 - 6)
    ctx.line_to(78, y0 - 6)
    ctx.curve_to(84, y0 - 6, 87, y0 - 2, 90, y0 + 4)
    ctx.line_to(94, y0 + 16)
    ctx.close_path()
    ak.paint_path(ctx, ak.lighter(ak.SKY, 0.4), ak.outline_of(ak.SKY), 2.5)
    ak.eye(ctx, 60, y0 + 6, 7)
    ak.eye(ctx, 78, y0 + 6, 7)
    ak.smile(ctx, 63, y0 + 30, 20, width=3)
    ak.circle(ctx, 112, y0 + 30, 5)
    ak.paint_path(ctx, ak.SUNNY, None, 2)
    for wx in (34, 92):
        ak.circle(ctx, wx, y0 + 46, 14)
        ak.paint_path(ctx, ak.OUTLINE, ak.darker(ak.OUTLINE, 0.3), 2)
        ak.circle(ctx, wx, y0 + 46, 6)
        ak.paint_path(ctx, ak.GREY, None, 2)
    ak.highlight(ctx, 28, y0 + 26, 8, 4, 0.6, 0)


def clutter_toys():
    pieces = [(toy_ball, 100, 100), (toy_teddy, 100, 120), (toy_robot, 96, 118), (toy_car, 126, 96)]
    for i, (fn, w, h) in enumerate(pieces, 1):
        save(kr.item(w, h, fn), "sbc_toys_%d.png" % i)


def cloth_shirt(ctx, w, h):
    col = ak.SKY

    def shape(c):
        c.move_to(34, 12)
        c.curve_to(42, 22, 64, 22, 72, 12)
        c.line_to(100, 26)
        c.line_to(92, 48)
        c.line_to(80, 42)
        c.line_to(80, 92)
        c.line_to(26, 92)
        c.line_to(26, 42)
        c.line_to(14, 48)
        c.line_to(6, 26)
        c.close_path()

    ak.shape(ctx, shape, ak.vgrad(10, 92, ak.lighter(col, 0.2), col), None, 3.5)
    ak.star(ctx, 53, 60, 15, rounded=0.5)
    ak.paint_path(ctx, ak.SUNNY, None, 2.5)
    ctx.move_to(34, 12)
    ctx.curve_to(42, 22, 64, 22, 72, 12)
    ak.set_color(ctx, ak.WHITE, 0.8)
    ctx.set_line_width(4)
    ctx.stroke()


def cloth_socks(ctx, w, h):
    for k, (dx, ang) in enumerate(((30, -0.15), (62, 0.2))):
        ctx.save()
        ctx.translate(dx, 40)
        ctx.rotate(ang)

        def sock(c):
            c.move_to(-14, -30)
            c.line_to(14, -30)
            c.line_to(14, 18)
            c.curve_to(14, 30, 30, 26, 34, 34)
            c.curve_to(38, 44, 28, 50, 16, 48)
            c.curve_to(2, 46, -14, 40, -14, 24)
            c.close_path()

        ak.shape(ctx, sock, ak.PINK, None, 3.5)
        ctx.save()
        ctx.new_path()
        sock(ctx)
        ctx.clip()
        for yy in (-22, -8, 6):
            ctx.rectangle(-20, yy, 60, 6)
            ak.set_color(ctx, ak.WHITE)
            ctx.fill()
        ak.circle(ctx, 30, 44, 12)
        ak.set_color(ctx, ak.CORAL)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        sock(ctx)
        ak.set_color(ctx, ak.outline_of(ak.PINK))
        ctx.set_line_width(3.5)
        ctx.stroke()
        ctx.restore()


def cloth_trousers(ctx, w, h):
    col = ak.MINT

    def shape(c):
        c.move_to(20, 10)
        c.line_to(86, 10)
        c.line_to(94, 100)
        c.line_to(60, 100)
        c.line_to(53, 40)
        c.line_to(46, 100)
        c.line_to(12, 100)
        c.close_path()

    ak.shape(ctx, shape, ak.vgrad(10, 100, ak.lighter(col, 0.15), ak.darker(col, 0.05)), None, 3.5)
    ctx.rectangle(20, 10, 66, 12)
    ak.paint_path(ctx, ak.darker(col, 0.1), None, 3)
    for x in (34, 72):
        ak.rounded_rect(ctx, x - 9, 30, 18, 16, 4)
        ak.set_color(ctx, ak.outline_of(col), 0.6)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ak.circle(ctx, 53, 16, 3.5)
    ak.paint_path(ctx, ak.SUNNY, None, 1.5)


def cloth_dress(ctx, w, h):
    col = ak.LILAC

    def shape(c):
        c.move_to(38, 10)
        c.curve_to(44, 18, 58, 18, 64, 10)
        c.line_to(74, 14)
        c.line_to(70, 42)
        c.curve_to(84, 60, 96, 82, 100, 102)
        c.curve_to(70, 110, 32, 110, 2, 102)
        c.curve_to(6, 82, 18, 60, 32, 42)
        c.line_to(28, 14)
        c.close_path()

    ak.shape(ctx, shape, ak.vgrad(10, 106, ak.lighter(col, 0.2), col), None, 3.5)
    ctx.rectangle(30, 40, 42, 8)
    ak.paint_path(ctx, ak.PINK, None, 2.5)
    for (x, y) in ((30, 70), (52, 84), (74, 70), (40, 96), (66, 96)):
        ak.circle(ctx, x, y, 5)
        ak.set_color(ctx, ak.WHITE, 0.9)
        ctx.fill()


def clutter_clothes():
    pieces = [(cloth_shirt, 108, 100), (cloth_socks, 110, 100), (cloth_trousers, 108, 112), (cloth_dress, 104, 116)]
    for i, (fn, w, h) in enumerate(pieces, 1):
        save(kr.item(w, h, fn), "sbc_cloth_%d.png" % i)


# ================================================================ aquarium

def fish(ctx, cx, cy, s, col, flip=False):
    ctx.save()
    ctx.translate(cx, cy)
    if flip:
        ctx.scale(-1, 1)
    ctx.new_path()
    ctx.move_to(s * 0.8, 0)
    ctx.line_to(s * 1.4, -s * 0.5)
    ctx.line_to(s * 1.4, s * 0.5)
    ctx.close_path()
    ak.paint_path(ctx, ak.darker(col, 0.05), None, max(2, s * 0.08))
    ak.ellipse(ctx, 0, 0, s, s * 0.7)
    ak.paint_path(ctx, col, None, max(2, s * 0.08))
    ak.eye(ctx, -s * 0.45, -s * 0.12, s * 0.24)
    ak.smile(ctx, -s * 0.55, s * 0.25, s * 0.3, width=max(1.5, s * 0.07))
    ak.highlight(ctx, -s * 0.1, -s * 0.4, s * 0.3, s * 0.1, 0.6, 0)
    ctx.restore()


def tank(ctx, x0, y0, w, h, dirty, detail=1.0):
    """A fish tank: lid, glass with water, sand, plants, fish and bubbles."""
    lw = 4 * detail + 1

    def glass(c):
        ak.rounded_rect(c, x0, y0, w, h, 16 * detail + 4)

    ak.drop_shadow(ctx, glass, dy=4 * detail)
    ctx.save()
    glass(ctx)
    ctx.clip()
    water_top = y0 + h * 0.12
    ctx.set_source(ak.vgrad(y0, y0 + h, ak.lighter(ak.SKY, 0.6), ak.lighter(ak.SKY, 0.6)))
    ctx.paint()
    ctx.rectangle(x0, water_top, w, h)
    ctx.set_source(ak.vgrad(water_top, y0 + h, ak.lighter(WATER, 0.3), ak.darker(WATER, 0.05)))
    ctx.fill()
    # sand and pebbles
    sand_y = y0 + h * 0.82
    ctx.move_to(x0, sand_y + h * 0.03)
    ctx.curve_to(x0 + w * 0.3, sand_y - h * 0.04, x0 + w * 0.7, sand_y + h * 0.06, x0 + w, sand_y)
    ctx.line_to(x0 + w, y0 + h)
    ctx.line_to(x0, y0 + h)
    ctx.close_path()
    ak.paint_path(ctx, ak.rgb("#F6DFA8"), ak.outline_of(ak.SUNNY), lw * 0.7)
    rnd = ak.seeded(301)
    for _ in range(int(14 * detail) + 4):
        ak.ellipse(ctx, x0 + rnd.uniform(0.04, 0.96) * w, sand_y + rnd.uniform(0.06, 0.14) * h,
                   rnd.uniform(3, 6) * detail + 1, rnd.uniform(2, 4) * detail + 1)
        ak.set_color(ctx, rnd.choice([ak.CORAL, ak.LILAC, ak.MINT, ak.SKY]), 0.9)
        ctx.fill()
    # plants
    for k, (px0, ht) in enumerate(((0.1, 0.5), (0.18, 0.35), (0.86, 0.55), (0.93, 0.32))):
        bx = x0 + w * px0
        ctx.move_to(bx, sand_y + h * 0.04)
        ctx.curve_to(bx - w * 0.04, sand_y - h * ht * 0.4, bx + w * 0.04, sand_y - h * ht * 0.7, bx, sand_y - h * ht)
        ak.set_color(ctx, ak.outline_of(ak.MINT))
        ctx.set_line_width(w * 0.035 + 2)
        ctx.stroke_preserve()
        ak.set_color(ctx, ak.darker(ak.MINT, 0.05) if k % 2 else ak.MINT)
        ctx.set_line_width(w * 0.022 + 1)
        ctx.stroke()
    # little castle
    cx = x0 + w * 0.72
    cw, ch = w * 0.12, h * 0.22
    ak.rounded_rect(ctx, cx - cw / 2, sand_y - ch, cw, ch + h * 0.04, 3 * detail)
    ak.paint_path(ctx, ak.PINK, None, lw * 0.7)
    for t in range(3):
        ctx.rectangle(cx - cw / 2 + t * cw * 0.4, sand_y - ch - h * 0.04, cw * 0.2, h * 0.05)
        ak.paint_path(ctx, ak.PINK, None, lw * 0.6)
    ctx.new_path()
    ctx.arc(cx, sand_y + h * 0.02, cw * 0.2, math.pi, 2 * math.pi)
    ctx.close_path()
    ak.set_color(ctx, ak.darker(ak.PINK, 0.4))
    ctx.fill()
    # fish
    fish(ctx, x0 + w * 0.32, y0 + h * 0.42, w * 0.085, ak.ORANGE)
    fish(ctx, x0 + w * 0.6, y0 + h * 0.3, w * 0.065, ak.SUNNY, flip=True)
    fish(ctx, x0 + w * 0.5, y0 + h * 0.62, w * 0.06, ak.PINK, flip=True)
    for k in range(6):
        ak.circle(ctx, x0 + w * 0.14 + (k % 2) * w * 0.02, y0 + h * (0.7 - k * 0.1), (2.5 + k * 0.6) * detail + 1)
        ak.set_color(ctx, ak.WHITE, 0.85)
        ctx.set_line_width(1.5)
        ctx.stroke()
    if dirty:
        # murky water and slime on the glass
        ctx.set_source(ak.vgrad(y0, y0 + h, MURK, ak.darker(MURK, 0.2)))
        ctx.paint_with_alpha(0.55)
        for k in range(5):
            kr.stain(ctx, x0 + w * (0.15 + 0.18 * k), y0 + h * (0.35 + 0.25 * (k % 2)), w * 0.1, h * 0.12,
                     ak.rgb("#6F7F3A"), 310 + k, alpha=0.55, drops=2)
    ctx.restore()
    # glass shine, frame and lid
    ctx.save()
    glass(ctx)
    ctx.clip()
    for off, wd in ((0.08, 0.05), (0.17, 0.02)):
        ctx.move_to(x0 + w * off, y0 + h)
        ctx.line_to(x0 + w * (off + 0.12), y0)
        ctx.line_to(x0 + w * (off + 0.12 + wd), y0)
        ctx.line_to(x0 + w * (off + wd), y0 + h)
        ctx.close_path()
        ak.set_color(ctx, ak.WHITE, 0.3)
        ctx.fill()
    ctx.restore()
    glass(ctx)
    ak.set_color(ctx, ak.outline_of(ak.SKY))
    ctx.set_line_width(lw)
    ctx.stroke()
    ak.rounded_rect(ctx, x0 - 6 * detail, y0 - 4 * detail, w + 12 * detail, h * 0.07 + 4, 6 * detail + 2)
    ak.paint_path(ctx, ak.LILAC, None, lw * 0.9)
    ak.rounded_rect(ctx, x0 - 6 * detail, y0 + h - h * 0.05, w + 12 * detail, h * 0.07 + 2, 6 * detail + 2)
    ak.paint_path(ctx, ak.LILAC, None, lw * 0.9)


def sbc_aquariums():
    w, h = 196, 136
    save(kr.drawn(w, h, lambda c, w, h: tank(c, 8, 8, w - 16, h - 18, False, 0.55)), "sbc_aquarium_1.png")
    save(kr.drawn(w, h, lambda c, w, h: tank(c, 8, 8, w - 16, h - 18, True, 0.55)), "sbc_aquarium_2.png")


def s_aquarium():
    save(kr.drawn(600, 392, lambda c, w, h: tank(c, 12, 12, w - 24, h - 26, False, 1.0)), "s_aquarium.png")


def saquarium_dirt():
    def dirt(ctx, w, h):
        rnd = ak.seeded(321)
        for k in range(6):
            cx = w * (0.2 + 0.3 * (k % 3)) + rnd.uniform(-20, 20)
            cy = h * (0.3 + 0.4 * (k // 3)) + rnd.uniform(-15, 15)
            kr.stain(ctx, cx, cy, rnd.uniform(95, 110), rnd.uniform(62, 72), ak.rgb("#6F8040"), 330 + k,
                     alpha=0.5, drops=3)
        # smeared streaks, as if wiped with a dirty hand
        for k in range(5):
            y = h * 0.2 + k * h * 0.15
            ctx.move_to(w * 0.1, y)
            ctx.curve_to(w * 0.35, y - 20, w * 0.65, y + 20, w * 0.9, y)
            ak.set_color(ctx, ak.rgb("#5C6B33"), 0.25)
            ctx.set_line_width(16)
            ctx.stroke()

    save(kr.item(540, 330, dirt), "saquarium_dirt.png")


def saquarium_bg():
    surf, ctx = kr.layer()
    kr.wallpaper_stripes(ctx, 0, 0, ak.SCREEN_W, ak.SCREEN_H, WALL_A, WALL_B, 48)
    rnd = ak.seeded(341)
    for _ in range(22):
        ak.star(ctx, rnd.uniform(10, 1086), rnd.uniform(10, 440), 9, rounded=0.6)
        ak.set_color(ctx, ak.SUNNY, 0.55)
        ctx.fill()
    top = px(0, 190)[1]
    ctx.rectangle(0, top, ak.SCREEN_W, ak.SCREEN_H - top)
    ctx.set_source(ak.vgrad(top, ak.SCREEN_H, ak.lighter(ak.WOOD, 0.15), ak.WOOD_DARK))
    ctx.fill()
    ctx.rectangle(0, top - 4, ak.SCREEN_W, 34)
    ctx.set_source(ak.vgrad(top - 4, top + 30, ak.lighter(ak.WOOD, 0.3), ak.WOOD))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.WOOD))
    ctx.set_line_width(3)
    ctx.stroke()
    for k in range(3):
        y = top + 70 + k * 50
        ctx.move_to(0, y)
        ctx.line_to(ak.SCREEN_W, y)
        ak.set_color(ctx, ak.darker(ak.WOOD_DARK, 0.1), 0.35)
        ctx.set_line_width(2)
        ctx.stroke()
    # a plant pot and a little book pile on the table, clear of the tank
    pot_x = 960
    ak.shape(ctx, lambda c: ak.rounded_rect(c, pot_x - 36, top - 70, 72, 72, 14), ak.CORAL, None, 3.5)
    for ang in (-0.6, 0, 0.6):
        ctx.save()
        ctx.translate(pot_x, top - 70)
        ctx.rotate(ang)
        ak.ellipse(ctx, 0, -40, 16, 40)
        ak.paint_path(ctx, ak.MINT, None, 3.5)
        ctx.restore()
    for k, col in enumerate((ak.SKY, ak.SUNNY, ak.LILAC)):
        ak.rounded_rect(ctx, 860 - k * 6, top - 22 - k * 20, 60, 20, 5)
        ak.paint_path(ctx, col, None, 3)
    save(surf, "saquarium_bg.png")


# ================================================================ item tray

def cat_carpet_icon(ctx, cx, cy, r):
    for sx in (-1, 1):
        for k in range(-2, 3):
            ctx.move_to(cx + sx * r * 0.92, cy + k * r * 0.12)
            ctx.line_to(cx + sx * r * 1.06, cy + k * r * 0.14)
    ak.set_color(ctx, ak.outline_of(ak.CORAL))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()
    ak.ellipse(ctx, cx, cy, r * 0.95, r * 0.55)
    ctx.clip()
    ctx.translate(cx, cy)
    ctx.scale(1, 0.6)
    kr.pattern_fill(ctx, "stripes", (ak.WHITE, ak.CORAL, ak.SKY), -r, -r, r, r, s=r * 0.5)
    ctx.restore()
    ak.ellipse(ctx, cx, cy, r * 0.95, r * 0.55)
    ak.set_color(ctx, ak.outline_of(ak.CORAL))
    ctx.set_line_width(3.5)
    ctx.stroke()


def cat_bed_icon(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx, cy)
    s = r / 60.0
    ctx.scale(s, s)
    ak.rounded_rect(ctx, 30, -48, 18, 80, 8)
    ak.paint_path(ctx, ak.WOOD, None, 3.5 / s)
    ak.rounded_rect(ctx, -52, -6, 96, 30, 8)
    ak.paint_path(ctx, ak.PINK, None, 3.5 / s)
    ak.ellipse(ctx, 14, -14, 18, 11)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 3 / s)
    for lx in (-46, 34):
        ctx.rectangle(lx, 24, 10, 14)
        ak.paint_path(ctx, ak.WOOD_DARK, None, 3 / s)
    ctx.restore()


def category_button(icon, color):
    def draw(ctx, w, h):
        r = kr.candy_round(ctx, w / 2, h / 2 - 2, w / 2 - 6, color)
        icon(ctx, w / 2, h / 2, r * 0.85)
        kr.gloss_top(ctx, w / 2, h / 2 - 2, w / 2 - 6, 0.35)
    return kr.drawn(116, 120, draw)


def carpet_thumb(ctx, w, h, design):
    kind, cols = design
    x, y, iw, ih = kr.candy_tile(ctx, 6, 5, w - 12, h - 16, ak.CREAM, border=ak.SUNNY)
    cx, cy = w / 2, h / 2 - 4
    ctx.save()
    ak.ellipse(ctx, cx, cy, iw * 0.44, ih * 0.3)
    ctx.clip()
    ctx.translate(cx, cy)
    ctx.scale(1, 0.6)
    kr.pattern_fill(ctx, kind, cols, -iw / 2, -ih, iw / 2, ih, s=30, seed=11)
    ctx.restore()
    ak.ellipse(ctx, cx, cy, iw * 0.44, ih * 0.3)
    ak.set_color(ctx, ak.outline_of(cols[0]))
    ctx.set_line_width(4)
    ctx.stroke()


def cover_thumb(ctx, w, h, design):
    kind, cols = design
    x, y, iw, ih = kr.candy_tile(ctx, 6, 5, w - 12, h - 16, ak.CREAM, border=ak.SKY)
    # a bed seen from above: the patterned cover fills the tile, a small pillow on top
    bx, by, bw, bh = x + 8, y + 22, iw - 16, ih - 28
    ctx.save()
    ak.rounded_rect(ctx, bx, by, bw, bh, 12)
    ctx.clip()
    kr.pattern_fill(ctx, kind, cols, bx, by, bx + bw, by + bh, s=32, seed=7)
    ctx.restore()
    ak.rounded_rect(ctx, bx, by, bw, bh, 12)
    ak.set_color(ctx, ak.outline_of(cols[0]))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.rectangle(bx + 2, by + 8, bw - 4, 9)
    ak.set_color(ctx, ak.lighter(cols[0], 0.5))
    ctx.fill()
    ak.blob(ctx, bx + bw * 0.5, by - 3, 24, 11, n=8, wobble=0.06, seed=3)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 3)


def tray():
    save(category_button(cat_carpet_icon, ak.SUNNY), "sbc_btn_1.png")
    save(category_button(cat_bed_icon, ak.SKY), "sbc_btn_2.png")
    for i, d in enumerate(CARPETS, 1):
        save(kr.drawn(150, 150, lambda c, w, h, d=d: carpet_thumb(c, w, h, d)), "sbc_btn_1_%d.png" % i)
    for i, d in enumerate(COVERS, 1):
        save(kr.drawn(150, 150, lambda c, w, h, d=d: cover_thumb(c, w, h, d)), "sbc_btn_2_%d.png" % i)


# ================================================================ story card

def sbc_story():
    """Three containers in the order they are used, each with what goes into it."""
    def art(ctx, cx, cy, w, h):
        steps = [(dustbin_front, dustbin_back, kr.item(110, 110, trash_banana)),
                 (toy_basket_front, toy_basket_back, kr.item(100, 120, toy_teddy)),
                 (laundry_front, laundry_back, kr.item(108, 100, cloth_shirt))]
        for k, (front, back, thing) in enumerate(steps):
            x = cx - 192 + k * 196
            kr.paste_centered(ctx, containers_surface(front, back), x, cy + 40, 0.62)
            kr.paste_centered(ctx, thing, x + 4, cy - 52, 0.75)
            kr.step_badge(ctx, x - 48, cy - 100, k + 1)
        for k in range(2):
            kr.story_arrow(ctx, cx - 94 + k * 196, cy + 50, 46)

    save(kr.story_card("Tidy up the bedroom!", ak.PINK, art), "sbc_story.png")


def containers_surface(front, back):
    surf, ctx = ak.new_surface(BOX_W, BOX_H)
    back(ctx, BOX_W, BOX_H)
    front(ctx, BOX_W, BOX_H)
    return surf


def main():
    sbc_bg()
    sbc_beds()
    sbc_carpets()
    containers()
    clutter_trash()
    clutter_toys()
    clutter_clothes()
    sbc_aquariums()
    tray()
    sbc_story()
    saquarium_bg()
    s_aquarium()
    saquarium_dirt()
    print("gen_art_bedroom: %d images" % len(written))


if __name__ == "__main__":
    main()
