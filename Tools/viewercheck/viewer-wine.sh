#!/usr/bin/env bash
# The viewer on real windows: viewercheck.exe under Wine on an Xvfb display of its own
# (with openbox, so a window can be given the keyboard), stopped again by process id.
#   viewer-wine.sh play VIEWERCHECK_EXE WINEPREFIX
#       plays a show and stops it with a key typed into the viewer; the time it stops at
#       must be the frame the counter says
#   viewer-wine.sh screenshot VIEWERCHECK_EXE WINEPREFIX OUT.png
#       the viewer with the TV safe area, cut from a screenshot of the display
set -euo pipefail
mode=$1 exe=$2 prefix=$3 out=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$exe" ]; then
  echo "viewercheck.exe not built at $exe (build the win32 preset first)"
  exit 77
fi
for tool in wine Xvfb xdotool openbox xwd; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
sh "$here/../../tests/wine/make-prefix.sh" "$prefix"

read -r first last <<<"${VD_DISPLAYS:-70 120}"
display="" xvfb="" wm="" app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -f "$log"
}
log=$(mktemp)
trap cleanup EXIT
for n in $(seq "$first" "$last"); do
  [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    { [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb" 2>/dev/null; } && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  xvfb=""
done
[ -n "$display" ] || { echo "no display could be started"; exit 1; }
export DISPLAY=":$display" WINEDEBUG=-all WINEPREFIX="$prefix"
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
    shot=$(mktemp --suffix=.xwd)
    xwd -root -silent >"$shot"
    # The viewer with its frame and caption: a little above and around its client area.
    [ -z "${VD_FULL_SHOT:-}" ] || convert "xwd:$shot" "$VD_FULL_SHOT"
    convert "xwd:$shot" -crop "$((WIDTH + 8))x$((HEIGHT + 30))+$((X - 4))+$((Y - 26))" +repage "$out"
    rm -f "$shot"
    wait "$app" || true
    app=""
    echo "wrote $out"
    ;;
  *)
    echo "usage: viewer-wine.sh play|screenshot EXE PREFIX [OUT.png]"
    exit 2
    ;;
esac
