#!/usr/bin/env bash
# The editor as a user meets it: vdhost.exe makes setup requests under Wine on an Xvfb display
# of its own (with openbox, as a desktop has a window manager), and xdotool presses the keys
# and clicks from outside. Checks each request's result and the parameter block it leaves.
#   a new clip, Ctrl+Q                          -> result 0, a new 4096-byte block with a show
#   that show, "Quit - DON'T Apply changes"
#     chosen from the File menu by keyboard     -> result 1, the block byte for byte as it was
#   the same with the keys typed where the editor leaves the focus (the viewer), and with
#     Alt after a click on the stage            -> result 1, the block byte for byte as it was
#   that show, a click on the close box          -> result 0, the block holds the show
# usage: editor-setup.sh WIN32_BIN_DIR WINEPREFIX WORK_DIR [SCREENSHOT.png]
# Exits 77 (skipped) when something it needs is missing, unless CI=true (tests/wine/wine-test.sh).
set -uo pipefail
bin=$1 prefix=$2 work=$3 shot=${4:-}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/wine-test.sh"
need_files "$bin/vdhost.exe" "$bin/Vellumdrifter.dll"
need_programs wine Xvfb xdotool openbox xwd
sh "$here/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"
mkdir -p "$work"

xvfb="" wm="" host=""
cleanup() {
  [ -z "$host" ] || kill "$host" 2>/dev/null
  end_wine "$prefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

# A display of our own (VD_DISPLAYS, "FIRST LAST", when several people share the machine).
start_display "121 130" 1280x1024
export WINEDEBUG=-all WINEPREFIX="$prefix"
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Starts a setup request in the background and waits for the editor's window, which it then
# makes the active one unless $keep_focus is set.
keep_focus=""
open_editor() {
  out="$work/$1.out"
  shift
  (cd "$bin" && exec timeout 90 wine vdhost.exe setup "$@") >"$out" 2>&1 &
  host=$!
  window=""
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Vellumdrifter$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.25
  done
  [ -n "$window" ] || { fail "$out: the editor window did not open"; return 1; }
  sleep 1  # let it paint
  [ -n "$keep_focus" ] || xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool mousemove 1200 900  # out of the way of the menus
  return 0
}

# Waits for the request to end and checks its report.
finish() {
  wait "$host"
  rc=$?
  host=""
  [ "$rc" -eq 0 ] || fail "$out: vdhost ended with $rc"
  for expected in "$@"; do
    grep -qF "$expected" "$out" || fail "$out: no \"$expected\" in: $(tr '\n' ' ' <"$out")"
  done
}

magic() { od -An -tx1 -N2 "$1" | tr -d ' \n'; }

# 1. A clip without parameters: the editor opens, Ctrl+Q applies.
if open_editor new --total 150 --rate 30 --record-out "$work/new.bin"; then
  [ -z "$shot" ] || xwd -root -display "$DISPLAY" | convert xwd:- "$shot"
  xdotool key --clearmodifiers ctrl+q
  finish "setup: result 0" "parameter handle new, 4096 bytes, 0 locks outstanding"
  [ "$(magic "$work/new.bin")" = 3412 ] || fail "the new block holds no show record"
  [ "$(stat -c %s "$work/new.bin")" -eq 4096 ] || fail "the new block is not 4096 bytes"
fi

# 2. The same show again; "Quit - DON'T Apply changes", the File menu's last item, by keyboard.
if [ -f "$work/new.bin" ] && open_editor quit --record "$work/new.bin" --total 150 --rate 30 --record-out "$work/quit.bin"; then
  xdotool key --clearmodifiers F10
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Return
  finish "setup: result 1" "parameter handle kept"
  cmp -s "$work/new.bin" "$work/quit.bin" || fail "leaving without applying changed the block"
fi

# 2b. The menus by keyboard from the panes: F10 in the viewer, which has the focus when the
# editor opens, and Alt after a click on the stage. (Ctrl+Q after them applies, so a menu that
# did not open shows as result 0.)
keep_focus=1
for way in viewer stage; do
  if [ -f "$work/new.bin" ] && open_editor "keys-$way" --record "$work/new.bin" --total 150 --rate 30 --record-out "$work/keys-$way.bin"; then
    if [ "$way" = stage ]; then
      xdotool mousemove 600 500 click 1
      sleep 0.3
      xdotool key --clearmodifiers alt
    else
      xdotool key --clearmodifiers F10
    fi
    for key in Down Up Return; do
      sleep 0.3
      xdotool key "$key"
    done
    sleep 1
    xdotool key --clearmodifiers ctrl+q
    finish "setup: result 1" "parameter handle kept"
    cmp -s "$work/new.bin" "$work/keys-$way.bin" || fail "the menu by keyboard from the $way: the block changed"
  fi
done
keep_focus=""

# 3. The same show; the close box of the window's frame applies.
if [ -f "$work/new.bin" ] && open_editor close --record "$work/new.bin" --total 150 --rate 30 --record-out "$work/close.bin"; then
  # The window is maximised: its frame's close button is at the right end of the title bar,
  # at the top of the screen.
  read -r screen_width _ < <(xdotool getdisplaygeometry)
  xdotool mousemove $((screen_width - 10)) 10 click 1
  finish "setup: result 0" "parameter handle kept"
  [ "$(magic "$work/close.bin")" = 3412 ] || fail "the applied block holds no show record"
fi

if [ "$failures" -gt 0 ]; then
  echo "editor-setup: $failures checks failed"
  exit 1
fi
# The blocks and the host's output stay only when a check failed, to be looked at.
rm -rf "$work"
echo "editor setup under Wine: all checks passed"
