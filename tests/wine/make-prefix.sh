#!/bin/sh
# Makes the Wine prefix the Wine tests share, once; exits 77 (skipped) without Wine.
prefix="$1"
command -v wine >/dev/null 2>&1 && command -v wineboot >/dev/null 2>&1 || { echo "wine is not installed"; exit 77; }
[ -f "$prefix/system.reg" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
mkdir -p "$prefix"
wineboot -i || exit 1
# The prefix is complete once its server has written the registry and gone.
wineserver -w
[ -f "$prefix/system.reg" ]
