#!/usr/bin/env bash
# The soak run, before each release (not part of scripts/test.sh): the plug-in held loaded
# under Wine as a host holds it, answering 20 000 render requests in one process -- two
# clips in turn (the second one's show changed every 500 requests), three frame sizes,
# fields on and off -- and a setup request every 5 000 whose editor closes itself. Reports
# the resident memory and open handles over the run (flat over the second half is the
# pass) and compares the frames of the checkpoints with the native build's.
#
#   bash scripts/soak.sh [REQUESTS]        (work files in build/soak/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
requests=${1:-20000}

bash scripts/setup.sh >/dev/null
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j 6 >/dev/null
cmake --preset native >/dev/null && cmake --build --preset native -j 6 >/dev/null

bin=$root/build/win32/bin
tool=$root/build/native/Tools/vellumdrifter/vellumdrifter
frames=$root/build/native/Tools/hostframes/hostframes
work=$root/build/soak
prefix=$root/build/soak/wineprefix
py=/usr/bin/python3
mkdir -p "$work/native-settings"
cd "$work"

# Two small pictures, so that reading a show (which the clips' turns ask for on every
# request) costs little, and three shows: A, B and B changed.
convert "$root/samples/harbour.jpg" -resize 640x480! picture-a.bmp
convert "$root/samples/harbour.jpg" -crop 50%x50%+200+100 -resize 480x360! picture-b.tga
"$tool" new picture-a.bmp -o A.vdx --duration 300 \
  --key t=0,x=320,y=240,w=640 --key t=150,x=200,y=150,w=240,roll=15 --key t=299,x=450,y=300,w=320 >/dev/null
"$tool" new picture-b.tga -o B.vdx --duration 300 --ease-type none \
  --key t=0,x=240,y=180,w=480 --key t=299,x=120,y=90,w=100,tiltx=20 >/dev/null
"$tool" new picture-b.tga -o B2.vdx --duration 300 \
  --key t=0,x=100,y=100,w=200 --key t=120,x=300,y=250,w=150 --key t=299,x=240,y=180,w=480 >/dev/null

sh "$root/tests/wine/make-prefix.sh" "$prefix" >/dev/null
rm -f "$prefix/drive_c/windows/Vellumdrifter.ini"

# A display of our own for the editor's windows (numbers 101 to 110), stopped by its id.
xvfb="" host="" sampler=""
cleanup() {
  [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
  [ -z "$host" ] || kill "$host" 2>/dev/null || true
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
display=""
for n in $(seq 101 110); do
  [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    { [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb" 2>/dev/null; } && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  xvfb=""
done
[ -n "$display" ] || { echo "soak: no display could be started"; exit 1; }
export DISPLAY=":$display" WINEDEBUG=-all WINEPREFIX="$prefix"

start=$(date +%s)
wine "$bin/vdhost.exe" soak --record A.vdx --record2 B.vdx --record2-changed B2.vdx --requests "$requests" \
  --out soak-frames.raw >soak.out 2>soak.err &
host=$!
# The Linux side of the same process: resident set and open descriptors.
: >linux-use.txt
(
  while kill -0 "$host" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$host/status" 2>/dev/null || true)
    fds=$(ls "/proc/$host/fd" 2>/dev/null | wc -l)
    [ -z "$rss" ] || echo "$(date +%s) $rss $fds" >>linux-use.txt
    sleep 2
  done
) &
sampler=$!
status=0
wait "$host" || status=$?
host=""
wait "$sampler" 2>/dev/null || true
sampler=""
seconds=$(($(date +%s) - start))
[ "$status" -eq 0 ] || { echo "soak: vdhost ended with $status"; cat soak.err; exit 1; }

# Not exec: the display and the Wine server are stopped on the way out.
"$py" - "$frames" "$requests" "$seconds" <<'EOF'
import re, subprocess, sys
frames_tool, requests, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
out = open("soak.out").read()
use = [tuple(map(int, m)) for m in re.findall(r"^use (\d+) working-set-kb (\d+) next-handle (\d+) gdi-objects (\d+) windows (\d+)$", out, re.M)]
setups = re.findall(r"^setup (\d+) result (-?\d+)$", out, re.M)
failed = re.findall(r"^request (\d+): result (-?\d+)$", out, re.M)
ok = True
print(f"soak: {requests} render requests in {seconds} s, {len(setups)} setup requests "
      f"(results {', '.join(r for _, r in setups) or 'none'}), {len(failed)} failed requests")
if failed:
    ok = False
# Samples every 600 requests, at the same point of the sizes' and fields' cycle. Flat: the
# second half ends where it began and never rises above what the first half reached.
first = [u for u in use if 0 < u[0] <= requests // 2]
half = [u for u in use if u[0] >= requests // 2]
for name, i, slack in (("working set KB", 1, 2048), ("next handle", 2, 0), ("GDI objects", 3, 0),
                       ("windows", 4, 0)):
    lo, hi = min(u[i] for u in half), max(u[i] for u in half)
    flat = half[-1][i] - half[0][i] <= slack and hi <= max(u[i] for u in first or half) + slack
    ok = ok and flat
    print(f"  {name:16s} after request 0: {use[0][i]:7d}  at {half[0][0]}: {half[0][i]:7d}  at the end: "
          f"{half[-1][i]:7d}  second half {lo}..{hi}  {'flat' if flat else 'GROWING'}")
try:
    linux = [tuple(map(int, l.split())) for l in open("linux-use.txt") if l.strip()]
except OSError:
    linux = []
if linux:
    second = linux[len(linux) // 2:]
    print(f"  Linux VmRSS KB  first sample {linux[0][1]}, second half {min(r[1] for r in second)}..{max(r[1] for r in second)}, last {linux[-1][1]}")
    print(f"  Linux open fds  first sample {linux[0][2]}, second half {min(r[2] for r in second)}..{max(r[2] for r in second)}, last {linux[-1][2]}")
raw = open("soak-frames.raw", "rb").read()
checks = re.findall(r"^checkpoint (\d+) show (\S+) width (\d+) height (\d+) part (\d+) total (\d+) rate (\d+) offset (\d+)$", out, re.M)
files = {"record": "A.vdx", "record2": "B.vdx", "record2-changed": "B2.vdx"}
same = 0
for i, show, w, h, part, total, rate, offset in checks:
    w, h, offset = int(w), int(h), int(offset)
    subprocess.run([frames_tool, "--record", files[show], "--width", str(w), "--height", str(h), "--part", part,
                    "--total", total, "--rate", rate, "--settings", "native-settings", "--out", "native.raw"], check=True)
    native = open("native.raw", "rb").read()
    plugin = raw[offset:offset + w * h * 4]
    if native == plugin:
        same += 1
    else:
        ok = False
        differ = sum(1 for a, b in zip(native, plugin) if a != b)
        print(f"  checkpoint {i} ({show}, {w}x{h}, part {part}, rate {rate}): {differ} bytes differ from the native frame")
print(f"  checkpoints: {same} of {len(checks)} frames equal to the native build's, byte for byte")
print("soak: " + ("passed" if ok and checks else "FAILED"))
sys.exit(0 if ok and checks else 1)
EOF
