#!/usr/bin/env bash
# A user's editing with the real file dialogs, driven from outside with xdotool: vdhost.exe
# makes a setup request under Wine on an Xvfb display of its own (with openbox); the user
# loads a picture through the open dialog, drags the camera with the mouse and sets keys at
# three times with Enter, saves the show through the save dialog, loads it back through the
# open dialog and applies. The host's block must hold the saved file's record (all but its
# change tag), with the three keys, each where the mouse left the camera.
# usage: editor-files.sh WIN32_BIN_DIR TOOL WINEPREFIX WORK_DIR
# Exits 77 (skipped) when something it needs is missing, unless CI=true, where that fails.
set -uo pipefail
bin=$1 tool=$2 prefix=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-test.sh"
bin=$(cd "$bin" 2>/dev/null && pwd || echo "$bin")
need_files "$bin/vdhost.exe" "$bin/Vellumdrifter.dll"
need_programs wine Xvfb xdotool openbox xwd winepath
[ -x "$tool" ] || cannot_run "no vellumdrifter tool at $tool"
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
sh "$here/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
export WINEDEBUG=-all WINEPREFIX=$prefix

xvfb="" wm="" host=""
cleanup() {
  [ -z "$host" ] || kill "$host" 2>/dev/null
  end_wine "$prefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
start_display "181 189" 1280x1024
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

# A picture of bands, with nothing as yellow as the camera frame's rim.
/usr/bin/python3 - "$work/picture.bmp" <<'PY'
import sys
from PIL import Image, ImageDraw
im = Image.new("RGB", (640, 480))
d = ImageDraw.Draw(im)
for y in range(480):
    d.line([(0, y), (639, y)], fill=(30 + y // 4, 60 + y // 8, 150))
d.ellipse([240, 160, 400, 320], fill=(200, 60, 60))
im.save(sys.argv[1])
PY
picture=$(winepath -w "$work/picture.bmp")
show=$(winepath -w "$work/show.vdx")

fail() {
  echo "FAIL: $1"
  [ ! -f "$work/vdhost.log" ] || cat "$work/vdhost.log"
  xwd -root -silent | convert xwd:- "$work/failed.png" 2>/dev/null && echo "screen: $work/failed.png"
  exit 1
}

(cd "$bin" && exec timeout 300 wine vdhost.exe setup --total 90 --rate 30 --record-out "$work/applied.bin") \
  >"$work/vdhost.log" 2>&1 &
host=$!
main=""
for _ in $(seq 120); do
  main=$(xdotool search --onlyvisible --name '^Vellumdrifter' 2>/dev/null | head -1)
  [ -n "$main" ] && break
  sleep 0.25
done
[ -n "$main" ] || fail "the editor window did not open"
sleep 1

focus_editor() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
  sleep 0.3
}

# Waits for a dialog by its caption, types the file's path into it and presses Enter.
answer_dialog() {
  local caption=$1 path=$2 dialog=""
  for _ in $(seq 60); do
    dialog=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.25
  done
  [ -n "$dialog" ] || fail "no \"$caption\" dialog came up"
  sleep 0.5
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 15 "$path"
  xdotool key Return
  # The dialog counts as closed only when two searches a moment apart both miss it: a search
  # can miss a window that is being redrawn (X BadWindow). A dialog still up after two
  # seconds has lost the Enter (it came while the typed name was still being taken) and gets
  # it again, once it is the active window for sure.
  local missed=0 i
  for i in $(seq 60); do
    if [ -z "$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)" ]; then
      missed=$((missed + 1))
      [ "$missed" -ge 2 ] && return 0
    else
      missed=0
      if [ $((i % 8)) -eq 0 ] && xdotool windowactivate --sync "$dialog" >/dev/null 2>&1; then
        xdotool key Return
      fi
    fi
    sleep 0.25
  done
  fail "the \"$caption\" dialog did not close"
}

# The camera frame's centre on the screen: the middle of the yellow rim.
camera_centre() {
  xwd -root -silent | convert xwd:- -fill black +opaque "rgb(255,255,0)" -trim info:- 2>/dev/null |
    awk '{ split($4, o, "+"); split($3, s, "x"); print int(o[2] + s[1] / 2), int(o[3] + s[2] / 2) }'
}

# Drags the camera by (dx, dy) screen pixels with the mouse, then Enter sets the key. Each
# move is noted in $work/drags.
drag_camera() {
  local at
  at=$(camera_centre)
  [ -n "$at" ] || fail "no camera frame on the screen"
  echo "$1 $2" >>"$work/drags"
  set -- $at "$1" "$2"
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $(($1 + $3 * step / 4)) $(($2 + $4 * step / 4))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.5
  focus_editor
  xdotool key Return
  sleep 0.5
}

focus_editor
xdotool key --clearmodifiers ctrl+e
answer_dialog Open "$picture"
sleep 1
focus_editor
drag_camera 30 20          # the first key, at 0
xdotool key End            # the last frame, 89
sleep 0.5
drag_camera -50 -30
xdotool key Home
for _ in $(seq 45); do xdotool key plus; done  # frame by frame to 45
sleep 0.5
drag_camera 20 -40

focus_editor
xdotool key --clearmodifiers ctrl+s   # a show without a file asks where
answer_dialog "Save As" "$show"
# The dialog's window goes before the editor has written the file.
for _ in $(seq 20); do [ -s "$work/show.vdx" ] && break; sleep 0.25; done
[ -s "$work/show.vdx" ] || fail "the save dialog wrote no show"
focus_editor
xdotool key --clearmodifiers ctrl+o
answer_dialog Open "$show"
sleep 0.5
focus_editor
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 60); do kill -0 "$host" 2>/dev/null || break; sleep 0.5; done
kill -0 "$host" 2>/dev/null && fail "the editor did not close"
wait "$host"
host=""
grep -q "setup: result 0" "$work/vdhost.log" || fail "the editing was not applied"

# The block holds the saved file's record: the same bytes apart from the change tag at 2.
size=$(stat -c %s "$work/show.vdx")
cmp -s <(head -c 2 "$work/show.vdx") <(head -c 2 "$work/applied.bin") &&
  cmp -s <(tail -c +5 "$work/show.vdx") <(head -c "$size" "$work/applied.bin" | tail -c +5) ||
  fail "the applied block is not the saved show's record"
info=$("$tool" info "$work/show.vdx")
times=$(echo "$info" | awk '/^ +time/ {k=1; next} k && /^ +[0-9-]+ / {print $1} /^matte/ {k=0}' | tr '\n' ' ')
[ "$times" = "0 45 89 " ] || { echo "$info"; fail "key times in the saved show: $times(expected 0 45 89)"; }
echo "$info"

# The keys in the applied block hold the camera where the mouse left it: the camera it
# started from moved by the drag over the stage zoom. The new show's camera frames the
# whole picture, and at the last frame the camera is the first key's. At 45, reached with
# "+" (which draws the viewer only, so the stage still shows the frame of time 0), the
# camera it started from is not known from outside: that key keeps its width.
scale=$(sed -n 's/^StageScale=\([0-9]*\).*/\1/p' "$prefix/drive_c/windows/Vellumdrifter.ini" 2>/dev/null | tail -1)
"$tool" info "$work/applied.bin" >"$work/applied.txt" || fail "the applied block gives no show"
/usr/bin/python3 - "$work/applied.txt" "$work/drags" "${scale:-50}" <<'PY' || fail "the applied keys do not hold the dragged camera"
import sys
rows = {}
keys = False
for line in open(sys.argv[1]):
    f = line.split()
    if line.lstrip().startswith("time"):
        keys = True
    elif keys and f and f[0].lstrip("-").isdigit():
        rows[int(f[0])] = (float(f[1]), float(f[2]), float(f[3]))
drags = [[int(v) for v in l.split()] for l in open(sys.argv[2]) if l.strip()]
scale = int(sys.argv[3]) / 100.0
if sorted(rows) != [0, 45, 89] or len(drags) != 3:
    print("keys %s after %d drags" % (sorted(rows), len(drags)))
    sys.exit(1)
(dx0, dy0), (dx89, dy89), _ = drags
want = {0: (320.0 + dx0 / scale, 240.0 + dy0 / scale), 89: (rows[0][0] + dx89 / scale, rows[0][1] + dy89 / scale)}
ok = rows[45][2] == 640.0
for t in (0, 89):
    got = rows[t]
    good = abs(got[0] - want[t][0]) < 1e-3 and abs(got[1] - want[t][1]) < 1e-3 and got[2] == 640.0
    ok = ok and good
    print("key %2d: camera at %.2f,%.2f width %.2f; the drag gives %.2f,%.2f%s" %
          (t, got[0], got[1], got[2], want[t][0], want[t][1], "" if good else "  WRONG"))
sys.exit(0 if ok else 1)
PY
# The work folder stays only when a check failed, to be looked at.
rm -rf "$work"
echo "editor with the real file dialogs under Wine: the block is the saved show's record"
