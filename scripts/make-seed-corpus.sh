#!/usr/bin/env bash
# Writes the seed pictures of the picture-reader fuzz targets into fuzz/corpus/<target>/ with
# third-party tools: ImageMagick (convert), libtiff's tools (tiffcp, tiffcrop), cjpeg, and
# Pillow. fuzz_png and fuzz_tiff_library hold the PNG files and the TIFF files that only the
# libtiff path reads; tests/CDib/compare-with-pillow.py checks each of them against Pillow. The unit tests of the readers load these same files and check their pixels against
# the pattern below, so keep names and the pattern stable.
#
# Pattern of every picture, with (0, 0) the top-left pixel:
#   red = (40x + 10) mod 256, green = (50y + 20) mod 256, blue = (7x + 13y + 30) mod 256,
#   alpha = (255 - 30x) mod 256
#
# Only the files named here are rewritten; crashers kept in the corpus folders stay.
# Usage: scripts/make-seed-corpus.sh   (needs the packages of scripts/setup.sh)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
corpus="$here/fuzz/corpus"
py=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bmp="$corpus/fuzz_bmp"
tga="$corpus/fuzz_targa"
tif="$corpus/fuzz_tiff"
psd="$corpus/fuzz_photoshop"
png="$corpus/fuzz_png"
tlib="$corpus/fuzz_tiff_library"
mkdir -p "$bmp" "$tga" "$tif" "$psd" "$png" "$tlib"

# Sources: the pattern as plain PPM (RGB) and PAM (RGBA) files, 7 x 5 and 7 x 40 pixels, and
# a 40 x 40 one whose pixel data pushes a TIFF directory past the first 4096 bytes.
"$py" - "$work" <<'PY'
import sys
out = sys.argv[1]
def pattern(x, y):
    return [(40*x + 10) % 256, (50*y + 20) % 256, (7*x + 13*y + 30) % 256, (255 - 30*x) % 256]
for w, h in ((7, 5), (7, 40), (40, 40)):
    rgb, rgba = bytearray(), bytearray()
    for y in range(h):
        for x in range(w):
            p = pattern(x, y)
            rgb += bytes(p[:3]); rgba += bytes(p)
    open(f"{out}/s{w}x{h}.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
    open(f"{out}/s{w}x{h}.pam", "wb").write(
        b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h) + rgba)
    # 16-bit samples whose low bytes would round the high byte up: a reader that rounds
    # instead of keeping the high byte shows it.
    deep = bytearray()
    for y in range(h):
        for x in range(w):
            for v in pattern(x, y)[:3]:
                deep += bytes((v, 0x80 + (x * 37 + y * 11) % 128))
    open(f"{out}/s{w}x{h}-16.ppm", "wb").write(b"P6\n%d %d\n65535\n" % (w, h) + deep)
    # Pillow does not read PAM; it gets the same pixels as PNG.
    from PIL import Image
    Image.frombytes("RGBA", (w, h), bytes(rgba)).save(f"{out}/s{w}x{h}.png")
PY
rgb="$work/s7x5.ppm"
rgba="$work/s7x5.pam"
srcpng="$work/s7x5.png"
# No dates or software names in the files, so that a rerun writes the same bytes.
im() { convert "$@"; }
strip=(-strip -define tiff:exif-properties=false)

# --- BMP -------------------------------------------------------------------------------
im "$rgb" BMP3:"$bmp/im-bmp3-24.bmp"                      # 21-byte rows padded to 24
im "$rgb" -type palette -compress none BMP3:"$bmp/im-bmp3-8.bmp"   # 35-colour table, 40-byte header
im "$rgb" -type palette -compress none "$bmp/im-v5-8.bmp"   # 124-byte header before the table
im "$rgb" -type palette -compress RLE BMP3:"$bmp/im-rle8.bmp"
im "$rgba" "$bmp/im-bitfields-32.bmp"                      # 32 bits with colour masks
im "$rgb" -monochrome BMP3:"$bmp/im-1bit.bmp"
im "$rgb" BMP2:"$bmp/im-os2-24.bmp"                         # OS/2: 12-byte header, 16-bit sizes
im "$rgb" -type palette BMP2:"$bmp/im-os2-8.bmp"
im "$rgb" -define bmp:subtype=RGB565 "$bmp/im-bitfields-16.bmp"
"$py" - "$srcpng" "$bmp" <<'PY'
import struct, sys
from PIL import Image
src, out = sys.argv[1:]
im = Image.open(src)
im.save(f"{out}/pil-32.bmp")                               # 32 bits, uncompressed
im.convert("RGB").save(f"{out}/pil-24.bmp")
# A top-down file: Pillow's 24-bit file with its height made negative and its rows reversed.
data = bytearray(open(f"{out}/pil-24.bmp", "rb").read())
w, h = struct.unpack_from("<ii", data, 18)
off = struct.unpack_from("<I", data, 10)[0]
row = (w * 3 + 3) & ~3
rows = [data[off + i*row: off + (i+1)*row] for i in range(h)]
data[off:off + h*row] = b"".join(reversed(rows))
struct.pack_into("<i", data, 22, -h)
open(f"{out}/pil-topdown.bmp", "wb").write(data)
PY

# --- Targa -----------------------------------------------------------------------------
# ImageMagick writes its rows in the order it holds them; told so, it marks them top-left.
im "$rgb" -orient TopLeft -compress none TGA:"$tga/im-24.tga"
im "$rgba" -orient TopLeft -compress none TGA:"$tga/im-32.tga"
im "$rgb" -orient TopLeft -compress none -colorspace gray TGA:"$tga/im-grey8.tga"
im "$rgb" -orient TopLeft -compress none -type palette TGA:"$tga/im-map8.tga"   # colour map skipped
im "$rgb" -compress RLE TGA:"$tga/im-rle24.tga"            # image type 10
"$py" - "$srcpng" "$tga" <<'PY'
import struct, sys
from PIL import Image
src, out = sys.argv[1:]
im = Image.open(src)
im.save(f"{out}/pil-32.tga")                               # bottom-left origin
im.save(f"{out}/pil-32-topleft.tga", orientation=1)
im.convert("RGB").save(f"{out}/pil-24-id.tga", id_section=b"vellum")
im.convert("RGB").save(f"{out}/pil-rle24.tga", compression="tga_rle")
# No tool here writes 5-5-5 pixels: a 16-bit and a 15-bit file are packed by hand.
rgb = im.convert("RGB")
w, h = rgb.size
for depth in (16, 15):
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, w, h, depth, 0)
    pix = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b = rgb.getpixel((x, y))
            pix += struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
    open(f"{out}/py-{depth}.tga", "wb").write(head + pix)
PY
cjpeg -quality 90 "$rgb" > "$tga/cjpeg-foreign.jpg"       # what a misnamed JPEG meets

# --- TIFF ------------------------------------------------------------------------------
im "$rgb" "${strip[@]}" -compress none TIFF:"$tif/im-le-rgb.tif"
im "$rgb" "${strip[@]}" -compress none -define tiff:endian=msb TIFF:"$tif/im-be-rgb.tif"
im "$rgb" "${strip[@]}" -compress none -colorspace gray TIFF:"$tif/im-grey.tif"
im "$rgba" "${strip[@]}" -compress none TIFF:"$tif/im-rgba.tif"
im "$rgb" "${strip[@]}" -compress LZW TIFF:"$tif/im-lzw.tif"
im "$rgb" "${strip[@]}" -compress none -depth 16 TIFF:"$tif/im-16bit.tif"
im "$work/s7x40.ppm" "${strip[@]}" -compress none TIFF:"$work/tall.tif"
tiffcp -B -c none -r 16 "$work/tall.tif" "$tif/tiffcp-be-3strips.tif"   # 16 + 16 + 8 rows
tiffcp -L -c none -r 2 "$tif/im-le-rgb.tif" "$tif/tiffcp-le-strips2.tif"
im "$work/s40x40.ppm" "${strip[@]}" -compress none TIFF:"$work/big.tif"
tiffcp -c none "$work/big.tif" "$tif/tiffcp-far-directory.tif"          # directory after 4 KB
tiffcrop -U px -z 1,1,4,3 "$tif/im-le-rgb.tif" "$tif/tiffcrop-4x3.tif"
"$py" - "$srcpng" "$tif" <<'PY'
import sys
from PIL import Image
src, out = sys.argv[1:]
Image.open(src).convert("RGB").save(f"{out}/pil-rgb.tif")
PY

# --- TIFF through libtiff --------------------------------------------------------------
# What the built-in reader refuses as unsupported: compressed strips, 16-bit samples, tiles,
# separate planes, palettes, grey with alpha, one bit per sample; and what stays refused.
im "$rgb" "${strip[@]}" -compress LZW TIFF:"$tlib/im-lzw.tif"
im "$rgb" "${strip[@]}" -compress Zip TIFF:"$tlib/im-deflate.tif"
im "$rgb" "${strip[@]}" -compress RLE TIFF:"$tlib/im-packbits.tif"
im "$rgb" "${strip[@]}" -compress LZW -depth 16 TIFF:"$tlib/im-rgb16-lzw.tif"
im "$rgb" "${strip[@]}" -compress none -depth 16 -define tiff:endian=msb TIFF:"$tlib/im-rgb16-be.tif"
im "$work/s7x5-16.ppm" "${strip[@]}" -compress LZW TIFF:"$tlib/im-rgb16-low-lzw.tif"
im "$rgba" "${strip[@]}" -compress LZW TIFF:"$tlib/im-rgba-lzw.tif"
im "$rgba" "${strip[@]}" -compress Zip -depth 16 TIFF:"$tlib/im-rgba16-deflate.tif"
im "$rgb" "${strip[@]}" -compress LZW -colorspace gray TIFF:"$tlib/im-grey-lzw.tif"
im "$rgb" "${strip[@]}" -compress none -colorspace gray -depth 16 TIFF:"$tlib/im-grey16.tif"
im "$rgb" "${strip[@]}" -compress LZW -type palette TIFF:"$tlib/im-palette-lzw.tif"
im "$rgb" "${strip[@]}" -compress Group4 -monochrome TIFF:"$tlib/im-fax4.tif"
im "$rgb" "${strip[@]}" -compress LZW -colorspace cmyk TIFF:"$tlib/im-cmyk-lzw.tif"   # stays refused
im "$rgb" "${strip[@]}" -compress JPEG TIFF:"$tlib/im-jpeg.tif"                      # stays refused
# Half floats and signed samples: refused, not read as unsigned levels in false colours.
im "$rgb" "${strip[@]}" -compress Zip -define quantum:format=floating-point -depth 16 -type truecolor \
  TIFF:"$tlib/im-float16.tif"
im "$rgb" "${strip[@]}" -compress none -define quantum:format=signed -depth 16 -type truecolor TIFF:"$tlib/im-signed16.tif"
im "$work/s40x40.ppm" "${strip[@]}" -compress none TIFF:"$work/big-lib.tif"
tiffcp -c lzw -t -w 16 -l 16 "$work/big-lib.tif" "$tlib/tiffcp-tiles-lzw.tif"      # 16 x 16 tiles
tiffcp -c zip -p separate "$work/big-lib.tif" "$tlib/tiffcp-planes-deflate.tif"
tiffcp -c none -p separate "$tif/im-le-rgb.tif" "$tlib/tiffcp-planes.tif"
tiffcp -c lzw -t -w 16 -l 16 "$tlib/im-rgb16-low-lzw.tif" "$tlib/tiffcp-rgb16-low-tiles.tif"
tiffcp -B -c packbits -r 2 "$tif/im-le-rgb.tif" "$tlib/tiffcp-be-packbits.tif"
"$py" - "$srcpng" "$tlib" <<'PY'
import sys
from PIL import Image
src, out = sys.argv[1:]
im = Image.open(src)
im.convert("RGB").save(f"{out}/pil-lzw.tif", compression="tiff_lzw")
im.convert("RGB").save(f"{out}/pil-deflate.tif", compression="tiff_adobe_deflate")
im.save(f"{out}/pil-rgba-lzw.tif", compression="tiff_lzw")
im.convert("LA").save(f"{out}/pil-grey-alpha-lzw.tif", compression="tiff_lzw")
im.convert("LA").save(f"{out}/pil-grey-alpha.tif")    # the built-in reader refuses two samples
im.convert("P").save(f"{out}/pil-palette-lzw.tif", compression="tiff_lzw")
im.convert("L").save(f"{out}/pil-grey-packbits.tif", compression="packbits")
# 16-bit grey: the pattern's red spread over 16 bits, so that the low byte differs from the high.
grey = Image.new("I;16", im.size)
grey.putdata([(x * 9000 + y * 700 + 37) % 65536 for y in range(im.size[1]) for x in range(im.size[0])])
grey.save(f"{out}/pil-grey16-lzw.tif", compression="tiff_lzw")
PY
# Associated alpha (colours multiplied by alpha), as some painting programs write it: Pillow
# writes the multiplied colours as plain RGBA, the extra-sample kind is then set to associated
# by hand, and tiffcp compresses the file (once in strips, once in tiles).
"$py" - "$srcpng" "$work/assoc.tif" <<'PY'
import struct, sys
from PIL import Image
src, dst = sys.argv[1:]
im = Image.open(src)
Image.frombytes("RGBA", im.size, im.convert("RGBa").tobytes()).save(dst)
data = bytearray(open(dst, "rb").read())
ifd = struct.unpack_from("<I", data, 4)[0]
for i in range(struct.unpack_from("<H", data, ifd)[0]):
    at = ifd + 2 + 12 * i
    if struct.unpack_from("<H", data, at)[0] == 338:
        struct.pack_into("<H", data, at + 8, 1)
open(dst, "wb").write(data)
PY
tiffcp -c lzw "$work/assoc.tif" "$tlib/py-assoc-alpha-lzw.tif"
tiffcp -c lzw -t -w 16 -l 16 "$work/assoc.tif" "$tlib/py-assoc-alpha-tiles.tif"

# A picture stored bottom-up: libtiff turns it upright.
tiffcp -c lzw "$tif/im-le-rgb.tif" "$work/bottom.tif"
"$py" - "$work/bottom.tif" "$tlib/py-bottom-left.tif" <<'PY'
import struct, sys
src, dst = sys.argv[1:]
from PIL import Image
# Pillow writes the orientation tag itself; the rows are reversed to match it.
im = Image.open(src).transpose(Image.FLIP_TOP_BOTTOM)
im.save(dst, compression="tiff_lzw", tiffinfo={274: 4})
PY

# --- PNG -------------------------------------------------------------------------------
pngim() { convert "$@"; }
pngstrip=(-strip -define png:exclude-chunks=date,time)
pngim "$rgb" "${pngstrip[@]}" PNG24:"$png/im-rgb.png"
pngim "$rgba" "${pngstrip[@]}" PNG32:"$png/im-rgba.png"
pngim "$rgb" "${pngstrip[@]}" PNG48:"$png/im-rgb16.png"
pngim "$rgba" "${pngstrip[@]}" PNG64:"$png/im-rgba16.png"
pngim "$work/s7x5-16.ppm" "${pngstrip[@]}" PNG48:"$png/im-rgb16-low.png"
pngim "$rgb" "${pngstrip[@]}" PNG8:"$png/im-palette.png"
pngim "$rgb" "${pngstrip[@]}" -colorspace gray -define png:color-type=0 -define png:bit-depth=8 PNG:"$png/im-grey.png"
pngim "$rgb" "${pngstrip[@]}" -colorspace gray -depth 16 -define png:color-type=0 PNG:"$png/im-grey16.png"
pngim "$rgba" "${pngstrip[@]}" -colorspace gray -define png:color-type=4 PNG:"$png/im-grey-alpha.png"
pngim "$work/s40x40.ppm" "${pngstrip[@]}" -interlace PNG PNG24:"$png/im-interlaced.png"
"$py" - "$srcpng" "$png" <<'PY'
import sys, zlib, struct
from PIL import Image
src, out = sys.argv[1:]
im = Image.open(src)
im.save(f"{out}/pil-rgba.png")
im.convert("LA").save(f"{out}/pil-grey-alpha.png")
im.convert("L").save(f"{out}/pil-grey.png")
im.convert("1").save(f"{out}/pil-1bit.png")
p = im.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=16)
p.save(f"{out}/pil-palette4.png", bits=4)
p.save(f"{out}/pil-palette-trns.png", transparency=3)
im.convert("L").save(f"{out}/pil-grey-trns.png", transparency=int(im.convert("L").getpixel((0, 0))))
im.convert("RGB").save(f"{out}/pil-rgb-trns.png", transparency=im.convert("RGB").getpixel((1, 1)))
grey = Image.new("I;16", im.size)
grey.putdata([(x * 9000 + y * 700 + 37) % 65536 for y in range(im.size[1]) for x in range(im.size[0])])
grey.save(f"{out}/pil-grey16.png")
# Damaged copies of a good file: cut in its pixel data, a wrong checksum on the pixel data,
# nothing after the header, and widths of 9000 and 2^31 - 1.
good = open(f"{out}/pil-rgba.png", "rb").read()
idat = good.index(b"IDAT") - 4
open(f"{out}/bad-truncated.png", "wb").write(good[: idat + 12])
length = struct.unpack(">I", good[idat:idat + 4])[0]
crc_at = idat + 8 + length
open(f"{out}/bad-crc.png", "wb").write(good[:crc_at] + bytes(b ^ 0xFF for b in good[crc_at:crc_at + 4]) + good[crc_at + 4:])
open(f"{out}/bad-header-only.png", "wb").write(good[:8 + 25])
ihdr = bytearray(good[8:8 + 25])
struct.pack_into(">I", ihdr, 8, 9000)
struct.pack_into(">I", ihdr, 21, zlib.crc32(bytes(ihdr[4:21])))
open(f"{out}/bad-too-wide.png", "wb").write(good[:8] + bytes(ihdr) + good[33:])
# The widest width a PNG may give, which a 32-bit libpng refuses before its size is asked.
struct.pack_into(">I", ihdr, 8, 0x7FFFFFFF)
struct.pack_into(">I", ihdr, 21, zlib.crc32(bytes(ihdr[4:21])))
open(f"{out}/bad-widest.png", "wb").write(good[:8] + bytes(ihdr) + good[33:])
PY

# --- Photoshop -------------------------------------------------------------------------
im "$rgb" -compress none PSD:"$psd/im-rgb-raw.psd"
im "$rgb" -compress RLE PSD:"$psd/im-rgb-rle.psd"
im "$rgba" -compress none PSD:"$psd/im-rgba-raw.psd"
im "$rgba" -compress RLE PSD:"$psd/im-rgba-rle.psd"
im "$rgb" -compress none -colorspace gray PSD:"$psd/im-grey.psd"
im "$rgb" -compress none -type palette PSD:"$psd/im-indexed.psd"
im "$rgb" -compress none -depth 16 PSD:"$psd/im-rgb16-raw.psd"
im "$rgb" -compress RLE -depth 16 PSD:"$psd/im-rgb16-rle.psd"
im "$rgb" -compress none -colorspace cmyk PSD:"$psd/im-cmyk.psd"
im "$rgb" -compress none -monochrome -depth 1 PSD:"$psd/im-bitmap.psd"

echo "seed corpus written to $corpus"
