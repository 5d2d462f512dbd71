#!/usr/bin/python3
"""Draws the bundled sample picture: a harbour town at dusk with fine detail everywhere
(window grids, rigging, a resolution star, lettering), so that pans, zooms and the quality
of the area-averaging sampler are easy to judge in rendered frames."""
import math
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

W, H = 3000, 2000
random.seed(7)
img = Image.new("RGB", (W, H))
d = ImageDraw.Draw(img)

# Sky: dusk gradient.
for y in range(H):
    t = y / H
    r = int(40 + 200 * t ** 0.8)
    g = int(50 + 110 * t ** 1.2)
    b = int(120 - 40 * t)
    d.line([(0, y), (W, y)], fill=(r, g, max(b, 40)))
# Sun with rings.
cx, cy = 2200, 820
for i in range(60, 0, -1):
    c = 255 - i * 2
    d.ellipse([cx - i * 6, cy - i * 6, cx + i * 6, cy + i * 6], outline=(255, c, int(c * 0.6)))
d.ellipse([cx - 110, cy - 110, cx + 110, cy + 110], fill=(255, 236, 170))
# Stars.
for _ in range(900):
    x, y = random.randrange(W), random.randrange(int(H * 0.35))
    d.point((x, y), fill=(255, 255, 230))
# Mountains: midpoint displacement ridges.
def ridge(base, rough, colour):
    n = 1 << 9
    pts = [0.0] * (n + 1)
    step, scale = n, rough
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            pts[i] = (pts[i - half] + pts[i + half]) / 2 + random.uniform(-scale, scale)
        step, scale = half, scale * 0.55
    poly = [(i * W / n, base - pts[i]) for i in range(n + 1)] + [(W, H), (0, H)]
    d.polygon(poly, fill=colour)
ridge(1150, 380, (70, 60, 100))
ridge(1250, 260, (50, 45, 80))
# Sea with reflections.
d.rectangle([0, 1500, W, H], fill=(20, 35, 70))
for y in range(1500, H, 3):
    for _ in range(14):
        x = random.randrange(W)
        l = random.randrange(10, 60)
        shade = 80 + int(120 * math.exp(-((x - cx) / 300.0) ** 2))
        d.line([(x, y), (x + l, y)], fill=(shade, shade // 2 + 40, 90))
# Town: houses with window grids.
x = 0
while x < W:
    w = random.randrange(90, 220)
    h = random.randrange(180, 520)
    top = 1500 - h
    body = tuple(random.randrange(60, 170) for _ in range(3))
    d.rectangle([x, top, x + w, 1500], fill=body, outline=(20, 20, 25))
    d.polygon([(x - 8, top), (x + w // 2, top - w // 3), (x + w + 8, top)], fill=(120, 40, 35), outline=(30, 10, 10))
    for wy in range(top + 20, 1480, 34):
        for wx in range(x + 12, x + w - 20, 28):
            lit = random.random() < 0.45
            d.rectangle([wx, wy, wx + 14, wy + 20], fill=(255, 220, 120) if lit else (30, 30, 50))
            d.line([(wx + 7, wy), (wx + 7, wy + 20)], fill=(40, 30, 20))
            d.line([(wx, wy + 10), (wx + 14, wy + 10)], fill=(40, 30, 20))
    x += w + random.randrange(0, 12)
# Boats with rigging.
for bx in range(150, W, 430):
    by = 1620 + random.randrange(0, 200)
    d.polygon([(bx, by), (bx + 220, by), (bx + 190, by + 50), (bx + 30, by + 50)], fill=(180, 60, 40), outline=(0, 0, 0))
    d.line([(bx + 110, by), (bx + 110, by - 300)], fill=(230, 220, 200), width=4)
    for k in range(12):
        d.line([(bx + 110, by - 300), (bx + 5 + k * 18, by)], fill=(210, 200, 180), width=1)
# A resolution star: the test for stair-stepping and moire.
sx, sy, sr = 600, 600, 330
d.ellipse([sx - sr - 10, sy - sr - 10, sx + sr + 10, sy + sr + 10], fill=(245, 245, 245))
for k in range(72):
    a0 = 2 * math.pi * k / 72
    a1 = a0 + math.pi / 72
    d.polygon([(sx, sy), (sx + sr * math.cos(a0), sy + sr * math.sin(a0)), (sx + sr * math.cos(a1), sy + sr * math.sin(a1))],
              fill=(10, 10, 10))
# Lettering.
try:
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 150)
    small = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28)
except OSError:
    font = small = ImageFont.load_default()
d.text((1150, 180), "VELLUMDRIFTER", font=font, fill=(255, 250, 235))
for i in range(10):
    d.text((1160, 380 + i * 34), "fine print line %d: the quick brown fox jumps over the lazy dog" % i, font=small,
           fill=(235, 230, 220))
img = img.filter(ImageFilter.GaussianBlur(0.6))
img.save(sys.argv[1] if len(sys.argv) > 1 else "samples/harbour.jpg", quality=90)
