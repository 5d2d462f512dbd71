"""Writers for the Windows resource file formats the plug-in's .rc file names:
device-independent bitmaps (.bmp), monochrome cursors (.cur) and true-colour icons (.ico).

Every writer takes plain lists of rows, top row first, and returns the file's bytes."""

import struct


def _row_bytes(width, bpp):
    return ((width * bpp + 31) // 32) * 4


def _pack_rows(rows, width, bpp):
    """Packs rows of pixel values (bits, palette indices or (b, g, r[, a]) tuples)
    bottom-up with each row padded to four bytes."""
    stride = _row_bytes(width, bpp)
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bpp == 1:
            for x0 in range(0, width, 8):
                byte = 0
                for i in range(8):
                    if x0 + i < width and row[x0 + i]:
                        byte |= 0x80 >> i
                line.append(byte)
        elif bpp == 8:
            line.extend(row)
        elif bpp in (24, 32):
            for px in row:
                line.extend(px[: bpp // 8])
        else:
            raise ValueError("unsupported depth %d" % bpp)
        line.extend(b"\0" * (stride - len(line)))
        out += line
    return bytes(out)


def _info_header(width, height, bpp, image_bytes, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_bytes, 2835, 2835,
                       colours, 0)


def bitmap_file(rows, width, height, bpp, palette=None):
    """A .bmp file. Rows hold booleans (1 bit), palette indices (8 bits, with a palette
    of (r, g, b)) or (r, g, b) tuples (24 bits). For 1 bit the default palette is black
    then white, so a set bit is a white pixel."""
    if bpp == 24:
        rows = [[(b, g, r) for (r, g, b) in row] for row in rows]
    if bpp == 1 and palette is None:
        palette = [(0, 0, 0), (255, 255, 255)]
    palette = palette or []
    pixels = _pack_rows(rows, width, bpp)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + _info_header(width, height, bpp, len(pixels), len(palette)) + table + pixels


def _and_mask(opaque, width):
    return _pack_rows([[0 if o else 1 for o in row] for row in opaque], width, 1)


def cursor_file(pixels, hotspot):
    """A monochrome .cur file from rows of 'black', 'white' or None (transparent)."""
    height, width = len(pixels), len(pixels[0])
    xor = _pack_rows([[1 if p == "white" else 0 for p in row] for row in pixels], width, 1)
    mask = _and_mask([[p is not None for p in row] for row in pixels], width)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = _info_header(width, height * 2, 1, len(xor) + len(mask), 2) + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width, height, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def icon_file(images):
    """A .ico file from (width, height, rows of (r, g, b, a)) images, stored 32 bits per
    pixel with a mask that follows the alpha channel."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for width, height, rows in images:
        colour = _pack_rows([[(b, g, r, a) for (r, g, b, a) in row] for row in rows], width, 32)
        mask = _and_mask([[a >= 128 for (_, _, _, a) in row] for row in rows], width)
        blob = _info_header(width, height * 2, 32, len(colour) + len(mask), 0) + colour + mask
        entries.append(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)
