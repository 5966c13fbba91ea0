#!/usr/bin/env python3
"""Bathroom art: the room with its hub pictures, the bath-tub and the wash-basin.

Usage: gen_art_bathroom.py RESOURCES_DIR

Full-screen layers are drawn where the scenes place their germs, stains and
tools, so that the dirt lies on the fixtures it dirties:
- room: wall tiles above the floor line at design y 300; the wall-hung basin
  (hub picture 1) at (148, 310) under the mirror, the tub (hub picture 2) at
  (678, 290); crayon scribbles on the wall, mud at the tub's foot.
- tub: the tub front covers design x 190..910, y 40..345; its water opening is
  an ellipse round (550, 340); toys float on that water.
- basin: the bowl is an ellipse round (560, 200), 330 x 150 design points, so
  all germs, stains and froth patches lie inside it; the front layer is only
  the near lip and the counter edge, so the dirt shows above it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artkit_rooms as kr  # noqa: E402
from artkit_rooms import ak, cairo, px  # noqa: E402

OUT = ak.out_dir()
written = []


def save(surf, name):
    ak.save(surf, OUT, name)
    written.append(name)


CHROME = ak.rgb("#C9D6E3")
CHROME_DARK = ak.rgb("#8C9CB0")
PORCELAIN = ak.rgb("#FDFEFF")
TILE = ak.rgb("#A9DDF7")
WATER = ak.rgb("#5FB8EC")
MUD = ak.rgb("#8A6240")


def chrome_fill(x0, y0, x1, y1):
    return ak.linear(x0, y0, x1, y1, [(0, ak.lighter(CHROME, 0.5)), (0.45, CHROME), (0.55, CHROME_DARK),
                                      (1, ak.lighter(CHROME, 0.2))])


# ================================================================ backgrounds

def bathroom_wall(ctx, floor_y, tile_top):
    """Cream upper wall, a mint border, sky tiles down to the floor line."""
    ctx.set_source(ak.vgrad(0, tile_top, ak.lighter(ak.CREAM, 0.3), ak.CREAM))
    ctx.rectangle(0, 0, ak.SCREEN_W, tile_top)
    ctx.fill()
    # soft painted bubbles on the upper wall
    rnd = ak.seeded(21)
    for _ in range(14):
        x, y, r = rnd.uniform(20, 1076), rnd.uniform(8, tile_top - 20), rnd.uniform(6, 16)
        ak.circle(ctx, x, y, r)
        ak.set_color(ctx, ak.SKY, 0.22)
        ctx.fill()
    kr.tiles(ctx, 0, tile_top, ak.SCREEN_W, floor_y, 56, TILE, ak.rgb("#E8F6FD"))
    ctx.rectangle(0, tile_top - 6, ak.SCREEN_W, 16)
    ak.set_color(ctx, ak.MINT)
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.MINT))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for x in range(14, ak.SCREEN_W, 28):
        ak.circle(ctx, x, tile_top + 2, 3.5)
        ak.set_color(ctx, ak.WHITE, 0.8)
        ctx.fill()


def floor_skirting(ctx, y):
    ctx.rectangle(0, y - 10, ak.SCREEN_W, 14)
    ak.set_color(ctx, ak.WHITE)
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(TILE))
    ctx.set_line_width(2.5)
    ctx.stroke()


def st_bg():
    surf, ctx = kr.layer()
    floor_y = px(0, 300)[1]
    bathroom_wall(ctx, floor_y, 120)
    kr.checker_floor(ctx, 0, floor_y, ak.SCREEN_W, ak.SCREEN_H, (548, -260),
                     ak.rgb("#FBEFFF"), ak.lighter(ak.LILAC, 0.35))
    floor_skirting(ctx, floor_y)
    save(surf, "st_bg.jpg")


def sb_bg():
    """The wall behind the basin: tiles, a big mirror and a small cabinet."""
    surf, ctx = kr.layer()
    bathroom_wall(ctx, ak.SCREEN_H, 120)
    # mirror behind the tap (its lower left corner holds cobweb 1)
    mx, my, mw, mh = 340, 18, 420, 225

    def mirror(c):
        ak.rounded_rect(c, mx, my, mw, mh, 40)

    ak.shape(ctx, mirror, ak.vgrad(my, my + mh, ak.lighter(ak.WOOD, 0.2), ak.WOOD_DARK), ak.outline_of(ak.WOOD_DARK), 4)
    ak.rounded_rect(ctx, mx + 16, my + 16, mw - 32, mh - 32, 28)
    ctx.set_source(ak.linear(mx, my, mx + mw, my + mh, [(0, ak.rgb("#E6F6FF")), (1, ak.rgb("#B4DDF5"))]))
    ctx.fill()
    ctx.save()
    ak.rounded_rect(ctx, mx + 16, my + 16, mw - 32, mh - 32, 28)
    ctx.clip()
    for off, wdt in ((80, 40), (150, 16), (300, 30)):
        ctx.move_to(mx + off, my + mh)
        ctx.line_to(mx + off + 120, my)
        ctx.line_to(mx + off + 120 + wdt, my)
        ctx.line_to(mx + off + wdt, my + mh)
        ctx.close_path()
        ak.set_color(ctx, ak.WHITE, 0.45)
        ctx.fill()
    ctx.restore()
    # small wall cabinet on the right (cobweb 2 sits at its lower left corner)
    cx0, cy0, cw, ch = 860, 40, 190, 190

    def cab(c):
        ak.rounded_rect(c, cx0, cy0, cw, ch, 18)

    ak.shape(ctx, cab, ak.vgrad(cy0, cy0 + ch, ak.lighter(ak.PINK, 0.35), ak.PINK), None, 4)
    for i in range(2):
        ak.rounded_rect(ctx, cx0 + 14 + i * 85, cy0 + 14, 77, ch - 28, 12)
        ak.set_color(ctx, ak.lighter(ak.PINK, 0.5))
        ctx.fill_preserve()
        ak.set_color(ctx, ak.outline_of(ak.PINK), 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ak.circle(ctx, cx0 + 80 + i * 30, cy0 + ch / 2, 6)
        ak.set_color(ctx, ak.SUNNY)
        ctx.fill_preserve()
        ak.set_color(ctx, ak.outline_of(ak.SUNNY))
        ctx.set_line_width(2)
        ctx.stroke()
    # a towel hanging on the left
    ctx.set_line_width(6)
    ak.set_color(ctx, CHROME_DARK)
    ctx.move_to(60, 146)
    ctx.line_to(230, 146)
    ctx.stroke()

    def towel(c):
        c.move_to(80, 146)
        c.line_to(210, 146)
        c.line_to(213, 212)
        c.curve_to(180, 222, 110, 222, 77, 212)
        c.close_path()

    ak.shape(ctx, towel, ak.vgrad(146, 222, ak.lighter(ak.CORAL, 0.25), ak.CORAL), None, 3.5)
    for yy in (186, 198):
        ctx.rectangle(78, yy, 135, 7)
        ak.set_color(ctx, ak.WHITE, 0.8)
        ctx.fill()
    save(surf, "sb_bg.png")


# ================================================================ room fixtures

def sbath_mirror():
    surf, ctx = kr.layer()
    cx, cy = px(148, 522)

    def frame(c):
        ak.ellipse(c, cx, cy, 78, 92)

    ak.shape(ctx, frame, ak.vgrad(cy - 92, cy + 92, ak.lighter(ak.SUNNY, 0.2), ak.darker(ak.SUNNY, 0.1)), None, 4)
    ak.ellipse(ctx, cx, cy, 62, 76)
    ctx.set_source(ak.linear(cx - 60, cy - 76, cx + 60, cy + 76, [(0, ak.rgb("#E8F7FF")), (1, ak.rgb("#A8D8F4"))]))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.SUNNY), 0.7)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.save()
    ak.ellipse(ctx, cx, cy, 62, 76)
    ctx.clip()
    for off, wdt in ((-50, 26), (-10, 10)):
        ctx.move_to(cx + off, cy + 80)
        ctx.line_to(cx + off + 70, cy - 80)
        ctx.line_to(cx + off + 70 + wdt, cy - 80)
        ctx.line_to(cx + off + wdt, cy + 80)
        ctx.close_path()
        ak.set_color(ctx, ak.WHITE, 0.5)
        ctx.fill()
    ctx.restore()
    # little heart on top of the frame
    ak.heart(ctx, cx, cy - 96, 13)
    ak.paint_path(ctx, ak.CORAL)
    save(surf, "sbath_mirror.png")


def bottle(ctx, x, y, w, h, fill, cap):
    """A small toiletry bottle standing on (x, y) (bottom centre)."""
    def body(c):
        ak.rounded_rect(c, x - w / 2, y - h, w, h, w * 0.3)

    ak.shape(ctx, body, ak.vgrad(y - h, y, ak.lighter(fill, 0.25), fill), None, 3)
    ak.rounded_rect(ctx, x - w * 0.22, y - h - 12, w * 0.44, 14, 4)
    ak.paint_path(ctx, cap, None, 2.5)
    ak.rounded_rect(ctx, x - w * 0.3, y - h * 0.62, w * 0.6, h * 0.3, 5)
    ak.set_color(ctx, ak.WHITE, 0.85)
    ctx.fill()
    ak.highlight(ctx, x - w * 0.22, y - h * 0.7, w * 0.1, h * 0.2, 0.6, 0)


def duck(ctx, cx, cy, s, color=None):
    """A rubber duck sitting on the line cy, about 2*s wide."""
    color = color or ak.SUNNY
    ol = ak.outline_of(color)
    # body
    ctx.new_path()
    ctx.move_to(cx - s, cy - s * 0.55)
    ctx.curve_to(cx - s * 1.05, cy - s * 0.05, cx - s * 0.6, cy, cx, cy)
    ctx.curve_to(cx + s * 0.8, cy, cx + s * 1.0, cy - s * 0.35, cx + s * 0.85, cy - s * 0.75)
    ctx.curve_to(cx + s * 0.4, cy - s * 0.55, cx - s * 0.3, cy - s * 0.5, cx - s, cy - s * 0.55)
    ctx.close_path()
    ak.paint_path(ctx, color, ol, max(2, s * 0.06))
    # wing
    ctx.new_path()
    ctx.move_to(cx - s * 0.35, cy - s * 0.42)
    ctx.curve_to(cx - s * 0.1, cy - s * 0.2, cx + s * 0.35, cy - s * 0.22, cx + s * 0.45, cy - s * 0.5)
    ak.set_color(ctx, ol)
    ctx.set_line_width(max(2, s * 0.06))
    ctx.stroke()
    # head
    ak.circle(ctx, cx + s * 0.3, cy - s * 1.05, s * 0.48)
    ak.paint_path(ctx, color, ol, max(2, s * 0.06))
    # beak
    ctx.new_path()
    ctx.move_to(cx + s * 0.7, cy - s * 1.08)
    ctx.curve_to(cx + s * 1.05, cy - s * 1.15, cx + s * 1.15, cy - s * 0.95, cx + s * 0.72, cy - s * 0.86)
    ctx.close_path()
    ak.paint_path(ctx, ak.ORANGE, None, max(1.5, s * 0.05))
    ak.eye(ctx, cx + s * 0.42, cy - s * 1.18, s * 0.14)
    ak.cheeks(ctx, cx + s * 0.3, cy - s * 0.9, s * 0.22, s * 0.08)
    ak.highlight(ctx, cx + s * 0.12, cy - s * 1.28, s * 0.15, s * 0.09, 0.7)


def sbath_shelf():
    surf, ctx = kr.layer()
    # wall shelf with toiletries between the mirror and the tub
    sx, sy = 300, 82
    for bx in (sx + 25, sx + 165):
        ctx.new_path()
        ctx.move_to(bx, sy)
        ctx.line_to(bx, sy + 26)
        ctx.line_to(bx + 12, sy)
        ctx.close_path()
        ak.paint_path(ctx, ak.WOOD_DARK, None, 2.5)

    def plank(c):
        ak.rounded_rect(c, sx, sy - 6, 190, 16, 6)

    ak.shape(ctx, plank, ak.vgrad(sy - 6, sy + 10, ak.WOOD, ak.WOOD_DARK), None, 3)
    bottle(ctx, sx + 30, sy - 6, 30, 50, ak.PINK, ak.LILAC)
    bottle(ctx, sx + 68, sy - 6, 26, 38, ak.MINT, ak.SKY)
    # toothbrush cup
    ctx.new_path()
    ctx.move_to(sx + 100, sy - 40)
    ctx.line_to(sx + 132, sy - 40)
    ctx.line_to(sx + 128, sy - 6)
    ctx.line_to(sx + 104, sy - 6)
    ctx.close_path()
    ak.paint_path(ctx, ak.SKY, None, 3)
    for i, col in enumerate((ak.CORAL, ak.SUNNY)):
        x = sx + 108 + i * 12
        ctx.move_to(x, sy - 40)
        ctx.line_to(x - 4 + i * 8, sy - 66)
        ak.set_color(ctx, ak.outline_of(col))
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ak.set_color(ctx, col)
        ctx.set_line_width(3.5)
        ctx.stroke()
    duck(ctx, sx + 160, sy - 6, 18)
    # towel ring on the wall right of the tub
    rx, ry = 1040, 262
    ak.circle(ctx, rx, ry, 24)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(6)
    ctx.stroke()
    ak.circle(ctx, rx, ry - 24, 8)
    ak.paint_path(ctx, CHROME, CHROME_DARK, 2.5)

    def towel(c):
        c.move_to(rx - 36, ry + 14)
        c.curve_to(rx - 20, ry - 6, rx + 20, ry - 6, rx + 36, ry + 14)
        c.line_to(rx + 40, ry + 130)
        c.curve_to(rx + 10, ry + 140, rx - 10, ry + 140, rx - 40, ry + 130)
        c.close_path()

    ak.shape(ctx, towel, ak.vgrad(ry, ry + 140, ak.lighter(ak.MINT, 0.2), ak.darker(ak.MINT, 0.08)), None, 3.5)
    for yy in (ry + 96, ry + 110):
        ctx.rectangle(rx - 38, yy, 77, 6)
        ak.set_color(ctx, ak.WHITE, 0.85)
        ctx.fill()
    save(surf, "sbath_shelf.png")


def basin_fixture(ctx, w, h):
    """The wall-hung basin of the room: bowl, tap and waste pipe (hub picture 1)."""
    cx = w / 2.0
    rim_y = 70
    # waste pipe
    ctx.rectangle(cx - 9, 150, 18, h - 154)
    ctx.set_source(chrome_fill(cx - 9, 0, cx + 9, 0))
    ctx.fill_preserve()
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()

    def bowl(c):
        c.move_to(8, rim_y)
        c.curve_to(12, 150, 60, 168, cx, 168)
        c.curve_to(w - 60, 168, w - 12, 150, w - 8, rim_y)
        c.close_path()

    ak.shape(ctx, bowl, ak.vgrad(rim_y, 168, PORCELAIN, ak.rgb("#D6ECF8")), ak.outline_of(ak.SKY), 3.5)
    ak.ellipse(ctx, cx, rim_y, cx - 8, 22)
    ak.paint_path(ctx, PORCELAIN, ak.outline_of(ak.SKY), 3.5)
    ak.ellipse(ctx, cx, rim_y + 3, cx - 24, 13)
    ctx.set_source(ak.vgrad(rim_y - 10, rim_y + 16, ak.rgb("#B9DDF2"), ak.rgb("#E9F6FD")))
    ctx.fill()
    ak.highlight(ctx, 46, 110, 22, 10, 0.8, 0.4)
    # tap on the back of the rim
    ctx.rectangle(cx - 8, 22, 16, rim_y - 30)
    ctx.set_source(chrome_fill(cx - 8, 0, cx + 8, 0))
    ctx.fill_preserve()
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ak.rounded_rect(ctx, cx - 10, 18, 44, 13, 6)
    ctx.set_source(chrome_fill(0, 18, 0, 31))
    ctx.fill_preserve()
    ak.set_color(ctx, CHROME_DARK)
    ctx.stroke()
    for dx, col in ((-30, ak.SKY), (30, ak.CORAL)):
        ak.circle(ctx, cx + dx, rim_y - 20, 9)
        ak.paint_path(ctx, col, None, 2.5)
        ak.highlight(ctx, cx + dx - 3, rim_y - 23, 4, 2.5, 0.8)


def sbath_btn_1():
    save(kr.item(232, 210, basin_fixture), "sbath_btn_1.png")


def tub_shape(c, x0, x1, rim_y, bottom_y):
    """The outside of a roll-top bath tub between x0 and x1."""
    w = x1 - x0
    c.move_to(x0, rim_y)
    c.curve_to(x0 + w * 0.02, bottom_y - (bottom_y - rim_y) * 0.25, x0 + w * 0.12, bottom_y, x0 + w * 0.25, bottom_y)
    c.line_to(x1 - w * 0.25, bottom_y)
    c.curve_to(x1 - w * 0.12, bottom_y, x1 - w * 0.02, bottom_y - (bottom_y - rim_y) * 0.25, x1, rim_y)
    c.close_path()


def draw_tub(ctx, x0, x1, rim_y, bottom_y, rim_ry, feet=True, body=None):
    """A roll-top tub: feet, pink body with a white stripe, white rim round the dark opening."""
    body = body or ak.PINK
    w = x1 - x0
    cx = (x0 + x1) / 2.0
    if feet:
        for fx in (x0 + w * 0.2, x1 - w * 0.2):
            def foot(c, fx=fx):
                c.move_to(fx - 22, bottom_y - 12)
                c.curve_to(fx - 26, bottom_y + 20, fx - 14, bottom_y + 34, fx, bottom_y + 36)
                c.curve_to(fx + 14, bottom_y + 34, fx + 26, bottom_y + 20, fx + 22, bottom_y - 12)
                c.close_path()
            ak.shape(ctx, foot, ak.vgrad(bottom_y, bottom_y + 36, ak.SUNNY, ak.darker(ak.SUNNY, 0.15)), None, 3.5)
    ak.shape(ctx, lambda c: tub_shape(c, x0, x1, rim_y, bottom_y),
             ak.vgrad(rim_y, bottom_y, ak.lighter(body, 0.3), ak.darker(body, 0.05)), None, 4)
    # white stripe and a gloss on the body
    ctx.save()
    tub_shape(ctx, x0, x1, rim_y, bottom_y)
    ctx.clip()
    sy = rim_y + (bottom_y - rim_y) * 0.3
    ctx.rectangle(x0, sy, w, (bottom_y - rim_y) * 0.1)
    ak.set_color(ctx, ak.WHITE, 0.75)
    ctx.fill()
    ak.highlight(ctx, x0 + w * 0.18, rim_y + (bottom_y - rim_y) * 0.55, w * 0.06, (bottom_y - rim_y) * 0.16, 0.5, 0.2)
    ctx.restore()
    # rim and opening
    ak.ellipse(ctx, cx, rim_y, w / 2.0 + 8, rim_ry)
    ak.paint_path(ctx, PORCELAIN, ak.outline_of(body), 4)
    ak.ellipse(ctx, cx, rim_y + 2, w / 2.0 - 18, rim_ry - 12)
    ctx.set_source(ak.vgrad(rim_y - rim_ry, rim_y + rim_ry, ak.rgb("#BFE0F2"), ak.rgb("#EEF8FE")))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.SKY), 0.7)
    ctx.set_line_width(2.5)
    ctx.stroke()


def hub_tub(ctx, w, h, full):
    rim_y, bottom_y = 86, 236
    draw_tub(ctx, 16, w - 16, rim_y, bottom_y, 30)
    # wall tap at the right end
    tx = w - 70
    ctx.rectangle(tx - 7, 18, 14, 46)
    ctx.set_source(chrome_fill(tx - 7, 0, tx + 7, 0))
    ctx.fill_preserve()
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.new_path()
    ctx.arc_negative(tx - 24, 30, 17, 0, math.pi)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(11)
    ctx.stroke_preserve()
    ak.set_color(ctx, CHROME)
    ctx.set_line_width(6)
    ctx.stroke()
    ak.circle(ctx, tx, 16, 10)
    ak.paint_path(ctx, ak.CORAL, None, 2.5)
    if full:
        cx = w / 2.0
        ctx.save()
        ak.ellipse(ctx, cx, rim_y + 2, w / 2.0 - 18, 18)
        ctx.clip()
        ctx.set_source(ak.vgrad(rim_y - 18, rim_y + 18, ak.lighter(WATER, 0.2), WATER))
        ctx.paint()
        for i in range(6):
            ak.ellipse(ctx, 80 + i * 75, rim_y + (i % 2) * 6, 20, 3)
            ak.set_color(ctx, ak.WHITE, 0.7)
            ctx.fill()
        ctx.restore()
        kr.foam_cloud(ctx, 150, rim_y - 6, 110, 18, seed=31, n=14, rmin=10, rmax=20, bubbles=3)
        kr.foam_cloud(ctx, w - 170, rim_y - 4, 90, 16, seed=32, n=11, rmin=10, rmax=18, bubbles=2)
        duck(ctx, cx + 10, rim_y + 4, 30)


def sbath_btn_2():
    pics = [kr.drawn(548, 288, lambda c, w, h: hub_tub(c, w, h, False)),
            kr.drawn(548, 288, lambda c, w, h: hub_tub(c, w, h, True))]
    # both share the tighter bounds of the fuller picture
    b = [ak.alpha_bounds(p) for p in pics]
    x0 = min(v[0] for v in b) - 2
    y0 = min(v[1] for v in b) - 2
    x1 = max(v[2] for v in b) + 2
    y1 = max(v[3] for v in b) + 2
    save(ak.crop(pics[0], x0, y0, x1, y1), "sbath_btn_2.png")
    save(ak.crop(pics[1], x0, y0, x1, y1), "sbath_btn_2_1.png")


# ================================================================ dirt

def scribble(ctx, w, h, colors, seed):
    """Crayon scribbles: loopy zigzags of grainy strokes in bright colours."""
    rnd = ak.seeded(seed)
    for k, col in enumerate(colors):
        pts = []
        x, y = 20 + rnd.uniform(0, 15), 25 + k * (h - 50) / max(1, len(colors) - 1)
        for i in range(9):
            pts.append((x, y))
            x = 20 + (w - 40) * (i + 1) / 9.0 + rnd.uniform(-8, 8)
            y = 22 + rnd.uniform(0, h - 44)
        for layer_i in range(3):
            ctx.new_path()
            jit = layer_i * 1.6
            ctx.move_to(pts[0][0] + jit, pts[0][1] - jit)
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                ctx.curve_to(ax + 18, ay + 10 + jit, bx - 18, by - 10 - jit, bx + jit, by)
            ak.set_color(ctx, col, 0.55 if layer_i else 0.8)
            ctx.set_line_width(9 - layer_i * 2.5)
            ctx.stroke()
        # wax grains
        for _ in range(40):
            t = rnd.uniform(0, len(pts) - 1.001)
            i = int(t)
            f = t - i
            gx = pts[i][0] + (pts[i + 1][0] - pts[i][0]) * f + rnd.uniform(-5, 5)
            gy = pts[i][1] + (pts[i + 1][1] - pts[i][1]) * f + rnd.uniform(-5, 5)
            ak.circle(ctx, gx, gy, rnd.uniform(1, 2.2))
            ak.set_color(ctx, ak.darker(col, 0.2), 0.6)
            ctx.fill()


def smudges():
    save(kr.item(150, 118, lambda c, w, h: scribble(c, w, h, [ak.CORAL, ak.LILAC, ak.darker(ak.SKY, 0.2)], 41)),
         "sbcl_color_1.png")
    save(kr.item(150, 118, lambda c, w, h: scribble(c, w, h, [ak.darker(ak.MINT, 0.2), ak.ORANGE, ak.PINK], 42)),
         "sbcl_color_2.png")


def stains():
    blotches = [  # name, radii, colour, seed
        ("st_dirt_1.png", (66, 40), MUD, 51),
        ("st_dirt_2.png", (56, 46), ak.rgb("#946B45"), 52),
        ("st_dirt_3.png", (60, 40), ak.rgb("#7F6A55"), 53),
        ("st_dirt_4.png", (54, 48), ak.rgb("#7A7068"), 54),
    ]
    for name, (rx, ry), col, seed in blotches:
        w, h = rx * 3, ry * 3
        save(kr.item(w, h, lambda c, w, h, rx=rx, ry=ry, col=col, seed=seed:
                     kr.stain(c, w / 2, h / 2, rx, ry, col, seed)), name)


def sb_dirt():
    save(kr.item(180, 120, lambda c, w, h: kr.stain(c, w / 2, h / 2, 56, 36, ak.rgb("#8C7A5E"), 61, alpha=0.8)),
         "sb_dirt.png")


def cobweb(ctx, w, h):
    """A corner cobweb: spokes from the top-left corner with sagging threads."""
    ox, oy = 8, 8
    col = ak.rgb("#6E6A78")
    spokes = [math.radians(a) for a in (2, 20, 40, 60, 78, 88)]
    lengths = [w - 14, w * 0.95, w * 0.98, h * 0.98, h * 0.92, h - 12]
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, c, a in ((5, ak.WHITE, 0.7), (2.2, col, 0.95)):
        ak.set_color(ctx, c, a)
        ctx.set_line_width(width)
        for ang, ln in zip(spokes, lengths):
            ctx.move_to(ox, oy)
            ctx.line_to(ox + math.cos(ang) * ln, oy + math.sin(ang) * ln)
        ctx.stroke()
        for ring in (0.25, 0.45, 0.65, 0.85):
            for i in range(len(spokes) - 1):
                a0, a1 = spokes[i], spokes[i + 1]
                r0, r1 = lengths[i] * ring, lengths[i + 1] * ring
                p0 = (ox + math.cos(a0) * r0, oy + math.sin(a0) * r0)
                p1 = (ox + math.cos(a1) * r1, oy + math.sin(a1) * r1)
                mid = (a0 + a1) / 2
                sag = (r0 + r1) / 2 * 0.78
                ctx.move_to(*p0)
                ctx.curve_to(ox + math.cos(mid) * sag, oy + math.sin(mid) * sag,
                             ox + math.cos(mid) * sag, oy + math.sin(mid) * sag, *p1)
            ctx.stroke()
    # dust balls caught in the web
    for (dx, dy, r) in ((w * 0.45, h * 0.4, 9), (w * 0.25, h * 0.7, 7), (w * 0.7, h * 0.22, 6)):
        ak.blob(ctx, dx, dy, r, r * 0.85, n=8, wobble=0.25, seed=int(dx))
        ak.paint_path(ctx, ak.rgb("#A39C96"), None, 2)


def st_web():
    save(kr.item(150, 140, cobweb), "st_web.png")


# ================================================================ tools

def sponge(ctx, w, h):
    """The house sponge (yellow body, mint scrub top, happy face) with froth on top."""
    sw, sh = w - 14, 78
    cx, cy = w / 2.0, h - 8 - sh / 2.0
    ak.shape(ctx, lambda c: ak.rounded_rect(c, cx - sw / 2, cy - sh / 2 + sh * 0.22, sw, sh * 0.78, sh * 0.2),
             ak.SUNNY, ak.outline_of(ak.SUNNY), 3.5)
    ak.rounded_rect(ctx, cx - sw / 2, cy - sh / 2, sw, sh * 0.34, sh * 0.14)
    ak.paint_path(ctx, ak.MINT, ak.outline_of(ak.MINT), 3.5)
    rnd = ak.seeded(71)
    for _ in range(9):
        x = cx + rnd.uniform(-0.42, 0.42) * sw
        y = cy + rnd.uniform(0.0, 0.38) * sh
        if abs(x - cx) < sw * 0.26 and y < cy + sh * 0.3:
            continue
        ak.ellipse(ctx, x, y, rnd.uniform(3, 6), rnd.uniform(2.5, 4.5))
        ak.set_color(ctx, ak.darker(ak.SUNNY, 0.18))
        ctx.fill()
    ak.highlight(ctx, cx - sw * 0.3, cy - sh * 0.02, sw * 0.12, sh * 0.06, alpha=0.7, angle=0)
    ak.face(ctx, cx, cy + sh * 0.16, sh * 0.55, "happy")
    top = cy - sh / 2
    for (bx, by, r) in ((-0.34, 2, 14), (-0.12, -4, 18), (0.12, 0, 15), (0.33, 4, 11)):
        kr.foam_ball(ctx, cx + bx * sw, top + by, r)


def st_foam_1():
    save(kr.item(132, 126, sponge), "st_foam_1.png")


def duster(ctx, w, h):
    """A feather duster: handle to the bottom-right corner, feathers fanned up-left."""
    hx, hy = w * 0.58, h * 0.6  # where feathers meet the handle
    ctx.move_to(hx, hy)
    ctx.line_to(w - 8, h - 8)
    ak.set_color(ctx, ak.outline_of(ak.WOOD_DARK))
    ctx.set_line_width(16)
    ctx.stroke()
    ctx.move_to(hx, hy)
    ctx.line_to(w - 8, h - 8)
    ak.set_color(ctx, ak.WOOD)
    ctx.set_line_width(10)
    ctx.stroke()
    ak.circle(ctx, w - 10, h - 10, 8)
    ak.paint_path(ctx, ak.CORAL, None, 3)
    cols = [ak.LILAC, ak.PINK, ak.SKY, ak.CORAL, ak.SUNNY, ak.MINT, ak.LILAC, ak.PINK, ak.SKY]
    angles = [math.radians(a) for a in (178, 192, 205, 218, 230, 242, 255, 267, 280)]
    for ang, col in zip(angles, cols):
        ln = w * 0.5
        ctx.save()
        ctx.translate(hx, hy)
        ctx.rotate(ang)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.curve_to(ln * 0.3, -16, ln * 0.85, -18, ln, 0)
        ctx.curve_to(ln * 0.85, 18, ln * 0.3, 16, 0, 0)
        ctx.close_path()
        ak.paint_path(ctx, col, None, 3)
        ctx.move_to(6, 0)
        ctx.line_to(ln * 0.9, 0)
        ak.set_color(ctx, ak.WHITE, 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.restore()
    ak.circle(ctx, hx, hy, 12)
    ak.paint_path(ctx, ak.SUNNY, None, 3)


def st_duster():
    # test point sits 20 above the image centre: the middle of the feather fan
    save(ak.fit_center(kr.item(160, 160, duster), 150, 150), "st_duster.png")


def soap_bar(ctx, w, h):
    x, y, sw, sh = 10, 30, w - 20, h - 40

    def body(c):
        ak.rounded_rect(c, x, y, sw, sh, 24)

    ak.shape(ctx, body, ak.vgrad(y, y + sh, ak.lighter(ak.PINK, 0.3), ak.PINK), None, 3.5)
    ak.rounded_rect(ctx, x + 14, y + 10, sw - 28, sh - 24, 16)
    ak.set_color(ctx, ak.lighter(ak.PINK, 0.45))
    ctx.fill()
    ak.heart(ctx, w / 2, y + sh / 2 - 2, 11)
    ak.set_color(ctx, ak.darker(ak.PINK, 0.12))
    ctx.fill()
    ak.gloss_band(ctx, x, y, sw, sh, 20, 0.5)
    for (bx, by, r) in ((30, 26, 11), (50, 18, 14), (72, 24, 10)):
        kr.bubble(ctx, bx, by, r)


def st_soap():
    save(kr.item(124, 100, soap_bar), "st_soap.png")


def shower(ctx, w, h, spray):
    """A hand shower facing down; spray 0 = none, 1 and 2 = two frames of falling water."""
    fx, fy = w * 0.45, 92  # centre of the spray face
    # handle up to the top-right corner
    ctx.move_to(fx + 8, fy - 40)
    ctx.curve_to(fx + 20, 30, w - 30, 20, w - 10, 8)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(20)
    ctx.stroke_preserve()
    ak.set_color(ctx, CHROME)
    ctx.set_line_width(13)
    ctx.stroke_preserve()
    ak.set_color(ctx, ak.WHITE, 0.6)
    ctx.set_line_width(4)
    ctx.stroke()

    def bell(c):
        c.move_to(fx - 20, fy - 50)
        c.line_to(fx + 20, fy - 50)
        c.curve_to(fx + 36, fy - 30, fx + 55, fy - 10, fx + 56, fy)
        c.line_to(fx - 56, fy)
        c.curve_to(fx - 55, fy - 10, fx - 36, fy - 30, fx - 20, fy - 50)
        c.close_path()

    ak.shape(ctx, bell, ak.linear(fx - 56, 0, fx + 56, 0, [(0, ak.lighter(ak.SKY, 0.2)), (0.4, ak.lighter(ak.SKY, 0.6)),
                                                           (1, ak.darker(ak.SKY, 0.1))]), None, 3.5)
    ak.ellipse(ctx, fx, fy, 56, 13)
    ak.paint_path(ctx, CHROME, CHROME_DARK, 3)
    for i in range(-3, 4):
        for j in (-1, 1):
            ak.circle(ctx, fx + i * 13 + (6 if j > 0 else 0), fy + j * 4.5, 2.3)
            ak.set_color(ctx, CHROME_DARK)
            ctx.fill()
    ak.highlight(ctx, fx - 22, fy - 26, 8, 14, 0.7, 0.6)
    if spray:
        rnd = ak.seeded(80 + spray)
        for i in range(-3, 4):
            sx0 = fx + i * 13
            for k in range(4):
                t = (k + (0.5 if spray == 2 else 0.0) + rnd.uniform(-0.1, 0.1)) / 4.0
                y = fy + 18 + t * (h - fy - 30)
                x = sx0 + i * 5 * t * 2.2
                ak.ellipse(ctx, x, y, 3.6, 8)
                ak.set_color(ctx, ak.lighter(WATER, 0.25), 0.95)
                ctx.fill_preserve()
                ak.set_color(ctx, ak.outline_of(WATER), 0.8)
                ctx.set_line_width(1.5)
                ctx.stroke()
                ak.circle(ctx, x - 1, y - 3, 1.4)
                ak.set_color(ctx, ak.WHITE, 0.9)
                ctx.fill()


def st_showers():
    w, h = 150, 200
    save(kr.drawn(w, h, lambda c, w, h: shower(c, w, h, 0)), "st_shower_2.png")
    save(kr.drawn(w, h, lambda c, w, h: shower(c, w, h, 1)), "st_shower_1.png")
    save(kr.drawn(w, h, lambda c, w, h: shower(c, w, h, 2)), "st_shower.png")


def soap_bottle(ctx, w, h):
    """A pump bottle of liquid soap, spout to the left (it pours when tilted left)."""
    bx, by, bw, bh = 14, 62, w - 28, h - 70

    def body(c):
        ak.rounded_rect(c, bx, by, bw, bh, 26)

    ak.shape(ctx, body, ak.linear(bx, 0, bx + bw, 0, [(0, ak.lighter(ak.MINT, 0.2)), (0.5, ak.lighter(ak.MINT, 0.45)),
                                                     (1, ak.darker(ak.MINT, 0.08))]), None, 3.5)
    # soap level and label
    ctx.save()
    body(ctx)
    ctx.clip()
    ctx.rectangle(bx, by + bh * 0.3, bw, bh)
    ak.set_color(ctx, ak.darker(ak.MINT, 0.1), 0.5)
    ctx.fill()
    ctx.restore()
    ak.rounded_rect(ctx, bx + 10, by + bh * 0.38, bw - 20, bh * 0.38, 10)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.MINT), 2.5)
    for (cx, cy, r) in ((w * 0.38, by + bh * 0.55, 9), (w * 0.6, by + bh * 0.5, 7), (w * 0.55, by + bh * 0.64, 5)):
        kr.bubble(ctx, cx, cy, r)
    ak.highlight(ctx, bx + 14, by + bh * 0.3, 6, bh * 0.22, 0.7, 0)
    # neck, pump and spout
    ak.rounded_rect(ctx, w / 2 - 14, by - 16, 28, 20, 5)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 3)
    ctx.rectangle(w / 2 - 5, by - 40, 10, 26)
    ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), 3)

    def head(c):
        ak.rounded_rect(c, 6, by - 54, w / 2 + 14 - 6, 16, 7)

    ak.shape(ctx, head, ak.SKY, None, 3, shadow=False)
    ctx.move_to(10, by - 46)
    ctx.line_to(4, by - 32)
    ak.set_color(ctx, ak.outline_of(ak.SKY))
    ctx.set_line_width(7)
    ctx.stroke()


def st_sink_foam():
    save(kr.item(108, 184, soap_bottle), "st_sink_foam.png")


# ================================================================ the tub scene

TUB_X0, TUB_X1 = 190, 910
TUB_RIM = px(0, 340)[1]       # 300: the rim's centre line
TUB_BOTTOM = px(0, 75)[1]     # 565
TUB_RIM_RY = 46
WATER_CX = (TUB_X0 + TUB_X1) / 2.0
WATER_RX, WATER_RY = (TUB_X1 - TUB_X0) / 2.0 - 18, TUB_RIM_RY - 12
WATER_LINE = TUB_RIM + 20     # where the toys sit on the water


def st_tub_front():
    surf, ctx = kr.layer()
    draw_tub(ctx, TUB_X0, TUB_X1, TUB_RIM, TUB_BOTTOM, TUB_RIM_RY)
    # a tap on the rim at the left end (the shower pours at the right end)
    tx = TUB_X0 + 70
    ak.rounded_rect(ctx, tx - 10, TUB_RIM - 66, 20, 50, 8)
    ctx.set_source(chrome_fill(tx - 10, 0, tx + 10, 0))
    ctx.fill_preserve()
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(tx + 26, TUB_RIM - 52, 18, math.pi, 2 * math.pi)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(13)
    ctx.stroke_preserve()
    ak.set_color(ctx, CHROME)
    ctx.set_line_width(7)
    ctx.stroke()
    for dx, col in ((-28, ak.SKY), (28, ak.CORAL)):
        ak.circle(ctx, tx + dx, TUB_RIM - 18, 11)
        ak.paint_path(ctx, col, None, 3)
        ak.highlight(ctx, tx + dx - 3, TUB_RIM - 22, 5, 3, 0.8)
    save(surf, "st_tub_front.png")


def water_clip(ctx):
    ak.ellipse(ctx, WATER_CX, TUB_RIM + 2, WATER_RX, WATER_RY)


def st_tub_water():
    surf, ctx = kr.layer()
    ctx.save()
    water_clip(ctx)
    ctx.clip()
    ctx.set_source(ak.vgrad(TUB_RIM - WATER_RY, TUB_RIM + WATER_RY, ak.lighter(WATER, 0.35), WATER))
    ctx.paint()
    rnd = ak.seeded(90)
    for i in range(12):
        x = TUB_X0 + 60 + i * 55 + rnd.uniform(-10, 10)
        y = TUB_RIM - 8 + (i % 3) * 9
        ak.ellipse(ctx, x, y, rnd.uniform(14, 26), 2.6)
        ak.set_color(ctx, ak.WHITE, 0.75)
        ctx.fill()
    ctx.restore()
    # froth heaped at both ends of the tub, spilling over the rim
    kr.foam_cloud(ctx, TUB_X0 + 120, TUB_RIM - 14, 110, 26, seed=91, n=20, rmin=12, rmax=24, bubbles=4)
    kr.foam_cloud(ctx, TUB_X1 - 150, TUB_RIM - 16, 100, 24, seed=92, n=18, rmin=12, rmax=22, bubbles=4)
    save(surf, "st_tub_water.png")


def toy_face(ctx, cx, cy, s, mood="happy"):
    ak.face(ctx, cx, cy, s, mood)


def draw_toy(ctx, i, cx, wl, s):
    """Bath toy number i (1..6) floating on the water line wl, about 3*s wide."""
    if i == 1:  # rubber duck
        duck(ctx, cx, wl + s * 0.2, s * 1.3)
    elif i == 2:  # little boat with a sail
        ctx.move_to(cx, wl - s * 0.7)
        ctx.line_to(cx, wl - s * 2.6)
        ak.set_color(ctx, ak.WOOD_DARK)
        ctx.set_line_width(max(2, s * 0.1))
        ctx.stroke()
        ctx.new_path()
        ctx.move_to(cx + s * 0.08, wl - s * 2.55)
        ctx.curve_to(cx + s * 0.9, wl - s * 2.0, cx + s * 1.1, wl - s * 1.3, cx + s * 1.05, wl - s * 0.95)
        ctx.line_to(cx + s * 0.08, wl - s * 0.95)
        ctx.close_path()
        ak.paint_path(ctx, ak.WHITE, ak.outline_of(ak.SKY), max(2, s * 0.07))
        ctx.new_path()
        ctx.move_to(cx, wl - s * 2.6)
        ctx.line_to(cx - s * 0.5, wl - s * 2.4)
        ctx.line_to(cx, wl - s * 2.2)
        ctx.close_path()
        ak.paint_path(ctx, ak.SUNNY, None, max(1.5, s * 0.05))
        ctx.new_path()
        ctx.move_to(cx - s * 1.5, wl - s * 0.85)
        ctx.line_to(cx + s * 1.5, wl - s * 0.85)
        ctx.curve_to(cx + s * 1.2, wl - s * 0.1, cx + s * 0.8, wl, cx, wl)
        ctx.curve_to(cx - s * 0.8, wl, cx - s * 1.2, wl - s * 0.1, cx - s * 1.5, wl - s * 0.85)
        ctx.close_path()
        ak.paint_path(ctx, ak.CORAL, None, max(2, s * 0.07))
        toy_face(ctx, cx, wl - s * 0.45, s * 0.75)
    elif i == 3:  # fish
        ctx.new_path()
        ctx.move_to(cx + s * 0.9, wl - s * 0.8)
        ctx.line_to(cx + s * 1.6, wl - s * 1.4)
        ctx.line_to(cx + s * 1.6, wl - s * 0.15)
        ctx.close_path()
        ak.paint_path(ctx, ak.ORANGE, None, max(2, s * 0.07))
        ctx.new_path()
        ctx.move_to(cx - s * 0.2, wl - s * 1.45)
        ctx.curve_to(cx + s * 0.1, wl - s * 1.9, cx + s * 0.6, wl - s * 1.8, cx + s * 0.6, wl - s * 1.3)
        ctx.close_path()
        ak.paint_path(ctx, ak.ORANGE, None, max(2, s * 0.07))
        ak.ellipse(ctx, cx, wl - s * 0.75, s * 1.05, s * 0.78)
        ak.paint_path(ctx, ak.SKY, None, max(2, s * 0.07))
        for k in range(3):
            ctx.new_path()
            ctx.arc(cx + s * 0.15 + k * s * 0.25, wl - s * 0.75, s * 0.3, -0.9, 0.9)
            ak.set_color(ctx, ak.darker(ak.SKY, 0.2))
            ctx.set_line_width(max(1.5, s * 0.05))
            ctx.stroke()
        ak.eye(ctx, cx - s * 0.5, wl - s * 0.95, s * 0.22)
        ak.smile(ctx, cx - s * 0.6, wl - s * 0.55, s * 0.3)
        ak.highlight(ctx, cx - s * 0.3, wl - s * 1.25, s * 0.25, s * 0.1, 0.7, 0)
    elif i == 4:  # whale with a spout
        for dx in (-0.25, 0, 0.25):
            ctx.move_to(cx - s * 0.2, wl - s * 1.5)
            ctx.curve_to(cx - s * 0.2 + dx * s, wl - s * 2.0, cx - s * 0.2 + dx * s * 2.4, wl - s * 2.2,
                         cx - s * 0.2 + dx * s * 3, wl - s * 2.0)
        ak.set_color(ctx, ak.SKY)
        ctx.set_line_width(max(3, s * 0.14))
        ctx.stroke()
        for dx in (-0.75, 0, 0.75):
            ak.circle(ctx, cx - s * 0.2 + dx * s, wl - s * 2.05, s * 0.12)
            ak.paint_path(ctx, ak.lighter(ak.SKY, 0.3), None, 1.5)
        ctx.new_path()
        ctx.move_to(cx + s * 1.1, wl - s * 0.6)
        ctx.curve_to(cx + s * 1.4, wl - s * 0.9, cx + s * 1.5, wl - s * 1.3, cx + s * 1.85, wl - s * 1.35)
        ctx.curve_to(cx + s * 1.7, wl - s * 1.0, cx + s * 1.7, wl - s * 0.7, cx + s * 1.3, wl - s * 0.3)
        ctx.close_path()
        ak.paint_path(ctx, ak.LILAC, None, max(2, s * 0.07))
        ctx.new_path()
        ctx.move_to(cx - s * 1.3, wl)
        ctx.curve_to(cx - s * 1.5, wl - s * 1.6, cx + s * 0.9, wl - s * 1.8, cx + s * 1.35, wl - s * 0.4)
        ctx.curve_to(cx + s * 1.4, wl - s * 0.1, cx + s, wl, cx + s * 0.6, wl)
        ctx.close_path()
        ak.paint_path(ctx, ak.LILAC, None, max(2, s * 0.07))
        ctx.save()
        ctx.move_to(cx - s * 1.3, wl)
        ctx.curve_to(cx - s * 1.4, wl - s * 0.5, cx + s * 0.5, wl - s * 0.6, cx + s * 1.2, wl - s * 0.3)
        ctx.line_to(cx + s * 1.2, wl)
        ctx.close_path()
        ak.set_color(ctx, ak.lighter(ak.LILAC, 0.5))
        ctx.fill()
        ctx.restore()
        toy_face(ctx, cx - s * 0.55, wl - s * 0.85, s * 0.8)
    elif i == 5:  # frog
        for dx in (-0.45, 0.45):
            ak.circle(ctx, cx + dx * s, wl - s * 1.45, s * 0.4)
            ak.paint_path(ctx, ak.MINT, None, max(2, s * 0.07))
        ak.ellipse(ctx, cx, wl - s * 0.7, s * 1.15, s * 0.78)
        ak.paint_path(ctx, ak.MINT, None, max(2, s * 0.07))
        for dx in (-0.45, 0.45):
            ak.eye(ctx, cx + dx * s, wl - s * 1.48, s * 0.25)
        ak.smile(ctx, cx, wl - s * 0.8, s * 0.9, open_mouth=False, width=max(2, s * 0.08))
        ak.cheeks(ctx, cx, wl - s * 0.72, s * 0.65, s * 0.14)
        ak.highlight(ctx, cx - s * 0.55, wl - s * 1.05, s * 0.22, s * 0.1, 0.6, 0)
        for dx in (-0.85, 0.85):
            ak.ellipse(ctx, cx + dx * s, wl - s * 0.12, s * 0.35, s * 0.14)
            ak.paint_path(ctx, ak.darker(ak.MINT, 0.1), None, max(1.5, s * 0.05))
    else:  # octopus
        for k in range(5):
            tx = cx + (k - 2) * s * 0.45
            ctx.move_to(tx, wl - s * 0.5)
            ctx.curve_to(tx - s * 0.2, wl - s * 0.2, tx + s * 0.25, wl - s * 0.05, tx + s * 0.05, wl + s * 0.05)
        ak.set_color(ctx, ak.outline_of(ak.PINK))
        ctx.set_line_width(max(6, s * 0.36))
        ctx.stroke_preserve()
        ak.set_color(ctx, ak.PINK)
        ctx.set_line_width(max(3, s * 0.26))
        ctx.stroke()
        ctx.new_path()
        ctx.move_to(cx - s * 1.05, wl - s * 0.45)
        ctx.curve_to(cx - s * 1.2, wl - s * 2.3, cx + s * 1.2, wl - s * 2.3, cx + s * 1.05, wl - s * 0.45)
        ctx.close_path()
        ak.paint_path(ctx, ak.PINK, None, max(2, s * 0.07))
        toy_face(ctx, cx, wl - s * 1.05, s * 1.0)
        ak.highlight(ctx, cx - s * 0.45, wl - s * 1.7, s * 0.25, s * 0.12, 0.6, -0.4)
        for (dx, dy) in ((0.6, -1.55), (0.75, -1.3)):
            ak.circle(ctx, cx + dx * s, wl + dy * s, s * 0.08)
            ak.set_color(ctx, ak.darker(ak.PINK, 0.15))
            ctx.fill()


def ripple(ctx, cx, wl, rx):
    ak.ellipse(ctx, cx, wl, rx, rx * 0.16)
    ak.set_color(ctx, ak.WHITE, 0.8)
    ctx.set_line_width(3)
    ctx.stroke()


TOY_X = 600  # drawn here; the toy sprite sways left by 100 and back


def st_toys():
    for i in range(1, 7):
        surf, ctx = kr.layer()
        ctx.save()
        ctx.rectangle(0, 0, ak.SCREEN_W, WATER_LINE)
        ctx.clip()
        draw_toy(ctx, i, TOY_X, WATER_LINE + 6, 44)
        ctx.restore()
        ripple(ctx, TOY_X, WATER_LINE, 70)
        save(surf, "st_toy_%d.png" % i)


def rose(ctx, cx, cy, r):
    """A floating rose seen from above: leaves, petal rings and a curled heart."""
    for ang in (-2.5, 0.4, 2.2):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        ctx.new_path()
        ctx.move_to(r * 0.6, 0)
        ctx.curve_to(r * 1.1, -r * 0.55, r * 1.8, -r * 0.3, r * 2.0, 0)
        ctx.curve_to(r * 1.8, r * 0.3, r * 1.1, r * 0.55, r * 0.6, 0)
        ctx.close_path()
        ak.paint_path(ctx, ak.darker(ak.MINT, 0.12), None, 3)
        ctx.move_to(r * 0.7, 0)
        ctx.line_to(r * 1.8, 0)
        ak.set_color(ctx, ak.outline_of(ak.MINT), 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.restore()
    red = ak.rgb("#F2607A")
    for ring, (rr, n) in enumerate(((1.0, 7), (0.72, 6), (0.46, 5))):
        for k in range(n):
            a = 2 * math.pi * k / n + ring * 0.5
            ak.circle(ctx, cx + math.cos(a) * r * rr * 0.45, cy + math.sin(a) * r * rr * 0.38, r * rr * 0.55)
            ak.paint_path(ctx, ak.mix(red, ak.CORAL, ring * 0.3), ak.darker(red, 0.35), 2.5)
    ctx.new_path()
    for k in range(40):
        a = k * 0.45
        rr = r * 0.05 + k * r * 0.006
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.85
        if k == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ak.set_color(ctx, ak.darker(red, 0.4))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ak.highlight(ctx, cx - r * 0.35, cy - r * 0.3, r * 0.2, r * 0.1, 0.6, -0.5)


def st_rose():
    surf, ctx = kr.layer()
    rose(ctx, 330, WATER_LINE - 10, 26)
    rnd = ak.seeded(95)
    for k in range(5):
        x, y = 720 + k * 28 + rnd.uniform(-6, 6), TUB_RIM - 4 + rnd.uniform(-8, 10)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(0, math.pi))
        ak.ellipse(ctx, 0, 0, 9, 6)
        ak.paint_path(ctx, ak.rgb("#F2607A"), None, 2)
        ctx.restore()
    save(surf, "st_rose.png")


def froth_patch(ctx, w, h, seed):
    kr.foam_cloud(ctx, w / 2, h / 2 + 6, w / 2 - 12, h / 2 - 16, seed=seed, n=22, rmin=13, rmax=24, bubbles=4)


def st_froths():
    save(kr.item(176, 120, lambda c, w, h: froth_patch(c, w, h, 101)), "st_froth_1.png")
    save(kr.item(176, 120, lambda c, w, h: froth_patch(c, w, h, 102)), "st_froth_2.png")


def toy_tile(ctx, w, h, i):
    kr.candy_tile(ctx, 4, 3, w - 8, h - 10, ak.SKY, border=ak.SKY)
    ctx.save()
    ak.rounded_rect(ctx, 12, 11, w - 24, h - 26, 12)
    ctx.clip()
    # the toy sits in the upper part: a video badge covers the lower half of locked ones
    wl = h / 2 + 8
    ctx.rectangle(0, wl - 4, w, h)
    ak.set_color(ctx, ak.lighter(WATER, 0.25), 0.9)
    ctx.fill()
    draw_toy(ctx, i, w / 2 - 2, wl + 2, 19)
    ctx.restore()


def st_buttons():
    # the toy category button: a round sky button with a duck
    def cat(ctx, w, h):
        r = kr.candy_round(ctx, w / 2, h / 2 - 2, w / 2 - 6, ak.SKY)
        duck(ctx, w / 2 - 8, h / 2 + r * 0.62, r * 0.72)
        kr.gloss_top(ctx, w / 2, h / 2 - 2, w / 2 - 6, 0.35)

    save(kr.drawn(116, 120, cat), "st_btn.png")
    for i in range(1, 7):
        save(kr.drawn(92, 92, lambda c, w, h, i=i: toy_tile(c, w, h, i)), "st_btn_1_%d.png" % i)


# ================================================================ the basin scene

BOWL_C = px(560, 200)        # (560, 440)
BOWL_RX, BOWL_RY = 330, 150
RIM_C = (BOWL_C[0], BOWL_C[1] + 8)
RIM_RX, RIM_RY = 352, 170
COUNTER_TOP = px(0, 408)[1]  # 232
COUNTER_FRONT = 624


def bowl_path(ctx):
    ak.ellipse(ctx, BOWL_C[0], BOWL_C[1], BOWL_RX, BOWL_RY)


def counter(ctx):
    ctx.rectangle(0, COUNTER_TOP, ak.SCREEN_W, COUNTER_FRONT - COUNTER_TOP)
    ctx.set_source(ak.vgrad(COUNTER_TOP, COUNTER_FRONT, ak.rgb("#F6EEF9"), ak.rgb("#E7DCF0")))
    ctx.fill()
    rnd = ak.seeded(111)
    for _ in range(10):  # faint marble veins
        x, y = rnd.uniform(0, 1096), rnd.uniform(COUNTER_TOP + 10, COUNTER_FRONT - 10)
        ctx.move_to(x, y)
        ctx.curve_to(x + 40, y + rnd.uniform(-20, 20), x + 80, y + rnd.uniform(-20, 20), x + 130, y + rnd.uniform(-10, 10))
        ak.set_color(ctx, ak.LILAC, 0.25)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.move_to(0, COUNTER_TOP)
    ctx.line_to(ak.SCREEN_W, COUNTER_TOP)
    ak.set_color(ctx, ak.outline_of(ak.LILAC))
    ctx.set_line_width(3)
    ctx.stroke()


def counter_front(ctx):
    ctx.rectangle(0, COUNTER_FRONT, ak.SCREEN_W, ak.SCREEN_H - COUNTER_FRONT)
    ctx.set_source(ak.vgrad(COUNTER_FRONT, ak.SCREEN_H, ak.WOOD, ak.WOOD_DARK))
    ctx.fill()
    ctx.move_to(0, COUNTER_FRONT)
    ctx.line_to(ak.SCREEN_W, COUNTER_FRONT)
    ak.set_color(ctx, ak.outline_of(ak.WOOD_DARK))
    ctx.set_line_width(3)
    ctx.stroke()


def rim_band(ctx):
    ak.ellipse(ctx, RIM_C[0], RIM_C[1], RIM_RX, RIM_RY)
    bowl_path(ctx)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)


def sb_basin():
    surf, ctx = kr.layer()
    counter(ctx)
    counter_front(ctx)
    # shadow of the rim on the counter
    ak.ellipse(ctx, RIM_C[0], RIM_C[1] + 10, RIM_RX + 6, RIM_RY + 4)
    ak.set_color(ctx, (0, 0, 0), 0.12)
    ctx.fill()
    # rim
    ak.ellipse(ctx, RIM_C[0], RIM_C[1], RIM_RX, RIM_RY)
    ctx.set_source(ak.vgrad(RIM_C[1] - RIM_RY, RIM_C[1] + RIM_RY, PORCELAIN, ak.rgb("#DCEFFA")))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.SKY))
    ctx.set_line_width(4)
    ctx.stroke()
    # bowl: lit front wall, shaded back wall
    bowl_path(ctx)
    ctx.set_source(ak.radial(BOWL_C[0], BOWL_C[1] + 50, BOWL_RX,
                             [(0, ak.WHITE), (0.6, ak.rgb("#EAF5FC")), (1, ak.rgb("#B9DBF0"))]))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.outline_of(ak.SKY), 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()
    bowl_path(ctx)
    ctx.clip()
    ak.ellipse(ctx, BOWL_C[0], BOWL_C[1] - BOWL_RY - 30, BOWL_RX * 1.05, BOWL_RY * 0.75)
    ak.set_color(ctx, ak.rgb("#9FCDEA"), 0.35)
    ctx.fill()
    ctx.restore()
    # drain
    dx, dy = BOWL_C[0] + 10, BOWL_C[1] + 30
    ak.ellipse(ctx, dx, dy, 26, 12)
    ak.paint_path(ctx, CHROME, CHROME_DARK, 3)
    for k in range(-2, 3):
        ctx.move_to(dx + k * 8, dy - 7 + abs(k) * 1.5)
        ctx.line_to(dx + k * 8, dy + 7 - abs(k) * 1.5)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ak.highlight(ctx, BOWL_C[0] - 220, BOWL_C[1] + 40, 40, 14, 0.7, 0.5)
    save(surf, "sb_basin.png")


def sb_basin_layer_2():
    """The parts in front of the bowl: the near half of the rim and the counter edge."""
    surf, ctx = kr.layer()
    counter_front(ctx)
    ctx.save()
    ctx.rectangle(0, BOWL_C[1] + 20, ak.SCREEN_W, ak.SCREEN_H)
    ctx.clip()
    rim_band(ctx)
    ctx.set_source(ak.vgrad(RIM_C[1], RIM_C[1] + RIM_RY, PORCELAIN, ak.rgb("#DCEFFA")))
    ctx.fill()
    ak.ellipse(ctx, RIM_C[0], RIM_C[1], RIM_RX, RIM_RY)
    ak.set_color(ctx, ak.outline_of(ak.SKY))
    ctx.set_line_width(4)
    ctx.stroke()
    bowl_path(ctx)
    ak.set_color(ctx, ak.outline_of(ak.SKY), 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # fade the cut ends of the band into the rim behind
    ak.highlight(ctx, BOWL_C[0], BOWL_C[1] + BOWL_RY + 12, 120, 5, 0.8, 0)
    save(surf, "sb_basin_layer_2.png")


def sb_water_basin():
    surf, ctx = kr.layer()
    ctx.save()
    ak.ellipse(ctx, BOWL_C[0], BOWL_C[1] + 8, BOWL_RX - 14, BOWL_RY - 14)
    ctx.clip()
    ctx.set_source(ak.vgrad(BOWL_C[1] - BOWL_RY, BOWL_C[1] + BOWL_RY, ak.lighter(WATER, 0.3), WATER))
    ctx.paint_with_alpha(0.8)
    rnd = ak.seeded(121)
    for k in range(4):
        ak.ellipse(ctx, BOWL_C[0], BOWL_C[1] + 8, 60 + k * 62, 24 + k * 28)
        ak.set_color(ctx, ak.WHITE, 0.35)
        ctx.set_line_width(3)
        ctx.stroke()
    for _ in range(10):
        x, y = BOWL_C[0] + rnd.uniform(-250, 250), BOWL_C[1] + rnd.uniform(-100, 100)
        ak.ellipse(ctx, x, y, rnd.uniform(12, 24), 2.5)
        ak.set_color(ctx, ak.WHITE, 0.7)
        ctx.fill()
    ctx.restore()
    save(surf, "sb_water_basin.png")


def sb_basin_tape():
    """The tap on the counter behind the bowl, its spout over the bowl's back."""
    surf, ctx = kr.layer()
    cx = 548
    base_y = RIM_C[1] - RIM_RY - 6   # on the counter just behind the rim
    ak.ellipse(ctx, cx, base_y, 46, 14)
    ak.paint_path(ctx, CHROME, CHROME_DARK, 3)

    def column(c):
        ak.rounded_rect(c, cx - 17, base_y - 110, 34, 112, 14)

    ak.shape(ctx, column, chrome_fill(cx - 17, 0, cx + 17, 0), CHROME_DARK, 3)
    # spout bending forward and down
    ctx.new_path()
    ctx.move_to(cx - 2, base_y - 100)
    ctx.curve_to(cx - 2, base_y - 150, cx + 70, base_y - 150, cx + 70, base_y - 70)
    ak.set_color(ctx, CHROME_DARK)
    ctx.set_line_width(26)
    ctx.stroke_preserve()
    ctx.set_source(chrome_fill(cx, base_y - 150, cx + 70, base_y - 80))
    ctx.set_line_width(19)
    ctx.stroke()
    ak.ellipse(ctx, cx + 70, base_y - 64, 13, 6)
    ak.paint_path(ctx, CHROME_DARK, ak.OUTLINE, 2)
    # handles
    for dx, col in ((-46, ak.SKY), (46, ak.CORAL)):
        ak.rounded_rect(ctx, cx + dx - 14, base_y - 42, 28, 34, 10)
        ctx.set_source(chrome_fill(cx + dx - 14, 0, cx + dx + 14, 0))
        ctx.fill_preserve()
        ak.set_color(ctx, CHROME_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
        ak.circle(ctx, cx + dx, base_y - 46, 13)
        ak.paint_path(ctx, col, None, 3)
        ak.highlight(ctx, cx + dx - 4, base_y - 50, 5, 3, 0.8)
    ak.highlight(ctx, cx - 8, base_y - 70, 4, 22, 0.8, 0)
    save(surf, "sb_basin_tape.png")


def sb_foam():
    surf, ctx = kr.layer()
    ctx.save()
    ak.ellipse(ctx, BOWL_C[0], BOWL_C[1] - 10, BOWL_RX + 10, BOWL_RY + 40)
    ctx.clip()
    kr.foam_cloud(ctx, BOWL_C[0] + 10, BOWL_C[1] - 10, BOWL_RX - 60, BOWL_RY - 30, seed=131, n=42, rmin=20, rmax=36,
                  bubbles=8)
    ctx.restore()
    save(surf, "sb_foam.png")


def sb_froths():
    save(kr.item(206, 130, lambda c, w, h: froth_patch(c, w, h, 141)), "sb_froth_1.png")
    save(kr.item(206, 130, lambda c, w, h: froth_patch(c, w, h, 142)), "sb_froth_2.png")


def bubbles():
    save(kr.item(64, 64, lambda c, w, h: kr.bubble(c, w / 2, h / 2, 28)), "skc_bubbles_1.png")
    save(kr.item(44, 44, lambda c, w, h: kr.bubble(c, w / 2, h / 2, 18, tint=ak.LILAC)), "skc_bubbles_2.png")


# ================================================================ story card

def sb_story():
    def art(ctx, cx, cy, w, h):
        ctx.save()
        ctx.translate(cx - 272, cy - 96)
        ctx.scale(0.9, 0.9)
        basin_fixture(ctx, 232, 210)
        ctx.restore()
        kr.story_arrow(ctx, cx - 22, cy, 76)
        ctx.save()
        ctx.translate(cx + 20, cy - 56)
        ctx.scale(0.48, 0.48)
        hub_tub(ctx, 548, 288, True)
        ctx.restore()
        kr.step_badge(ctx, cx - 236, cy - 100, 1)
        kr.step_badge(ctx, cx + 90, cy - 100, 2)
        for (x, y, r) in ((cx - 250, cy + 100, 14), (cx + 60, cy + 110, 12), (cx + 270, cy + 95, 10)):
            ak.sparkle(ctx, x, y, r, ak.SUNNY)

    save(kr.story_card("Clean the bathroom!", ak.SKY, art), "sb_story.png")


def main():
    st_bg()
    sb_bg()
    sbath_mirror()
    sbath_shelf()
    sbath_btn_1()
    sbath_btn_2()
    smudges()
    stains()
    sb_dirt()
    st_web()
    st_foam_1()
    st_duster()
    st_soap()
    st_showers()
    st_sink_foam()
    st_tub_front()
    st_tub_water()
    st_toys()
    st_rose()
    st_froths()
    st_buttons()
    sb_basin()
    sb_basin_layer_2()
    sb_water_basin()
    sb_basin_tape()
    sb_foam()
    sb_froths()
    bubbles()
    sb_story()
    print("gen_art_bathroom: %d images" % len(written))


if __name__ == "__main__":
    main()
