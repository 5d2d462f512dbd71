#!/usr/bin/env bash
# Takes docs/editor-window.png: the editor as a setup request opens it under Wine on an Xvfb
# display of its own (1280 x 1024), a new clip, before the user does anything. Builds the
# plug-in first; the same run checks the editor's exit codes (tests/wine/editor-setup.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j 6 >/dev/null
work="$here/build/editor-screenshot"
mkdir -p "$work"
bash "$here/tests/wine/editor-setup.sh" "$here/build/win32/bin" "$work/wineprefix" "$work" "$work/shot.png"
cp "$work/shot.png" "$here/docs/editor-window.png"
echo "wrote docs/editor-window.png"
