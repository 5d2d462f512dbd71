#!/usr/bin/python3
"""Draws the plug-in's bitmaps, cursors and icon and writes them where the build takes
them: the files under Vellumdrifter/Edit/win32/res/ with the .rc lines that name them,
and the bitmaps once more as a table compiled into the native build.

    /usr/bin/python3 Tools/makeresources/makeresources.py          # write the files
    /usr/bin/python3 Tools/makeresources/makeresources.py --check  # are they current?

To add a bitmap, draw it in artwork.py (a function returning width, height, bits per
pixel, rows top row first, palette; see resformats.bitmap_file) and add a line to
BITMAPS below; the .rc lines and the native table follow by themselves. preview.png in
the same folder shows every picture four times larger."""

import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import os

from PIL import Image

import artwork
import resformats
import transport

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES_DIR = "Vellumdrifter/Edit/win32/res"
NATIVE_TABLE = "Common/CrossPlatform/native/BitmapResourceData.cpp"


def one_bit(rows):
    """A 1-bit picture from rows of booleans (True for white)."""
    return len(rows[0]), len(rows), 1, rows, None


# id, file name, drawing -> (width, height, bits per pixel, rows, palette)
BITMAPS = [
    (120, "KeyMarker120.bmp", lambda: artwork.key_marker((0, 0, 0))),
    (125, "KeyMarkerRed125.bmp", lambda: artwork.key_marker((255, 0, 0))),
    (133, "Placeholder133.bmp", lambda: one_bit(artwork.placeholder_picture())),
    (113, "Texture113.bmp", artwork.light_texture),
    (121, "ApplyPressed121.bmp", lambda: artwork.apply_button(True)),
    (122, "Apply122.bmp", lambda: artwork.apply_button(False)),
] + transport.BITMAPS

# id, file name, drawing, hot spot
CURSORS = [
    (106, "Roll106.cur", artwork.curved_arrow_cursor, (9, 16)),
    (135, "Hand135.cur", artwork.open_hand_cursor, (17, 16)),
    (136, "Tilt136.cur", artwork.tilt_cursor, (16, 15)),
]

# id, file name, sizes
ICONS = [
    (101, "Vellumdrifter101.ico", (32, 16)),
]


def build():
    """Every output file as {relative path: bytes}, plus the pictures for the preview."""
    files, previews = {}, []
    rc = ["// Written by Tools/makeresources/makeresources.py; do not edit.", ""]
    table = []
    for rid, name, draw in BITMAPS:
        width, height, bpp, rows, palette = draw()
        data = resformats.bitmap_file(rows, width, height, bpp, palette)
        files[RES_DIR + "/" + name] = data
        rc.append('%d BITMAP "res/%s"' % (rid, name))
        table.append((rid, name, data))
        previews.append(_preview_bitmap(rows, bpp, palette))
    for rid, name, draw, hotspot in CURSORS:
        pixels = draw()
        if pixels[hotspot[1]][hotspot[0]] is None:
            sys.exit("cursor %d: the hot spot %s is not on the drawing" % (rid, hotspot))
        files[RES_DIR + "/" + name] = resformats.cursor_file(pixels, hotspot)
        rc.append('%d CURSOR "res/%s"' % (rid, name))
        previews.append(_preview_cursor(pixels, hotspot))
    for rid, name, sizes in ICONS:
        images = [(s, s, artwork.icon_image(s)) for s in sizes]
        files[RES_DIR + "/" + name] = resformats.icon_file(images)
        rc.append('%d ICON "res/%s"' % (rid, name))
        previews.extend(_preview_icon(rows) for (_, _, rows) in images)
    files[RES_DIR + "/Resources.rc"] = ("\n".join(rc) + "\n").encode()
    files[NATIVE_TABLE] = _native_table(table).encode()
    return files, previews


def _native_table(bitmaps):
    out = ["// Written by Tools/makeresources/makeresources.py; do not edit.",
           "// The module's bitmap resources for the native build: the very files the plug-in's",
           "// .rc file names, byte for byte.",
           '#include "Common/CrossPlatform/native/BitmapResourceData.h"',
           "",
           "namespace vd {",
           "",
           "namespace {"]
    for rid, name, data in bitmaps:
        out.append("// %s/%s" % (RES_DIR, name))
        out.append("const uint8_t kBitmap%d[] = {" % rid)
        for i in range(0, len(data), 16):
            out.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
        out.append("};")
    out.append("}  // namespace")
    out.append("")
    out.append("const EmbeddedBitmap kEmbeddedBitmaps[] = {")
    for rid, _, _ in bitmaps:
        out.append("    {%d, kBitmap%d, sizeof kBitmap%d}," % (rid, rid, rid))
    out.append("};")
    out.append("const size_t kEmbeddedBitmapCount = sizeof kEmbeddedBitmaps / sizeof kEmbeddedBitmaps[0];")
    out.append("")
    out.append("}  // namespace vd")
    return "\n".join(out) + "\n"


# --- The preview sheet: every picture four times larger, for a person to look at. ---

CHECKER = ((204, 204, 204), (238, 238, 238))


def _preview_bitmap(rows, bpp, palette):
    img = Image.new("RGB", (len(rows[0]), len(rows)))
    for y, row in enumerate(rows):
        for x, v in enumerate(row):
            if bpp == 1:
                img.putpixel((x, y), (255, 255, 255) if v else (0, 0, 0))
            elif bpp == 8:
                img.putpixel((x, y), tuple(palette[v]))
            else:
                img.putpixel((x, y), tuple(v[:3]))
    return img


def _preview_cursor(pixels, hotspot):
    img = Image.new("RGB", (len(pixels[0]), len(pixels)))
    for y, row in enumerate(pixels):
        for x, p in enumerate(row):
            colour = {"black": (0, 0, 0), "white": (255, 255, 255)}.get(p, CHECKER[(x // 4 + y // 4) % 2])
            img.putpixel((x, y), colour)
    hx, hy = hotspot
    img.putpixel((hx, hy), (230, 0, 0))
    return img


def _preview_icon(rows):
    img = Image.new("RGB", (len(rows[0]), len(rows)))
    for y, row in enumerate(rows):
        for x, (r, g, b, a) in enumerate(row):
            bg = CHECKER[(x // 4 + y // 4) % 2]
            img.putpixel((x, y), tuple((c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), bg)))
    return img


def write_preview(previews, path, zoom=4, gap=8):
    width = sum(p.width * zoom + gap for p in previews) + gap
    height = max(p.height * zoom for p in previews) + 2 * gap
    sheet = Image.new("RGB", (width, height), (128, 128, 128))
    x = gap
    for p in previews:
        sheet.paste(p.resize((p.width * zoom, p.height * zoom), Image.NEAREST), (x, gap))
        x += p.width * zoom + gap
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--root", default=ROOT, help="the source tree (default: this script's tree)")
    args = parser.parse_args()
    files, previews = build()
    stale = []
    for rel, data in sorted(files.items()):
        path = os.path.join(args.root, rel)
        if args.check:
            try:
                with open(path, "rb") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != data:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if args.check:
        for rel in stale:
            print("out of date: " + rel)
        if stale:
            print("run /usr/bin/python3 Tools/makeresources/makeresources.py and commit the result")
        return 1 if stale else 0
    write_preview(previews, os.path.join(args.root, RES_DIR, "preview.png"))
    print("wrote %d files and %s/preview.png" % (len(files), RES_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
