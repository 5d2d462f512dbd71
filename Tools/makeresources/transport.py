"""The viewer's transport buttons, 18 x 18: a round button on the bar's grey with a sign
on it (a triangle pointing left, a square, a triangle pointing right, a key), drawn in
three shades: normal (light button, dark sign), pressed (dark button, light sign) and
active (green button, white sign, the mode that is running)."""

from artwork import Canvas

SIZE = 18
BAR = (128, 128, 128)
SHADES = {
    "normal": {"face": (222, 222, 222), "rim": (64, 64, 64), "sign": (24, 24, 24)},
    "pressed": {"face": (96, 96, 96), "rim": (32, 32, 32), "sign": (240, 240, 240)},
    "active": {"face": (52, 160, 72), "rim": (20, 72, 28), "sign": (255, 255, 255)},
}


def _sign(kind):
    c = Canvas(SIZE, SIZE)
    if kind == "back":
        c.polygon([(5.0, 9.0), (12.0, 4.8), (12.0, 13.2)])
    elif kind == "play":
        c.polygon([(13.0, 9.0), (6.0, 4.8), (6.0, 13.2)])
    elif kind == "stop":
        c.polygon([(5.5, 5.5), (12.5, 5.5), (12.5, 12.5), (5.5, 12.5)])
    elif kind == "key":
        # A key lying across: a round bow on the left, the shaft and two teeth to the right.
        c.disc((6.0, 9.0), 3.0)
        c.polygon([(7.5, 8.0), (14.0, 8.0), (14.0, 10.0), (7.5, 10.0)])
        c.polygon([(11.0, 10.0), (12.4, 10.0), (12.4, 12.2), (11.0, 12.2)])
        c.polygon([(13.0, 10.0), (14.0, 10.0), (14.0, 11.6), (13.0, 11.6)])
        hole = Canvas(SIZE, SIZE)
        hole.disc((5.6, 9.0), 1.1)
        return c.coverage() * (1.0 - hole.coverage())
    return c.coverage()


def _mix(a, b, t):
    return tuple(int(round(x * (1.0 - t) + y * t)) for x, y in zip(a, b))


def button(kind, shade):
    """One button image: width, height, bits per pixel, rows of (r, g, b), no palette."""
    colours = SHADES[shade]
    outer = Canvas(SIZE, SIZE)
    outer.disc((9.0, 9.0), 9.0)
    inner = Canvas(SIZE, SIZE)
    inner.disc((9.0, 9.0), 7.8)
    rim, face, sign = outer.coverage(), inner.coverage(), _sign(kind)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            p = _mix(BAR, colours["rim"], rim[y, x])
            p = _mix(p, colours["face"], face[y, x])
            p = _mix(p, colours["sign"], sign[y, x])
            row.append(p)
        rows.append(row)
    return SIZE, SIZE, 24, rows, None


# id, file name, drawing
BITMAPS = [
    (102, "Stop102.bmp", lambda: button("stop", "normal")),
    (103, "PlayPressed103.bmp", lambda: button("play", "pressed")),
    (104, "PlayActive104.bmp", lambda: button("play", "active")),
    (105, "Back105.bmp", lambda: button("back", "normal")),
    (106, "BackPressed106.bmp", lambda: button("back", "pressed")),
    (107, "BackActive107.bmp", lambda: button("back", "active")),
    (108, "Play108.bmp", lambda: button("play", "normal")),
    (109, "StopPressed109.bmp", lambda: button("stop", "pressed")),
    (110, "StopActive110.bmp", lambda: button("stop", "active")),
    (111, "Key111.bmp", lambda: button("key", "normal")),
    (112, "KeyPressed112.bmp", lambda: button("key", "pressed")),
]
