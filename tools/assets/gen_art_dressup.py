#!/usr/bin/env python3
"""Draws the dress-up room: background, the character in layers (body,
closed eyes, arms, front hair), six pieces in each of four worn families
(dresses, glasses, caps, shoes), the category buttons, the thumbnails, the
side bar behind the thumbnail column and the story card.

Usage: gen_art_dressup.py RESOURCES_DIR

Every layer of the character and every worn piece is a 1096 x 640 image
placed at the screen centre, so all pieces share one size. The character
stands at x = 600 with its head at design y = 410 and its feet at y = 150.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artkit as ak  # noqa: E402
from artkit import py  # noqa: E402

W, H = ak.SCREEN_W, ak.SCREEN_H

SKIN = ak.rgb("#FFD6B5")
HAIR = ak.rgb("#9A5B3A")

# Character geometry, pixels in the full-screen layer
CX = 600
HEAD_Y, HEAD_R = 230, 80
EYE_Y, EYE_DX, EYE_R = 236, 30, 15
NECK_Y = 312
SHOULDER_Y = 330
WAIST_Y = 400
HEM_Y = 448
FOOT_Y = 488
LEG_DX = 24

CATEGORIES = ["dress", "glasses", "cap", "shoes"]
CATEGORY_COLORS = [ak.CORAL, ak.SKY, ak.SUNNY, ak.MINT]
THUMB = 132        # thumbnails are shown at scale 0.7 (about 92 points) in 100-point slots
BAR_X = 968 - 10   # the side bar image is placed at (558, 320), 10 points right of the centre
CATEGORY_BTN = 128


def stroke(ctx, pts, color, width, outline=True):
    if outline:
        for col, wd in ((ak.outline_of(color), width + 5), (color, width)):
            ctx.new_path()
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            ak.set_color(ctx, col)
            ctx.set_line_width(wd)
            ctx.stroke()
    else:
        ctx.new_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ak.set_color(ctx, color)
        ctx.set_line_width(width)
        ctx.stroke()


# ---------------------------------------------------------------- body layers

def body_layer():
    s, c = ak.full_layer()
    # back hair behind the head
    ak.shape(c, lambda x: ak.smooth_closed(x, [(CX - 92, 236), (CX - 86, 170), (CX, 130), (CX + 86, 170), (CX + 92, 236),
                                               (CX + 84, 318), (CX - 84, 318)], tension=0.8),
             HAIR, ak.outline_of(HAIR), 4)
    # legs and bare feet
    for sx in (-1, 1):
        x = CX + sx * LEG_DX
        ak.rounded_rect(c, x - 13, HEM_Y - 30, 26, FOOT_Y - HEM_Y + 30, 12)
        ak.paint_path(c, SKIN, ak.outline_of(SKIN), 3.5)
        ak.ellipse(c, x + sx * 8, FOOT_Y + 2, 22, 11)
        ak.paint_path(c, SKIN, ak.outline_of(SKIN), 3.5)
    # torso in a plain vest
    ak.smooth_closed(c, [(CX - 50, SHOULDER_Y), (CX + 50, SHOULDER_Y), (CX + 56, WAIST_Y), (CX + 54, HEM_Y - 18),
                         (CX - 54, HEM_Y - 18), (CX - 56, WAIST_Y)], tension=0.3)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.CREAM), 3.5)
    # neck
    ak.rounded_rect(c, CX - 14, NECK_Y - 14, 28, 30, 10)
    ak.paint_path(c, SKIN, ak.outline_of(SKIN), 3.5)
    # ears and head
    for sx in (-1, 1):
        ak.ellipse(c, CX + sx * 78, HEAD_Y + 12, 14, 18)
        ak.paint_path(c, SKIN, ak.outline_of(SKIN), 3.5)
    ak.ellipse(c, CX, HEAD_Y, HEAD_R, HEAD_R * 0.96)
    ak.paint_path(c, ak.radial(CX - 20, HEAD_Y - 20, HEAD_R * 1.3, [(0, ak.lighter(SKIN, 0.3)), (1, SKIN)]),
                  ak.outline_of(SKIN), 4)
    # face
    for sx in (-1, 1):
        ak.eye(c, CX + sx * EYE_DX, EYE_Y, EYE_R, look=(0.1, 0.15))
        stroke(c, [(CX + sx * (EYE_DX - 12), EYE_Y - 26), (CX + sx * (EYE_DX + 10), EYE_Y - 29)], HAIR, 4,
               outline=False)
    ak.cheeks(c, CX, EYE_Y + 26, 46, 11, alpha=0.5)
    ak.ellipse(c, CX, EYE_Y + 18, 5, 4)
    ak.paint_path(c, ak.darker(SKIN, 0.12), False)
    ak.smile(c, CX, EYE_Y + 34, 30, open_mouth=True)
    return s


def closed_eyes_layer():
    s, c = ak.full_layer()
    for sx in (-1, 1):
        x = CX + sx * EYE_DX
        ak.circle(c, x, EYE_Y, EYE_R + 3)
        ak.set_color(c, ak.lighter(SKIN, 0.1))
        c.fill()
        c.new_path()
        c.arc(x, EYE_Y - 4, EYE_R * 0.9, 0.35, math.pi - 0.35)
        ak.set_color(c, ak.OUTLINE)
        c.set_line_width(4)
        c.stroke()
        for k in (-1, 0, 1):
            a = math.pi / 2 + k * 0.6
            bx, by = x + math.cos(a) * EYE_R * 0.9, EYE_Y - 4 + math.sin(a) * EYE_R * 0.9
            stroke(c, [(bx, by), (bx + math.cos(a) * 6, by + math.sin(a) * 6)], ak.OUTLINE, 2.5, outline=False)
    return s


HAND_L = (CX - 88, 432)
HAND_R = (CX + 88, 432)


def arms_layer():
    s, c = ak.full_layer()
    for sx, hand in ((-1, HAND_L), (1, HAND_R)):
        sh = (CX + sx * 48, SHOULDER_Y + 12)
        elbow = (CX + sx * 76, 386)
        stroke(c, [sh, elbow, (hand[0], hand[1] - 10)], SKIN, 22)
        ak.circle(c, hand[0], hand[1], 15)
        ak.paint_path(c, SKIN, ak.outline_of(SKIN), 3.5)
    return s


def hair_layer():
    s, c = ak.full_layer()
    # bangs across the forehead, above the brows
    pts = [(CX - 86, 236), (CX - 84, 178), (CX - 40, 146), (CX + 30, 142), (CX + 80, 168), (CX + 88, 230),
           (CX + 74, 214), (CX + 64, 196), (CX + 40, 202), (CX + 16, 190), (CX - 10, 204), (CX - 34, 192),
           (CX - 58, 204), (CX - 72, 214)]
    ak.shape(c, lambda x: ak.smooth_closed(x, pts, tension=0.55), HAIR, ak.outline_of(HAIR), 4, shadow=False)
    ak.highlight(c, CX - 30, 162, 30, 8, alpha=0.45, angle=-0.2)
    # side locks
    for sx in (-1, 1):
        ak.smooth_closed(c, [(CX + sx * 72, 200), (CX + sx * 92, 220), (CX + sx * 94, 300), (CX + sx * 80, 312),
                             (CX + sx * 76, 250)], tension=0.6)
        ak.paint_path(c, HAIR, ak.outline_of(HAIR), 4)
    # a little bow
    for sx in (-1, 1):
        ak.smooth_closed(c, [(CX + 52, 160), (CX + 52 + sx * 22, 146), (CX + 52 + sx * 24, 172)], tension=0.5)
        ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    ak.circle(c, CX + 52, 160, 6)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    return s


# ---------------------------------------------------------------- dresses

def sleeves(c, col, short=True):
    for sx in (-1, 1):
        ak.smooth_closed(c, [(CX + sx * 40, SHOULDER_Y - 4), (CX + sx * 66, SHOULDER_Y + 4), (CX + sx * 80, 366),
                             (CX + sx * 58, 374), (CX + sx * 44, 350)], tension=0.5)
        ak.paint_path(c, col, ak.outline_of(col), 3.5)


def dress_shape(c, col, hem_w=84, waist_w=50, hem_y=HEM_Y, pattern=None, trim=None, seed=1):
    pts = [(CX - 44, SHOULDER_Y - 6), (CX - 16, SHOULDER_Y - 2), (CX, SHOULDER_Y + 8), (CX + 16, SHOULDER_Y - 2),
           (CX + 44, SHOULDER_Y - 6), (CX + waist_w, WAIST_Y - 6), (CX + hem_w, hem_y - 8), (CX + hem_w - 10, hem_y),
           (CX, hem_y + 6), (CX - hem_w + 10, hem_y), (CX - hem_w, hem_y - 8), (CX - waist_w, WAIST_Y - 6)]
    path = lambda x: ak.smooth_closed(x, pts, tension=0.3)
    ak.shape(c, path, ak.linear(CX - hem_w, 0, CX + hem_w, 0, [(0, ak.lighter(col, 0.2)), (0.5, col),
                                                                (1, ak.darker(col, 0.08))]), ak.outline_of(col), 4)
    if pattern:
        c.save()
        path(c)
        c.clip()
        pattern(c)
        c.restore()
        path(c)
        ak.set_color(c, ak.outline_of(col))
        c.set_line_width(4)
        c.stroke()
    if trim:
        ak.rounded_rect(c, CX - waist_w - 2, WAIST_Y - 14, 2 * waist_w + 4, 14, 7)
        ak.paint_path(c, trim, ak.outline_of(trim), 3)


def pattern_dots(col, r=6, step=26):
    def draw(c):
        ak.set_color(c, col)
        for yy in range(SHOULDER_Y, HEM_Y + 20, step):
            off = ((yy - SHOULDER_Y) // step) % 2 * step / 2
            for xx in range(int(CX - 100 + off), CX + 100, step):
                ak.circle(c, xx, yy, r)
        c.fill()
    return draw


def pattern_hearts(col):
    def draw(c):
        for yy in range(SHOULDER_Y + 20, HEM_Y + 20, 34):
            off = ((yy - SHOULDER_Y) // 34) % 2 * 17
            for xx in range(int(CX - 90 + off), CX + 100, 34):
                ak.heart(c, xx, yy, 8)
                ak.set_color(c, col)
                c.fill()
    return draw


def pattern_stripes(col):
    def draw(c):
        ak.set_color(c, col)
        for yy in range(SHOULDER_Y + 6, HEM_Y + 20, 24):
            c.rectangle(CX - 100, yy, 200, 11)
        c.fill()
    return draw


def pattern_flowers():
    def draw(c):
        rnd = ak.seeded(17)
        for yy in range(SHOULDER_Y + 24, HEM_Y + 10, 36):
            for xx in range(CX - 84, CX + 100, 40):
                x, y = xx + rnd.uniform(-6, 6), yy + rnd.uniform(-6, 6)
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    ak.circle(c, x + math.cos(a) * 5, y + math.sin(a) * 5, 4.5)
                ak.set_color(c, ak.WHITE)
                c.fill()
                ak.circle(c, x, y, 3)
                ak.set_color(c, ak.ORANGE)
                c.fill()
    return draw


def pattern_stars(col):
    def draw(c):
        rnd = ak.seeded(23)
        for yy in range(SHOULDER_Y + 20, HEM_Y + 20, 40):
            for xx in range(CX - 90, CX + 100, 44):
                ak.star(c, xx + rnd.uniform(-8, 8), yy + rnd.uniform(-6, 6), 9, 4)
                ak.set_color(c, col)
                c.fill()
    return draw


def dress_party(c):
    sleeves(c, ak.CORAL)
    dress_shape(c, ak.CORAL, hem_w=88, pattern=pattern_hearts(ak.lighter(ak.CORAL, 0.55)), trim=ak.SUNNY)


def dress_dots(c):
    sleeves(c, ak.SKY)
    dress_shape(c, ak.SKY, hem_w=80, pattern=pattern_dots(ak.WHITE), trim=ak.WHITE)
    ak.circle(c, CX, SHOULDER_Y + 14, 8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)


def dress_sunny(c):
    dress_shape(c, ak.SUNNY, hem_w=86, pattern=pattern_flowers())
    for sx in (-1, 1):
        stroke(c, [(CX + sx * 30, SHOULDER_Y - 4), (CX + sx * 38, SHOULDER_Y - 18)], ak.SUNNY, 8)


def dress_princess(c):
    sleeves(c, ak.LILAC)
    for sx in (-1, 1):
        ak.circle(c, CX + sx * 56, SHOULDER_Y + 10, 18)
        ak.paint_path(c, ak.lighter(ak.LILAC, 0.3), ak.outline_of(ak.LILAC), 3.5)
    stars = pattern_stars(ak.lighter(ak.SUNNY, 0.3))

    def stars_and_lace(x):
        stars(x)
        x.new_path()
        x.move_to(CX - 110, HEM_Y - 8)
        for k in range(10):
            lx = CX - 110 + k * 22
            x.curve_to(lx + 4, HEM_Y + 8, lx + 18, HEM_Y + 8, lx + 22, HEM_Y - 8)
        ak.set_color(x, ak.WHITE)
        x.set_line_width(5)
        x.stroke()
    dress_shape(c, ak.LILAC, hem_w=96, hem_y=HEM_Y + 4, pattern=stars_and_lace, trim=ak.PINK)


def dress_stripes(c):
    sleeves(c, ak.MINT)
    dress_shape(c, ak.MINT, hem_w=78, pattern=pattern_stripes(ak.WHITE))
    ak.smooth_closed(c, [(CX - 18, SHOULDER_Y - 2), (CX + 18, SHOULDER_Y - 2), (CX, SHOULDER_Y + 22)], tension=0.3)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.MINT), 3)


def dress_tshirt_shorts(c):
    """The everyday outfit the character starts in: t-shirt and shorts."""
    for sx in (-1, 1):
        ak.rounded_rect(c, CX + (-56 if sx < 0 else 4), 404, 52, 42, 12)
        ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3.5)
    ak.rounded_rect(c, CX - 56, 396, 112, 26, 10)
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3.5)
    sleeves(c, ak.ORANGE)
    pts = [(CX - 44, SHOULDER_Y - 6), (CX - 16, SHOULDER_Y - 2), (CX, SHOULDER_Y + 8), (CX + 16, SHOULDER_Y - 2),
           (CX + 44, SHOULDER_Y - 6), (CX + 54, WAIST_Y), (CX + 56, 414), (CX - 56, 414), (CX - 54, WAIST_Y)]
    ak.shape(c, lambda x: ak.smooth_closed(x, pts, tension=0.25), ak.ORANGE, ak.outline_of(ak.ORANGE), 4)
    ak.star(c, CX, 370, 20, 9)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)


DRESSES = [dress_party, dress_dots, dress_sunny, dress_princess, dress_stripes, dress_tshirt_shorts]


# ---------------------------------------------------------------- glasses

def lens_pair(c, shape_fn, frame, lens_alpha=0.35, lens=ak.SKY, width=5):
    for sx in (-1, 1):
        shape_fn(c, CX + sx * EYE_DX, EYE_Y)
        ak.set_color(c, lens, lens_alpha)
        c.fill_preserve()
        ak.set_color(c, ak.outline_of(frame))
        c.set_line_width(width + 3.5)
        c.stroke_preserve()
        ak.set_color(c, frame)
        c.set_line_width(width)
        c.stroke()
        ak.highlight(c, CX + sx * EYE_DX - 7, EYE_Y - 7, 6, 3, alpha=0.8)
    stroke(c, [(CX - EYE_DX + 20, EYE_Y - 4), (CX, EYE_Y - 8), (CX + EYE_DX - 20, EYE_Y - 4)], frame, 4)
    for sx in (-1, 1):
        stroke(c, [(CX + sx * (EYE_DX + 22), EYE_Y - 6), (CX + sx * 78, EYE_Y - 2)], frame, 4)


def glasses_round(c):
    lens_pair(c, lambda x, cx, cy: ak.circle(x, cx, cy, 22), ak.CORAL)


def glasses_star(c):
    lens_pair(c, lambda x, cx, cy: ak.star(x, cx, cy + 2, 27, 14), ak.SUNNY, lens=ak.ORANGE)


def glasses_heart(c):
    lens_pair(c, lambda x, cx, cy: ak.heart(x, cx, cy + 2, 22), ak.PINK, lens=ak.CORAL)


def glasses_sun(c):
    lens_pair(c, lambda x, cx, cy: ak.rounded_rect(x, cx - 24, cy - 17, 48, 34, 14), ak.OUTLINE, lens_alpha=0.85,
              lens=ak.darker(ak.LILAC, 0.5))


def glasses_square(c):
    lens_pair(c, lambda x, cx, cy: ak.rounded_rect(x, cx - 22, cy - 19, 44, 38, 6), ak.SKY)


def glasses_cat(c):
    def cat(x, cx, cy):
        d = 1 if cx > CX else -1
        ak.smooth_closed(x, [(cx - 24 * d, cy - 6), (cx, cy - 16), (cx + 26 * d, cy - 22), (cx + 20 * d, cy + 10),
                             (cx, cy + 16), (cx - 20 * d, cy + 10)], tension=0.5)
    lens_pair(c, cat, ak.LILAC, lens=ak.PINK)


GLASSES = [glasses_round, glasses_star, glasses_heart, glasses_sun, glasses_square, glasses_cat]


# ---------------------------------------------------------------- caps (sit on the head, over the hair)

def cap_baseball(c):
    ak.shape(c, lambda x: ak.smooth_closed(x, [(CX - 84, 184), (CX - 70, 136), (CX, 112), (CX + 70, 136), (CX + 84, 184)],
                                           tension=0.5), ak.SKY, ak.outline_of(ak.SKY), 4)
    ak.smooth_closed(c, [(CX + 40, 176), (CX + 140, 170), (CX + 150, 186), (CX + 60, 192)], tension=0.4)
    ak.paint_path(c, ak.darker(ak.SKY, 0.1), ak.outline_of(ak.SKY), 4)
    ak.circle(c, CX, 114, 8)
    ak.paint_path(c, ak.SKY, ak.outline_of(ak.SKY), 3)
    ak.star(c, CX - 10, 152, 18, 8)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SKY), 3)


def cap_beanie(c):
    ak.shape(c, lambda x: ak.smooth_closed(x, [(CX - 86, 186), (CX - 78, 130), (CX, 104), (CX + 78, 130), (CX + 86, 186)],
                                           tension=0.5), ak.CORAL, ak.outline_of(ak.CORAL), 4)
    ak.rounded_rect(c, CX - 90, 168, 180, 30, 14)
    ak.paint_path(c, ak.lighter(ak.CORAL, 0.3), ak.outline_of(ak.CORAL), 4)
    for k in range(8):
        x = CX - 76 + k * 22
        stroke(c, [(x, 174), (x, 192)], ak.darker(ak.CORAL, 0.05), 3, outline=False)
    ak.circle(c, CX, 100, 18)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.CORAL), 3.5)


def cap_sunhat(c):
    ak.shape(c, lambda x: ak.ellipse(x, CX, 176, 150, 30), ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.smooth_closed(c, [(CX - 74, 176), (CX - 66, 120), (CX, 104), (CX + 66, 120), (CX + 74, 176)], tension=0.5)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.rounded_rect(c, CX - 72, 150, 144, 20, 8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)
    for (dx, col) in ((-40, ak.PINK), (-22, ak.WHITE)):
        for k in range(5):
            a = k * 2 * math.pi / 5
            ak.circle(c, CX + dx + math.cos(a) * 7, 158 + math.sin(a) * 7, 6)
        ak.paint_path(c, col, ak.outline_of(ak.PINK), 2)
    for k in range(6):
        stroke(c, [(CX - 60 + k * 24, 116), (CX - 64 + k * 26, 148)], ak.darker(ak.SUNNY, 0.1), 2, outline=False)


def cap_crown(c):
    pts = [(CX - 64, 180), (CX - 70, 112), (CX - 40, 144), (CX - 20, 98), (CX, 136), (CX + 20, 98), (CX + 40, 144),
           (CX + 70, 112), (CX + 64, 180)]

    def path(x):
        x.new_path()
        x.move_to(*pts[0])
        for p in pts[1:]:
            x.line_to(*p)
        x.close_path()
    ak.shape(c, path, ak.linear(0, 98, 0, 180, [(0, ak.lighter(ak.SUNNY, 0.4)), (1, ak.darker(ak.SUNNY, 0.1))]),
             ak.darker(ak.ORANGE, 0.35), 4)
    for (x, y, col) in ((CX - 70, 112, ak.CORAL), (CX - 20, 98, ak.SKY), (CX + 20, 98, ak.MINT), (CX + 70, 112, ak.PINK)):
        ak.circle(c, x, y, 8)
        ak.paint_path(c, col, ak.outline_of(col), 2.5)
    ak.rounded_rect(c, CX - 66, 160, 132, 22, 6)
    ak.paint_path(c, ak.SUNNY, ak.darker(ak.ORANGE, 0.35), 3.5)
    ak.circle(c, CX, 171, 8)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 2.5)


def cap_headband(c):
    c.new_path()
    c.arc(CX, HEAD_Y + 10, HEAD_R + 4, math.radians(200), math.radians(340))
    ak.set_color(c, ak.outline_of(ak.PINK))
    c.set_line_width(20)
    c.stroke_preserve()
    ak.set_color(c, ak.PINK)
    c.set_line_width(13)
    c.stroke()
    bx, by = CX - 44, 148
    for sx in (-1, 1):
        ak.smooth_closed(c, [(bx, by), (bx + sx * 40, by - 26), (bx + sx * 44, by + 22)], tension=0.5)
        ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3.5)
        ak.circle(c, bx + sx * 26, by - 6, 4)
        ak.paint_path(c, ak.WHITE, False)
    ak.circle(c, bx, by, 11)
    ak.paint_path(c, ak.CORAL, ak.outline_of(ak.CORAL), 3)


def cap_party(c):
    ak.shape(c, lambda x: (x.new_path(), x.move_to(CX - 56, 170), x.line_to(CX + 6, 56), x.line_to(CX + 62, 164),
                           x.close_path()), ak.LILAC, ak.outline_of(ak.LILAC), 4)
    c.save()
    c.new_path()
    c.move_to(CX - 56, 170)
    c.line_to(CX + 6, 56)
    c.line_to(CX + 62, 164)
    c.close_path()
    c.clip()
    for k, col in enumerate((ak.SUNNY, ak.MINT, ak.PINK)):
        y = 150 - k * 34
        c.rectangle(CX - 80, y, 160, 12)
        ak.set_color(c, col)
        c.fill()
    c.restore()
    ak.circle(c, CX + 6, 54, 14)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3)
    ak.smooth_closed(c, [(CX - 62, 168), (CX + 4, 186), (CX + 68, 162), (CX + 64, 176), (CX + 4, 196), (CX - 64, 180)],
                     tension=0.3)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.LILAC), 3)


CAPS = [cap_baseball, cap_beanie, cap_sunhat, cap_crown, cap_headband, cap_party]


# ---------------------------------------------------------------- shoes

def shoe_pair(c, draw_one):
    for sx in (-1, 1):
        c.save()
        c.translate(CX + sx * LEG_DX + sx * 8, FOOT_Y)
        if sx < 0:
            c.scale(-1, 1)
        draw_one(c)
        c.restore()


def shoe_sneaker(col):
    def one(c):
        ak.smooth_closed(c, [(-20, -12), (6, -14), (26, -2), (30, 12), (-24, 12), (-26, 0)], tension=0.4)
        ak.paint_path(c, col, ak.outline_of(col), 3.5)
        ak.rounded_rect(c, -27, 8, 59, 9, 4)
        ak.paint_path(c, ak.WHITE, ak.outline_of(ak.GREY), 3)
        for k in range(3):
            stroke(c, [(-8 + k * 7, -10), (-4 + k * 7, -2)], ak.WHITE, 2.5, outline=False)
    return one


def shoe_boot(c):
    ak.smooth_closed(c, [(-16, -40), (14, -40), (14, -8), (30, 0), (30, 14), (-22, 14), (-20, -8)], tension=0.3)
    ak.paint_path(c, ak.WOOD, ak.outline_of(ak.WOOD), 3.5)
    ak.rounded_rect(c, -19, -44, 36, 12, 5)
    ak.paint_path(c, ak.CREAM, ak.outline_of(ak.WOOD), 3)
    ak.rounded_rect(c, -23, 9, 55, 8, 3)
    ak.paint_path(c, ak.WOOD_DARK, ak.outline_of(ak.WOOD_DARK), 3)


def shoe_sandal(c):
    ak.rounded_rect(c, -24, 6, 56, 10, 5)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3.5)
    for x in (-10, 12):
        stroke(c, [(x - 8, 6), (x, -10), (x + 8, 6)], ak.PINK, 5)
    ak.circle(c, 2, -8, 6)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)


def shoe_rainboot(c):
    ak.smooth_closed(c, [(-18, -44), (16, -44), (16, -6), (30, 2), (30, 14), (-22, 14), (-22, -6)], tension=0.25)
    ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 3.5)
    ak.circle(c, -2, -24, 7)
    ak.paint_path(c, ak.WHITE, ak.outline_of(ak.SUNNY), 2.5)
    ak.highlight(c, -10, -30, 3, 8, alpha=0.8, angle=0)


def shoe_flat(c):
    ak.smooth_closed(c, [(-22, -2), (0, -8), (26, -2), (30, 12), (-24, 12)], tension=0.4)
    ak.paint_path(c, ak.LILAC, ak.outline_of(ak.LILAC), 3.5)
    ak.smooth_closed(c, [(4, -10), (14, -16), (16, -4)], tension=0.5)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 2.5)


SHOES = [lambda c: shoe_pair(c, shoe_sneaker(ak.CORAL)), lambda c: shoe_pair(c, shoe_boot),
         lambda c: shoe_pair(c, shoe_sandal), lambda c: shoe_pair(c, shoe_rainboot),
         lambda c: shoe_pair(c, shoe_flat), lambda c: shoe_pair(c, shoe_sneaker(ak.MINT))]

FAMILIES = [("sd_dress_", DRESSES), ("sd_glasses_", GLASSES), ("sd_cap_", CAPS), ("sd_shoes_", SHOES)]


def piece_layer(fn):
    s, c = ak.full_layer()
    fn(c)
    return s


# ---------------------------------------------------------------- buttons, thumbnails, bar, background

def fit_into(ctx, surf, cx, cy, box):
    """Paint surf's visible content scaled to fit a box x box square centred at (cx, cy)."""
    b = ak.alpha_bounds(surf)
    x0, y0, x1, y1 = b
    k = min(box / (x1 - x0), box / (y1 - y0), 1.6)
    ctx.save()
    ctx.translate(cx - (x0 + x1) / 2 * k, cy - (y0 + y1) / 2 * k)
    ctx.scale(k, k)
    pat = ak.cairo.SurfacePattern(surf)
    pat.set_filter(ak.cairo.FILTER_BEST)
    ctx.set_source(pat)
    ctx.paint()
    ctx.restore()


def thumbnails(out, layers):
    for ci, (prefix, fns) in enumerate(FAMILIES):
        col = CATEGORY_COLORS[ci]
        for j in range(6):
            s, c = ak.new_surface(THUMB, THUMB + 4)
            ak.candy_rect(c, 6, 6, THUMB - 12, THUMB - 12, 26, ak.lighter(col, 0.55), gloss=False)
            fit_into(c, layers[ci][j], THUMB / 2, THUMB / 2, THUMB - 36)
            ak.save_png(s, out, "sd_btn_%d_%d.png" % (ci + 1, j + 1))


def category_buttons(out, layers):
    for ci in range(4):
        col = CATEGORY_COLORS[ci]
        d = CATEGORY_BTN - 16
        s, c = ak.new_surface(CATEGORY_BTN, CATEGORY_BTN + 4)
        ak.candy_circle(c, CATEGORY_BTN / 2, CATEGORY_BTN / 2, d / 2, col, gloss=False)
        ak.circle(c, CATEGORY_BTN / 2, CATEGORY_BTN / 2, d / 2 - 10)
        ak.paint_path(c, ak.WHITE, ak.outline_of(col), 3)
        fit_into(c, layers[ci][0], CATEGORY_BTN / 2, CATEGORY_BTN / 2, d - 38)
        ak.save_png(s, out, "sd_btn_%d.png" % (ci + 1))


def side_bar(out):
    s, c = ak.full_layer()
    bw = 140
    ak.board(c, BAR_X - bw / 2, 14, bw, H - 28, r=40, fill=ak.lighter(ak.LILAC, 0.5), rim=ak.LILAC, rim_w=12)
    for k in range(6):
        y = py(570 - k * 100)
        ak.circle(c, BAR_X, y, 50)
        ak.set_color(c, ak.WHITE, 0.45)
        c.fill()
    ak.save_png(s, out, "sbc_bar1.png")


def background(out):
    s, c = ak.new_surface(W, H)
    floor = py(150)
    c.rectangle(0, 0, W, floor)
    c.set_source(ak.vgrad(0, floor, ak.lighter(ak.PINK, 0.55), ak.lighter(ak.PINK, 0.35)))
    c.fill()
    ak.set_color(c, ak.WHITE, 0.4)
    for yy in range(30, floor, 70):
        for xx in range((yy // 70) % 2 * 45, W, 90):
            ak.heart(c, xx, yy, 9)
            c.fill()
    c.rectangle(0, floor, W, H - floor)
    c.set_source(ak.vgrad(floor, H, ak.lighter(ak.LILAC, 0.2), ak.LILAC))
    c.fill()
    ak.set_color(c, ak.outline_of(ak.LILAC))
    c.set_line_width(4)
    c.move_to(0, floor)
    c.line_to(W, floor)
    c.stroke()
    # wardrobe on the left
    wx0, wx1 = 180, 400
    ak.shape(c, lambda x: ak.rounded_rect(x, wx0, 110, wx1 - wx0, floor - 90, 18), ak.WOOD, ak.outline_of(ak.WOOD), 4)
    for k in range(2):
        x0 = wx0 + 14 + k * (wx1 - wx0 - 28) / 2
        ak.rounded_rect(c, x0 + 3, 124, (wx1 - wx0 - 28) / 2 - 6, floor - 130, 12)
        ak.paint_path(c, ak.lighter(ak.WOOD, 0.15), ak.outline_of(ak.WOOD), 3)
        ak.circle(c, x0 + ((wx1 - wx0 - 28) / 2 - 18 if k == 0 else 18), 300, 7)
        ak.paint_path(c, ak.SUNNY, ak.outline_of(ak.SUNNY), 2.5)
    ak.heart(c, (wx0 + wx1) / 2, 150, 16)
    ak.paint_path(c, ak.PINK, ak.outline_of(ak.PINK), 3)
    # a round mirror behind the character and a soft rug under the feet
    ak.shape(c, lambda x: ak.ellipse(x, CX, 250, 150, 200), ak.SUNNY, ak.outline_of(ak.SUNNY), 4)
    ak.ellipse(c, CX, 250, 132, 182)
    ak.paint_path(c, ak.vgrad(60, 440, ak.lighter(ak.SKY, 0.75), ak.lighter(ak.SKY, 0.45)), ak.outline_of(ak.SUNNY), 3)
    for (x, y, r) in ((CX - 80, 130, 16), (CX + 90, 340, 12)):
        ak.sparkle(c, x, y, r, ak.WHITE)
    ak.shape(c, lambda x: ak.ellipse(x, CX, FOOT_Y + 12, 150, 34), ak.MINT, ak.outline_of(ak.MINT), 4, shadow=False)
    ak.ellipse(c, CX, FOOT_Y + 12, 124, 24)
    ak.set_color(c, ak.lighter(ak.MINT, 0.35))
    c.fill()
    # window and plant on the right (the side bar covers x 888..1028 while a column is open)
    ak.rounded_rect(c, 820, 70, 170, 180, 20)
    ak.paint_path(c, ak.lighter(ak.SKY, 0.4), ak.outline_of(ak.WOOD), 6)
    ak.circle(c, 940, 120, 24)
    ak.paint_path(c, ak.SUNNY, False)
    stroke(c, [(905, 70), (905, 250)], ak.WHITE, 6, outline=False)
    stroke(c, [(820, 160), (990, 160)], ak.WHITE, 6, outline=False)
    ak.save_png(s, out, "sd_bg.png")


def story(out, body, arms, hair, dress, cap, glasses, shoes, layers):
    cw, ch = 640, 430
    s, c = ak.new_surface(cw + 24, ch + 28)
    ak.board(c, 12, 10, cw, ch, r=46, fill=ak.CREAM, rim=ak.PINK, rim_w=20)
    ak.text(c, "Dress me up!", 12 + cw / 2, 68, 44, fill=ak.WHITE, outline=ak.OUTLINE, width=7)
    ak.rounded_rect(c, 44, 104, cw - 64, ch - 126, 28)
    ak.set_color(c, ak.lighter(ak.PINK, 0.6))
    c.fill()
    # the character wearing a few pieces, scaled into the card
    comp, cc = ak.full_layer()
    for layer in (body, arms, shoes, glasses, dress, hair, cap):
        cc.set_source_surface(layer, 0, 0)
        cc.paint()
    c.save()
    ak.rounded_rect(c, 44, 104, cw - 64, ch - 126, 28)
    c.clip()
    fit_into(c, comp, 12 + cw / 2, 104 + (ch - 126) / 2 + 4, ch - 150)
    c.restore()
    for ci, x in enumerate((110, 190, 500, 580)):
        y = 250 + (ci % 2) * 90
        ak.circle(c, x, y, 34)
        ak.paint_path(c, ak.lighter(CATEGORY_COLORS[ci], 0.4), ak.outline_of(CATEGORY_COLORS[ci]), 3)
        fit_into(c, layers[ci][(ci + 1) % 6], x, y, 46)
    for (x, y) in ((140, 160), (540, 170), (600, 430)):
        ak.sparkle(c, x, y, 14, ak.SUNNY)
    ak.save_png(s, out, "sd_story.png")


def main():
    out = ak.out_dir()
    body = body_layer()
    ak.save_png(body, out, "sd_chr.png")
    ak.save_png(closed_eyes_layer(), out, "sd_eyes_close.png")
    arms = arms_layer()
    ak.save_png(arms, out, "sd_arm_1.png")
    hair = hair_layer()
    ak.save_png(hair, out, "sd_hairs.png")
    layers = []
    for prefix, fns in FAMILIES:
        family = []
        for j, fn in enumerate(fns):
            surf = piece_layer(fn)
            ak.save_png(surf, out, "%s%d.png" % (prefix, j + 1))
            family.append(surf)
        layers.append(family)
    thumbnails(out, layers)
    category_buttons(out, layers)
    side_bar(out)
    background(out)
    story(out, body, arms, hair, layers[0][0], layers[2][3], layers[1][2], layers[3][2], layers)
    print("gen_art_dressup: wrote dress-up images to", out)


if __name__ == "__main__":
    main()
