#!/usr/bin/env bash
# The frei0r source in the real clients: ffmpeg's frei0r_src and melt's frei0r producer render
# a short show, and every frame equals "vellumdrifter render"'s frame of the same show (after
# frei0r's RGBA byte order), through the command line and through an MLT project. The per-clip
# options match the tool's switches; two clips in one process each get their own show; an
# unreadable show or a missing picture gives the placeholder and one line on stderr.
set -u
tool=$1
plugins=$2
dir=$3
missing=""
for c in ffmpeg melt; do command -v $c >/dev/null || missing="$missing $c"; done
if [ -n "$missing" ]; then
  echo "frei0r source: not checked, missing:$missing (scripts/setup.sh installs them)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
rm -rf "$dir" && mkdir -p "$dir/settings" && cd "$dir" || exit 1
export FREI0R_PATH="$plugins" XDG_CONFIG_HOME="$dir/config"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
py=/usr/bin/python3

"$py" -c "
from PIL import Image
im = Image.new('RGB', (64, 48))
im.putdata([((x * 4) % 256, (y * 5) % 256, ((x // 8 + y // 8) % 2) * 200) for y in range(48) for x in range(64)])
im.save('pic.bmp')
im.transpose(Image.FLIP_LEFT_RIGHT).save('other.bmp')
"
"$tool" new pic.bmp -o show.vdx --duration 12 --key t=6,x=20,y=20,w=30 --key t=11,x=40,y=30,w=20,roll=5 >/dev/null || fail "new"
"$tool" new other.bmp -o other.vdx --duration 12 --key t=11,x=30,y=20,w=25 >/dev/null || fail "new other"
"$tool" render show.vdx -o - --size 64x48 --settings config/Vellumdrifter >show.bgra || fail "render"
"$tool" render other.vdx -o - --size 64x48 --settings config/Vellumdrifter >other.bgra || fail "render other"

# Frames equal, RGB of frei0r's RGBA against BGR of the tool's BGRA, and opaque.
same() {
  "$py" - "$1" "$2" "$3" <<'PY'
import sys
bgra, rgba, frames = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), int(sys.argv[3])
n = 64 * 48 * 4
assert len(rgba) == frames * n, 'got %d bytes' % len(rgba)
for k in range(frames):
    a, b = bgra[k * n:(k + 1) * n], rgba[k * n:(k + 1) * n]
    for i in range(0, n, 4):
        assert (a[i + 2], a[i + 1], a[i]) == (b[i], b[i + 1], b[i + 2]), 'frame %d differs at pixel %d' % (k, i // 4)
        assert b[i + 3] == 255, 'frame %d is not opaque' % k
PY
}
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/show.vdx" \
  -frames:v 12 -f rawvideo -pix_fmt rgba ffmpeg.rgba 2>err.txt || fail "ffmpeg: $(cat err.txt)"
same show.bgra ffmpeg.rgba 12 || fail "ffmpeg's frames differ from the tool's"

printf 'description=check\nframe_rate_num=30\nframe_rate_den=1\nwidth=64\nheight=48\nprogressive=1\nsample_aspect_num=1\nsample_aspect_den=1\ndisplay_aspect_num=4\ndisplay_aspect_den=3\ncolorspace=601\n' >profile
# On a loaded machine melt now and then ends at once, with success and no frame written (its
# own start, before our source is asked for a frame): such a run is tried again, twice at most.
for attempt in 1 2 3; do
  timeout 120 melt -quiet -profile "$dir/profile" frei0r.vellumdrifter show="$dir/show.vdx" out=11 \
    -consumer avformat:melt.rgba f=rawvideo pix_fmt=rgba real_time=0 2>err.txt || fail "melt: $(cat err.txt)"
  [ ! -s melt.rgba ] || break
  echo "melt wrote nothing (attempt $attempt)" >&2
done
same show.bgra melt.rgba 12 || fail "melt's frames differ from the tool's"

# Two clips side by side in one ffmpeg: each its own show.
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/show.vdx" -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/other.vdx" \
  -filter_complex "[0][1]vstack" -frames:v 12 -f rawvideo -pix_fmt rgba two.rgba 2>err.txt || fail "two clips: $(cat err.txt)"
"$py" -c "
d = open('two.rgba', 'rb').read(); n = 64 * 48 * 4
open('two-a.rgba', 'wb').write(b''.join(d[k * 2 * n:k * 2 * n + n] for k in range(12)))
open('two-b.rgba', 'wb').write(b''.join(d[k * 2 * n + n:(k + 1) * 2 * n] for k in range(12)))
"
same show.bgra two-a.rgba 12 || fail "the first of two clips is not its show"
same other.bgra two-b.rgba 12 || fail "the second of two clips is not its show"

# The per-clip render options, each against the tool with the same switch: parameters in
# frei0r's order (show, rate, draft, blur, fields, pictures).
for opt in "draft --draft y|n|n" "blur --blur n|y|n" "fields --fields n|n|y"; do
  read -r name flag switches <<<"$opt"
  "$tool" render show.vdx -o - --size 64x48 --settings config/Vellumdrifter $flag >$name.bgra || fail "render $flag"
  ffmpeg -hide_banner -loglevel error -f lavfi \
    -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/show.vdx|30|$switches" \
    -frames:v 12 -f rawvideo -pix_fmt rgba $name.rgba 2>err.txt || fail "$name: ffmpeg: $(cat err.txt)"
  cmp -s show.bgra $name.bgra && fail "$flag renders as without it"
  same $name.bgra $name.rgba 12 || fail "$name: the clip's frames differ from the tool's $flag"
done

# A clip at half the host's rate: each of its frames twice, in step, though ffmpeg rounds the
# host's times to the millisecond.
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=15:filter_name=vellumdrifter:filter_params=$dir/show.vdx|15" \
  -frames:v 6 -f rawvideo -pix_fmt rgba rate15.rgba 2>err.txt || fail "rate 15: ffmpeg: $(cat err.txt)"
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/show.vdx|15" \
  -frames:v 12 -f rawvideo -pix_fmt rgba rate15at30.rgba 2>err.txt || fail "rate 15 at 30: ffmpeg: $(cat err.txt)"
"$py" - <<'PY' || fail "a clip at half the host's rate does not show each frame twice"
own, host, n = open('rate15.rgba', 'rb').read(), open('rate15at30.rgba', 'rb').read(), 64 * 48 * 4
assert len(own) == 6 * n and len(host) == 12 * n, (len(own), len(host))
got = [next((k for k in range(6) if own[k * n:(k + 1) * n] == host[i * n:(i + 1) * n]), None) for i in range(12)]
assert got == [i // 2 for i in range(12)], got
PY

# A picture moved away: found through the pictures parameter, else the placeholder and one line.
mkdir -p moved elsewhere && cp pic.bmp moved/ && "$tool" new moved/pic.bmp -o moved.vdx --duration 12 \
  --key t=6,x=20,y=20,w=30 --key t=11,x=40,y=30,w=20,roll=5 >/dev/null && mv moved/pic.bmp elsewhere/ \
  || fail "moved show"
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/moved.vdx|30|n|n|n|$dir/elsewhere" \
  -frames:v 12 -f rawvideo -pix_fmt rgba found.rgba 2>err.txt || fail "pictures: ffmpeg: $(cat err.txt)"
same show.bgra found.rgba 12 || fail "the picture in the pictures folder was not used"
[ -s err.txt ] && fail "pictures: said $(cat err.txt)"
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/moved.vdx" \
  -frames:v 3 -f rawvideo -pix_fmt rgba missing.rgba 2>err.txt || fail "missing picture: ffmpeg failed: $(cat err.txt)"
[ "$(stat -c %s missing.rgba 2>/dev/null)" = $((64 * 48 * 4 * 3)) ] || fail "missing picture: no frames"
[ "$(grep -c 'vellumdrifter:' err.txt)" = 1 ] && grep -q "moved/pic.bmp: the picture cannot be loaded" err.txt \
  || fail "missing picture: $(cat err.txt)"

# A project as the editors built on MLT save it (a producer of this service in a playlist
# and a track), played by melt.
cat >project.mlt <<EOF
<?xml version="1.0" encoding="utf-8"?>
<mlt LC_NUMERIC="C" version="7.0.0">
  <profile description="check" width="64" height="48" progressive="1" sample_aspect_num="1" sample_aspect_den="1"
    display_aspect_num="4" display_aspect_den="3" frame_rate_num="30" frame_rate_den="1" colorspace="601"/>
  <producer id="show" in="0" out="11">
    <property name="mlt_service">frei0r.vellumdrifter</property>
    <property name="show">$dir/show.vdx</property>
  </producer>
  <playlist id="playlist0"><entry producer="show" in="0" out="11"/></playlist>
  <tractor id="tractor0" in="0" out="11"><track producer="playlist0"/></tractor>
</mlt>
EOF
for attempt in 1 2 3; do
  timeout 120 melt -quiet project.mlt -consumer avformat:project.rgba f=rawvideo pix_fmt=rgba real_time=0 2>err.txt \
    || fail "melt project: $(cat err.txt)"
  [ ! -s project.rgba ] || break
done
same show.bgra project.rgba 12 || fail "the MLT project's frames differ from the tool's"

# A show that cannot be read: the placeholder and one clear line, no crash.
printf 'not a show' >junk.vdx
ffmpeg -hide_banner -loglevel error -f lavfi \
  -i "frei0r_src=size=64x48:framerate=30:filter_name=vellumdrifter:filter_params=$dir/junk.vdx" \
  -frames:v 2 -f rawvideo -pix_fmt rgba junk.rgba 2>err.txt || fail "junk show: ffmpeg failed: $(cat err.txt)"
[ "$(stat -c %s junk.rgba 2>/dev/null)" = $((64 * 48 * 4 * 2)) ] || fail "junk show: no frames"
[ "$(grep -c 'vellumdrifter:' err.txt)" = 1 ] && grep -q "holds no show" err.txt || fail "junk show: $(cat err.txt)"

# The work folder stays only when a check failed, to be looked at.
if [ "$failures" = 0 ]; then echo "frei0r source: all checks passed"; cd / && rm -rf "$dir"; exit 0; fi
exit 1
