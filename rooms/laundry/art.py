#!/usr/bin/env python3
"""Draws the laundry: its background and washing line, the washing machine with its drum and big
button, the three coloured baskets, the clothes dirty and clean, the peg, the story card, and
(through CARD, read by gen_art_shell.py) its card on the room choice.

Usage: art.py RESOURCES_DIR   (tools/assets/generate runs it with tools/assets on PYTHONPATH)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import artkit as ak  # noqa: E402
import artkit_rooms as rk  # noqa: E402

TEAL = ak.rgb("#5EC8C0")
# Basket and clothes colours, in the order of the baskets: red, blue, yellow.
COLOURS = (ak.CORAL, ak.SKY, ak.SUNNY)
DIRT = ak.STAIN_BROWN


def shirt(c, cx, cy, s, col):
    """A T-shirt, s its half width."""
    pts = [(-0.45, -0.8), (-0.15, -0.85), (0, -0.72), (0.15, -0.85), (0.45, -0.8), (1.0, -0.45), (0.8, -0.1),
           (0.5, -0.3), (0.5, 0.85), (-0.5, 0.85), (-0.5, -0.3), (-0.8, -0.1), (-1.0, -0.45)]

    def path(x):
        x.new_path()
        for k, (px, py_) in enumerate(pts):
            (x.move_to if k == 0 else x.line_to)(cx + px * s, cy + py_ * s)
        x.close_path()
    ak.shape(c, path, ak.vgrad(cy - s, cy + s, ak.lighter(col, 0.25), col), ak.outline_of(col), 3)
    ak.star(c, cx, cy + s * 0.15, s * 0.28, s * 0.13)
    ak.paint_path(c, ak.WHITE, False, alpha=0.85)


def trousers(c, cx, cy, s, col):
    """A pair of trousers, s its half height."""
    def path(x):
        x.new_path()
        x.move_to(cx - s * 0.55, cy - s * 0.85)
        x.line_to(cx + s * 0.55, cy - s * 0.85)
        x.line_to(cx + s * 0.65, cy + s * 0.9)
        x.line_to(cx + s * 0.12, cy + s * 0.9)
        x.line_to(cx, cy - s * 0.2)
        x.line_to(cx - s * 0.12, cy + s * 0.9)
        x.line_to(cx - s * 0.65, cy + s * 0.9)
        x.close_path()
    ak.shape(c, path, ak.vgrad(cy - s, cy + s, ak.lighter(col, 0.25), col), ak.outline_of(col), 3)
    ak.rounded_rect(c, cx - s * 0.58, cy - s * 0.9, s * 1.16, s * 0.2, s * 0.08)
    ak.paint_path(c, ak.darker(col, 0.12), ak.outline_of(col), 2.5)


def piece(c, w, h, colour, kind, dirty):
    cx, cy = w / 2, h / 2
    (shirt if kind == 0 else trousers)(c, cx, cy, w * 0.42, COLOURS[colour])
    if dirty:
        for k, (dx, dy, r) in enumerate(((-0.12, 0.05, 0.13), (0.15, 0.25, 0.1), (0.05, -0.25, 0.08))):
            rk.stain(c, cx + dx * w, cy + dy * h, r * w, r * w * 0.8, DIRT, seed=7 + k + colour * 3 + kind, alpha=0.8, drops=3)
    else:
        ak.sparkle(c, cx + w * 0.3, cy - h * 0.3, w * 0.08)


def basket(c, cx, cy, w, h, col):
    """A round-ended laundry basket of the colour, (cx, cy) the middle of its body."""
    def body(x):
        x.new_path()
        x.move_to(cx - w / 2, cy - h * 0.4)
        x.line_to(cx + w / 2, cy - h * 0.4)
        x.line_to(cx + w * 0.42, cy + h / 2)
        x.line_to(cx - w * 0.42, cy + h / 2)
        x.close_path()
    ak.shape(c, body, ak.vgrad(cy - h / 2, cy + h / 2, ak.lighter(col, 0.2), ak.darker(col, 0.1)), ak.outline_of(col), 4)
    ak.set_color(c, ak.lighter(col, 0.5), 0.9)
    for k in range(3):
        for j in range(5):
            ak.rounded_rect(c, cx - w * 0.36 + j * w * 0.15, cy - h * 0.2 + k * h * 0.22, w * 0.09, h * 0.12, 4)
            c.fill()
    ak.rounded_rect(c, cx - w / 2 - 6, cy - h * 0.46 - 8, w + 12, 18, 9)
    ak.paint_path(c, ak.lighter(col, 0.15), ak.outline_of(col), 3.5)
    for side in (-1, 1):
        ak.rounded_rect(c, cx + side * w * 0.32 - 14, cy - h * 0.4 + 6, 28, 12, 6)
        ak.paint_path(c, ak.darker(col, 0.3), False)


def machine(c, w, h):
    """The washing machine's body: a rounded white box with its control panel and the drum's dark
    opening, which the drum image covers."""
    ak.shape(c, lambda x: ak.rounded_rect(x, 8, 8, w - 16, h - 16, 30),
             ak.vgrad(8, h, ak.WHITE, ak.rgb("#E3ECF5")), ak.outline_of(ak.GREY), 4)
    ak.rounded_rect(c, 22, 22, w - 44, 66, 18)
    ak.paint_path(c, ak.lighter(TEAL, 0.55), ak.outline_of(TEAL), 3)
    for k, col in enumerate((ak.MINT, ak.SUNNY)):
        ak.circle(c, 60 + k * 46, 55, 14)
        ak.paint_path(c, col, ak.outline_of(col), 2.5)
    # the drum's opening, 40 below the body's middle
    ak.circle(c, w / 2, h / 2 + 40, 112)
    ak.paint_path(c, ak.rgb("#CBD6E2"), ak.outline_of(ak.GREY), 4)
    ak.face(c, w / 2, h - 34, 60, "happy")


def drum(c, w, h, full):
    """The drum seen through the door's glass; full, with the clothes tumbling inside."""
    cx, cy, r = w / 2, h / 2, w / 2 - 8
    ak.circle(c, cx, cy, r)
    ak.paint_path(c, ak.radial(cx, cy, r, [(0, ak.lighter(ak.SKY, 0.5)), (1, ak.darker(ak.SKY, 0.1))]),
                  ak.outline_of(ak.GREY), 10)
    c.save()
    ak.circle(c, cx, cy, r - 6)
    c.clip()
    if full:
        for k, col in enumerate(COLOURS * 2):
            a = k * 2 * math.pi / 6
            ak.blob(c, cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45, r * 0.3, r * 0.22, seed=k + 3)
            ak.paint_path(c, col, ak.outline_of(col), 2.5)
    else:
        for k in range(3):
            a = k * 2 * math.pi / 3
            ak.rounded_rect(c, cx + math.cos(a) * r * 0.7 - 10, cy + math.sin(a) * r * 0.7 - 10, 20, 20, 6)
            ak.paint_path(c, ak.lighter(ak.GREY, 0.3), ak.outline_of(ak.GREY), 2)
    for k in range(5):
        ak.circle(c, cx - r * 0.5 + k * r * 0.25, cy + r * 0.55 - (k % 2) * 10, 7)
        ak.set_color(c, ak.WHITE, 0.7)
        c.fill()
    c.restore()
    ak.highlight(c, cx - r * 0.35, cy - r * 0.4, r * 0.18, r * 0.35, alpha=0.6)


def big_button(c, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    ak.candy_circle(c, cx, cy, r, ak.MINT)
    c.new_path()
    c.move_to(cx - r * 0.25, cy - r * 0.4)
    c.line_to(cx + r * 0.45, cy)
    c.line_to(cx - r * 0.25, cy + r * 0.4)
    c.close_path()
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.MINT), 3)


def peg(c, w, h):
    ak.shape(c, lambda x: ak.rounded_rect(x, w / 2 - 8, 4, 16, h - 8, 6),
             ak.vgrad(0, h, ak.lighter(ak.WOOD, 0.3), ak.WOOD), ak.outline_of(ak.WOOD), 3)
    c.new_path()
    c.move_to(w / 2, 10)
    c.line_to(w / 2, h - 10)
    c.set_line_width(2)
    ak.set_color(c, ak.outline_of(ak.WOOD))
    c.stroke()
    ak.circle(c, w / 2, h * 0.55, 5)
    ak.paint_path(c, ak.GREY, ak.outline_of(ak.GREY), 2)


def line(c, w, h):
    """The washing line between two posts, sagging a little."""
    for x in (10, w - 10):
        ak.rounded_rect(c, x - 8, 4, 16, h - 8, 6)
        ak.paint_path(c, ak.lighter(ak.WOOD, 0.2), ak.outline_of(ak.WOOD), 3)
    c.new_path()
    c.move_to(14, 18)
    c.curve_to(w * 0.35, 30, w * 0.65, 30, w - 14, 18)
    c.set_line_width(6)
    ak.set_color(c, ak.outline_of(ak.GREY))
    c.stroke_preserve()
    c.set_line_width(3)
    ak.set_color(c, ak.WHITE)
    c.stroke()


def room_background(c, w, h):
    """Tiled wall and a checked floor over a w x h area from its top left."""
    rk.tiles(c, 0, 0, w, h * 0.72, max(20, w / 16), ak.lighter(TEAL, 0.65), seed=4)
    rk.checker_floor(c, 0, h * 0.72, w, h, (w / 2, -h * 0.6), ak.CREAM, ak.lighter(TEAL, 0.35))


def plant(c, cx, cy, s):
    for k, (dx, lean) in enumerate(((-0.3, -0.5), (0, 0), (0.3, 0.5))):
        rk_leaf_x = cx + dx * s + lean * s * 0.3
        ak.ellipse(c, rk_leaf_x, cy - s * 0.35 - (k % 2) * s * 0.2, s * 0.18, s * 0.4)
        ak.paint_path(c, ak.MINT, ak.outline_of(ak.MINT), 2.5)
    c.new_path()
    c.move_to(cx - s * 0.45, cy + s * 0.1)
    c.line_to(cx + s * 0.45, cy + s * 0.1)
    c.line_to(cx + s * 0.33, cy + s * 0.9)
    c.line_to(cx - s * 0.33, cy + s * 0.9)
    c.close_path()
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.face(c, cx, cy + s * 0.5, s * 0.45, "happy")


def frame_picture(c, cx, cy, s):
    ak.rounded_rect(c, cx - s * 0.8, cy - s * 0.6, s * 1.6, s * 1.2, 10)
    ak.paint_path(c, ak.lighter(ak.SKY, 0.3), ak.outline_of(ak.WOOD), 8)
    ak.circle(c, cx - s * 0.3, cy - s * 0.15, s * 0.22)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2)
    ak.smooth_closed(c, [(cx - s * 0.75, cy + s * 0.55), (cx, cy + s * 0.05), (cx + s * 0.75, cy + s * 0.55)], tension=0.5)
    ak.paint_path(c, ak.MINT, False)


def clock(c, cx, cy, s):
    ak.circle(c, cx, cy, s * 0.75)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.ORANGE), 8)
    for k in range(12):
        a = k * math.pi / 6
        ak.circle(c, cx + math.cos(a) * s * 0.58, cy + math.sin(a) * s * 0.58, 3)
        ak.paint_path(c, ak.OUTLINE, False)
    c.new_path()
    c.move_to(cx, cy)
    c.line_to(cx, cy - s * 0.45)
    c.move_to(cx, cy)
    c.line_to(cx + s * 0.3, cy + s * 0.1)
    c.set_line_width(5)
    ak.set_color(c, ak.OUTLINE)
    c.stroke()


def duck(c, cx, cy, s):
    ak.ellipse(c, cx, cy + s * 0.3, s * 0.7, s * 0.42)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.circle(c, cx - s * 0.3, cy - s * 0.3, s * 0.35)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.ellipse(c, cx - s * 0.7, cy - s * 0.22, s * 0.2, s * 0.1)
    ak.paint_path(c, ak.ORANGE, ak.outline_of(ak.ORANGE), 2)
    ak.circle(c, cx - s * 0.35, cy - s * 0.38, s * 0.07)
    ak.paint_path(c, ak.OUTLINE, False)


def star_lamp(c, cx, cy, s):
    ak.star(c, cx, cy, s * 0.8, s * 0.38)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.face(c, cx, cy + s * 0.05, s * 0.5, "happy")


def towel(c, cx, cy, s):
    ak.rounded_rect(c, cx - s * 0.75, cy - s * 0.7, s * 1.5, 12, 6)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 2.5)
    ak.rounded_rect(c, cx - s * 0.6, cy - s * 0.62, s * 1.2, s * 1.4, 12)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    for k in range(3):
        ak.rounded_rect(c, cx - s * 0.6, cy + s * (0.35 + k * 0.12), s * 1.2, 6, 3)
        ak.paint_path(c, ak.WHITE, False)


WALL_THINGS = (plant, frame_picture, clock, duck, star_lamp, towel)


def card_art(c, cx, cy):
    c.save()
    c.translate(cx - 120, cy - 130)
    room_background(c, 240, 260)
    c.restore()
    m = rk.drawn(320, 400, machine)
    rk.paste_centered(c, m, cx + 30, cy + 20, 0.45)
    rk.paste_centered(c, rk.drawn(220, 220, lambda x, w, h: drum(x, w, h, True)), cx + 30, cy + 38, 0.45)
    basket(c, cx - 58, cy + 88, 90, 62, ak.CORAL)
    shirt(c, cx - 62, cy + 48, 30, ak.SKY)


CARD = {"name": "LAUNDRY", "color": TEAL, "art": card_art, "banner": ak.lighter(TEAL, 0.1)}


def story_art(c, cx, cy, w, h):
    c.save()
    c.translate(cx - w / 2, cy - h / 2)
    room_background(c, w, h)
    c.restore()
    for k, x in enumerate((cx - 200, cx - 66, cx + 66, cx + 200)):
        ak.candy_circle(c, x, cy + 10, 62, ak.CREAM, gloss=False)
        if k == 0:
            basket(c, x, cy + 28, 80, 56, ak.CORAL)
            shirt(c, x, cy - 6, 22, ak.CORAL)
        elif k == 1:
            rk.paste_centered(c, rk.drawn(220, 220, lambda x_, w_, h_: drum(x_, w_, h_, True)), x, cy + 10, 0.5)
        elif k == 2:
            rk.paste_centered(c, rk.drawn(100, 100, big_button), x, cy + 10, 0.8)
        else:
            shirt(c, x, cy + 16, 30, ak.SUNNY)
            rk.paste_centered(c, rk.drawn(30, 60, peg), x, cy - 22, 0.6)
        rk.step_badge(c, x - 46, cy - 50, k + 1)


def main():
    out = ak.out_dir()
    s, c = ak.new_surface(ak.SCREEN_W, ak.SCREEN_H)
    room_background(c, ak.SCREEN_W, ak.SCREEN_H)
    ak.save_jpg(s, out, "slr_bg.jpg")
    ak.save_png(rk.story_card("Laundry day!", TEAL, story_art), out, "slr_story.png")
    ak.save_png(rk.drawn(320, 400, machine), out, "slr_machine.png")
    ak.save_png(rk.drawn(220, 220, lambda c, w, h: drum(c, w, h, False)), out, "slr_drum.png")
    ak.save_png(rk.drawn(220, 220, lambda c, w, h: drum(c, w, h, True)), out, "slr_drum_full.png")
    ak.save_png(rk.drawn(100, 100, big_button), out, "slr_button.png")
    ak.save_png(rk.drawn(30, 60, peg), out, "slr_peg.png")
    ak.save_png(rk.drawn(700, 60, line), out, "slr_line.png")
    for b, col in enumerate(COLOURS):
        ak.save_png(rk.drawn(170, 130, lambda c, w, h, col=col: basket(c, w / 2, h / 2 + 6, 150, 104, col)), out,
                    f"slr_basket_{b + 1}.png")
        for kind in range(2):
            for state, dirty in (("dirty", True), ("cloth", False)):
                ak.save_png(rk.drawn(110, 110, lambda c, w, h, b=b, kind=kind, dirty=dirty: piece(c, w, h, b, kind, dirty)),
                            out, f"slr_{state}_{b + 1}_{kind + 1}.png")
    # The wall's decorations: the button that opens their column, and each as its thumbnail and placed.
    rk.decoration_column(out, "slr_deco", TEAL, lambda c, cx, cy, s: frame_picture(c, cx, cy - 4, s * 0.8), WALL_THINGS)
    print("laundry/art.py: wrote the laundry's images to", out)


if __name__ == "__main__":
    main()
