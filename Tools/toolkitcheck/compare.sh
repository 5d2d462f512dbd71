#!/usr/bin/env bash
# Runs the drawing scripts natively and under Wine, then compares the two dumps.
# usage: compare.sh NATIVE_TOOL WIN32_EXE WORK_DIR WINEPREFIX
set -euo pipefail
native=$1 exe=$2 work=$3 prefix=$4
if [ ! -f "$exe" ]; then
  echo "toolkitcheck.exe not built at $exe (build the win32 preset first)"
  exit 77
fi
command -v wine >/dev/null || { echo "wine is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work/gdi" "$work/headless" "$work/diff" "$prefix"
# Memory surfaces only: no display is needed.
WINEDEBUG=-all WINEPREFIX="$prefix" DISPLAY= wine "$exe" dump "$work/gdi"
"$native" dump "$work/headless"
"$native" compare "$work/gdi" "$work/headless" "$work/diff"
