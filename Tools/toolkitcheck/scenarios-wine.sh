#!/usr/bin/env bash
# Runs the toolkit's window checks on real windows: toolkitcheck.exe under Wine, on an Xvfb
# display of its own that is stopped again by its process id.
# usage: scenarios-wine.sh WIN32_EXE WINEPREFIX
set -euo pipefail
exe=$1 prefix=$2
. "$(dirname "$0")/../../tests/wine/wine-test.sh"
need_files "$exe"
need_programs wine Xvfb
mkdir -p "$prefix"
xvfb=""
trap 'end_wine "$prefix"; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
# A display of our own (from the range VD_DISPLAYS, "FIRST LAST", when several people share
# the machine).
start_display "70 120" 1024x768
WINEDEBUG=-all WINEPREFIX="$prefix" timeout 240 wine "$exe" scenarios
