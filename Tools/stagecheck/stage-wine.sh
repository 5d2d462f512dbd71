#!/usr/bin/env bash
# The stage on a real window under Wine, on an Xvfb display of its own (with openbox):
#   stage-wine.sh bench [BIN]            repaint and drag-step times over a 6000 x 4000 picture, on
#                                        the editor window itself (Tools/editorbench)
#   stage-wine.sh shot  [BIN] [OUT.png]  screenshot of a rolled, tilted frame and the camera path
#   stage-wine.sh drag  [BIN]            a mouse drag moves the camera; the stored key is where it ended
# The display is taken from VD_DISPLAYS (first free number of "A-B", default 141-150).
# Exits 77 (skipped) when something it needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:-bench}
bin=${2:-$here/build/win32/bin}
[ "$mode" = bench ] && exec bash "$here/Tools/editorbench/editor-bench-wine.sh" "$bin"
exe=$bin/stagecheck.exe
. "$here/tests/wine/wine-test.sh"
need_files "$exe"
need_programs wine Xvfb
need_programs xdotool
prefix=$here/build/stagecheck-wineprefix
mkdir -p "$prefix"
# Scratch files in the build tree, beside the prefix.
work=$here/build/stagecheck-work
rm -rf "$work" && mkdir -p "$work"
xvfb=""
wm=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  end_wine "$prefix"
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_display 141-150 1280x1024
export WINEDEBUG=-all WINEPREFIX="$prefix"
if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & wm=$!; fi

# The stage prints its rectangle, then runs until Esc.
wine "$exe" show >"$work/out.txt" 2>/dev/null &
app=$!
for _ in $(seq 120); do grep -q '^ready' "$work/out.txt" 2>/dev/null && break; sleep 0.5; done
grep -q '^ready' "$work/out.txt" || { echo "the stage did not open"; exit 1; }
sleep 3
read -r _ left top right bottom _ scale < <(grep '^stage' "$work/out.txt")
read -r _ _ cx cy _ < <(grep '^start' "$work/out.txt")

if [ "$mode" = shot ]; then
  out=${3:-$here/docs/stage.png}
  import -window root "$work/root.png"
  # The stage pane alone: the test window around it paints nothing of its own.
  convert "$work/root.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
  xdotool key Escape
  wait "$app" || true
  app=""
  echo "screenshot: $out"
  exit 0
fi

# Drag the frame's centre 120 right and 60 down on the screen, then end with Esc.
sx=$(/usr/bin/python3 -c "print($left + int($cx * $scale))")
sy=$(/usr/bin/python3 -c "print($top + int($cy * $scale))")
xdotool mousemove "$sx" "$sy"
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 12); do xdotool mousemove "$((sx + 10 * i))" "$((sy + 5 * i))"; sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 0.5
xdotool key Escape
wait "$app" || true
app=""
cat "$work/out.txt"
/usr/bin/python3 - "$work/out.txt" "$scale" <<'PY'
import sys
lines = {l.split(" centre ")[0]: l.split(" centre ")[1].split() for l in open(sys.argv[1]) if " centre " in l}
scale = float(sys.argv[2])
sx, sy = float(lines["start"][0]), float(lines["start"][1])
cx, cy = float(lines["camera"][0]), float(lines["camera"][1])
# The centre follows the pointer: 120 and 60 screen pixels at the stage zoom.
want = (int(sx * scale) + 120) / scale, (int(sy * scale) + 60) / scale
ok = abs(cx - want[0]) < 1e-3 and abs(cy - want[1]) < 1e-3
key = lines["key 0"]  # time 0: the drag updated the first key
stored = float(key[0]) == cx and float(key[1]) == cy
print("camera moved to %.2f %.2f (expected %.2f %.2f); key 0 at %s %s" % (cx, cy, want[0], want[1], key[0], key[1]))
sys.exit(0 if ok and stored else 1)
PY
