#!/usr/bin/python3
"""Writes the smallest encoding of one picture that shows no loss.

Usage: pick-webp.py SOURCE_PNG SLIM_PNG OUT
  SOURCE_PNG  the picture as in resources/
  SLIM_PNG    the same pixels, losslessly re-encoded as PNG
  OUT         written with the smallest of:
              - near-lossless or lossy WebP at the strongest setting whose decoded pixels show
                no loss (see acceptable(): an SSIM of at least MIN_SSIM against the source in
                each channel, red, green, blue and alpha, and the same opacity);
              - lossless WebP, when it decodes to exactly the source's pixels;
              - SLIM_PNG.
The stored name stays the picture's (x.png): the game's image loader tells formats by content.
Pixels under full transparency are kept as they are (cwebp -exact): scaling a picture blends its
edge with its transparent neighbours' colours.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image
from skimage.metrics import structural_similarity

MIN_SSIM = 0.995
QUALITIES = (100, 95, 90, 85, 80, 75)
NEAR_LOSSLESS = (20, 30, 40, 50, 60, 70, 80)  # strongest first
WINDOW = 7  # the SSIM window (scikit-image's default); smaller pictures are kept lossless


def rgba(path):
    with Image.open(path) as im:
        return np.asarray(im.convert("RGBA"))


def decoded(webp, tmp):
    png = os.path.join(tmp, "decoded.png")
    subprocess.run(["dwebp", "-quiet", webp, "-o", png], check=True)
    return rgba(png)


def min_ssim(a, b):
    return min(structural_similarity(a[..., c], b[..., c], data_range=255, win_size=WINDOW)
               for c in range(4))


def encode(src, args, tmp, name):
    out = os.path.join(tmp, name)
    subprocess.run(["cwebp", "-quiet", "-exact", "-metadata", "none", *args, src, "-o", out],
                   check=True)
    return out


def acceptable(got, ref):
    """Whether decoded pixels show no loss: same size, the same answer to "is every pixel opaque"
    (the renderer draws opaque pictures unblended), and an SSIM of at least MIN_SSIM in each
    channel."""
    if got.shape != ref.shape or ref.shape[0] < WINDOW or ref.shape[1] < WINDOW:
        return False
    if bool((got[..., 3] == 255).all()) != bool((ref[..., 3] == 255).all()):
        return False
    return min_ssim(got, ref) >= MIN_SSIM


def main():
    source, slim, out = sys.argv[1:4]
    ref = rgba(source)
    best = slim
    size = lambda path: os.path.getsize(path)
    with tempfile.TemporaryDirectory() as tmp:
        # Near-lossless (small changes to colours in busy parts, at full colour resolution): the
        # strongest setting that shows no loss, found by halving (a stronger one changes more);
        # exact lossless when none does.
        lo, hi, near_best = 0, len(NEAR_LOSSLESS) - 1, None
        while lo <= hi:
            mid = (lo + hi) // 2
            level = NEAR_LOSSLESS[mid]
            near = encode(source, ["-lossless", "-near_lossless", str(level), "-z", "9"], tmp, f"near{level}.webp")
            if acceptable(decoded(near, tmp), ref):
                near_best, hi = near, mid - 1
            else:
                lo = mid + 1
        if near_best and size(near_best) < size(best):
            best = near_best
        else:
            lossless = encode(source, ["-lossless", "-z", "9"], tmp, "lossless.webp")
            if np.array_equal(decoded(lossless, tmp), ref) and size(lossless) < size(best):
                best = lossless
        # Lossy halves the colour resolution, which sharp-edged drawings seldom survive: tried at
        # its best quality first, and at lower ones only when that shows no loss.
        for q in QUALITIES:
            lossy = encode(source, ["-q", str(q), "-m", "6", "-sharp_yuv", "-alpha_q", "100"], tmp, f"lossy{q}.webp")
            if not acceptable(decoded(lossy, tmp), ref):
                break
            if size(lossy) < size(best):
                best = lossy
        with open(best, "rb") as f:
            data = f.read()
    with open(out + ".part", "wb") as f:
        f.write(data)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
