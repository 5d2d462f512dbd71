#!/usr/bin/env bash
# Runs the toolkit's window checks on real windows: toolkitcheck.exe under Wine, on an Xvfb
# display of its own that is stopped again by its process id.
# usage: scenarios-wine.sh WIN32_EXE WINEPREFIX
set -euo pipefail
exe=$1 prefix=$2
if [ ! -f "$exe" ]; then
  echo "toolkitcheck.exe not built at $exe (build the win32 preset first)"
  exit 77
fi
command -v wine >/dev/null && command -v Xvfb >/dev/null || { echo "wine or Xvfb missing"; exit 77; }
mkdir -p "$prefix"
# A display of our own: the first free number whose server really comes up (from the range
# VD_DISPLAYS, "FIRST LAST", when several people share the machine).
read -r first last <<<"${VD_DISPLAYS:-70 120}"
display="" xvfb=""
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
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
DISPLAY=":$display" WINEDEBUG=-all WINEPREFIX="$prefix" timeout 240 wine "$exe" scenarios
