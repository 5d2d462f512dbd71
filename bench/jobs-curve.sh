#!/usr/bin/env bash
# Frames per second of "render --jobs N" for the reference job (300 frames of 1920 x 1080
# from a 6000 x 4000 picture, zoom and pan) written to /dev/null, for N = 1, 2, 4, 8, 15 (or
# the N given). The picture's loading is timed apart (a run of the first frame alone) and
# left out, so the figure is the frames' own rate; rounds alternate the Ns, medians shown.
#
#   bench/jobs-curve.sh [ROUNDS] [N...]      (run bench/compare-zoompan.sh once first: it makes the picture)
set -eu
rounds=${1:-3}
shift || true
counts=${*:-1 2 4 8 15}
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$root/build/native/Tools/vellumdrifter/vellumdrifter
cd "$root/build/bench-zoompan" 2>/dev/null || { echo "no reference show: run bench/compare-zoompan.sh first" >&2; exit 1; }

# Wall seconds to the microsecond: with 8 jobs and more the frames take a fifth of a second.
wall() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >load.txt
for n in $counts; do : >"jobs-$n.txt"; done
for ((i = 1; i <= rounds; ++i)); do
  wall "$tool" render reference.vdx -o - --size 1920x1080 --settings . --range 0 >>load.txt
  for n in $counts; do wall "$tool" render reference.vdx -o - --size 1920x1080 --settings . --jobs "$n" >>"jobs-$n.txt"; done
done
load=$(median <load.txt)
echo "render --jobs N, 300 frames 1920x1080 to /dev/null (loading the picture, ${load} s, left out; medians of $rounds):"
one=""
for n in $counts; do
  t=$(median <"jobs-$n.txt")
  fps=$(awk -v t="$t" -v l="$load" 'BEGIN { printf "%.0f", 299 / (t - l) }')
  [ -n "$one" ] || one=$fps
  awk -v n="$n" -v f="$fps" -v o="$one" -v t="$t" 'BEGIN { printf "  N = %2d  %6.3f s  %5d frames/s  %.2f x N = 1\n", n, t, f, f / o }'
done
