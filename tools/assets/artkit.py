"""Shared drawing helpers for the art generators.

Every generator draws with pycairo in image pixels (origin top-left, y down).
Colours are (r, g, b) float tuples in 0..1; ``rgb("#7EC8F2")`` converts hex.
A game design point (x, y) (origin bottom-left, 1096 x 640) is image pixel
``design_to_px(x, y)`` in a full-screen layer.
"""
import io
import math
import os
import random
import shutil
import subprocess
import sys

try:
    import cairo
except ImportError:  # pragma: no cover - depends on the interpreter on PATH
    # A Python from a version manager may shadow the system one that has the
    # Debian python3-cairo package; run the same script with the system one.
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python) \
            and not os.environ.get("ARTKIT_REEXEC"):
        os.environ["ARTKIT_REEXEC"] = "1"
        os.execv(system_python, [system_python] + sys.argv)
    raise

SCREEN_W, SCREEN_H = 1096, 640
FONT = "DejaVu Sans"


# ---------------------------------------------------------------- colours

def rgb(hex_code):
    h = hex_code.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


SKY = rgb("#7EC8F2")
MINT = rgb("#8EE3B4")
SUNNY = rgb("#FFD45C")
CORAL = rgb("#FF8A80")
PINK = rgb("#FFA6C9")
LILAC = rgb("#B9A2F2")
ORANGE = rgb("#FFB15C")
CREAM = rgb("#FFF4DC")
WOOD = rgb("#D9A066")
WOOD_DARK = rgb("#B07A45")
WHITE = rgb("#FFFFFF")
OUTLINE = rgb("#4A3B5C")
BLACK = (0.0, 0.0, 0.0)

# Germs are green or purple; stains brownish or greyish.
GERM_GREEN = rgb("#7BD66B")
GERM_PURPLE = rgb("#B07BE0")
STAIN_BROWN = rgb("#8A6240")
STAIN_GREY = rgb("#7D7A80")
GREY = rgb("#B8B4BF")

PALETTE = {
    "sky": SKY, "mint": MINT, "sunny": SUNNY, "coral": CORAL, "pink": PINK,
    "lilac": LILAC, "orange": ORANGE, "cream": CREAM, "wood": WOOD,
    "wood_dark": WOOD_DARK, "white": WHITE, "outline": OUTLINE,
}

LINE = 3.5  # outline width at full size


def mix(a, b, t):
    """Blend colour a towards b by t (0 = a, 1 = b)."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(c, t=0.25):
    return mix(c, BLACK, t)


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def outline_of(c):
    """The soft dark outline colour for a fill: a darker shade leaning to the outline purple."""
    return mix(darker(c, 0.35), OUTLINE, 0.45)


def grey_of(c, t=0.85):
    """The colour desaturated by t (used for dead germs and locked items)."""
    lum = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    return mix(c, (lum, lum, lum), t)


def set_color(ctx, c, alpha=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], alpha)


# ---------------------------------------------------------------- surfaces

def new_surface(w, h):
    """A transparent ARGB surface and a context with round joins and caps."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(math.ceil(w)), int(math.ceil(h)))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def design_to_px(x, y):
    """Design point (origin bottom-left) to pixel in a full-screen image."""
    return x, SCREEN_H - y


def out_dir():
    """The resources folder given as the first command-line argument."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s RESOURCES_DIR" % os.path.basename(sys.argv[0]))
    d = sys.argv[1]
    os.makedirs(d, exist_ok=True)
    return d


def seeded(seed):
    """A private random generator so every image is reproducible on its own."""
    return random.Random(seed)


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def smooth_closed(ctx, pts, tension=1.0):
    """A smooth closed curve through pts (Catmull-Rom turned into Beziers)."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0, p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0, p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def blob_points(cx, cy, rx, ry, n=10, wobble=0.12, seed=1, phase=0.0):
    """Points round an ellipse pushed in and out at random (a soft blob outline)."""
    rnd = seeded(seed)
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1.0 + rnd.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def blob(ctx, cx, cy, rx, ry, n=10, wobble=0.12, seed=1, phase=0.0):
    smooth_closed(ctx, blob_points(cx, cy, rx, ry, n, wobble, seed, phase))


def spiky_blob(ctx, cx, cy, r, spikes=9, depth=0.18, seed=1):
    """A germ body: a round blob with soft bumps (alternating long and short radii)."""
    rnd = seeded(seed)
    pts = []
    n = spikes * 2
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        k = (1.0 if i % 2 == 0 else 1.0 - depth) * (1.0 + rnd.uniform(-0.04, 0.04))
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k))
    smooth_closed(ctx, pts)


def star(ctx, cx, cy, r_out, r_in=None, points=5, rotation=-math.pi / 2, rounded=0.0):
    """A star path; rounded > 0 softens the tips with a smooth curve."""
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    if rounded > 0:
        smooth_closed(ctx, pts, tension=rounded)
    else:
        ctx.new_sub_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()


def heart(ctx, cx, cy, s):
    """A heart of width about 2*s centred at (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.7, cy - s * 1.1, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.7, cy - s * 1.1, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


# ---------------------------------------------------------------- painting

def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for s in stops:
        a = s[2] if len(s) > 2 else 1.0
        g.add_color_stop_rgba(s[0], s[1][0], s[1][1], s[1][2], a)
    return g


def radial(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for s in stops:
        a = s[2] if len(s) > 2 else 1.0
        g.add_color_stop_rgba(s[0], s[1][0], s[1][1], s[1][2], a)
    return g


def vgrad(y0, y1, top, bottom):
    """Vertical gradient from top colour to bottom colour."""
    return linear(0, y0, 0, y1, [(0, top), (1, bottom)])


def paint_path(ctx, fill, outline=None, width=LINE, alpha=1.0):
    """Fill the current path (colour tuple or cairo pattern) and stroke it.

    outline=None uses the fill's own darker shade; outline=False skips the stroke.
    The path is consumed.
    """
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        set_color(ctx, fill, alpha)
    if outline is False or width <= 0:
        ctx.fill()
        return
    ctx.fill_preserve()
    if outline is None:
        outline = outline_of(fill) if not isinstance(fill, cairo.Pattern) else OUTLINE
    set_color(ctx, outline, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def shape(ctx, path_fn, fill, outline=None, width=LINE, shadow=True, alpha=1.0):
    """Draw path_fn(ctx) with an optional soft drop shadow under it, then fill and outline."""
    if shadow:
        drop_shadow(ctx, path_fn)
    ctx.new_path()
    path_fn(ctx)
    paint_path(ctx, fill, outline, width, alpha)


def drop_shadow(ctx, path_fn, dx=0, dy=4, alpha=0.2, blur=3):
    """A soft shadow of path_fn's shape: drawn small and scaled up to blur it."""
    target = ctx.get_target()
    if hasattr(target, "get_width"):
        w, h = target.get_width(), target.get_height()
    else:
        # A vector surface (SVG): its page, from the clip's far corner in device units.
        _, _, x1, y1 = ctx.clip_extents()
        w, h = (int(math.ceil(v)) for v in ctx.user_to_device(x1, y1))
    s = max(1, int(blur))
    small = cairo.ImageSurface(cairo.FORMAT_ARGB32, w // s + 2, h // s + 2)
    sc = cairo.Context(small)
    sc.scale(1.0 / s, 1.0 / s)
    sc.set_matrix(cairo.Matrix(*ctx.get_matrix()).multiply(sc.get_matrix()))
    path_fn(sc)
    sc.set_source_rgba(0, 0, 0, 1)
    sc.fill()
    ctx.save()
    ctx.identity_matrix()
    ctx.translate(dx, dy)
    ctx.scale(s, s)
    pat = cairo.SurfacePattern(small)
    pat.set_filter(cairo.FILTER_BILINEAR)
    ctx.set_source(pat)
    ctx.paint_with_alpha(alpha)
    ctx.restore()
    ctx.new_path()


def highlight(ctx, cx, cy, rx, ry, alpha=0.55, angle=-0.5):
    """A soft white gloss ellipse (the candy shine on buttons and round things)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    g = radial(0, 0, 1, [(0, WHITE, alpha), (1, WHITE, 0)])
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def gloss_band(ctx, x, y, w, h, r, alpha=0.45):
    """The top highlight band of a candy button whose body is the rounded rect (x, y, w, h, r)."""
    inset = max(3.0, h * 0.08)
    bh = h * 0.42
    rounded_rect(ctx, x + inset * 1.6, y + inset, w - inset * 3.2, bh, min(r, bh / 2))
    ctx.set_source(linear(0, y + inset, 0, y + inset + bh, [(0, WHITE, alpha), (1, WHITE, 0.05)]))
    ctx.fill()


# ---------------------------------------------------------------- faces

def eye(ctx, cx, cy, r, look=(0.15, 0.1)):
    """A big round cartoon eye: white, dark pupil, white highlight."""
    circle(ctx, cx, cy, r)
    paint_path(ctx, WHITE, OUTLINE, max(1.2, r * 0.18))
    pr = r * 0.62
    px, py = cx + look[0] * r, cy + look[1] * r
    circle(ctx, px, py, pr)
    set_color(ctx, OUTLINE)
    ctx.fill()
    circle(ctx, px - pr * 0.35, py - pr * 0.38, pr * 0.36)
    set_color(ctx, WHITE)
    ctx.fill()
    circle(ctx, px + pr * 0.35, py + pr * 0.3, pr * 0.14)
    ctx.fill()


def x_eye(ctx, cx, cy, r, color=OUTLINE):
    """A cross eye for a defeated germ."""
    ctx.save()
    set_color(ctx, color)
    ctx.set_line_width(max(1.5, r * 0.32))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    d = r * 0.62
    ctx.move_to(cx - d, cy - d)
    ctx.line_to(cx + d, cy + d)
    ctx.move_to(cx + d, cy - d)
    ctx.line_to(cx - d, cy + d)
    ctx.stroke()
    ctx.restore()


def smile(ctx, cx, cy, w, open_mouth=False, color=OUTLINE, width=None):
    """A small smile; open_mouth draws a filled open grin with a tongue."""
    width = width if width is not None else max(1.5, w * 0.14)
    if open_mouth:
        ctx.new_path()
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 3, cy + w * 0.7, cx + w / 3, cy + w * 0.7, cx + w / 2, cy)
        ctx.close_path()
        set_color(ctx, darker(CORAL, 0.45))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        ellipse(ctx, cx, cy + w * 0.5, w * 0.28, w * 0.2)
        set_color(ctx, CORAL)
        ctx.fill()
        ctx.restore()
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 3, cy + w * 0.7, cx + w / 3, cy + w * 0.7, cx + w / 2, cy)
        ctx.close_path()
        set_color(ctx, color)
        ctx.set_line_width(width)
        ctx.stroke()
    else:
        ctx.new_path()
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 4, cy + w * 0.45, cx + w / 4, cy + w * 0.45, cx + w / 2, cy)
        set_color(ctx, color)
        ctx.set_line_width(width)
        ctx.stroke()


def wavy_mouth(ctx, cx, cy, w, color=OUTLINE):
    """A wobbly mouth for a defeated germ."""
    ctx.new_path()
    ctx.move_to(cx - w / 2, cy)
    ctx.curve_to(cx - w / 4, cy - w * 0.25, cx - w / 8, cy + w * 0.25, cx, cy)
    ctx.curve_to(cx + w / 8, cy - w * 0.25, cx + w / 4, cy + w * 0.25, cx + w / 2, cy)
    set_color(ctx, color)
    ctx.set_line_width(max(1.5, w * 0.12))
    ctx.stroke()


def cheeks(ctx, cx, cy, spread, r, alpha=0.45):
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * spread, cy, r, r * 0.65)
        set_color(ctx, CORAL, alpha)
        ctx.fill()


def face(ctx, cx, cy, size, mood="happy"):
    """A cute face about `size` px wide centred at (cx, cy).

    mood: "happy" (round eyes, smile), "grin" (open mouth), "cheeky"
    (a germ's mischievous grin), "dead" (X eyes, wavy mouth).
    """
    er = size * 0.17
    ex = size * 0.24
    ey = cy - size * 0.1
    if mood == "dead":
        x_eye(ctx, cx - ex, ey, er)
        x_eye(ctx, cx + ex, ey, er)
        wavy_mouth(ctx, cx, cy + size * 0.22, size * 0.34)
        return
    eye(ctx, cx - ex, ey, er)
    eye(ctx, cx + ex, ey, er)
    if mood == "cheeky":
        # raised brows give a mischievous germ look
        set_color(ctx, OUTLINE)
        ctx.set_line_width(max(1.5, size * 0.05))
        for sx in (-1, 1):
            ctx.move_to(cx + sx * (ex - er * 0.9), ey - er * 1.5)
            ctx.line_to(cx + sx * (ex + er * 0.7), ey - er * 1.9)
            ctx.stroke()
        smile(ctx, cx, cy + size * 0.16, size * 0.38, open_mouth=True)
    elif mood == "grin":
        smile(ctx, cx, cy + size * 0.14, size * 0.36, open_mouth=True)
        cheeks(ctx, cx, cy + size * 0.12, size * 0.36, size * 0.08)
    else:
        smile(ctx, cx, cy + size * 0.14, size * 0.3)
        cheeks(ctx, cx, cy + size * 0.12, size * 0.36, size * 0.08)


# ---------------------------------------------------------------- text

def text_extents(ctx, s, size, bold=True):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(s)


def text(ctx, s, cx, cy, size, fill=WHITE, outline=OUTLINE, width=None, bold=True, max_w=None):
    """Centred text (by ink box) with a round outline drawn behind the fill.

    max_w shrinks the font so the text fits that width.
    """
    ext = text_extents(ctx, s, size, bold)
    if max_w and ext.width > max_w:
        size = size * max_w / ext.width
        ext = text_extents(ctx, s, size, bold)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None and outline is not False:
        set_color(ctx, outline)
        ctx.set_line_width(width if width is not None else max(2.0, size * 0.16))
        ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        set_color(ctx, fill)
    ctx.fill()
    return size


# ---------------------------------------------------------------- surfaces out

def alpha_bounds(surf, threshold=0):
    """(x0, y0, x1, y1) of the pixels whose alpha exceeds threshold, or None."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = bytes(surf.get_data())
    a_off = 3 if sys.byteorder == "little" else 0
    table = bytes(0 if i <= threshold else 1 for i in range(256))
    rows = []
    x0, x1 = w, -1
    for y in range(h):
        alphas = data[y * stride + a_off:y * stride + w * 4:4].translate(table)
        first = alphas.find(b"\x01")
        if first < 0:
            continue
        rows.append(y)
        last = alphas.rfind(b"\x01")
        x0 = min(x0, first)
        x1 = max(x1, last)
    if not rows:
        return None
    return x0, rows[0], x1 + 1, rows[-1] + 1


def crop(surf, x0, y0, x1, y1):
    w, h = int(x1 - x0), int(y1 - y0)
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.set_source_surface(surf, -x0, -y0)
    ctx.paint()
    return out


def trim(surf, pad=2, threshold=0):
    """The surface cropped to its visible content plus pad pixels on each side."""
    b = alpha_bounds(surf, threshold)
    if b is None:
        return surf
    x0, y0, x1, y1 = b
    return crop(surf, x0 - pad, y0 - pad, x1 + pad, y1 + pad)


def fit_center(surf, w, h):
    """The surface centred on a w x h transparent canvas (shares a size across a family)."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(out)
    ctx.set_source_surface(surf, (w - surf.get_width()) // 2, (h - surf.get_height()) // 2)
    ctx.paint()
    return out


def scaled(surf, factor):
    """A smoothly scaled copy of the surface."""
    w = max(1, int(round(surf.get_width() * factor)))
    h = max(1, int(round(surf.get_height() * factor)))
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.scale(w / surf.get_width(), h / surf.get_height())
    pat = cairo.SurfacePattern(surf)
    pat.set_filter(cairo.FILTER_BEST)
    ctx.set_source(pat)
    ctx.paint()
    return out


def pressed(surf, shift=3, darken=0.15):
    """The pressed look of a button: the same image a little darker and shifted down."""
    w, h = surf.get_width(), surf.get_height()
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.set_source_surface(surf, 0, shift)
    ctx.paint()
    ctx.set_source_rgba(0, 0, 0, darken)
    ctx.mask_surface(surf, 0, shift)
    return out


def save_png(surf, directory, name):
    path = os.path.join(directory, name)
    surf.write_to_png(path)
    return path


def _convert_tool():
    for c in ("/usr/bin/convert-im6.q16", "/usr/bin/convert", "convert"):
        if os.path.isabs(c) and os.path.exists(c):
            return c
        if not os.path.isabs(c) and shutil.which(c):
            return shutil.which(c)
    return None


def save_jpg(surf, directory, name, quality=85):
    """Write a real JPEG (opaque, on white where transparent). One encoder writes every JPEG,
    ImageMagick's, with its metadata stripped, so that the same picture is the same bytes on every
    machine (another encoder, or another's defaults, gives other bytes for the same pixels)."""
    path = os.path.join(directory, name)
    w, h = surf.get_width(), surf.get_height()
    flat = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(flat)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    buf = io.BytesIO()
    flat.write_to_png(buf)
    tool = _convert_tool()
    if tool is None:
        sys.exit("save_jpg: needs ImageMagick's convert (Debian package imagemagick)")
    subprocess.run([tool, "png:-", "-strip", "-quality", str(quality), "-sampling-factor", "4:2:0",
                    "jpg:" + path], input=buf.getvalue(), check=True)
    return path


def save(surf, directory, name, **kw):
    """Write .jpg names as JPEG and anything else as PNG."""
    if name.lower().endswith((".jpg", ".jpeg")):
        return save_jpg(surf, directory, name, **kw)
    return save_png(surf, directory, name)


def save_pair(surf, directory, name):
    """Write a button as name.png and its pressed look as name_p.png (same size)."""
    base = name[:-4] if name.endswith(".png") else name
    save_png(surf, directory, base + ".png")
    save_png(pressed(surf), directory, base + "_p.png")


# ---------------------------------------------------------------- shared widgets

def py(y):
    """Design y (origin bottom) to pixel y in a full-screen image."""
    return SCREEN_H - y


def full_layer():
    """A transparent full-screen (1096 x 640) surface for a layer placed at the screen centre."""
    return new_surface(SCREEN_W, SCREEN_H)


def candy_rect(ctx, x, y, w, h, r, color, width=4.0, shadow=True, gloss=True):
    """A rounded candy button body: soft shadow, top-lit gradient, dark outline, gloss band."""
    path = lambda c: rounded_rect(c, x, y, w, h, r)
    if shadow:
        drop_shadow(ctx, path)
    path(ctx)
    paint_path(ctx, linear(0, y, 0, y + h, [(0, lighter(color, 0.3)), (0.55, color), (1, darker(color, 0.12))]),
               outline_of(color), width)
    if gloss:
        gloss_band(ctx, x, y, w, h, r)


def candy_circle(ctx, cx, cy, r, color, width=4.0, shadow=True, gloss=True):
    """A round candy button body."""
    path = lambda c: circle(c, cx, cy, r)
    if shadow:
        drop_shadow(ctx, path)
    path(ctx)
    paint_path(ctx, radial(cx - r * 0.3, cy - r * 0.4, r * 1.5,
                           [(0, lighter(color, 0.35)), (0.6, color), (1, darker(color, 0.15))]),
               outline_of(color), width)
    if gloss:
        highlight(ctx, cx - r * 0.28, cy - r * 0.45, r * 0.5, r * 0.28, alpha=0.7, angle=-0.35)


def board(ctx, x, y, w, h, r=36, fill=CREAM, rim=WOOD, rim_w=18, shadow=True):
    """A popup board: a thick rounded rim around a soft inner panel."""
    path = lambda c: rounded_rect(c, x, y, w, h, r)
    if shadow:
        drop_shadow(ctx, path, dy=6, alpha=0.25, blur=4)
    path(ctx)
    paint_path(ctx, linear(0, y, 0, y + h, [(0, lighter(rim, 0.15)), (1, darker(rim, 0.1))]), outline_of(rim), 4)
    rounded_rect(ctx, x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(6, r - rim_w * 0.6))
    paint_path(ctx, linear(0, y, 0, y + h, [(0, lighter(fill, 0.3)), (1, fill)]), darker(rim, 0.25), 3)


def coin(ctx, cx, cy, r, shadow=False):
    """A gold coin with a rim and a star stamp."""
    gold = SUNNY
    path = lambda c: circle(c, cx, cy, r)
    if shadow:
        drop_shadow(ctx, path)
    path(ctx)
    paint_path(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, lighter(gold, 0.4)), (1, darker(gold, 0.12))]),
               darker(ORANGE, 0.35), max(1.5, r * 0.1))
    circle(ctx, cx, cy, r * 0.74)
    paint_path(ctx, darker(gold, 0.04), darker(ORANGE, 0.15), max(1.0, r * 0.07))
    star(ctx, cx, cy + r * 0.03, r * 0.45, r * 0.2)
    paint_path(ctx, lighter(gold, 0.25), darker(ORANGE, 0.2), max(1.0, r * 0.06))
    highlight(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.16, alpha=0.8)


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=1.0):
    """A four-point twinkle."""
    ctx.new_path()
    ctx.move_to(cx, cy - r)
    for a in range(4):
        ang = -math.pi / 2 + a * math.pi / 2
        nx, ny = cx + math.cos(ang + math.pi / 2) * r, cy + math.sin(ang + math.pi / 2) * r
        ctx.curve_to(cx + math.cos(ang) * r * 0.15, cy + math.sin(ang) * r * 0.15,
                     cx + math.cos(ang + math.pi / 2) * r * 0.15, cy + math.sin(ang + math.pi / 2) * r * 0.15, nx, ny)
    ctx.close_path()
    set_color(ctx, color, alpha)
    ctx.fill()


def arrow_shape(ctx, cx, cy, length, width, direction="right"):
    """A chunky rounded arrow path (shaft plus head) pointing right, left, up or down."""
    angle = {"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[direction]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    L, W = length, width
    head = L * 0.45
    sw = W * 0.45
    pts = [(-L / 2, -sw / 2), (L / 2 - head, -sw / 2), (L / 2 - head, -W / 2), (L / 2, 0),
           (L / 2 - head, W / 2), (L / 2 - head, sw / 2), (-L / 2, sw / 2)]
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.restore()


def checkerboard(ctx, w, h, cell=10, a=(0.86, 0.86, 0.86), b=(1, 1, 1)):
    """A light checkerboard (shows transparency in previews)."""
    set_color(ctx, b)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    set_color(ctx, a)
    for yy in range(0, int(h), cell):
        for xx in range((yy // cell) % 2 * cell, int(w), cell * 2):
            ctx.rectangle(xx, yy, cell, cell)
    ctx.fill()


def load_png(path):
    return cairo.ImageSurface.create_from_png(path)


def load_image(path):
    """Read a PNG, or any other format through ImageMagick, as a cairo surface."""
    if path.lower().endswith(".png"):
        return cairo.ImageSurface.create_from_png(path)
    tool = _convert_tool()
    if tool is None:
        raise RuntimeError("load_image: needs ImageMagick's convert for " + path)
    data = subprocess.run([tool, path, "png:-"], stdout=subprocess.PIPE, check=True).stdout
    return cairo.ImageSurface.create_from_png(io.BytesIO(data))
