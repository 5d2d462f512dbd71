#!/usr/bin/env bash
# QuillJpeg.dll under Wine: decodes JPEG files through the DLL with quilljpeg_check.exe and
# compares each answer (result, size, pixel hash) with the native library's, then checks that
# without the DLL beside it the program reports JPEG unavailable and the read fails with 3.
#
#   check_wine.sh <native quilljpeg_check> <win32 bin folder> <wine prefix> <scratch folder>
# Exits 77 (skipped) when something it needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -euo pipefail
native=$(realpath -m "$1") win32=$(realpath -m "$2") prefix=$(realpath -m "$3") work=$(realpath -m "$4")
exe="$win32/quilljpeg_check.exe"
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/wine-test.sh"
need_files "$exe" "$win32/QuillJpeg.dll"
need_programs wine cjpeg
export WINEPREFIX="$prefix" WINEDEBUG=-all
rm -rf "$work" && mkdir -p "$work/alone"

# A 1001 x 667 picture with detail everywhere, 4:2:0 and progressive, and a truncated copy.
/usr/bin/python3 - "$work/detail.ppm" <<'PY'
import sys
w, h = 1001, 667
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += bytes(((x * 7 + y * 3) % 256, (x * x + y) % 256, (x ^ y) % 256))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
PY
cjpeg -quality 85 -outfile "$work/detail.jpg" "$work/detail.ppm"
cjpeg -quality 85 -progressive -outfile "$work/detail-progressive.jpg" "$work/detail.ppm"
head -c 30000 "$work/detail.jpg" > "$work/detail-truncated.jpg"
printf 'not a picture' > "$work/not-a-jpeg.jpg"

failed=0
files=("$here"/fuzz/corpus/fuzz_jpeg/*.jpg "$work"/*.jpg)
wine_files=()
for f in "${files[@]}"; do wine_files+=("Z:$f"); done
"$native" "${files[@]}" > "$work/native.txt" 2>&1 || true
(cd "$work" && wine "$exe" "${wine_files[@]}" 2>&1 | tr -d '\r' > "$work/wine.txt") || true
if ! diff "$work/native.txt" "$work/wine.txt"; then
  echo "the DLL under Wine and the native library disagree (< native, > Wine)"
  failed=1
fi
[ "$(wc -l < "$work/wine.txt")" -eq "${#files[@]}" ] || { echo "missing answers under Wine"; failed=1; }
paste -d ' ' <(for f in "${files[@]}"; do basename "$f"; done) "$work/wine.txt"

cp "$exe" "$work/alone/"
got=$(cd "$work/alone" && wine quilljpeg_check.exe "Z:$work/detail.jpg" 2>&1 | tr -d '\r' || true)
case "$got" in
  "available 0 result 3 "*) echo "without the DLL: $got" ;;
  *) echo "WRONG without the DLL: '$got'"; failed=1 ;;
esac
# The pictures and both answers stay only when they disagreed, to be looked at.
[ "$failed" != 0 ] || rm -rf "$work"
exit $failed
