#!/usr/bin/env bash
# The viewer on real windows: viewercheck.exe under Wine on an Xvfb display of its own
# (with openbox, so a window can be given the keyboard), stopped again by process id.
#   viewer-wine.sh play VIEWERCHECK_EXE WINEPREFIX
#       plays a show and stops it with a key typed into the viewer; the time it stops at
#       must be the frame the counter says
#   viewer-wine.sh screenshot VIEWERCHECK_EXE WINEPREFIX OUT.png
#       the viewer with the TV safe area, cut from a screenshot of the display
#   viewer-wine.sh resize VIEWERCHECK_EXE WINEPREFIX
#       widens the viewer by dragging its right edge with the mouse; its height must follow
#       the width in the 16:9 shape on the screen, not only in the window's own idea of it
set -euo pipefail
mode=$1 exe=$2 prefix=$3 out=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/wine/wine-test.sh"
need_files "$exe"
need_programs wine Xvfb xdotool openbox xwd
sh "$here/../../tests/wine/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"

xvfb="" wm="" app=""
# Scratch files beside the prefix, inside the build tree.
work=$(dirname "$prefix")/viewer-wine-$mode
mkdir -p "$work"
log=$work/viewercheck.log
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  end_wine "$prefix"
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_display "70 120" 1024x768
export WINEDEBUG=-all WINEPREFIX="$prefix"
openbox >/dev/null 2>&1 &
wm=$!

viewer_window() {
  for _ in $(seq 100); do
    id=$(xdotool search --name '^Viewer$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

case "$mode" in
  play)
    timeout 120 wine "$exe" play 0 >"$log" 2>&1 &
    app=$!
    for _ in $(seq 300); do grep -q playing "$log" && break; sleep 0.1; done
    grep -q playing "$log" || { cat "$log"; echo "the show did not start playing"; exit 1; }
    id=$(viewer_window) || { echo "no viewer window"; exit 1; }
    sleep 2
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus "$id" || true
    xdotool key --clearmodifiers k
    status=0
    wait "$app" || status=$?
    app=""
    cat "$log"
    exit "$status"
    ;;
  screenshot)
    timeout 120 wine "$exe" still 8 >"$log" 2>&1 &
    app=$!
    id=$(viewer_window) || { cat "$log"; echo "no viewer window"; exit 1; }
    sleep 3
    eval "$(xdotool getwindowgeometry --shell "$id")"
    shot=$work/root.xwd
    xwd -root -silent >"$shot"
    # The viewer with its frame and caption: a little above and around its client area.
    [ -z "${VD_FULL_SHOT:-}" ] || convert "xwd:$shot" "$VD_FULL_SHOT"
    convert "xwd:$shot" -crop "$((WIDTH + 8))x$((HEIGHT + 30))+$((X - 4))+$((Y - 26))" +repage "$out"
    rm -f "$shot"
    wait "$app" || true
    app=""
    echo "wrote $out"
    ;;
  resize)
    timeout 120 wine "$exe" still 30 >"$log" 2>&1 &
    app=$!
    id=$(viewer_window) || { cat "$log"; echo "no viewer window"; exit 1; }
    sleep 3
    eval "$(xdotool getwindowgeometry --shell "$id")"
    w0=$WIDTH h0=$HEIGHT
    # The frame's right edge, halfway down, dragged 200 pixels to the right in small steps.
    x=$((X + WIDTH - 2)) y=$((Y + HEIGHT / 2))
    xdotool mousemove "$x" "$y"
    sleep 0.3
    xdotool mousedown 1
    for i in $(seq 1 10); do xdotool mousemove $((x + 20 * i)) "$y"; sleep 0.05; done
    sleep 0.3
    xdotool mouseup 1
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$id")"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
    echo "viewer ${w0}x${h0} became ${WIDTH}x${HEIGHT}"
    dw=$((WIDTH - w0)) dh=$((HEIGHT - h0))
    [ "$dw" -ge 150 ] || { echo "the drag did not widen the viewer"; exit 1; }
    # 16:9: the picture area grows by 9/16 of the width, give or take a pixel of rounding.
    want=$((dw * 9 / 16))
    [ "$dh" -ge $((want - 1)) ] && [ "$dh" -le $((want + 1)) ] ||
      { echo "its height grew by $dh pixels, not $want"; exit 1; }
    ;;
  *)
    echo "usage: viewer-wine.sh play|screenshot|resize EXE PREFIX [OUT.png]"
    exit 2
    ;;
esac
