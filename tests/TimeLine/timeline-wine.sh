#!/usr/bin/env bash
# The timeline on the real editor: vdhost.exe opens the editor under Wine on an Xvfb display of
# its own over a show with four keys (a hold, two eases), the mouse drags the marker of the key
# at frame 60 to frame 100, the editor is applied, and the parameter block it leaves must hold
# the key at its new time. With --screenshot OUT.png the timeline is also saved as a picture
# before the drag.
# usage: timeline-wine.sh WIN32_BIN_DIR VELLUMDRIFTER_TOOL WINEPREFIX WORK_DIR [--screenshot OUT.png]
# Exits 77 (skipped) when something it needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -euo pipefail
bin=$1 tool=$2 prefix=$3 work=$4
shot=""
[ "${5:-}" = "--screenshot" ] && shot=${6:?screenshot file}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$bin" 2>/dev/null && pwd || echo "$bin")
tool=$(cd "$(dirname "$tool")" 2>/dev/null && pwd || echo .)/$(basename "$tool")
exe=$bin/vdhost.exe

. "$here/wine/wine-test.sh"
need_files "$exe" "$bin/Vellumdrifter.dll"
need_programs wine Xvfb xdotool xwd convert
[ -x "$tool" ] || cannot_run "no vellumdrifter tool at $tool"
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
sh "$here/wine/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
[ -z "$shot" ] || shot=$(cd "$(dirname "$shot")" && pwd)/$(basename "$shot")
export WINEDEBUG=-all WINEPREFIX=$prefix

# A picture and a show: a hold from frame 60 to 120, an "In" ease at 120, "None" at 200.
/usr/bin/python3 - "$work/harbour.bmp" <<'PY'
import sys
from PIL import Image, ImageDraw
im = Image.new("RGB", (800, 600))
d = ImageDraw.Draw(im)
for y in range(600):
    d.line([(0, y), (799, y)], fill=(40 + y // 5, 90 + y // 8, 160))
d.ellipse([300, 180, 520, 400], fill=(240, 200, 60))
im.save(sys.argv[1])
PY
"$tool" new "$work/harbour.bmp" -o "$work/show.vdx" --duration 300 \
  --key t=60,x=300,y=200,w=300 --key t=120,x=300,y=200,w=300,ease=in:40 \
  --key t=200,x=500,y=400,w=200,ease=none >/dev/null

xvfb="" wm="" host=""
cleanup() {
  [ -z "$host" ] || kill "$host" 2>/dev/null || true
  end_wine "$prefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_display "151 160" 1024x768
# No window manager: under one, Wine clips the editor's owned pane windows and they show black.

# The editor, from a folder on the Unix side so that the show's picture path opens as it is.
(cd "$work" && exec wine "$exe" setup --record show.vdx --total 300 --rate 30 --record-out applied.bin \
  >"$work/vdhost.log" 2>&1) &
host=$!

# The timeline is the editor's window 84 pixels high, less a scroll-bar arrow, at the bottom.
timeline=""
for _ in $(seq 120); do
  sleep 0.5
  for w in $(xdotool search --onlyvisible --class "" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -le 72 ] && [ "$WIDTH" -ge 200 ]; then
      timeline=$w tx=$X ty=$Y tw=$WIDTH th=$HEIGHT
    fi
  done
  [ -n "$timeline" ] && break
  if ! kill -0 "$host" 2>/dev/null && grep -q "setup: result 1" "$work/vdhost.log"; then
    host=""
    cannot_run "the editor of this build opens no panes"
  fi
done
[ -n "$timeline" ] || { echo "the timeline did not open"; cat "$work/vdhost.log"; exit 1; }
sleep 2
echo "timeline at $tx,$ty size ${tw}x$th"

# 300 frames last 10 seconds: 30 frames per 60 pixels, frame t at x = 2t + 4 inside the
# 1-pixel border; the markers sit on the bar at y 16 to 28.
marker_x() { echo $((tx + 1 + 2 * $1 + 4)); }
row_y=$((ty + 1 + 22))

if [ -n "$shot" ]; then
  # The current time on the key at 120, so that its marker shows red.
  xdotool mousemove "$(marker_x 160)" $((ty + 1 + 40)) click 1
  xdotool mousemove "$(marker_x 120)" $((ty + 1 + 40)) click 1
  xdotool mousemove 10 10
  sleep 1
  xwd -root -silent | convert xwd:- -crop "$((tw + 24))x$((th + 24))+$((tx - 12))+$((ty - 12))" +repage "$shot"
  echo "screenshot: $shot"
fi

xdotool mousemove "$(marker_x 60)" "$row_y"
sleep 0.3
xdotool mousedown 1
for t in 65 75 85 95 100; do
  xdotool mousemove "$(marker_x "$t")" "$row_y"
  sleep 0.1
done
xdotool mouseup 1
sleep 1

# Apply: Ctrl+Q on the editor's main window.
main=$(xdotool search --onlyvisible --name '^Vellumdrifter$' 2>/dev/null | head -1)
[ -z "$main" ] || xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 60); do kill -0 "$host" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$host" 2>/dev/null; then echo "the editor did not close"; exit 1; fi
wait "$host" || true
host=""
cat "$work/vdhost.log"
[ -s "$work/applied.bin" ] || { echo "no parameter block written"; exit 1; }
info=$("$tool" info "$work/applied.bin")
echo "$info"
times=$(echo "$info" | awk '/^ +time/ {k=1; next} k && /^ +[0-9-]+ / {print $1} /^matte/ {k=0}' | tr '\n' ' ')
if [ "$times" != "0 100 120 200 " ]; then
  echo "key times after the drag: $times(expected 0 100 120 200)"
  exit 1
fi
# The work folder stays only when a check failed, to be looked at.
rm -rf "$work"
echo "the dragged key is at frame 100 in the applied show"
