#!/usr/bin/env bash
# Writes the seed JPEG files of the fuzz_jpeg target into fuzz/corpus/fuzz_jpeg/ with cjpeg
# (and Pillow for the one CMYK file, which cjpeg cannot write). Same pattern as the other
# readers' seeds: red = (40x + 10) mod 256, green = (50y + 20) mod 256,
# blue = (7x + 13y + 30) mod 256. Only the files named here are rewritten.
# Usage: scripts/make-jpeg-corpus.sh   (needs the packages of scripts/setup.sh)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/fuzz/corpus/fuzz_jpeg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

/usr/bin/python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
for w, h in ((7, 5), (19, 17)):
    rgb = bytearray()
    for y in range(h):
        for x in range(w):
            rgb += bytes([(40*x + 10) % 256, (50*y + 20) % 256, (7*x + 13*y + 30) % 256])
    open(f"{work}/s{w}x{h}.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
    grey = bytes(rgb[i] for i in range(0, len(rgb), 3))
    open(f"{work}/s{w}x{h}.pgm", "wb").write(b"P5\n%d %d\n255\n" % (w, h) + grey)
PY

small="$work/s7x5.ppm"
big="$work/s19x17.ppm"
cjpeg -quality 90 -outfile "$out/baseline-420.jpg" "$big"
cjpeg -quality 100 -sample 1x1 -outfile "$out/baseline-444.jpg" "$small"
cjpeg -quality 75 -sample 2x1 -outfile "$out/baseline-422.jpg" "$big"
cjpeg -quality 90 -grayscale -outfile "$out/grey-from-colour.jpg" "$small"
cjpeg -quality 90 -outfile "$out/grey.jpg" "$work/s19x17.pgm"
cjpeg -quality 90 -progressive -outfile "$out/progressive.jpg" "$big"
cjpeg -quality 90 -arithmetic -outfile "$out/arithmetic.jpg" "$big"
cjpeg -quality 90 -optimize -restart 1B -outfile "$out/restart.jpg" "$big"
cjpeg -quality 90 -rgb -outfile "$out/rgb-components.jpg" "$small"
/usr/bin/python3 - "$small" "$out/cmyk-adobe.jpg" <<'PY'
import sys
from PIL import Image
Image.open(sys.argv[1]).convert("CMYK").save(sys.argv[2], quality=90)
PY
echo "seed corpus written to $out"
