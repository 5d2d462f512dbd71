#!/usr/bin/env bash
# The editor's redraw and playback costs on GDI under Wine: editorbench.exe on an Xvfb
# display of its own (with openbox), whose size gives the maximised editor a 1280 x 1024
# client area (the caption and the menu bar take 46 rows, the frame 8 columns).
#   editor-bench-wine.sh [BIN]    BIN: the win32 build's bin folder (default build/win32/bin)
# The display is taken from VD_DISPLAYS ("FIRST LAST"). Exits 77 (skipped) when something it
# needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/win32/bin}
exe=$bin/editorbench.exe
. "$here/tests/wine/wine-test.sh"
need_files "$exe" "$bin/QuillJpeg.dll"
need_programs wine Xvfb openbox
prefix=$here/build/editorbench-wineprefix
sh "$here/tests/wine/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"
xvfb="" wm=""
cleanup() {
  end_wine "$prefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_display 141-150 1288x1070
export WINEDEBUG=-all WINEPREFIX="$prefix"
openbox >/dev/null 2>&1 &
wm=$!
wine "$exe"
