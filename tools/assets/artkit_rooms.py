"""Drawing helpers shared by the bathroom and bedroom art generators.

Builds on artkit (palette, outlines, faces, saving). Full-screen layers are
drawn in image pixels; ``px(x, y)`` turns a game design point into a pixel.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artkit as ak  # noqa: E402
import cairo  # noqa: E402

px = ak.design_to_px


def layer():
    """A transparent full-screen (1096 x 640) surface and its context."""
    return ak.new_surface(ak.SCREEN_W, ak.SCREEN_H)


def paste_centered(dst_ctx, src, cx, cy, scale=1.0, angle=0.0, alpha=1.0):
    dst_ctx.save()
    dst_ctx.translate(cx, cy)
    dst_ctx.rotate(angle)
    dst_ctx.scale(scale, scale)
    dst_ctx.set_source_surface(src, -src.get_width() / 2.0, -src.get_height() / 2.0)
    dst_ctx.get_source().set_filter(cairo.FILTER_BEST)
    dst_ctx.paint_with_alpha(alpha)
    dst_ctx.restore()


def drawn(w, h, fn):
    """A w x h surface with fn(ctx, w, h) drawn on it."""
    surf, ctx = ak.new_surface(w, h)
    fn(ctx, w, h)
    return surf


def item(w, h, fn, pad=3):
    """Draw fn(ctx, w, h) on a w x h canvas and trim it tightly to its content."""
    return ak.trim(drawn(w, h, fn), pad=pad)


# ---------------------------------------------------------------- dirt

def stain(ctx, cx, cy, rx, ry, color, seed, alpha=0.78, drops=5):
    """A semi-opaque splat: a wobbly body with a few lobes, a darker core and droplets.

    Drawn opaque in a group and painted once with alpha, so overlaps do not darken.
    """
    rnd = ak.seeded(seed)
    edge = ak.darker(color, 0.28)
    lobes = [(cx, cy, rx, ry, seed)]
    for k in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        lobes.append((cx + math.cos(a) * rx * 0.5, cy + math.sin(a) * ry * 0.5,
                      rx * rnd.uniform(0.42, 0.55), ry * rnd.uniform(0.42, 0.55), seed + k + 1))
    dots = []
    for i in range(drops):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(1.12, 1.32)
        dots.append((cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d, rnd.uniform(0.09, 0.16) * min(rx, ry)))

    def body(c):
        for (x, y, a, b, sd) in lobes:
            ak.blob(c, x, y, a, b, n=10, wobble=0.22, seed=sd)
        for (x, y, r) in dots:
            ak.circle(c, x, y, r)

    ctx.push_group()
    body(ctx)
    ak.set_color(ctx, edge)
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source(ak.radial(cx, cy, max(rx, ry) * 1.2,
                             [(0, ak.darker(color, 0.1)), (0.7, color), (1, ak.lighter(color, 0.12))]))
    ctx.fill()
    ak.blob(ctx, cx + rx * 0.06, cy + ry * 0.05, rx * 0.5, ry * 0.45, n=9, wobble=0.25, seed=seed + 7)
    ak.set_color(ctx, ak.darker(color, 0.18))
    ctx.fill()
    # a dull sheen so it reads as wet dirt
    ak.ellipse(ctx, cx - rx * 0.35, cy - ry * 0.4, rx * 0.22, ry * 0.1)
    ak.set_color(ctx, ak.lighter(color, 0.3))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    return body


# ---------------------------------------------------------------- bubbles and foam

def bubble(ctx, cx, cy, r, tint=None, alpha=1.0):
    """A soap bubble: pale translucent body, thin outline, rainbow rim and a shine."""
    tint = tint or ak.SKY
    ctx.save()
    ak.circle(ctx, cx, cy, r)
    ctx.set_source(ak.radial(cx, cy, r, [(0, ak.WHITE, 0.15 * alpha), (0.7, ak.lighter(tint, 0.5), 0.35 * alpha),
                                         (1, tint, 0.75 * alpha)]))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.darker(tint, 0.3), 0.8 * alpha)
    ctx.set_line_width(max(1.2, r * 0.08))
    ctx.stroke()
    # rainbow rim accents
    for col, a0 in ((ak.PINK, 0.3), (ak.SUNNY, 1.2), (ak.LILAC, 2.4)):
        ctx.new_path()
        ctx.arc(cx, cy, r * 0.84, a0, a0 + 0.7)
        ak.set_color(ctx, col, 0.55 * alpha)
        ctx.set_line_width(max(1.0, r * 0.1))
        ctx.stroke()
    ak.ellipse(ctx, cx - r * 0.38, cy - r * 0.42, r * 0.26, r * 0.16)
    ak.set_color(ctx, ak.WHITE, 0.9 * alpha)
    ctx.fill()
    ak.circle(ctx, cx + r * 0.42, cy + r * 0.35, r * 0.08)
    ctx.fill()
    ctx.restore()


def foam_ball(ctx, cx, cy, r, tint=None, alpha=1.0):
    """One opaque ball of froth: white with a cool shadow and a shine."""
    tint = tint or ak.SKY
    # flat white ball with a solid cool shade on its lower right (compresses well)
    ak.circle(ctx, cx, cy, r)
    ak.set_color(ctx, ak.WHITE, alpha)
    ctx.fill()
    ctx.save()
    ak.circle(ctx, cx, cy, r)
    ctx.clip()
    ak.circle(ctx, cx + r * 0.35, cy + r * 0.4, r * 0.95)
    ak.circle(ctx, cx - r * 0.05, cy - r * 0.05, r * 0.9)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ak.set_color(ctx, ak.lighter(tint, 0.55), alpha)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.restore()
    ak.circle(ctx, cx, cy, r)
    ak.set_color(ctx, ak.mix(ak.darker(tint, 0.2), ak.OUTLINE, 0.3), 0.75 * alpha)
    ctx.set_line_width(max(1.5, min(3.0, r * 0.09)))
    ctx.stroke()
    ak.ellipse(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.13)
    ak.set_color(ctx, ak.WHITE, alpha)
    ctx.fill()


def foam_cloud(ctx, cx, cy, rx, ry, seed, n=18, rmin=12, rmax=26, tint=None, alpha=1.0, bubbles=3):
    """A heap of froth balls filling roughly the ellipse (cx, cy, rx, ry), back to front."""
    rnd = ak.seeded(seed)
    balls = []
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1))
        r = rnd.uniform(rmin, rmax)
        x = cx + math.cos(a) * d * max(1.0, rx - r)
        y = cy + math.sin(a) * d * max(1.0, ry - r)
        balls.append((y, x, r))
    balls.sort()
    for y, x, r in balls:
        foam_ball(ctx, x, y, r, tint, alpha)
    for _ in range(bubbles):
        a = rnd.uniform(math.pi * 1.1, math.pi * 1.9)
        r = rnd.uniform(rmin * 0.5, rmin * 0.9)
        bubble(ctx, cx + math.cos(a) * rx * 1.05, cy + math.sin(a) * ry * 1.25, r, tint, alpha)


# ---------------------------------------------------------------- surfaces of the rooms

def tiles(ctx, x0, y0, x1, y1, size, fill, grout=None, seed=3, shine=True):
    """Square wall tiles with grout lines and a soft shine in each tile."""
    grout = grout or ak.lighter(fill, 0.6)
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    ak.set_color(ctx, grout)
    ctx.paint()
    rnd = ak.seeded(seed)
    g = max(2.0, size * 0.06)
    y = y0
    while y < y1:
        x = x0
        while x < x1:
            c = ak.mix(fill, ak.WHITE, rnd.uniform(0.0, 0.08))
            ak.rounded_rect(ctx, x + g / 2, y + g / 2, size - g, size - g, size * 0.12)
            ctx.set_source(ak.linear(x, y, x + size, y + size, [(0, ak.lighter(c, 0.18)), (1, c)]))
            ctx.fill()
            if shine:
                ak.rounded_rect(ctx, x + size * 0.16, y + size * 0.14, size * 0.3, size * 0.08, size * 0.04)
                ak.set_color(ctx, ak.WHITE, 0.35)
                ctx.fill()
            x += size
        y += size
    ctx.restore()


def planks(ctx, x0, y0, x1, y1, vanish, light, dark, n=12, rows=5, seed=5):
    """A wooden floor in gentle perspective: boards converge on the point vanish."""
    rnd = ak.seeded(seed)
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    ctx.set_source(ak.vgrad(y0, y1, ak.mix(light, dark, 0.25), light))
    ctx.paint()
    vx, vy = vanish
    width = (x1 - x0) * 2.2
    left = (x0 + x1) / 2.0 - width / 2.0
    for i in range(n + 1):
        bx = left + width * i / n
        # a board line from the vanishing direction down to the bottom edge
        t0 = (y0 - vy) / (y1 - vy)
        tx0 = vx + (bx - vx) * t0
        ctx.move_to(tx0, y0)
        ctx.line_to(bx, y1)
    ak.set_color(ctx, dark, 0.55)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # staggered board ends and a little grain
    for i in range(n):
        for r in range(rows):
            t = (r + rnd.uniform(0.2, 0.8)) / rows
            y = y0 + (y1 - y0) * (t ** 1.3)
            f = (y - vy) / (y1 - vy)
            xa = vx + (left + width * i / n - vx) * f
            xb = vx + (left + width * (i + 1) / n - vx) * f
            ctx.move_to(xa, y)
            ctx.line_to(xb, y)
            ak.set_color(ctx, dark, 0.4)
            ctx.set_line_width(2)
            ctx.stroke()
            gx = xa + (xb - xa) * rnd.uniform(0.25, 0.75)
            ak.ellipse(ctx, gx, y + (y1 - y0) * 0.04, (xb - xa) * 0.12, 2.5 * f + 1)
            ak.set_color(ctx, dark, 0.18)
            ctx.fill()
    ctx.restore()


def checker_floor(ctx, x0, y0, x1, y1, vanish, c1, c2, n=14, rows=6):
    """A checkered tile floor in perspective, converging on vanish."""
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    vx, vy = vanish
    width = (x1 - x0) * 2.4
    left = (x0 + x1) / 2.0 - width / 2.0

    def at(u, t):
        y = y0 + (y1 - y0) * t
        f = (y - vy) / (y1 - vy)
        return vx + (left + width * u - vx) * f, y

    ts = [((r / rows) ** 1.35) for r in range(rows + 1)]
    for r in range(rows):
        for i in range(n):
            pts = [at(i / n, ts[r]), at((i + 1) / n, ts[r]), at((i + 1) / n, ts[r + 1]), at(i / n, ts[r + 1])]
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            ctx.close_path()
            ak.set_color(ctx, c1 if (i + r) % 2 == 0 else c2)
            ctx.fill_preserve()
            ak.set_color(ctx, ak.darker(c2, 0.15), 0.35)
            ctx.set_line_width(1.5)
            ctx.stroke()
    ctx.set_source(ak.linear(0, y0, 0, y1, [(0, (0, 0, 0), 0.16), (0.4, (0, 0, 0), 0.0)]))
    ctx.paint()
    ctx.restore()


def wallpaper_stripes(ctx, x0, y0, x1, y1, c1, c2, w=34):
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    ak.set_color(ctx, c1)
    ctx.paint()
    x = x0
    i = 0
    while x < x1:
        if i % 2:
            ctx.rectangle(x, y0, w, y1 - y0)
            ak.set_color(ctx, c2)
            ctx.fill()
        x += w
        i += 1
    ctx.restore()


# ---------------------------------------------------------------- buttons and tiles

def candy_tile(ctx, x, y, w, h, fill, r=None, border=None, shadow=True):
    """A rounded candy tile (thumbnail plate) with an outline, inner panel and gloss."""
    r = r if r is not None else min(w, h) * 0.22
    border = border or fill

    def body(c):
        ak.rounded_rect(c, x, y, w, h, r)

    ak.shape(ctx, body, ak.vgrad(y, y + h, ak.lighter(border, 0.25), ak.darker(border, 0.08)),
             ak.outline_of(border), ak.LINE, shadow=shadow)
    inset = max(5.0, w * 0.07)
    ak.rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.7)
    ctx.set_source(ak.vgrad(y + inset, y + h - inset, ak.lighter(fill, 0.75), ak.lighter(fill, 0.45)))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.darker(border, 0.1), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    return (x + inset, y + inset, w - 2 * inset, h - 2 * inset)


def candy_round(ctx, cx, cy, r, fill, shadow=True):
    """A round candy button body with gloss; returns the inner radius for an icon."""
    def body(c):
        ak.circle(c, cx, cy, r)

    ak.shape(ctx, body, ak.radial(cx, cy - r * 0.3, r * 1.3, [(0, ak.lighter(fill, 0.35)), (1, ak.darker(fill, 0.12))]),
             ak.outline_of(fill), ak.LINE + 0.5, shadow=shadow)
    ak.circle(ctx, cx, cy, r * 0.8)
    ak.set_color(ctx, ak.lighter(fill, 0.55))
    ctx.fill_preserve()
    ak.set_color(ctx, ak.darker(fill, 0.1), 0.5)
    ctx.set_line_width(2)
    ctx.stroke()
    return r * 0.8


def gloss_top(ctx, cx, cy, r, alpha=0.5):
    """The candy shine on a round button (drawn last, over the icon)."""
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy, r * 0.88, math.pi * 1.08, math.pi * 1.92)
    ctx.arc_negative(cx, cy - r * 0.25, r * 0.62, math.pi * 1.9, math.pi * 1.1)
    ctx.close_path()
    ak.set_color(ctx, ak.WHITE, alpha)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- fabric patterns

def pattern_fill(ctx, kind, colors, x0, y0, x1, y1, s=28, seed=9):
    """Fill the clip area with a fabric pattern (stripes, dots, stars, hearts, checks, flowers, plaid)."""
    base, a, b = colors
    ak.set_color(ctx, base)
    ctx.paint()
    rnd = ak.seeded(seed)
    if kind == "stripes":
        i = 0
        x = x0 - (y1 - y0)
        while x < x1 + (y1 - y0):
            ctx.move_to(x, y1)
            ctx.line_to(x + (y1 - y0) * 0.5, y0)
            ctx.line_to(x + (y1 - y0) * 0.5 + s * 0.5, y0)
            ctx.line_to(x + s * 0.5, y1)
            ctx.close_path()
            ak.set_color(ctx, a if i % 2 == 0 else b)
            ctx.fill()
            x += s
            i += 1
    elif kind == "checks":
        yy, j = y0, 0
        while yy < y1:
            xx, i = x0, 0
            while xx < x1:
                if (i + j) % 2 == 0:
                    ctx.rectangle(xx, yy, s, s)
                    ak.set_color(ctx, a)
                    ctx.fill()
                xx += s
                i += 1
            yy += s
            j += 1
    elif kind == "plaid":
        for k, c in ((0, a), (1, b)):
            off = k * s * 0.5
            xx = x0 + off
            while xx < x1:
                ctx.rectangle(xx, y0, s * 0.35, y1 - y0)
                ak.set_color(ctx, c, 0.45)
                ctx.fill()
                xx += s * 1.5
            yy = y0 + off
            while yy < y1:
                ctx.rectangle(x0, yy, x1 - x0, s * 0.35)
                ak.set_color(ctx, c, 0.45)
                ctx.fill()
                yy += s * 1.5
    else:
        yy, j = y0, 0
        while yy < y1 + s:
            xx = x0 + (s * 0.5 if j % 2 else 0)
            i = 0
            while xx < x1 + s:
                c = a if (i + j) % 2 == 0 else b
                if kind == "dots":
                    ak.circle(ctx, xx, yy, s * 0.22)
                elif kind == "stars":
                    ak.star(ctx, xx, yy, s * 0.32, rounded=0.6, rotation=-math.pi / 2 + rnd.uniform(-0.3, 0.3))
                elif kind == "hearts":
                    ak.heart(ctx, xx, yy, s * 0.24)
                elif kind == "flowers":
                    for p in range(5):
                        ang = p * 2 * math.pi / 5
                        ak.circle(ctx, xx + math.cos(ang) * s * 0.17, yy + math.sin(ang) * s * 0.17, s * 0.13)
                ak.set_color(ctx, c)
                ctx.fill()
                if kind == "flowers":
                    ak.circle(ctx, xx, yy, s * 0.1)
                    ak.set_color(ctx, ak.SUNNY)
                    ctx.fill()
                xx += s
                i += 1
            yy += s * 0.9
            j += 1


STORY_W, STORY_H = 640, 430   # the board; the image adds a 12 px margin for its shadow


def story_card(title, color, draw_art):
    """A story card like the other rooms': a board with a title and a picture area.

    draw_art(ctx, cx, cy, w, h) paints into the picture area centred on (cx, cy).
    """
    cw, ch = STORY_W, STORY_H
    surf, ctx = ak.new_surface(cw + 24, ch + 28)
    ak.board(ctx, 12, 10, cw, ch, r=46, fill=ak.CREAM, rim=color, rim_w=20)
    ak.text(ctx, title, 12 + cw / 2, 68, 40, fill=ak.WHITE, outline=ak.OUTLINE, width=7, max_w=cw - 80)
    # picture area centred inside the board's inner panel (x 32..632)
    aw, ah = cw - 64, ch - 126
    ctx.save()
    ak.rounded_rect(ctx, 12 + (cw - aw) / 2, 104, aw, ah, 28)
    ak.set_color(ctx, ak.lighter(color, 0.7))
    ctx.fill_preserve()
    ctx.clip()
    draw_art(ctx, 12 + cw / 2, 104 + ah / 2, aw, ah)
    ctx.restore()
    return surf


def step_badge(ctx, x, y, n):
    """A numbered coral disc marking the order of the steps on a story card."""
    ak.circle(ctx, x, y, 30)
    ak.paint_path(ctx, ak.CORAL, ak.outline_of(ak.CORAL), 4)
    ak.text(ctx, str(n), x, y + 2, 36, width=6)


def story_arrow(ctx, x, y, length=90):
    ak.arrow_shape(ctx, x, y, length, 60, "right")
    ak.paint_path(ctx, ak.SUNNY, ak.outline_of(ak.SUNNY), 4)


def decoration_column(out, prefix, color, icon, draws):
    """A room's decorations (services/decoration.h): the round button "<prefix>.png" showing
    icon(ctx, cx, cy, s), and each of the six draws(ctx, cx, cy, s) as "<prefix>_<slot>.png", the
    tray's thumbnail and the placed decoration both."""
    def button(c, w, h):
        ak.candy_circle(c, w / 2, h / 2, w / 2 - 8, ak.lighter(color, 0.1))
        icon(c, w / 2, h / 2 + 4, w * 0.3)
    ak.save_png(drawn(130, 130, button), out, prefix + ".png")
    for k, draw in enumerate(draws):
        ak.save_png(drawn(140, 140, lambda c, w, h, draw=draw: draw(c, w / 2, h / 2, w * 0.42)), out, f"{prefix}_{k + 1}.png")
