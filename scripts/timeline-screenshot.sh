#!/usr/bin/env bash
# Saves docs/timeline.png: the editor's timeline under Wine on an Xvfb display of its own, over
# a show with four keys, a hold and two eases, with the current time on the third key. Needs
# the win32 and native builds (build/win32/bin, build/native).
# usage: scripts/timeline-screenshot.sh [OUT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs/timeline.png}
mkdir -p "$(dirname "$out")"
bash "$here/tests/TimeLine/timeline-wine.sh" "$here/build/win32/bin" \
  "$here/build/native/Tools/vellumdrifter/vellumdrifter" "$here/build/native/timeline-wineprefix" \
  "$here/build/native/timeline-screenshot" --screenshot "$out"
