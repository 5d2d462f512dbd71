#!/usr/bin/env bash
# Runs the drawing scripts natively and under Wine, then compares the two dumps.
# usage: compare.sh NATIVE_TOOL WIN32_EXE WORK_DIR WINEPREFIX
set -euo pipefail
native=$1 exe=$2 work=$3 prefix=$4
. "$(dirname "$0")/../../tests/wine/wine-test.sh"
need_files "$exe"
need_programs wine
rm -rf "$work" && mkdir -p "$work/gdi" "$work/headless" "$work/diff" "$prefix"
trap 'end_wine "$prefix"' EXIT
# Memory surfaces only: no display is needed.
WINEDEBUG=-all WINEPREFIX="$prefix" DISPLAY= wine "$exe" dump "$work/gdi"
"$native" dump "$work/headless"
"$native" compare "$work/gdi" "$work/headless" "$work/diff"
# The dumps and their differences stay only when the surfaces disagreed, to be looked at.
rm -rf "$work"
