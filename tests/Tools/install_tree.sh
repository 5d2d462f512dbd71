#!/usr/bin/env bash
# "cmake --install" as a user runs it: only the tool among the programs, the help page with its
# pictures where "vellumdrifter help" finds it, the JPEG library the installed tool and the
# installed frei0r source load, and, when the win32 preset was built, the standalone editor with
# the help page and its pictures beside the plug-in.
set -u
build=$1
dir=$2
frei0r=${3:-yes}
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$dir/prefix" >install.log 2>&1 || fail "cmake --install: $(cat install.log)"
[ "$(ls prefix/bin)" = vellumdrifter ] || fail "bin holds more than the tool: $(ls prefix/bin | tr '\n' ' ')"

# Every picture the page names lies beside it.
pictures_beside() {
  local page=$1
  [ -f "$page" ] || { echo "no page $page"; return 1; }
  for img in $(grep -o 'src="[^"]*"' "$page" | sed 's/src="//; s/"$//'); do
    [ -f "$(dirname "$page")/$img" ] || { echo "$page: no $img beside it"; return 1; }
  done
}
page=$(prefix/bin/vellumdrifter help) || fail "help: exit $?"
why=$(pictures_beside "$page") || fail "help names $page: $why"

# The installed tool reads a JPEG through the library in lib/vellumdrifter.
/usr/bin/python3 -c "
from PIL import Image
Image.new('RGB', (64, 48), (30, 120, 200)).save('pic.jpg', quality=95)
" || fail "Pillow could not write the picture"
mkdir -p settings
prefix/bin/vellumdrifter new pic.jpg -o show.vdx --duration 3 >/dev/null 2>err.txt || fail "new pic.jpg: $(cat err.txt)"
prefix/bin/vellumdrifter render show.vdx -o - --size 64x48 --settings settings >tool.bgra 2>err.txt \
  || fail "installed render: $(cat err.txt)"
[ "$(stat -c %s tool.bgra 2>/dev/null)" = $((64 * 48 * 4 * 3)) ] || fail "installed render gave no frames"

# The installed frei0r source gives the same frames, from the folder FREI0R_PATH names.
if [ "$frei0r" = yes ] && command -v ffmpeg >/dev/null; then
  [ -f prefix/lib/frei0r-1/vellumdrifter.so ] || fail "no frei0r source in lib/frei0r-1"
  FREI0R_PATH="$dir/prefix/lib/frei0r-1" XDG_CONFIG_HOME="$dir/config" ffmpeg -hide_banner -loglevel error -f lavfi \
    -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/show.vdx" \
    -frames:v 3 -f rawvideo -pix_fmt rgba clip.rgba 2>err.txt || fail "installed frei0r source: $(cat err.txt)"
  /usr/bin/python3 -c "
a, b = open('tool.bgra', 'rb').read(), open('clip.rgba', 'rb').read()
assert len(a) == len(b) and all((a[i + 2], a[i + 1], a[i]) == (b[i], b[i + 1], b[i + 2]) for i in range(0, len(a), 4))
" || fail "the installed frei0r source's frames differ from the installed tool's"
fi

if [ -f prefix/lib/vellumdrifter/win32/vellumdrifter-edit.exe ]; then
  why=$(pictures_beside prefix/lib/vellumdrifter/win32/Vellumdrifter.html) || fail "beside the plug-in: $why"
fi

# The work folder stays only when a check failed, to be looked at.
if [ "$failures" = 0 ]; then echo "install tree: all checks passed"; cd / && rm -rf "$dir"; exit 0; fi
exit 1
