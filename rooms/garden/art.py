#!/usr/bin/env python3
"""Draws the garden: its background, story card, leaves and basket, weed, bud and flowers, the
watering can, and (through CARD, read by gen_art_shell.py) its card on the room choice.

Usage: art.py RESOURCES_DIR   (tools/assets/generate runs it with tools/assets on PYTHONPATH)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import artkit as ak  # noqa: E402
import artkit_rooms as rk  # noqa: E402

GRASS = ak.rgb("#8BD67A")
GRASS_DARK = ak.rgb("#5FB35A")
SOIL = ak.rgb("#A8754A")
LEAF_COLOURS = (ak.ORANGE, ak.rgb("#F2C94C"), ak.CORAL)
FLOWER_COLOURS = (ak.PINK, ak.LILAC, ak.CORAL)


def leaf(c, cx, cy, s, col):
    """A fallen leaf: a pointed oval with its middle vein, s its half length."""
    def path(x):
        x.new_path()
        x.move_to(cx - s, cy)
        x.curve_to(cx - s * 0.4, cy - s * 0.75, cx + s * 0.5, cy - s * 0.6, cx + s, cy)
        x.curve_to(cx + s * 0.5, cy + s * 0.6, cx - s * 0.4, cy + s * 0.75, cx - s, cy)
        x.close_path()
    ak.shape(c, path, ak.linear(cx, cy - s, cx, cy + s, [(0, ak.lighter(col, 0.25)), (1, col)]),
             ak.outline_of(col), 3)
    c.new_path()
    c.move_to(cx - s * 1.25, cy + s * 0.12)
    c.line_to(cx + s * 0.8, cy)
    c.set_line_width(2.5)
    ak.set_color(c, ak.outline_of(col))
    c.stroke()


def basket(c, cx, cy, w, h, happy=True):
    """A woven basket with a handle, (cx, cy) the middle of its body."""
    c.new_path()
    c.arc(cx, cy - h * 0.45, w * 0.42, math.pi, 2 * math.pi)
    c.set_line_width(10)
    ak.set_color(c, ak.outline_of(ak.WOOD))
    c.stroke_preserve()
    c.set_line_width(6)
    ak.set_color(c, ak.WOOD)
    c.stroke()

    def body(x):
        x.new_path()
        x.move_to(cx - w / 2, cy - h * 0.45)
        x.line_to(cx + w / 2, cy - h * 0.45)
        x.line_to(cx + w * 0.4, cy + h / 2)
        x.line_to(cx - w * 0.4, cy + h / 2)
        x.close_path()
    ak.shape(c, body, ak.vgrad(cy - h / 2, cy + h / 2, ak.lighter(ak.WOOD, 0.2), ak.WOOD_DARK), ak.outline_of(ak.WOOD), 4)
    c.save()
    body(c)
    c.clip()
    ak.set_color(c, ak.darker(ak.WOOD, 0.25), 0.5)
    c.set_line_width(3)
    for k in range(1, 5):
        y = cy - h * 0.45 + k * h * 0.19
        c.move_to(cx - w / 2, y)
        c.line_to(cx + w / 2, y)
    for k in range(-4, 5):
        c.move_to(cx + k * w * 0.11, cy - h / 2)
        c.line_to(cx + k * w * 0.09, cy + h / 2)
    c.stroke()
    c.restore()
    ak.rounded_rect(c, cx - w / 2 - 6, cy - h * 0.5 - 8, w + 12, 18, 9)
    ak.paint_path(c, ak.lighter(ak.WOOD, 0.1), ak.outline_of(ak.WOOD), 3.5)
    if happy:
        ak.face(c, cx, cy + h * 0.12, w * 0.42, "happy")


def weed(c, cx, cy, s):
    """A tuft of spiky weed with its root ball, (cx, cy) its middle."""
    ak.ellipse(c, cx, cy + s * 0.95, s * 0.55, s * 0.18)
    ak.paint_path(c, SOIL, ak.outline_of(SOIL), 2.5)
    col = ak.rgb("#6DBE45")
    for k, (dx, lean, tall) in enumerate(((-0.45, -0.5, 0.9), (-0.15, -0.15, 1.3), (0.15, 0.2, 1.1),
                                          (0.45, 0.55, 0.85), (0.0, 0.0, 1.5))):
        bx, by = cx + dx * s, cy + s * 0.9
        tx, ty = bx + lean * s, cy + s * 0.9 - tall * s * 1.2

        def blade(x, bx=bx, by=by, tx=tx, ty=ty):
            x.new_path()
            x.move_to(bx - s * 0.13, by)
            x.curve_to(bx - s * 0.1, by - s * 0.5, tx - s * 0.08, ty + s * 0.3, tx, ty)
            x.curve_to(tx + s * 0.08, ty + s * 0.3, bx + s * 0.1, by - s * 0.5, bx + s * 0.13, by)
            x.close_path()
        ak.shape(c, blade, ak.darker(col, 0.05 * k), ak.outline_of(col), 2.5, shadow=False)
    ak.face(c, cx, cy + s * 0.45, s * 0.55, "sad")


def stem(c, cx, top, bottom):
    c.new_path()
    c.move_to(cx, bottom)
    c.curve_to(cx - 8, (top + bottom) / 2, cx + 8, (top + bottom) / 2, cx, top)
    c.set_line_width(9)
    ak.set_color(c, ak.darker(GRASS_DARK, 0.3))
    c.stroke_preserve()
    c.set_line_width(5.5)
    ak.set_color(c, GRASS_DARK)
    c.stroke()
    for side in (-1, 1):
        y = bottom - (bottom - top) * (0.35 if side < 0 else 0.5)
        leaf(c, cx + side * 24, y, 20, GRASS_DARK)


def bud(c, cx, cy, w, h):
    """A closed bud on its stem, drooping a little: the image is w x h, centred on (cx, cy)."""
    top, bottom = cy - h / 2, cy + h / 2
    stem(c, cx, top + 40, bottom - 6)
    ak.smooth_closed(c, [(cx, top + 6), (cx + 20, top + 34), (cx + 16, top + 58), (cx - 16, top + 58),
                         (cx - 20, top + 34)], tension=0.5)
    ak.paint_path(c, ak.linear(cx, top, cx, top + 60, [(0, ak.lighter(ak.PINK, 0.2)), (1, ak.darker(GRASS, 0.1))]),
                  ak.outline_of(GRASS), 3)
    ak.ellipse(c, cx, bottom - 4, 30, 7)
    ak.paint_path(c, SOIL, ak.outline_of(SOIL), 2)


def bloom(c, cx, cy, w, h, col):
    """An open flower on the same stem as the bud, with a smiling middle."""
    top, bottom = cy - h / 2, cy + h / 2
    stem(c, cx, top + 50, bottom - 6)
    fx, fy, r = cx, top + 48, 26
    for i in range(6):
        a = i * 2 * math.pi / 6
        ak.circle(c, fx + math.cos(a) * r, fy + math.sin(a) * r, r * 0.75)
        ak.paint_path(c, ak.radial(fx, fy, r * 2, [(0, ak.lighter(col, 0.4)), (1, col)]), ak.outline_of(col), 3)
    ak.circle(c, fx, fy, r * 0.72)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.face(c, fx, fy + 2, r * 1.2, "happy")
    ak.ellipse(c, cx, bottom - 4, 30, 7)
    ak.paint_path(c, SOIL, ak.outline_of(SOIL), 2)


def watering_can(c, cx, cy, s):
    """A watering can, spout to the left, handle on top right; (cx, cy) the middle of its body."""
    col = ak.SKY
    c.new_path()
    c.move_to(cx - s * 0.45, cy + s * 0.1)
    c.line_to(cx - s * 1.05, cy - s * 0.35)
    c.set_line_width(s * 0.16)
    ak.set_color(c, ak.outline_of(col))
    c.stroke_preserve()
    c.set_line_width(s * 0.1)
    ak.set_color(c, col)
    c.stroke()
    ak.ellipse(c, cx - s * 1.08, cy - s * 0.38, s * 0.1, s * 0.14)
    ak.paint_path(c, ak.darker(col, 0.1), ak.outline_of(col), 3)
    c.new_path()
    c.arc(cx + s * 0.15, cy - s * 0.45, s * 0.38, math.pi * 1.1, math.pi * 1.95)
    c.set_line_width(s * 0.14)
    ak.set_color(c, ak.outline_of(col))
    c.stroke_preserve()
    c.set_line_width(s * 0.08)
    ak.set_color(c, ak.darker(col, 0.1))
    c.stroke()
    ak.shape(c, lambda x: ak.rounded_rect(x, cx - s * 0.5, cy - s * 0.45, s, s * 0.9, s * 0.2),
             ak.vgrad(cy - s * 0.45, cy + s * 0.45, ak.lighter(col, 0.3), col), ak.outline_of(col), 4)
    ak.highlight(c, cx - s * 0.22, cy - s * 0.2, s * 0.1, s * 0.22, alpha=0.6, angle=0)
    ak.heart(c, cx + s * 0.1, cy + s * 0.05, s * 0.16)
    ak.paint_path(c, ak.WHITE, False)


def scene_background(c, w, h, with_bed=True):
    """Sky, fence, lawn and the flower bed, over a w x h area from its top left."""
    c.rectangle(0, 0, w, h)
    c.set_source(ak.vgrad(0, h * 0.5, ak.lighter(ak.SKY, 0.45), ak.lighter(ak.SKY, 0.15)))
    c.fill()
    for (x, y, r) in ((0.18, 0.12, 0.05), (0.62, 0.08, 0.04), (0.85, 0.16, 0.05)):
        for dx, dy, rr in ((-0.9, 0.2, 0.7), (0, 0, 1), (0.9, 0.25, 0.75)):
            ak.circle(c, w * x + dx * w * r, h * y + dy * w * r, w * r * rr)
            ak.set_color(c, ak.WHITE, 0.95)
            c.fill()
    ak.circle(c, w * 0.08, h * 0.1, w * 0.045)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    fence_top, fence_bottom = h * 0.22, h * 0.42
    n = 18
    for k in range(n + 1):
        x = k * w / n
        def picket(p, x=x):
            p.new_path()
            p.move_to(x - w / n * 0.35, fence_bottom)
            p.line_to(x - w / n * 0.35, fence_top + 12)
            p.line_to(x, fence_top)
            p.line_to(x + w / n * 0.35, fence_top + 12)
            p.line_to(x + w / n * 0.35, fence_bottom)
            p.close_path()
        ak.shape(c, picket, ak.CREAM, ak.outline_of(ak.WOOD), 3, shadow=False)
    ak.rounded_rect(c, 0, fence_top + 30, w, 14, 4)
    ak.paint_path(c, ak.lighter(ak.WOOD, 0.5), ak.outline_of(ak.WOOD), 2.5)
    c.rectangle(0, fence_bottom - 4, w, h - fence_bottom + 4)
    c.set_source(ak.vgrad(fence_bottom, h, GRASS, GRASS_DARK))
    c.fill()
    rnd = ak.seeded(31)
    ak.set_color(c, ak.darker(GRASS_DARK, 0.15), 0.55)
    c.set_line_width(2.5)
    for _ in range(int(w * h / 5000)):
        x, y = rnd.uniform(0, w), rnd.uniform(fence_bottom + 10, h)
        c.move_to(x - 4, y)
        c.line_to(x, y - 10)
        c.line_to(x + 4, y)
    c.stroke()
    if with_bed:
        ak.smooth_closed(c, [(w * 0.22, h * 0.55), (w * 0.5, h * 0.5), (w * 0.8, h * 0.54), (w * 0.83, h * 0.62),
                             (w * 0.5, h * 0.66), (w * 0.2, h * 0.63)], tension=0.6)
        ak.paint_path(c, ak.vgrad(h * 0.5, h * 0.66, ak.lighter(SOIL, 0.1), ak.darker(SOIL, 0.1)), ak.outline_of(SOIL), 3)


def gnome(c, cx, cy, s):
    ak.smooth_closed(c, [(cx - s * 0.45, cy + s * 0.9), (cx + s * 0.45, cy + s * 0.9), (cx + s * 0.4, cy + s * 0.2),
                         (cx - s * 0.4, cy + s * 0.2)], tension=0.3)
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3)
    ak.circle(c, cx, cy + s * 0.05, s * 0.32)
    ak.paint_path(c, ak.rgb("#FFD9B8"), ak.outline_of(ak.ORANGE), 3)
    ak.smooth_closed(c, [(cx - s * 0.3, cy + s * 0.15), (cx, cy + s * 0.7), (cx + s * 0.3, cy + s * 0.15)], tension=0.4)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 2.5)
    c.new_path()
    c.move_to(cx - s * 0.38, cy - s * 0.12)
    c.line_to(cx, cy - s * 0.95)
    c.line_to(cx + s * 0.38, cy - s * 0.12)
    c.close_path()
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.face(c, cx, cy + s * 0.02, s * 0.45, "happy")


def mushroom(c, cx, cy, s):
    ak.rounded_rect(c, cx - s * 0.2, cy, s * 0.4, s * 0.8, s * 0.15)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 3)
    c.new_path()
    c.arc(cx, cy + s * 0.05, s * 0.75, math.pi, 2 * math.pi)
    c.close_path()
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    for dx, dy, r in ((-0.4, -0.2, 0.12), (0.05, -0.45, 0.14), (0.42, -0.18, 0.1)):
        ak.circle(c, cx + dx * s, cy + dy * s, r * s)
        ak.paint_path(c, ak.WHITE, False)
    ak.face(c, cx, cy + s * 0.4, s * 0.35, "happy")


def bird_house(c, cx, cy, s):
    ak.rounded_rect(c, cx - s * 0.08, cy + s * 0.3, s * 0.16, s * 0.65, 4)
    ak.paint_path(c, ak.WOOD_DARK, ak.outline_of(ak.WOOD), 2.5)
    ak.rounded_rect(c, cx - s * 0.45, cy - s * 0.35, s * 0.9, s * 0.7, 8)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    c.new_path()
    c.move_to(cx - s * 0.6, cy - s * 0.3)
    c.line_to(cx, cy - s * 0.9)
    c.line_to(cx + s * 0.6, cy - s * 0.3)
    c.close_path()
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    ak.circle(c, cx, cy - s * 0.02, s * 0.15)
    ak.paint_path(c, ak.OUTLINE, False)


def butterfly(c, cx, cy, s):
    for side in (-1, 1):
        ak.ellipse(c, cx + side * s * 0.42, cy - s * 0.25, s * 0.4, s * 0.35)
        ak.paint_path(c, ak.LILAC, ak.outline_of(ak.LILAC), 3)
        ak.ellipse(c, cx + side * s * 0.32, cy + s * 0.3, s * 0.28, s * 0.25)
        ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    ak.ellipse(c, cx, cy, s * 0.1, s * 0.55)
    ak.paint_path(c, ak.OUTLINE, False)


def sunflower(c, cx, cy, s):
    stem(c, cx, cy, cy + s * 0.95)
    for i in range(12):
        a = i * 2 * math.pi / 12
        ak.ellipse(c, cx + math.cos(a) * s * 0.42, cy - s * 0.2 + math.sin(a) * s * 0.42, s * 0.18, s * 0.18)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)
    ak.circle(c, cx, cy - s * 0.2, s * 0.3)
    ak.paint_path(c, ak.WOOD_DARK, ak.outline_of(ak.WOOD), 3)
    ak.face(c, cx, cy - s * 0.18, s * 0.4, "happy")


def pinwheel(c, cx, cy, s):
    ak.rounded_rect(c, cx - 4, cy, 8, s * 0.95, 4)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 2)
    for k, col in enumerate((ak.CORAL, ak.SKY, ak.SUNNY, ak.MINT)):
        a = k * math.pi / 2
        c.new_path()
        c.move_to(cx, cy - s * 0.3)
        c.line_to(cx + math.cos(a) * s * 0.6, cy - s * 0.3 + math.sin(a) * s * 0.6)
        c.line_to(cx + math.cos(a + 0.9) * s * 0.45, cy - s * 0.3 + math.sin(a + 0.9) * s * 0.45)
        c.close_path()
        ak.paint_path(c, col, ak.outline_of(col), 2.5)
    ak.circle(c, cx, cy - s * 0.3, 6)
    ak.paint_path(c, ak.WHITE, ak.OUTLINE, 2)


ORNAMENTS = (gnome, mushroom, bird_house, butterfly, sunflower, pinwheel)


def card_art(c, cx, cy):
    """The picture in the garden's card on the room choice: a flower, a basket of leaves, the can."""
    c.save()
    c.translate(cx - 120, cy - 130)
    scene_background(c, 240, 260, with_bed=False)
    c.restore()
    bloom(c, cx - 48, cy + 18, 100, 150, ak.PINK)
    basket(c, cx + 40, cy + 80, 100, 70, happy=False)
    for k, col in enumerate(LEAF_COLOURS):
        leaf(c, cx + 20 + k * 22, cy + 36 - (k % 2) * 8, 16, col)
    watering_can(c, cx + 55, cy - 30, 42)


CARD = {"name": "GARDEN", "color": GRASS_DARK, "art": card_art, "banner": ak.lighter(GRASS_DARK, 0.1)}


def story_art(c, cx, cy, w, h):
    c.save()
    c.translate(cx - w / 2, cy - h / 2)
    scene_background(c, w, h, with_bed=False)
    c.restore()
    for k, (x, what) in enumerate(((cx - 190, "leaves"), (cx, "weed"), (cx + 190, "flower"))):
        ak.candy_circle(c, x, cy + 10, 78, ak.CREAM, gloss=False)
        if what == "leaves":
            basket(c, x, cy + 30, 90, 64, happy=False)
            leaf(c, x - 14, cy - 22, 18, LEAF_COLOURS[0])
            leaf(c, x + 18, cy - 16, 16, LEAF_COLOURS[1])
        elif what == "weed":
            weed(c, x, cy - 6, 46)
        else:
            bloom(c, x, cy + 6, 100, 140, ak.PINK)
            watering_can(c, x + 46, cy - 36, 26)
        rk.step_badge(c, x - 62, cy - 58, k + 1)


def main():
    out = ak.out_dir()
    s, c = ak.new_surface(ak.SCREEN_W, ak.SCREEN_H)
    scene_background(c, ak.SCREEN_W, ak.SCREEN_H)
    ak.save_jpg(s, out, "sg_bg.jpg")
    ak.save_png(rk.story_card("Tidy the garden!", GRASS_DARK, story_art), out, "sg_story.png")
    for k, col in enumerate(LEAF_COLOURS):
        ak.save_png(rk.drawn(110, 80, lambda c, w, h, col=col: leaf(c, w / 2, h / 2, 44, col)), out, f"sg_leaf_{k + 1}.png")
    ak.save_png(rk.drawn(230, 200, lambda c, w, h: basket(c, w / 2, h / 2 + 22, 190, 130)), out, "sg_basket.png")
    ak.save_png(rk.drawn(110, 130, lambda c, w, h: weed(c, w / 2, h / 2 - 10, 50)), out, "sg_weed.png")
    ak.save_png(rk.drawn(130, 180, lambda c, w, h: bud(c, w / 2, h / 2, w, h)), out, "sg_bud.png")
    for k, col in enumerate(FLOWER_COLOURS):
        ak.save_png(rk.drawn(130, 180, lambda c, w, h, col=col: bloom(c, w / 2, h / 2, w, h, col)), out,
                    f"sg_flower_{k + 1}.png")
    ak.save_png(rk.drawn(240, 160, lambda c, w, h: watering_can(c, w / 2 + 40, h / 2 + 14, 80)), out, "sg_can.png")
    # The ornaments: the button that opens their column, and each as its thumbnail and placed.
    rk.decoration_column(out, "sg_deco", GRASS_DARK, gnome, ORNAMENTS)
    print("garden/art.py: wrote the garden's images to", out)


if __name__ == "__main__":
    main()
