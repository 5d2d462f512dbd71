#!/usr/bin/env bash
# Takes the pictures of the editor's guide (README "Using the editor" and the help page)
# under Wine, on an Xvfb display of its own with openbox, from the sample picture and a show
# made with `vellumdrifter new`, opened in the standalone editor:
#   docs/editor-window.png        the whole editor, the camera on a rolled, tilted key
#   docs/help/editor-window.png   the same, for the help page
#   docs/help/stage.png           the stage: the rolled, tilted frame and the camera path
#   docs/help/timeline.png        the timeline: five keys, a hold and three kinds of ease
#   docs/help/viewer.png          the viewer with the TV safe area
#   docs/help/options-menu.png    the Options menu with its check marks
#   docs/help/prep-pictures.png, advanced-options.png, key-options.png   the option forms
# Builds both presets first. The display is the first free one of VD_DISPLAYS ("FIRST LAST").
# usage: scripts/guide-screenshots.sh [DOCS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
docs=${1:-$here/docs}
mkdir -p "$docs/help"
docs=$(cd "$docs" && pwd)
bash "$here/scripts/setup.sh" >/dev/null
(cd "$here" && cmake --preset win32 >/dev/null && cmake --build --preset win32 -j 6 >/dev/null &&
  cmake --preset native >/dev/null && cmake --build --preset native -j 6 --target vellumdrifter >/dev/null)
bin=$here/build/win32/bin
tool=$here/build/native/Tools/vellumdrifter/vellumdrifter
work=$here/build/guide
rm -rf "$work/shots" && mkdir -p "$work/shots"
prefix=$work/wineprefix
sh "$here/tests/wine/make-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all

# The editor's preferences for the pictures: the camera path and the TV safe area shown, the
# stage at 40 % so that the whole 3000 x 2000 picture fits, a larger viewer.
printf '[Vellumdrifter]\r\nShowCameraPath=1\r\nShowTVSafe=1\r\nStageScale=40\r\nViewerWidth=400\r\nViewerTop=60\r\nViewerLeft=860\r\nAutoAddKey=0\r\n' \
  >"$prefix/drive_c/windows/Vellumdrifter.ini"

# Ten seconds: the whole picture, an "In" ease into a hold from 2 to 4 seconds, a rolled and
# tilted key with an "Out" ease, and a last key without ease.
cp "$here/samples/harbour.jpg" "$work/shots/"
"$tool" new "$work/shots/harbour.jpg" -o "$work/shots/harbour.vdx" --duration 300 \
  --key t=60,x=1050,y=750,w=1300,ease=in --key t=120,x=1050,y=750,w=1300 \
  --key t=200,x=1850,y=1250,w=1100,roll=18,tiltx=25,ease=out --key t=270,x=2250,y=800,w=900,ease=none >/dev/null

read -r first last <<<"${VD_DISPLAYS:-171 180}"
xvfb="" wm="" editor=""
cleanup() {
  [ -z "$editor" ] || kill "$editor" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
display=""
for n in $(seq "$first" "$last"); do
  [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    { [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb" 2>/dev/null; } && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  xvfb=""
done
[ -n "$display" ] || { echo "guide-screenshots: no display could be started"; exit 1; }
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

(cd "$work/shots" && exec wine "$bin/vellumdrifter-edit.exe" harbour.vdx --rate 30 >"$work/shots/editor.out" 2>&1) &
editor=$!
main=""
for _ in $(seq 240); do
  main=$(xdotool search --onlyvisible --name '^Vellumdrifter' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  sleep 0.25
done
[ -n "$main" ] || { echo "guide-screenshots: the editor did not open"; cat "$work/shots/editor.out"; exit 1; }
sleep 3
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true

# Window geometry by name, or of the unnamed pane whose height lies in a range.
geometry_of() {
  local w
  w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
  [ -n "$w" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$w")"
}
pane() {
  local best="" area=0
  for w in $(xdotool search --onlyvisible --classname 'vellumdrifter-edit.exe' 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$HEIGHT" -ge "$1" ] && [ "$HEIGHT" -le "$2" ] && [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
      best="$X $Y $WIDTH $HEIGHT" area=$((WIDTH * HEIGHT))
    fi
  done
  [ -n "$best" ] || return 1
  read -r X Y WIDTH HEIGHT <<<"$best"
}
screen() { xwd -root -silent | convert xwd:- "$@"; }
# Saves the rectangle X Y W H, with a margin of M pixels, to a file.
crop() { screen -crop "$(($3 + 2 * $5))x$(($4 + 2 * $5))+$(($1 - $5))+$(($2 - $5))" +repage "$6"; }
saved() { echo "wrote ${1#"$here"/}"; }

# The current time on the rolled, tilted key: Tab goes from key to key.
xdotool key --clearmodifiers Tab Tab Tab
xdotool mousemove 1270 1015
sleep 2

screen "$docs/editor-window.png"
cp "$docs/editor-window.png" "$docs/help/editor-window.png"
saved "$docs/editor-window.png"

pane 300 2000 || { echo "guide-screenshots: no stage"; exit 1; }
crop "$X" "$Y" "$WIDTH" "$HEIGHT" 0 "$docs/help/stage.png"
saved "$docs/help/stage.png"

pane 40 120 || { echo "guide-screenshots: no timeline"; exit 1; }
tx=$X ty=$Y tw=$WIDTH th=$HEIGHT
# Only the part of the strip that holds the show (2 pixels a frame at this rate).
crop "$tx" "$ty" $((2 * 300 + 40)) "$th" 2 "$docs/help/timeline.png"
saved "$docs/help/timeline.png"

geometry_of '^Viewer$' || { echo "guide-screenshots: no viewer"; exit 1; }
crop "$X" "$Y" "$WIDTH" "$HEIGHT" 2 "$docs/help/viewer.png"
saved "$docs/help/viewer.png"

# The Options menu, opened from the keyboard: F10 selects the bar, Down opens the menu.
xdotool key --clearmodifiers F10
sleep 0.3
xdotool key --delay 300 Right Right Down
sleep 1
screen -crop 420x330+0+0 +repage "$docs/help/options-menu.png"
saved "$docs/help/options-menu.png"
xdotool key Escape Escape
sleep 0.5

# The forms are windows inside the editor's, not windows of the display: a form is where the
# screen changed when it opened, leaving out the viewer, which hides meanwhile.
geometry_of '^Viewer$' || true
vx=$X vy=$Y vw=$WIDTH vh=$HEIGHT
changed_box() {
  /usr/bin/python3 - "$1" "$2" "$vx" "$vy" "$vw" "$vh" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
b = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
x, y, w, h = (int(v) for v in sys.argv[3:7])
d = np.abs(a - b).sum(axis=2) > 0
d[max(y - 4, 0):y + h + 4, max(x - 4, 0):x + w + 4] = False
d[:50, :] = False  # the title and menu bars (the form takes the focus)
ys, xs = np.nonzero(d)
if len(xs) == 0:
    sys.exit(1)
print(xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)
PY
}
# Waits for a form after the keys or click in "$@" and saves it to $1.
picture_form() {
  local out=$1
  shift
  screen "$work/shots/before.png"
  "$@"
  sleep 2
  screen "$work/shots/after.png"
  local box
  box=$(changed_box "$work/shots/before.png" "$work/shots/after.png") ||
    { cp "$work/shots/after.png" "$work/shots/failed.png"; echo "guide-screenshots: no form for ${out##*/} (build/guide/shots/failed.png)"; exit 1; }
  read -r X Y WIDTH HEIGHT <<<"$box"
  crop "$X" "$Y" "$WIDTH" "$HEIGHT" 2 "$out"
  saved "$out"
  xdotool key Escape
  # Closing a form repaints the stage and the viewer at the current time: let them settle.
  sleep 4
}
menu_keys() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers F10
  sleep 0.3
  xdotool key --delay 300 "$@"
}
# "Prep Picture" is the Edit menu's last item, "Advanced Options" the Render menu's.
picture_form "$docs/help/prep-pictures.png" menu_keys Right Down Up Return
picture_form "$docs/help/advanced-options.png" menu_keys Right Right Right Down Up Return
# A right click on the marker of the key at 200 opens its options.
picture_form "$docs/help/key-options.png" xdotool mousemove $((tx + 1 + 2 * 200 + 4)) $((ty + 1 + 22)) click 3

# Leave without writing the show: the File menu's last item.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F10
sleep 0.3
xdotool key --delay 300 Down Up Return
wait "$editor" || true
editor=""
