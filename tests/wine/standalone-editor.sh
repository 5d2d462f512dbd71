#!/usr/bin/env bash
# The standalone editor as a Linux user runs it: `vellumdrifter edit` starts
# vellumdrifter-edit.exe under Wine (in a prefix under XDG_CACHE_HOME) on an Xvfb display of
# its own with openbox, and xdotool works the editor from outside.
#   a show with keys at 0 and 60; End, Enter, Ctrl+Q  -> the file holds a third key at the end
#   the same show, "Quit - DON'T Apply changes"         -> the file byte for byte as it was
#   a new show file with --picture and a 16:9 --size    -> the file holds a show of that picture,
#                                                          the settings a 16:9 output
#   a show file that cannot be written, Ctrl+Q           -> a message, then the save dialog; the
#                                                          show is written under the new name
#   no show file, --picture, Ctrl+Q                      -> the save dialog; the show is written
#                                                          under the name typed
# usage: standalone-editor.sh VELLUMDRIFTER_TOOL WORK_DIR
# Exits 77 (skipped) when something it needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -uo pipefail
tool=$1 work=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/wine-test.sh"
need_programs wine Xvfb xdotool openbox
need_files "$here/build/win32/bin/vellumdrifter-edit.exe"
mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/shows" && mkdir -p "$work/shows"
# The prefix is kept between runs (making one takes a while); the shows are not.
export XDG_CACHE_HOME=$work/cache WINEDEBUG=-all

xvfb="" wm="" editor=""
cleanup() {
  [ -z "$editor" ] || kill "$editor" 2>/dev/null
  end_wine "$XDG_CACHE_HOME/vellumdrifter/wineprefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work/shows"
}
trap cleanup EXIT
start_display "161 170" 1280x1024
openbox >/dev/null 2>&1 &
wm=$!

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

shows=$work/shows
/usr/bin/python3 - "$shows/harbour.bmp" <<'PY'
import sys
from PIL import Image, ImageDraw
im = Image.new("RGB", (800, 600), (40, 90, 160))
ImageDraw.Draw(im).ellipse([300, 180, 520, 400], fill=(240, 200, 60))
im.save(sys.argv[1])
PY
"$tool" new "$shows/harbour.bmp" -o "$shows/show.vdx" --duration 150 --key t=60,x=300,y=200,w=300 >/dev/null ||
  fail "cannot make the show"

# Runs `vellumdrifter edit WORDS...` in the background and waits for the editor's window.
open_editor() {
  out=$shows/$1.out
  shift
  (cd "$shows" && exec timeout 240 "$tool" edit "$@") >"$out" 2>&1 &
  editor=$!
  window=""
  for _ in $(seq 480); do
    window=$(xdotool search --onlyvisible --name '^Vellumdrifter' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.25
  done
  [ -n "$window" ] || { fail "$out: the editor did not open: $(cat "$out")"; return 1; }
  sleep 2  # let it paint
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool mousemove 1200 1000
  return 0
}

finish() {
  wait "$editor"
  rc=$?
  editor=""
  [ "$rc" -eq 0 ] || fail "$out: the editor ended with $rc: $(cat "$out")"
  grep -qF "$1" "$out" || fail "$out: no \"$1\" in: $(tr '\n' ' ' <"$out")"
}

# Waits for the save dialog and answers it with the file's path on drive Z:; false when no
# dialog came.
answer_save_as() {
  local dialog=""
  for _ in $(seq 40); do
    dialog=$(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.25
  done
  [ -n "$dialog" ] || return 1
  sleep 0.5
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 15 "$(printf 'Z:%s' "$1" | tr '/' '\\')"
  xdotool key Return
}
key_times() { "$tool" info "$1" 2>/dev/null | awk '$1 ~ /^[0-9]+$/ && NF > 4 { printf "%s ", $1 }'; }

# 1. End seeks to the end of the show, Enter sets a key there, Ctrl+Q applies.
if open_editor apply show.vdx --rate 30; then
  xdotool key --clearmodifiers End
  sleep 0.5
  xdotool key --clearmodifiers Return
  sleep 0.5
  xdotool key --clearmodifiers ctrl+q
  finish "wrote"
  length=$(stat -c %s "$shows/show.vdx")
  size=$(od -An -t d4 -j 4 -N 4 "$shows/show.vdx" | tr -d ' ')
  [ "$length" = "$size" ] || fail "the written show is $length bytes, its size field says $size"
  times=$(key_times "$shows/show.vdx")
  [ "$(wc -w <<<"$times")" = 3 ] || fail "the applied show's keys are at: $times (expected 0, 60 and the end)"
  case "$times" in "0 60 "*) ;; *) fail "the keys at 0 and 60 did not stay: $times" ;; esac
fi

# 2. Leaving without applying writes nothing: the File menu's last item, by keyboard.
cp "$shows/show.vdx" "$shows/before.vdx"
if open_editor quit show.vdx; then
  xdotool key --clearmodifiers End Return
  sleep 0.5
  xdotool key --clearmodifiers F10
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Return
  finish "not applied"
  cmp -s "$shows/show.vdx" "$shows/before.vdx" || fail "leaving without applying changed the show file"
fi

# 3. A show file that does not exist yet, with a picture: applying makes it.
# A 16:9 frame size makes the output shape 16:9 for the editor (its "AspectMode" setting).
ini=$XDG_CACHE_HOME/vellumdrifter/wineprefix/drive_c/windows/Vellumdrifter.ini
[ ! -f "$ini" ] || sed -i '/^AspectMode=/d' "$ini"
if open_editor new new.vdx --picture harbour.bmp --frames 90 --size 1920x1080; then
  xdotool key --clearmodifiers ctrl+q
  finish "wrote"
  "$tool" info "$shows/new.vdx" >"$shows/new.info" 2>&1 || fail "the new show does not read: $(cat "$shows/new.info")"
  grep -qF "$shows/harbour.bmp" "$shows/new.info" || fail "the new show does not name its picture: $(cat "$shows/new.info")"
  grep -q '^AspectMode=5625' "$ini" ||
    fail "--size 1920x1080 did not make the output 16:9"
fi

# 4. A show file that cannot be written (here its passing name is taken by a folder): after
# Ctrl+Q the user is told so before the save dialog asks for another name, and the show is
# written there.
cp "$shows/show.vdx" "$shows/blocked.vdx"
mkdir -p "$shows/blocked.vdx.writing~"
if open_editor blocked blocked.vdx; then
  xdotool key --clearmodifiers ctrl+q
  told=""
  for _ in $(seq 40); do
    if xdotool search --onlyvisible --name '^Save As$' >/dev/null 2>&1; then break; fi
    box=$(xdotool search --onlyvisible --classname 'vellumdrifter-edit' 2>/dev/null | head -1)
    if [ -n "$box" ] && ! xdotool search --onlyvisible --name '^Vellumdrifter' >/dev/null 2>&1; then
      told=$box
      break
    fi
    sleep 0.25
  done
  if [ -z "$told" ]; then
    fail "the save dialog came without a word on why blocked.vdx was not written"
  else
    sleep 0.5
    xdotool windowactivate --sync "$told" >/dev/null 2>&1 || true
    xdotool key Return
  fi
  if answer_save_as "$shows/rescued.vdx"; then
    finish "wrote"
    [ "$(key_times "$shows/rescued.vdx")" = "$(key_times "$shows/blocked.vdx")" ] ||
      fail "the show written under another name is not the edited one"
  else
    fail "no save dialog after blocked.vdx could not be written"
  fi
fi

# 5. No show file at all: applying asks for a name with the save dialog and writes the show there.
if open_editor unnamed --picture harbour.bmp --frames 60; then
  xdotool key --clearmodifiers ctrl+q
  if answer_save_as "$shows/named.vdx"; then
    finish "wrote"
    "$tool" info "$shows/named.vdx" >"$shows/named.info" 2>&1 || fail "the named show does not read: $(cat "$shows/named.info")"
    grep -qF "$shows/harbour.bmp" "$shows/named.info" || fail "the named show does not name its picture"
  else
    fail "applying without a show file asked for no name"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "standalone-editor: $failures checks failed"
  exit 1
fi
echo "standalone editor under Wine: all checks passed"
