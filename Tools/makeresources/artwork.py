"""The pictures of the plug-in's resources, drawn with geometry so that they can be
changed and drawn again. Shapes are drawn eight times larger and reduced, so edges fall
where the coverage of a pixel passes one half; coordinates are in output pixels, with
(x + 0.5, y + 0.5) the centre of pixel (x, y)."""

import math

import numpy as np
from PIL import Image, ImageDraw

SCALE = 8


class Canvas:
    """A coverage map: 0 is empty, 1 is fully covered."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("L", (width * SCALE, height * SCALE), 0)
        self.draw = ImageDraw.Draw(self.image)

    def _p(self, point):
        return (point[0] * SCALE, point[1] * SCALE)

    def disc(self, centre, radius, value=255):
        cx, cy = centre
        self.draw.ellipse([(cx - radius) * SCALE, (cy - radius) * SCALE,
                           (cx + radius) * SCALE - 1, (cy + radius) * SCALE - 1], fill=value)

    def polygon(self, points, value=255):
        self.draw.polygon([self._p(p) for p in points], fill=value)

    def stroke(self, points, width, value=255, round_ends=True):
        """A polyline of the given width with round joins (and round ends)."""
        for a, b in zip(points, points[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy)
            if length == 0:
                continue
            nx, ny = -dy / length * width / 2, dx / length * width / 2
            self.polygon([(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny),
                          (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)], value)
        joints = points if round_ends else points[1:-1]
        for p in joints:
            self.disc(p, width / 2, value)

    def coverage(self):
        small = self.image.resize((self.width, self.height), Image.BOX)
        return np.asarray(small, dtype=np.float64) / 255.0

    def mask(self):
        return self.coverage() >= 0.5


def arc(centre, radius, start, end, steps=48):
    """Points along a circle, angles in degrees, 0 to the right and 90 downward."""
    cx, cy = centre
    return [(cx + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + radius * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def arrow_head(canvas, tip, direction, length, width):
    """A filled triangle pointing along direction (degrees) with its point at tip."""
    a = math.radians(direction)
    ux, uy = math.cos(a), math.sin(a)
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    nx, ny = -uy * width / 2, ux * width / 2
    canvas.polygon([tip, (bx + nx, by + ny), (bx - nx, by - ny)])


def curved_arrow(canvas, centre, radius, start, end, pen, head_length, head_width):
    """An arrow along a circle from angle start to angle end, its point at end."""
    sweep = math.radians(end - start)
    back = math.degrees(head_length / radius) * (1 if sweep > 0 else -1)
    base_angle = end - back
    canvas.stroke(arc(centre, radius, start, base_angle + back * 0.3), pen)
    tip = arc(centre, radius, end, end, 1)[0]
    base = arc(centre, radius, base_angle, base_angle, 1)[0]
    direction = math.degrees(math.atan2(tip[1] - base[1], tip[0] - base[0]))
    arrow_head(canvas, tip, direction, head_length, head_width)


def grow(mask):
    """The mask grown by one pixel in all eight directions."""
    out = mask.copy()
    h, w = mask.shape
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            shifted = np.zeros_like(mask)
            shifted[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
                mask[max(-dy, 0):h + min(-dy, 0), max(-dx, 0):w + min(-dx, 0)]
            out |= shifted
    return out


def shrink(mask):
    """The mask less every pixel with an empty four-neighbour."""
    out = mask.copy()
    h, w = mask.shape
    padded = np.zeros((h + 2, w + 2), dtype=bool)
    padded[1:-1, 1:-1] = mask
    for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        out &= padded[1 + dy:h + 1 + dy, 1 + dx:w + 1 + dx]
    return out


def drop_specks(mask, smallest):
    """The mask without its four-connected pieces of fewer than `smallest` pixels."""
    h, w = mask.shape
    seen = np.zeros_like(mask)
    out = mask.copy()
    for y in range(h):
        for x in range(w):
            if not mask[y, x] or seen[y, x]:
                continue
            piece, todo = [], [(y, x)]
            seen[y, x] = True
            while todo:
                cy, cx = todo.pop()
                piece.append((cy, cx))
                for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
                    if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                        seen[ny, nx] = True
                        todo.append((ny, nx))
            if len(piece) < smallest:
                for py, px in piece:
                    out[py, px] = False
    return out


# --- The placeholder picture --------------------------------------------------------

def placeholder_picture():
    """Bitmap 133, 160 x 120: the letters PIC inside a circle crossed by a diagonal bar,
    black on white. Returns rows of booleans, True for white."""
    w, h = 160, 120
    centre = (80.0, 60.0)
    ink = Canvas(w, h)

    # The letters, 37 pixels high, strokes 7 wide, clear of the ring.
    top, bottom, pen = 45.0, 75.0, 7.0
    mid = (top + bottom) / 2
    # P: a stem and a bowl over the upper half.
    px = 45.0
    bowl_r = (mid + 1 - top) / 2
    ink.stroke([(px, bottom), (px, top)], pen)
    ink.stroke([(px, top), (px + 6, top)] + arc((px + 6, top + bowl_r), bowl_r, -90, 90)[1:] +
               [(px, top + 2 * bowl_r)], pen)
    # I: a stem.
    ix = 73.0
    ink.stroke([(ix, top), (ix, bottom)], pen)
    # C: an open ring.
    c_r = (bottom - top) / 2
    ink.stroke(arc((101.0, mid), c_r, 45, 315), pen)

    # The sign: a ring crossed from the upper left to the lower right. The letters lie
    # over the bar with a thin margin of white, so that both stay readable.
    r_out, r_in = 55.0, 46.0
    a = math.radians(45)
    ends = [(centre[0] - math.cos(a) * (r_in + 2), centre[1] - math.sin(a) * (r_in + 2)),
            (centre[0] + math.cos(a) * (r_in + 2), centre[1] + math.sin(a) * (r_in + 2))]
    ring = Canvas(w, h)
    ring.disc(centre, r_out)
    ring.disc(centre, r_in, value=0)
    bar = Canvas(w, h)
    bar.stroke(ends, 8.0, round_ends=False)
    letters = ink.mask()
    visible_bar = drop_specks(bar.mask() & ~grow(grow(letters)) & ~ring.mask(), 20)
    black = letters | ring.mask() | visible_bar
    return [[not black[y, x] for x in range(w)] for y in range(h)]


# --- Timeline key markers -------------------------------------------------------------

def key_marker(colour):
    """Bitmaps 120 and 125, 12 x 12: a round marker in `colour` with a white key-hole sign,
    on corners of the timeline bar's cyan. Returns 8-bit rows and their palette."""
    size = 12
    body = Canvas(size, size)
    body.disc((6.0, 6.0), 6.0)
    hole = Canvas(size, size)
    hole.disc((6.0, 4.6), 2.1)
    hole.polygon([(5.0, 5.0), (7.0, 5.0), (7.0, 9.5), (5.0, 9.5)])
    marker, sign = body.mask(), hole.mask()
    palette = [(0, 255, 255), colour, (255, 255, 255)]
    rows = [[2 if sign[y, x] else 1 if marker[y, x] else 0 for x in range(size)] for y in range(size)]
    return size, size, 8, rows, palette


# --- Cursors --------------------------------------------------------------------------

def _outlined_black(shape):
    """Black shape with a one-pixel white outline, transparent elsewhere."""
    halo = grow(shape)
    return [["black" if shape[y, x] else "white" if halo[y, x] else None
             for x in range(shape.shape[1])] for y in range(shape.shape[0])]


def curved_arrow_cursor():
    """Cursor 106, the roll handle: an arrow bent along a circle, its middle (the hot
    spot, 9,16) on the circle's leftmost point, its point at the lower end."""
    c = Canvas(32, 32)
    curved_arrow(c, (22.5, 16.5), 12.0, 248, 110, 3.4, 8.5, 10.0)
    return _outlined_black(c.mask())


def tilt_cursor():
    """Cursor 136, the tilt handle: two curved arrows on one circle, turning the same
    way, with a diagonal line through the hot spot (16,15) joining the gaps between them."""
    c = Canvas(32, 32)
    centre, radius = (16.5, 15.5), 10.5
    curved_arrow(c, centre, radius, 145, 292, 2.6, 6.0, 7.0)
    curved_arrow(c, centre, radius, 325, 472, 2.6, 6.0, 7.0)
    ends = arc(centre, radius, 315, 135, 1)
    c.stroke(ends, 2.0)
    return _outlined_black(c.mask())


def open_hand_cursor():
    """Cursor 135, the frame move: an open hand, fingers up, white with a black outline,
    the palm's middle (17,16) the hot spot."""
    c = Canvas(32, 32)
    # Palm and wrist.
    c.polygon([(10.0, 16.0), (26.5, 15.0), (26.5, 22.0), (24.0, 27.0), (23.0, 30.0),
               (13.0, 30.0), (12.5, 27.0), (10.0, 22.0)])
    c.disc((18.2, 22.0), 8.0)
    # Fingers: index, middle, ring and little finger, tips rounded.
    fingers = [(11.5, 6.0, 18.0), (15.5, 3.5, 17.0), (19.5, 4.5, 17.0), (23.5, 7.5, 18.0)]
    for x, tip, base in fingers:
        c.stroke([(x + 0.5, tip + 2.0), (x + 0.5, base)], 4.2)
    # Thumb, out to the left.
    c.stroke([(11.0, 22.0), (7.0, 17.5), (5.0, 14.5)], 4.2)
    shape = c.mask()
    outline = shape & ~shrink(shape)
    # Creases between the fingers, from the tips' gaps down into the palm.
    crease = np.zeros_like(shape)
    for x in (14, 18, 22):
        crease[9:17, x] = True
    black = (outline | crease) & shape
    return [["black" if black[y, x] else "white" if shape[y, x] else None
             for x in range(32)] for y in range(32)]


# --- The icon -------------------------------------------------------------------------

def icon_image(size):
    """Icon 101: a landscape picture with the camera frame over part of it. Rows of
    (r, g, b, a)."""
    big = size * SCALE
    s = big / 32.0
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # The picture: sky, sun, two hills, on a rounded card with a dark edge.
    d.rounded_rectangle([1 * s, 3 * s, 31 * s - 1, 29 * s - 1], radius=3 * s, fill=(40, 44, 56, 255))
    inner = [2.5 * s, 4.5 * s, 29.5 * s - 1, 27.5 * s - 1]
    sky = Image.new("RGBA", (big, big))
    sd = ImageDraw.Draw(sky)
    for y in range(big):
        t = y / big
        sd.line([(0, y), (big, y)], fill=(int(70 + 100 * t), int(130 + 80 * t), int(220 - 10 * t), 255))
    clip = Image.new("L", (big, big), 0)
    ImageDraw.Draw(clip).rounded_rectangle(inner, radius=2 * s, fill=255)
    scene = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    scene.paste(sky, (0, 0))
    sc = ImageDraw.Draw(scene)
    sc.ellipse([20 * s, 7 * s, 26 * s, 13 * s], fill=(255, 214, 64, 255))
    sc.ellipse([-8 * s, 17 * s, 22 * s, 40 * s], fill=(70, 150, 70, 255))
    sc.ellipse([10 * s, 19 * s, 42 * s, 42 * s], fill=(40, 120, 55, 255))
    img.paste(scene, (0, 0), clip)
    # The camera frame: a white rectangle with corner marks, over the left hill.
    f = [6 * s, 9 * s, 21 * s, 21 * s]
    lw = max(1, int(1.6 * s))
    d.rectangle(f, outline=(255, 255, 255, 255), width=lw)
    d.rectangle([f[0] - lw, f[1] - lw, f[2] + lw, f[3] + lw], outline=(20, 20, 20, 255), width=max(1, lw // 2))
    small = img.resize((size, size), Image.LANCZOS)
    px = small.load()
    return [[px[x, y] for x in range(size)] for y in range(size)]


# --- The main window's background and apply button -------------------------------------

TEXTURE_GREY = (214, 214, 210)  # the texture's mean: the apply button's corners take it


def light_texture():
    """Bitmap 113: a 128 x 128 light grey paper texture that tiles without seams (the
    noise is smoothed on a torus). 8 bits: a palette of 32 warm greys around TEXTURE_GREY."""
    size, levels = 128, 32
    rng = np.random.default_rng(113)
    noise = rng.standard_normal((size, size))
    # Smooth with wrap-around so the left edge continues the right one, the top the bottom.
    smooth = np.zeros_like(noise)
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            w = math.exp(-(dx * dx + dy * dy) / 2.5)
            smooth += w * np.roll(np.roll(noise, dy, axis=0), dx, axis=1)
    fine = rng.standard_normal((size, size)) * 0.35
    field = smooth / smooth.std() + fine
    field = (field - field.min()) / (field.max() - field.min())
    index = np.clip((field * levels).astype(int), 0, levels - 1)
    base = TEXTURE_GREY
    palette = []
    for i in range(levels):
        d = (i - (levels - 1) / 2) * 0.9  # about +-14 levels: texture, not pattern
        palette.append(tuple(int(round(min(255, max(0, c + d)))) for c in base))
    palette += [(0, 0, 0)] * (256 - levels)
    rows = [[int(v) for v in row] for row in index]
    return size, size, 8, rows, palette


def apply_button(pressed):
    """Bitmaps 121 (pressed) and 122 (normal): an 18 x 18 round green button with a white
    tick, lit from the top left; pressed it is darker, lit from below and the tick sits a
    pixel lower and to the right. 24 bits; the corners are the texture's grey."""
    size = 18
    big = size * SCALE
    img = Image.new("RGB", (big, big), TEXTURE_GREY)
    d = ImageDraw.Draw(img)
    d.ellipse([0.5 * SCALE, 0.5 * SCALE, 17.5 * SCALE - 1, 17.5 * SCALE - 1], fill=(36, 70, 40))
    top, bottom = ((44, 120, 52), (96, 178, 98)) if pressed else ((120, 206, 116), (44, 136, 56))
    body = Image.new("RGB", (big, big))
    bd = ImageDraw.Draw(body)
    for y in range(big):
        t = y / (big - 1)
        bd.line([(0, y), (big, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    clip = Image.new("L", (big, big), 0)
    ImageDraw.Draw(clip).ellipse([1.5 * SCALE, 1.5 * SCALE, 16.5 * SCALE - 1, 16.5 * SCALE - 1], fill=255)
    img.paste(body, (0, 0), clip)
    shift = 0.7 if pressed else 0.0
    tick = [(5.2 + shift, 9.4 + shift), (7.9 + shift, 12.2 + shift), (12.9 + shift, 6.2 + shift)]
    d.line([(x * SCALE, y * SCALE) for x, y in tick], fill=(255, 255, 255), width=int(2.2 * SCALE), joint="curve")
    for x, y in (tick[0], tick[-1]):
        r = 1.1 * SCALE
        d.ellipse([x * SCALE - r, y * SCALE - r, x * SCALE + r, y * SCALE + r], fill=(255, 255, 255))
    small = img.resize((size, size), Image.BOX)
    px = small.load()
    return size, size, 24, [[px[x, y] for x in range(size)] for y in range(size)], None
