#!/usr/bin/env bash
# Runs the editor's scenarios, then renders the show the first scenario saved with the
# command-line tool and compares its frames with those the host got after applying it.
#   scenarios.sh headless EDITORCHECK TOOL
#   scenarios.sh wine EDITORCHECK_EXE TOOL WINEPREFIX
# Under Wine the scenarios run on real windows, on an Xvfb display of its own with openbox
# (without a window manager Wine waits seconds for every window it maps or destroys); every
# step is posted to its window, so none needs the keyboard focus. Both are stopped again by
# their process ids. Exits 77 (skipped) when something it needs is missing, unless CI=true
# (tests/wine/wine-test.sh).
set -uo pipefail
mode=$1 exe=$2 tool=$3 prefix=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/wine/wine-test.sh"
need_files "$exe"
[ -x "$tool" ] || cannot_run "the command-line tool $tool is not built"
work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
  if [ "$mode" = wine ]; then end_wine "$prefix"; fi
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
    need_programs wine Xvfb winepath openbox
    sh "$here/../../tests/wine/make-prefix.sh" "$prefix" || cannot_run "no Wine prefix"
    start_display "181 189" 1280x1024
    export WINEDEBUG=-all WINEPREFIX="$prefix"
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
