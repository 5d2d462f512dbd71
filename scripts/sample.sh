#!/usr/bin/env bash
# The main job: builds the command-line tool, makes the sample show over the bundled
# picture and renders it to PNG frames and a contact sheet under build/sample/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target vellumdrifter QuillJpeg

tool=build/native/Tools/vellumdrifter/vellumdrifter
out=build/sample
mkdir -p "$out"
# Ten seconds at 30 frames per second: the whole harbour, the resolution star and the
# lettering, the houses, and a slow roll down to the boats.
"$tool" new samples/harbour.jpg -o "$out/harbour.vdx" --duration 300 \
  --key t=90,x=900,y=620,w=1300 \
  --key t=180,x=1750,y=1250,w=800 \
  --key t=299,x=2300,y=1640,w=950,roll=8
"$tool" info "$out/harbour.vdx"
rm -rf "$out/frames"
"$tool" render "$out/harbour.vdx" -o "$out/frames" --size 960x720 --rate 30 \
  --settings "$out" --sheet "$out/contact-sheet.png"
echo "frames:        $out/frames/frame_00000.png ... frame_00299.png"
echo "contact sheet: $out/contact-sheet.png"
