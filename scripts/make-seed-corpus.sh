#!/usr/bin/env bash
# Writes the seed pictures of the picture-reader fuzz targets into fuzz/corpus/<target>/ with
# third-party tools: ImageMagick (convert), libtiff's tools (tiffcp, tiffcrop), cjpeg, and
# Pillow. The unit tests of the readers load these same files and check their pixels against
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
mkdir -p "$bmp" "$tga" "$tif" "$psd"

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
    # Pillow does not read PAM; it gets the same pixels as PNG.
    from PIL import Image
    Image.frombytes("RGBA", (w, h), bytes(rgba)).save(f"{out}/s{w}x{h}.png")
PY
rgb="$work/s7x5.ppm"
rgba="$work/s7x5.pam"
png="$work/s7x5.png"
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
"$py" - "$png" "$bmp" <<'PY'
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
"$py" - "$png" "$tga" <<'PY'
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
"$py" - "$png" "$tif" <<'PY'
import sys
from PIL import Image
src, out = sys.argv[1:]
Image.open(src).convert("RGB").save(f"{out}/pil-rgb.tif")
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
