#!/usr/bin/env bash
# Takes screenshots of toolkitdemo.exe under Wine on an Xvfb display of its own: the form, and
# the colour chooser opened from its colour field, side by side in OUT.png. The display is the
# first free one of VD_DISPLAYS ("FIRST LAST").
# usage: screenshot.sh [WIN32_BIN_DIR] [OUT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/win32/bin}
out=${2:-$here/build/toolkit-demo.png}
prefix=$here/build/toolkitdemo-wineprefix
exe=$bin/toolkitdemo.exe
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first"; exit 1; }
mkdir -p "$prefix" "$(dirname "$out")"
display=""
read -r first last <<<"$(printf '%s' "${VD_DISPLAYS:-121 160}" | tr '-' ' ')"
for n in $(seq "$first" "$last"); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
work=$(mktemp -d)
shot() {
  DISPLAY=":$display" WINEDEBUG=-all WINEPREFIX="$prefix" wine "$exe" "$@" >/dev/null 2>&1 &
  # Wait until the demo's window is up (its beige background shows), then let it settle.
  for _ in $(seq 60); do
    sleep 1
    DISPLAY=":$display" import -window root "$work/probe.png"
    if /usr/bin/python3 -c "import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGB'); sys.exit(0 if (236, 233, 216) in [c for _, c in im.getcolors(1 << 20)] else 1)" "$work/probe.png" 2>/dev/null; then
      break
    fi
  done
  sleep 2
  DISPLAY=":$display" import -window root "$work/shot$#.png"
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  sleep 1
}
shot
shot --open-colour
# Each shot cut to the demo's window (no window manager: the rest is the empty black screen).
convert "$work/shot0.png" -trim +repage "$work/form.png"
convert "$work/shot1.png" -trim +repage "$work/chooser.png"
convert "$work/form.png" -size 12x1 xc:white "$work/chooser.png" -background white -gravity center +append +repage "$out"
rm -rf "$work"
echo "screenshot: $out"
