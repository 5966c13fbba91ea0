#!/usr/bin/env python3
"""Writes the particle emitters (XML property lists, gravity mode) and their
textures (drawn with pycairo).

Usage: gen_particles.py RESOURCES_DIR [--preview PNG]

  p_done.plist          star burst at a touched point or a finished step (~1 s)
  p_final_screen.plist  confetti over the whole 1096 x 640 screen
  p_coin.plist          a fountain of gold coins
  p_bubbles.plist       soap bubbles rising, emitted forever

Textures are white or light so that the particle colours tint them; outlines
are grey, so a tinted particle gets an outline in a darker shade of its own
colour. Before writing, each emitter is run through a small simulation of the
engine's gravity-mode rules and its on-screen extent is checked, so a tuning
change that makes a burst too small or the confetti miss the screen fails here.
--preview draws simulated frames of every emitter into one picture.
"""
import math
import os
import random
import sys

try:
    import cairo
except ImportError:
    # A Python from a version manager may come first in PATH; Debian's
    # python3-cairo belongs to the system interpreter, so rerun there.
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python) \
            and not os.environ.get("GEN_PARTICLES_REEXEC"):
        os.environ["GEN_PARTICLES_REEXEC"] = "1"
        os.execv(system_python, [system_python] + sys.argv)
    sys.exit("gen_particles.py: needs pycairo (Debian package python3-cairo)")

SCREEN_W, SCREEN_H = 1096, 640
CENTER = (548, 320)

SUNNY = (1.0, 0.831, 0.361)     # #FFD45C
ORANGE = (1.0, 0.694, 0.361)    # #FFB15C
OUTLINE = (0.290, 0.231, 0.361) # #4A3B5C


def shade(c, t):
    """Mixes colour c toward black by t."""
    return tuple(x * (1 - t) for x in c)


def tint(c, t):
    """Mixes colour c toward white by t."""
    return tuple(x + (1 - x) * t for x in c)


# ---------------------------------------------------------------- textures

def surface(size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return s, cairo.Context(s)


def star_path(ctx, cx, cy, r_out, r_in, points=5):
    ctx.new_path()
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + k * math.pi / points
        (ctx.move_to if k == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def star_texture():
    """A rounded five-point star with a soft glow: white fill, grey rim."""
    s, ctx = surface(64)
    glow = cairo.RadialGradient(32, 33, 4, 32, 33, 31)
    glow.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(glow)
    ctx.paint()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    star_path(ctx, 32, 34, 22, 10)
    fill = cairo.RadialGradient(28, 28, 2, 32, 34, 24)
    fill.add_color_stop_rgb(0, 1, 1, 1)
    fill.add_color_stop_rgb(1, 0.86, 0.86, 0.86)
    ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.62, 0.62, 0.62)
    ctx.set_line_width(3)
    ctx.stroke()
    # small white gleam on the upper-left arm
    ctx.arc(26, 27, 3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()
    return s


def confetti_texture():
    """A paper strip with a fold shading, white so the particle colour shows."""
    s, ctx = surface(32)
    x, y, w, h, r = 5, 10, 22, 12, 2.5
    ctx.new_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    fold = cairo.LinearGradient(x, 0, x + w, 0)
    fold.add_color_stop_rgb(0, 1, 1, 1)
    fold.add_color_stop_rgb(0.55, 0.93, 0.93, 0.93)
    fold.add_color_stop_rgb(1, 0.78, 0.78, 0.78)
    ctx.set_source(fold)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.7, 0.7, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()
    return s


def coin_texture():
    """A gold coin with a rim, a star stamp and a shine (drawn in its own colours)."""
    s, ctx = surface(64)
    cx = cy = 32
    r = 28
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    body = cairo.RadialGradient(cx - 9, cy - 9, 2, cx, cy, r * 1.3)
    body.add_color_stop_rgb(0, *tint(SUNNY, 0.45))
    body.add_color_stop_rgb(1, *shade(SUNNY, 0.12))
    ctx.set_source(body)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(ORANGE, 0.35))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    ctx.set_source_rgb(*shade(SUNNY, 0.05))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(ORANGE, 0.18))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    star_path(ctx, cx, cy + 1, r * 0.45, r * 0.2)
    ctx.set_source_rgb(*tint(SUNNY, 0.3))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(ORANGE, 0.22))
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.save()
    ctx.translate(cx - 10, cy - 13)
    ctx.rotate(-0.6)
    ctx.scale(8, 3.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    return s


def bubble_texture():
    """A soap bubble: nearly clear inside, a thin rainbow-tinged rim and a gleam."""
    s, ctx = surface(64)
    cx = cy = 32
    r = 29
    inside = cairo.RadialGradient(cx, cy, r * 0.2, cx, cy, r)
    inside.add_color_stop_rgba(0, 1, 1, 1, 0.06)
    inside.add_color_stop_rgba(0.8, 1, 1, 1, 0.16)
    inside.add_color_stop_rgba(1, 1, 1, 1, 0.45)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(inside)
    ctx.fill()
    # a faint blue-grey edge keeps the bubble visible on light walls
    ctx.arc(cx, cy, r + 0.5, 0, 2 * math.pi)
    ctx.set_source_rgba(0.45, 0.55, 0.7, 0.45)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rim = cairo.LinearGradient(cx - r, cy - r, cx + r, cy + r)
    rim.add_color_stop_rgba(0, 0.6, 0.85, 1.0, 0.95)    # light blue
    rim.add_color_stop_rgba(0.5, 1.0, 0.75, 0.9, 0.9)   # light pink
    rim.add_color_stop_rgba(1, 0.7, 0.95, 0.8, 0.95)    # light mint
    ctx.arc(cx, cy, r - 1, 0, 2 * math.pi)
    ctx.set_source(rim)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.save()
    ctx.translate(cx - 11, cy - 12)
    ctx.rotate(-0.7)
    ctx.scale(7, 3.5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    ctx.arc(cx + 12, cy + 12, 2.5, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    return s


# ---------------------------------------------------------------- emitters

# Every key the engine reads, with neutral values; each emitter overrides some.
BASE = {
    "maxParticles": 10, "duration": -1.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 10.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "emitterType": 0, "blendFuncSource": 770, "blendFuncDestination": 771,
    "textureFileName": "",
}
INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}


def burst_max(count, life, duration):
    """The engine emits maxParticles / particleLifespan per second while the
    duration lasts, so a burst of `count` particles in `duration` seconds needs
    this maxParticles."""
    return int(math.ceil(count * life / duration))


EMITTERS = {
    # Golden stars flung out from the point and slowing down, shrinking as they fade.
    "p_done": dict(
        maxParticles=burst_max(36, 0.7, 0.15), duration=0.15,
        particleLifespan=0.7, particleLifespanVariance=0.2,
        angle=90.0, angleVariance=180.0, speed=140.0, speedVariance=50.0,
        gravityy=-120.0, radialAcceleration=-120.0, radialAccelVariance=40.0,
        sourcePositionVariancex=8.0, sourcePositionVariancey=8.0,
        startParticleSize=34.0, startParticleSizeVariance=12.0,
        finishParticleSize=8.0, finishParticleSizeVariance=4.0,
        rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=360.0,
        startColorRed=1.0, startColorGreen=0.8, startColorBlue=0.25,
        startColorVarianceGreen=0.12, startColorVarianceBlue=0.25,
        finishColorRed=1.0, finishColorGreen=0.92, finishColorBlue=0.6, finishColorAlpha=0.35,
        textureFileName="p_done.png"),
    # Confetti thrown up across the whole width, arcing to the top and fluttering down.
    "p_final_screen": dict(
        maxParticles=burst_max(260, 3.6, 0.7), duration=0.7,
        particleLifespan=3.6, particleLifespanVariance=0.4,
        angle=90.0, angleVariance=22.0, speed=430.0, speedVariance=110.0,
        gravityy=-300.0,
        sourcePositionVariancex=560.0, sourcePositionVariancey=60.0,
        # pieces grow as they fly, as if thrown toward the viewer
        startParticleSize=10.0, startParticleSizeVariance=3.0,
        finishParticleSize=26.0, finishParticleSizeVariance=6.0,
        rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=900.0,
        # Variances reaching past the 0..1 range are clamped by the engine, so many
        # channels land on 1 or 0: strong, bright colours rather than greys. The
        # finish colour is drawn the same way, so a piece drifts between two
        # bright colours during its life.
        startColorRed=0.75, startColorGreen=0.75, startColorBlue=0.75,
        startColorVarianceRed=0.75, startColorVarianceGreen=0.75, startColorVarianceBlue=0.75,
        finishColorRed=0.75, finishColorGreen=0.75, finishColorBlue=0.75, finishColorAlpha=0.9,
        finishColorVarianceRed=0.75, finishColorVarianceGreen=0.75, finishColorVarianceBlue=0.75,
        finishColorVarianceAlpha=0.1,
        textureFileName="p_final_screen.png"),
    # A fountain of coins that falls back under gravity.
    "p_coin": dict(
        maxParticles=burst_max(18, 1.1, 0.15), duration=0.15,
        particleLifespan=1.1, particleLifespanVariance=0.2,
        angle=90.0, angleVariance=55.0, speed=420.0, speedVariance=120.0,
        gravityy=-1000.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        startParticleSize=40.0, startParticleSizeVariance=8.0, finishParticleSize=-1.0,
        rotationStartVariance=25.0, rotationEnd=0.0, rotationEndVariance=60.0,
        finishColorAlpha=0.3,
        textureFileName="p_coin.png"),
    # Bubbles drifting up from the soap, growing as they rise, then fading out.
    "p_bubbles": dict(
        maxParticles=14, duration=-1.0,
        particleLifespan=2.2, particleLifespanVariance=0.6,
        angle=90.0, angleVariance=25.0, speed=45.0, speedVariance=20.0,
        gravityy=15.0,
        sourcePositionVariancex=22.0, sourcePositionVariancey=6.0,
        startParticleSize=18.0, startParticleSizeVariance=6.0,
        finishParticleSize=42.0, finishParticleSizeVariance=14.0,
        rotationStartVariance=180.0,
        startColorRed=0.92, startColorGreen=0.96, startColorBlue=1.0, startColorAlpha=0.95,
        startColorVarianceRed=0.08, startColorVarianceGreen=0.04,
        finishColorRed=0.95, finishColorGreen=0.95, finishColorBlue=1.0, finishColorAlpha=0.35,
        textureFileName="p_bubbles.png"),
}

def config(name):
    return dict(BASE, **EMITTERS[name])


TEXTURES = {"p_done": star_texture, "p_final_screen": confetti_texture,
            "p_coin": coin_texture, "p_bubbles": bubble_texture}


def plist_text(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in BASE:
        v = values[key]
        lines.append(f"\t<key>{key}</key>")
        if key == "textureFileName":
            lines.append(f"\t<string>{v}</string>")
        elif key in INTEGER_KEYS:
            lines.append(f"\t<integer>{int(v)}</integer>")
        else:
            lines.append(f"\t<real>{float(v):g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


# -------------------------------------------------------------- simulation

def simulate(c, seconds, dt=1 / 60, seed=1, on_frame=None):
    """Runs an emitter started at time 0 by the gravity-mode rules: emission at
    maxParticles / particleLifespan per second up to maxParticles alive, each
    value drawn as base +- variance. Calls on_frame(t, particles) every frame;
    a particle is a dict with x, y (relative to the emitter), size, rot, rgba."""
    rng = random.Random(seed)

    def var(base, v):
        return base + v * rng.uniform(-1, 1)

    def col(prefix, vprefix):
        return [min(1.0, max(0.0, var(c[prefix + ch], c[vprefix + ch])))
                for ch in ("Red", "Green", "Blue", "Alpha")]

    parts, acc, t = [], 0.0, 0.0
    rate = c["maxParticles"] / c["particleLifespan"]
    while t < seconds - 1e-9:
        if c["duration"] < 0 or t < c["duration"]:
            acc += dt * rate
            while acc >= 1 and len(parts) < c["maxParticles"]:
                life = max(0.01, var(c["particleLifespan"], c["particleLifespanVariance"]))
                a = math.radians(var(c["angle"], c["angleVariance"]))
                sp = var(c["speed"], c["speedVariance"])
                size = max(0.0, var(c["startParticleSize"], c["startParticleSizeVariance"]))
                end = size if c["finishParticleSize"] < 0 else \
                    max(0.0, var(c["finishParticleSize"], c["finishParticleSizeVariance"]))
                rot = var(c["rotationStart"], c["rotationStartVariance"])
                start_rgba = col("startColor", "startColorVariance")
                end_rgba = col("finishColor", "finishColorVariance")
                parts.append(dict(
                    x=var(0, c["sourcePositionVariancex"]), y=var(0, c["sourcePositionVariancey"]),
                    vx=math.cos(a) * sp, vy=math.sin(a) * sp, life=life, left=life,
                    radial=var(c["radialAcceleration"], c["radialAccelVariance"]),
                    tangential=var(c["tangentialAcceleration"], c["tangentialAccelVariance"]),
                    size=size, dsize=(end - size) / life,
                    rot=rot, drot=(var(c["rotationEnd"], c["rotationEndVariance"]) - rot) / life,
                    rgba=start_rgba, drgba=[(e - s) / life for s, e in zip(start_rgba, end_rgba)]))
                acc -= 1
            if acc >= 1:
                acc = 0.0
        alive = []
        for p in parts:
            p["left"] -= dt
            if p["left"] <= 0:
                continue
            d = math.hypot(p["x"], p["y"])
            rx, ry = (p["x"] / d, p["y"] / d) if d > 0 else (0.0, 0.0)
            ax = c["gravityx"] + rx * p["radial"] - ry * p["tangential"]
            ay = c["gravityy"] + ry * p["radial"] + rx * p["tangential"]
            p["vx"] += ax * dt
            p["vy"] += ay * dt
            p["x"] += p["vx"] * dt
            p["y"] += p["vy"] * dt
            p["size"] = max(0.0, p["size"] + p["dsize"] * dt)
            p["rot"] += p["drot"] * dt
            p["rgba"] = [v + dv * dt for v, dv in zip(p["rgba"], p["drgba"])]
            alive.append(p)
        parts = alive
        t += dt
        if on_frame:
            on_frame(t, parts)


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * (len(values) - 1)))] if values else 0.0


def check(name, c):
    """Measures a simulated run and returns a list of problems with its look."""
    problems = []
    seen = {"count": 0, "max_alive": 0, "reach": [], "sizes": [], "cells": set(), "ys": [],
            "alive_late": 0}

    def frame(t, parts):
        seen["max_alive"] = max(seen["max_alive"], len(parts))
        for p in parts:
            seen["reach"].append(math.hypot(p["x"], p["y"]) + p["size"] / 2)
            seen["sizes"].append(p["size"])
            seen["ys"].append(p["y"])
            sx, sy = CENTER[0] + p["x"], CENTER[1] + p["y"]
            if 0 <= sx < SCREEN_W and 0 <= sy < SCREEN_H:
                seen["cells"].add((int(sx // 137), int(sy // 80)))   # an 8 x 8 grid
        if 1.5 <= t < 1.5 + 1 / 60:
            seen["alive_late"] = len(parts)

    simulate(c, 4.5 if name == "p_final_screen" else 3.0, on_frame=frame)
    if name == "p_done":
        across = 2 * percentile(seen["reach"], 0.95)
        if not 150 <= across <= 260:
            problems.append(f"burst is {across:.0f} points across, wanted 150..250")
        if seen["alive_late"]:
            problems.append("burst still alive after 1.5 s")
    elif name == "p_final_screen":
        if len(seen["cells"]) < 56:
            problems.append(f"confetti reaches only {len(seen['cells'])} of 64 screen cells")
        if seen["max_alive"] < 150:
            problems.append(f"only {seen['max_alive']} confetti pieces")
    elif name == "p_coin":
        if not 10 <= seen["max_alive"] <= 30:
            problems.append(f"{seen['max_alive']} coins in the burst")
        if percentile(seen["ys"], 0.95) < 80:
            problems.append("coins do not rise")
    elif name == "p_bubbles":
        lo, hi = percentile(seen["sizes"], 0.05), percentile(seen["sizes"], 0.95)
        if lo < 12 or hi > 64:
            problems.append(f"bubbles {lo:.0f}..{hi:.0f} points, wanted about 20..60")
        if percentile(seen["ys"], 0.5) <= 0:
            problems.append("bubbles do not rise")
        if seen["alive_late"] == 0:
            problems.append("bubbles stop")
    return problems


# ----------------------------------------------------------------- preview

def preview(path, textures):
    """Simulated frames of every emitter, drawn at design size on a light background."""
    shots = {"p_done": (0.15, 0.45, 0.8), "p_coin": (0.2, 0.5, 0.9),
             "p_bubbles": (1.0, 2.5, 4.0), "p_final_screen": (0.6, 1.6, 3.0)}
    cell_w, cell_h = 365, 360
    origin = {"p_done": 0.5, "p_coin": 0.45, "p_bubbles": 0.9}   # emitter height in its cell
    rows = list(origin)
    big_w, big_h = SCREEN_W // 2, SCREEN_H // 2
    width = max(cell_w * 3, big_w * 2)
    height = cell_h * len(rows) + big_h
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(out)
    ctx.set_source_rgb(0.996, 0.957, 0.863)   # cream, a typical wall colour
    ctx.paint()

    def draw(ox, oy, scale, parts, tex):
        tw = tex.get_width()
        for p in parts:
            s = p["size"] * scale
            if s <= 0:
                continue
            r, g, b, a = [min(1.0, max(0.0, v)) for v in p["rgba"]]
            ctx.save()
            ctx.translate(ox + p["x"] * scale, oy - p["y"] * scale)
            ctx.rotate(math.radians(p["rot"]))
            ctx.scale(s / tw, s / tw)
            ctx.translate(-tw / 2, -tw / 2)
            # tint: draw the texture, then multiply its colour by the particle colour
            tmp = cairo.ImageSurface(cairo.FORMAT_ARGB32, tw, tw)
            tctx = cairo.Context(tmp)
            tctx.set_source_surface(tex)
            tctx.paint()
            tctx.set_operator(cairo.OPERATOR_MULTIPLY)
            tctx.set_source_rgb(r, g, b)
            tctx.paint()
            tctx.set_operator(cairo.OPERATOR_DEST_IN)
            tctx.set_source_surface(tex)
            tctx.paint()
            ctx.set_source_surface(tmp)
            ctx.paint_with_alpha(a)
            ctx.restore()

    for row, name in enumerate(rows):
        for col, when in enumerate(shots[name]):
            ox, oy = col * cell_w + cell_w / 2, row * cell_h + cell_h * origin[name]
            ctx.save()
            ctx.rectangle(col * cell_w, row * cell_h, cell_w, cell_h)
            ctx.clip()
            frames = {}
            simulate(config(name), when + 1e-6, on_frame=lambda t, ps: frames.update(last=[dict(p) for p in ps]))
            draw(ox, oy, 1.0, frames.get("last", []), textures[name])
            ctx.restore()
            ctx.set_source_rgb(*OUTLINE)
            ctx.select_font_face("DejaVu Sans")
            ctx.set_font_size(13)
            ctx.move_to(col * cell_w + 8, row * cell_h + 18)
            ctx.show_text(f"{name} t={when}s")
    top = cell_h * len(rows)
    for k, when in enumerate(shots["p_final_screen"][1:]):
        ox, oy = k * big_w, top
        ctx.rectangle(ox, oy, big_w, big_h)
        ctx.set_source_rgb(0.494, 0.784, 0.949)
        ctx.fill()
        frames = {}
        simulate(config("p_final_screen"), when + 1e-6,
                 on_frame=lambda t, ps: frames.update(last=[dict(p) for p in ps]))
        ctx.save()
        ctx.rectangle(ox, oy, big_w, big_h)
        ctx.clip()
        draw(ox + CENTER[0] / 2, oy + (SCREEN_H - CENTER[1]) / 2, 0.5, frames.get("last", []),
             textures["p_final_screen"])
        ctx.restore()
        ctx.set_source_rgb(*OUTLINE)
        ctx.move_to(ox + 8, oy + 18)
        ctx.show_text(f"p_final_screen t={when}s (half size)")
    out.write_to_png(path)


def main():
    args = sys.argv[1:]
    preview_path = None
    if "--preview" in args:
        i = args.index("--preview")
        preview_path = args[i + 1]
        del args[i:i + 2]
    if len(args) != 1:
        sys.exit("usage: gen_particles.py RESOURCES_DIR [--preview PNG]")
    out = args[0]
    os.makedirs(out, exist_ok=True)
    textures = {}
    failed = []
    for name, overrides in EMITTERS.items():
        unknown = set(overrides) - set(BASE)
        if unknown:
            sys.exit(f"gen_particles.py: {name}: unknown keys {sorted(unknown)}")
        values = config(name)
        problems = check(name, values)
        if problems:
            failed.append(f"{name}: " + "; ".join(problems))
            continue
        tex = TEXTURES[name]()
        textures[name] = tex
        tex.write_to_png(os.path.join(out, values["textureFileName"]))
        with open(os.path.join(out, name + ".plist"), "w", encoding="utf-8") as f:
            f.write(plist_text(values))
        print(f"  {name}.plist + {values['textureFileName']} ({tex.get_width()} px)")
    if failed:
        sys.exit("gen_particles.py: " + "\n".join(failed))
    if preview_path:
        preview(preview_path, textures)
        print(f"  preview: {preview_path}")


if __name__ == "__main__":
    main()
