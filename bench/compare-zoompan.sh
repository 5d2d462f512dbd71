#!/usr/bin/env bash
# The reference job through vellumdrifter and through ffmpeg's zoompan, back to back, with
# the frames written to a pipe: 300 frames of 1920 x 1080 from a 6000 x 4000 picture, the
# camera going linearly from the whole width to a quarter-width crop while panning right
# (centre x 3000 to 4500 at y 2000). Each program's CPU time (user + system, its own, not
# the reader's) gives frames per CPU second; the rounds alternate the programs, so a
# machine loaded by other work loads both alike, and the medians are compared.
#
#   bench/compare-zoompan.sh [ROUNDS]      (default 3; builds the native tree if needed)
set -eu
rounds=${1:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$root/build/native/Tools/vellumdrifter/vellumdrifter
work=$root/build/bench-zoompan
py=/usr/bin/python3
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing: run scripts/setup.sh" >&2; exit 1; }
if [ ! -x "$tool" ]; then
  (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native -j 6 --target vellumdrifter >/dev/null)
fi
mkdir -p "$work"
cd "$work"

if [ ! -f reference.jpg ]; then
  # Detail at every scale: gradients, fine stripes, a checkerboard and noise.
  "$py" - <<'PY'
import numpy as np
from PIL import Image
h, w = 4000, 6000
y, x = np.mgrid[0:h, 0:w]
noise = np.random.default_rng(5).integers(0, 64, (h, w), dtype=np.int32)
r = ((x * 255 // w) + noise) & 255
g = ((y * 200 // h) + np.where(((x + y // 3) % 7) < 3, 60, 0) + noise) & 255
b = (np.where(((x >> 5) ^ (y >> 5)) & 1, 50, 0) + ((x * y) >> 12) % 120 + noise) & 255
Image.fromarray(np.dstack([r, g, b]).astype(np.uint8)).save('reference.jpg', quality=92)
PY
fi
"$tool" new reference.jpg -o reference.vdx --duration 300 --ease-type none --no-curves \
  --key t=0,x=3000,y=2000,w=6000 --key t=299,x=4500,y=2000,w=1500 >/dev/null

# The same camera for zoompan: the picture cropped to 16:9 about its centre (6000 x 3375,
# centre y 2000 - 312 = 1688), then per output frame `on` the zoom 6000 / width and the
# window's corner from the centre.
zoompan="z='6000/(6000-4500*on/299)':x='3000+1500*on/299-iw/zoom/2':y='1688-ih/zoom/2':d=300:s=1920x1080:fps=30"

# Frames per CPU second of one producer writing into a pipe.
measure() {
  /usr/bin/time -o cpu.txt -f "%U %S" "$@" | cat >/dev/null
  awk '{ printf "%.1f\n", 300 / ($1 + $2) }' cpu.txt
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >tool-1.txt; : >tool-n.txt; : >zoompan.txt
for ((i = 1; i <= rounds; ++i)); do
  measure "$tool" render reference.vdx -o - --size 1920x1080 --settings . --jobs 1 >>tool-1.txt
  measure "$tool" render reference.vdx -o - --size 1920x1080 --settings . >>tool-n.txt
  measure ffmpeg -v error -nostdin -i reference.jpg -vf "crop=6000:3375:0:312,zoompan=$zoompan" \
    -frames:v 300 -f rawvideo -pix_fmt bgra pipe:1 >>zoompan.txt
done
one=$(median <tool-1.txt); many=$(median <tool-n.txt); zp=$(median <zoompan.txt)
echo "frames per CPU second, medians of $rounds rounds (300 frames 1920x1080 to a pipe):"
echo "  vellumdrifter --jobs 1    $one    ($(tr '\n' ' ' <tool-1.txt))"
echo "  vellumdrifter (all cores) $many    ($(tr '\n' ' ' <tool-n.txt))"
echo "  ffmpeg zoompan            $zp    ($(tr '\n' ' ' <zoompan.txt))"
awk -v a="$one" -v b="$many" -v z="$zp" 'BEGIN { printf "ratio vellumdrifter / zoompan: %.2f (one job), %.2f (all cores)\n", a / z, b / z }'
