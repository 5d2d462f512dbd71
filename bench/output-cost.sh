#!/usr/bin/env bash
# What writing the frames out costs: the reference job (300 frames of 1920 x 1080 from a
# 6000 x 4000 picture, zoom and pan) rendered by the frame renderer alone (vd_bench's
# BM_ReferenceJob, one thread) against "render -o - --jobs 1" into /dev/null and into a
# pipe. The command's CPU time (user + system) less that of loading the picture (a run of
# the first frame alone) is the frames' cost; rounds alternate, medians shown.
#
#   bench/output-cost.sh [ROUNDS]      (run bench/compare-zoompan.sh once first: it makes the picture)
set -eu
rounds=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$root/build/native/Tools/vellumdrifter/vellumdrifter
bench=$root/build/native/bench/vd_bench
cd "$root/build/bench-zoompan" 2>/dev/null || { echo "no reference show: run bench/compare-zoompan.sh first" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >alone.txt; : >load.txt; : >null.txt; : >pipe.txt
for ((i = 1; i <= rounds; ++i)); do
  "$bench" --benchmark_filter='BM_ReferenceJob/threads:1' --benchmark_format=csv 2>/dev/null \
    | awk -F, '/BM_ReferenceJob/ { print $4 }' >>alone.txt
  # /usr/bin/time counts the tool alone, not the reader of the pipe.
  for out in load null pipe; do
    case $out in load) range="--range 0" ;; *) range="--jobs 1" ;; esac
    # shellcheck disable=SC2086
    if [ $out = pipe ]; then
      /usr/bin/time -o cpu.txt -f "%U %S" "$tool" render reference.vdx -o - --size 1920x1080 --settings . $range | cat >/dev/null
    else
      /usr/bin/time -o cpu.txt -f "%U %S" "$tool" render reference.vdx -o - --size 1920x1080 --settings . $range >/dev/null
    fi
    awk '{ printf "%.3f\n", $1 + $2 }' cpu.txt >>$out.txt
  done
done
alone=$(median <alone.txt); load=$(median <load.txt); null=$(median <null.txt); pipe=$(median <pipe.txt)
echo "CPU seconds for 300 frames 1920x1080, medians of $rounds rounds (loading the picture, $load s, left out):"
awk -v a="$alone" -v l="$load" -v n="$null" -v p="$pipe" 'BEGIN {
  printf "  the renderer alone                 %.2f s\n", a
  printf "  render -o - --jobs 1 > /dev/null   %.2f s   %.2f x the renderer alone\n", n - l, (n - l) / a
  printf "  render -o - --jobs 1 | cat         %.2f s   %.2f x (the writes into the pipe included)\n", p - l, (p - l) / a
}'
