#!/usr/bin/env bash
# Runs the editor's scenarios, then renders the show the first scenario saved with the
# command-line tool and compares its frames with those the host got after applying it.
#   scenarios.sh headless EDITORCHECK TOOL
#   scenarios.sh wine EDITORCHECK_EXE TOOL WINEPREFIX
# Under Wine the scenarios run on real windows, on an Xvfb display of its own with openbox
# (without a window manager Wine waits seconds for every window it maps or destroys); every
# step is posted to its window, so none needs the keyboard focus. Both are stopped again by
# their process ids. Exits 77 (skipped) when something it needs is missing.
set -uo pipefail
mode=$1 exe=$2 tool=$3 prefix=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "$exe is not built"; exit 77; }
[ -x "$tool" ] || { echo "the command-line tool $tool is not built"; exit 77; }
work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
  if [ "$mode" = wine ]; then WINEPREFIX="$prefix" wineserver -k 2>/dev/null; fi
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

status=0
case "$mode" in
  headless)
    "$exe" "$work" || status=1
    ;;
  wine)
    for t in wine Xvfb winepath openbox; do command -v "$t" >/dev/null || { echo "$t missing"; exit 77; }; done
    sh "$here/../../tests/wine/make-prefix.sh" "$prefix" || { echo "no Wine prefix"; exit 77; }
    read -r first last <<<"${VD_DISPLAYS:-181 189}"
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
    [ -n "$display" ] || { echo "no display could be started"; exit 1; }
    export DISPLAY=":$display" WINEDEBUG=-all WINEPREFIX="$prefix"
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    folder=$(winepath -w "$work" 2>/dev/null)
    timeout 300 wine "$exe" "$folder" 2> >(grep -v "Read access denied" >&2) || status=1
    ;;
  *)
    echo "usage: scenarios.sh headless|wine EXE TOOL [WINEPREFIX]"
    exit 2
    ;;
esac

# The saved show through the tool: the very frames the host got.
if [ -f "$work/new-show.vdx" ] && [ -f "$work/new-show.frames" ]; then
  if "$tool" render "$work/new-show.vdx" -o - --size 160x120 --rate 30 --pictures "$work" \
      --settings "$work" 2>"$work/tool.err" | cmp -s - "$work/new-show.frames"; then
    echo "ok   the saved show renders through vellumdrifter render as the host rendered the applied one"
  else
    echo "FAIL the saved show renders otherwise through vellumdrifter render: $(cat "$work/tool.err")"
    status=1
  fi
else
  echo "FAIL the first scenario left no saved show and frames to compare"
  status=1
fi
exit "$status"
