#!/usr/bin/env bash
# "vellumdrifter render" and "info" end to end: PNG frames, raw frames of the right size,
# Targa stills that another program (Pillow) opens, fields, a contact sheet; bad words give
# exit code 2 and one line on stderr, unreadable files exit code 1.
set -u
tool=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
py=/usr/bin/python3

# A 64 x 48 picture with detail, written by Pillow.
"$py" -c "
from PIL import Image
im = Image.new('RGB', (64, 48))
im.putdata([((x * 4) % 256, (y * 5) % 256, ((x // 8 + y // 8) % 2) * 200) for y in range(48) for x in range(64)])
im.save('pic.bmp')
" || fail "Pillow could not write the picture"
"$tool" new pic.bmp -o show.vdx --duration 12 --key t=6,x=20,y=20,w=30 --key t=11,x=40,y=30,w=20,roll=5 >/dev/null 2>err.txt \
  || fail "new: $(cat err.txt)"

"$tool" render show.vdx -o png --size 64x48 --settings . --sheet sheet.png 2>err.txt || fail "render png: $(cat err.txt)"
[ "$(ls png | wc -l)" = 12 ] || fail "expected 12 PNG frames, got $(ls png | wc -l)"
"$py" -c "
from PIL import Image
im = Image.open('png/frame_00000.png'); assert im.size == (64, 48), im.size
Image.open('sheet.png').verify()
" || fail "PNG frames do not open"
# The contact sheet labels each of its twelve frames under the frame: ink in every label strip,
# and no two labels alike (each names its own frame number and timecode).
"$py" -c "
from PIL import Image
im = Image.open('sheet.png').convert('L')
columns, rows, thumb_w, gutter, label_h = 4, 3, 320, 8, 12
thumb_h = thumb_w * 48 // 64
assert im.size == (columns * (thumb_w + gutter) + gutter, rows * (thumb_h + label_h + gutter) + gutter), im.size
labels = []
for k in range(columns * rows):
    left = gutter + (k % columns) * (thumb_w + gutter)
    top = gutter + (k // columns) * (thumb_h + label_h + gutter) + thumb_h
    strip = im.crop((left, top, left + thumb_w, top + label_h)).tobytes()
    assert max(strip) >= 200, 'no label under frame %d' % k
    labels.append(strip)
assert len(set(labels)) == len(labels), 'two labels are alike'
" || fail "the contact sheet's labels"

"$tool" render show.vdx -o - --size 64x48 --range 2-4 --settings . >frames.raw 2>err.txt || fail "render raw: $(cat err.txt)"
[ "$(stat -c %s frames.raw)" = $((64 * 48 * 4 * 3)) ] || fail "raw output is $(stat -c %s frames.raw) bytes"
# The raw frame 2 is the PNG frame 2, top row first.
"$py" -c "
from PIL import Image
raw = open('frames.raw', 'rb').read()[:64 * 48 * 4]
png = Image.open('png/frame_00002.png').convert('RGB').tobytes()
bgr = bytes(b for i in range(0, len(raw), 4) for b in (raw[i + 2], raw[i + 1], raw[i]))
assert bgr == png, 'raw and PNG frames differ'
" || fail "raw frame differs from the PNG frame"

# Frames rendered by worker threads come out in order and byte for byte as the plug-in's
# requests one after another (--threads 1): whole frames, fields with motion blur, a range,
# PNG files and Targa stills.
for opts in "" "--fields --blur --rate 30" "--range 3-9 --video-colors off"; do
  # shellcheck disable=SC2086
  "$tool" render show.vdx -o - --size 64x48 $opts --threads 1 --settings . >one.raw 2>err.txt || fail "requests ($opts): $(cat err.txt)"
  for jobs in 1 2 5 16; do
    # shellcheck disable=SC2086
    "$tool" render show.vdx -o - --size 64x48 $opts --jobs $jobs --settings . >many.raw 2>err.txt \
      || fail "jobs $jobs ($opts): $(cat err.txt)"
    cmp -s one.raw many.raw || fail "--jobs $jobs ($opts) renders other frames than the requests"
  done
done
"$tool" render show.vdx -o png4 --size 64x48 --jobs 4 --settings . 2>err.txt || fail "png jobs 4: $(cat err.txt)"
"$tool" render show.vdx -o png1 --size 64x48 --threads 1 --settings . 2>err.txt || fail "png requests: $(cat err.txt)"
diff -r png1 png4 >/dev/null || fail "PNG frames of --jobs 4 differ from the requests"
"$tool" render show.vdx -o tga4 --size 64x48 --range 2-5 --format tga --jobs 3 --settings . 2>err.txt || fail "tga jobs: $(cat err.txt)"
"$tool" render show.vdx -o tga1 --size 64x48 --range 2-5 --format tga --threads 1 --settings . 2>err.txt || fail "tga requests: $(cat err.txt)"
diff -r tga1 tga4 >/dev/null || fail "Targa stills of --jobs 3 differ from the requests"
# Frames of a megabyte and more go into a pipe as pages of their own, and stay whole after
# the tool has ended and before the reader has read them.
"$tool" render show.vdx -o - --size 640x480 --range 0-6 --threads 1 --settings . >big.raw 2>err.txt || fail "big raw: $(cat err.txt)"
for jobs in 1 3; do
  "$tool" render show.vdx -o - --size 640x480 --range 0-6 --jobs $jobs --settings . 2>err.txt | (sleep 1; cat) >piped.raw \
    || fail "big raw into a pipe: $(cat err.txt)"
  cmp -s big.raw piped.raw || fail "--jobs $jobs: frames into a pipe differ from the requests' frames"
done
# Raw frames leave the workers' buffers bottom row last; the sheet beside them shows the
# frames the PNG run showed.
"$tool" render show.vdx -o - --size 64x48 --jobs 3 --settings . --sheet sheet-raw.png >/dev/null 2>err.txt \
  || fail "raw with a sheet: $(cat err.txt)"
cmp -s sheet.png sheet-raw.png || fail "the sheet of a raw run differs from the sheet of the PNG run"

"$tool" render show.vdx -o tga --size 64x48 --range 3-3 --format tga --settings . 2>err.txt || fail "render tga: $(cat err.txt)"
"$py" -c "
from PIL import Image
t = Image.open('tga/frame_00003.tga'); assert t.size == (64, 48) and t.mode == 'RGBA', (t.size, t.mode)
p = Image.open('png/frame_00003.png').convert('RGB')
assert t.convert('RGB').tobytes() == p.tobytes(), 'Targa still differs from the PNG frame'
" || fail "Targa still does not open as the same frame"

"$tool" render show.vdx -o fields --size 64x48 --rate 30 --fields --range 0-1 --settings . 2>err.txt || fail "fields: $(cat err.txt)"
[ "$(ls fields | wc -l)" = 2 ] || fail "expected 2 interlaced frames"

# A picture moved away is found in the folder given with --pictures.
mkdir -p moved && cp show.vdx moved/show.vdx && mv pic.bmp moved/pic.bmp
"$tool" render moved/show.vdx -o movedpng --size 64x48 --range 2-2 --pictures moved --settings . 2>err.txt \
  || fail "render with --pictures: $(cat err.txt)"
cmp -s movedpng/frame_00002.png png/frame_00002.png || fail "the picture in the --pictures folder was not used"
# Without the folder the picture is missing: one line saying so, exit code 1.
"$tool" render moved/show.vdx -o missing --size 64x48 --settings . >out.txt 2>err.txt
rc=$?
[ "$rc" = 1 ] || fail "missing picture: exit $rc"
grep -q "Can't open graphics file" err.txt || fail "missing picture: $(cat err.txt)"
[ "$(wc -l <err.txt)" = 1 ] || fail "missing picture: stderr is not one line"
# With errors kept quiet the placeholder is rendered instead.
printf '[Vellumdrifter]\r\nShowPicError=0\r\n' >quiet/Vellumdrifter.ini 2>/dev/null || { mkdir -p quiet && printf '[Vellumdrifter]\r\nShowPicError=0\r\n' >quiet/Vellumdrifter.ini; }
"$tool" render moved/show.vdx -o placeholder --size 64x48 --range 0-0 --settings quiet 2>err.txt || fail "placeholder: $(cat err.txt)"
[ -f placeholder/frame_00000.png ] || fail "no placeholder frame"
[ "$(wc -l <err.txt)" = 1 ] && grep -q "pic.bmp: the picture could not be loaded; the placeholder is rendered" err.txt \
  || fail "placeholder without a word: $(cat err.txt)"
mv moved/pic.bmp pic.bmp

"$tool" info show.vdx >info.txt 2>&1 || fail "info: $(cat info.txt)"
grep -q "picture:.*pic.bmp" info.txt || fail "info names no picture: $(cat info.txt)"
grep -q "keys: *3" info.txt || fail "info lists no three keys: $(cat info.txt)"

check_refused() {
  want=$1
  shift
  "$tool" "$@" >out.txt 2>err.txt
  rc=$?
  [ "$rc" = "$want" ] || fail "'$*': exit $rc, expected $want"
  [ "$(wc -l <err.txt)" = 1 ] || fail "'$*': stderr is not one line: $(cat err.txt)"
}
check_refused 2 render show.vdx --size 10x10
check_refused 2 render show.vdx --rate 12 --fields
check_refused 2 render show.vdx --range 5-2
check_refused 2 render show.vdx --bogus
check_refused 2 render show.vdx --jobs 0
check_refused 2 render show.vdx --jobs 17
# Numbers are typed in decimal: hex, exponents, signs and spaces are refused, never read as
# another number.
for words in "--rate 0x1e" "--rate 1e1" "--rate +30" "--rate 30." "--size 64x+48" "--size 0x40x48" \
  "--frames 0x1e" "--frames -3" "--jobs 0x2" "--threads 0x1" "--range 0x1-3" "--range 1-+3" "--range 1-" \
  "--frames=' 5'"; do
  eval check_refused 2 render show.vdx -o typed "$words"
done
check_refused 2 render
check_refused 2 frobnicate
check_refused 1 render missing.vdx -o x
printf 'not a show' >junk.vdx
check_refused 1 render junk.vdx -o x
check_refused 1 info junk.vdx
head -c 300 show.vdx >cut.vdx
check_refused 1 info cut.vdx
# A key holding a number that is not finite is damaged: info lists the keys before it and
# says the others are cut short or damaged, not merely that the record holds fewer.
/usr/bin/python3 - show.vdx nan.vdx <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], "rb").read())
at = b.rfind(struct.pack("<f", 40.0))  # the last key's centre
b[at:at + 4] = struct.pack("<f", float("nan"))
open(sys.argv[2], "wb").write(b)
PY
"$tool" info nan.vdx >info.txt 2>&1 || fail "info of a damaged key: $(cat info.txt)"
grep -q "keys: *2 (the record claims 3; the others are cut short or damaged)" info.txt \
  || fail "info of a damaged key: $(cat info.txt)"
check_refused 2 render show.vdx --range 50-60 -o x


# Help and version on every command.
for c in "" render info new; do
  "$tool" $c --help >out.txt 2>err.txt || fail "'$c --help' exits $?"
  grep -qi usage out.txt || fail "'$c --help' prints no usage"
done
"$tool" render -h | grep -q -- "--video-colors" || fail "render -h lists no --video-colors"
"$tool" --version | grep -q "^vellumdrifter [0-9]" || fail "--version: $("$tool" --version 2>&1)"

# Outputs never overwrite inputs or take the wrong format, and leave no partial files.
cp show.vdx keep.vdx
check_refused 2 render show.vdx --sheet show.vdx
check_refused 2 render show.vdx --sheet sheet.tga
cmp -s show.vdx keep.vdx || fail "--sheet touched the show"
"$tool" render show.vdx -o - --size 64x48 --settings . >/dev/full 2>err.txt
rc=$?
[ "$rc" = 1 ] && grep -q "standard output: No space left" err.txt || fail "full output: exit $rc, $(cat err.txt)"
"$tool" render show.vdx -o deep/er/frames --size 64x48 --range 0-5 --settings . 2>err.txt || fail "nested -o: $(cat err.txt)"
[ "$(ls deep/er/frames | wc -l)" = 6 ] || fail "nested -o: not 6 frames"
"$tool" render show.vdx -o deep/er/frames --size 64x48 --range 0-2 --settings . 2>err.txt || fail "re-render: $(cat err.txt)"
grep -q "3 older frame files" err.txt || fail "no word on the older frames: $(cat err.txt)"
"$tool" render show.vdx -o deep/er/frames --size 64x48 --range 0-2 --clean --settings . 2>err.txt || fail "--clean: $(cat err.txt)"
[ "$(ls -A deep/er/frames | wc -l)" = 3 ] || fail "--clean left $(ls -A deep/er/frames)"
[ ! -e Vellumdrifter.ini ] || fail "render wrote the settings file without being asked"
"$tool" render show.vdx -o saved --size 64x48 --range 0-0 --settings . --save-settings 2>err.txt
[ -e Vellumdrifter.ini ] || fail "--save-settings wrote no settings file"
rm -f Vellumdrifter.ini
# Settings that cannot be saved where they were asked to go are no success.
check_refused 1 render show.vdx -o saved --size 64x48 --range 0-0 --settings no-such-folder --save-settings
grep -q "cannot write the settings file no-such-folder/Vellumdrifter.ini" err.txt || fail "unsaved settings: $(cat err.txt)"

# A show made in the editor under Wine names its picture on Wine's drive Z: (the Unix root),
# with backslashes; it renders here as it is, a JPEG too (its library opens the file by
# name). Another drive stays a picture that is missing.
"$py" -c "from PIL import Image; Image.open('pic.bmp').save('pic.jpg', quality=90)"
for pic in pic.bmp pic.jpg; do
  "$tool" new "$pic" -o unix.vdx --duration 2 >/dev/null 2>&1
  rm -rf unix wine
  "$tool" render unix.vdx -o unix --size 64x48 --settings . 2>/dev/null
  for drive in Z C; do
    "$py" -c "
import os
unix = os.path.abspath('$pic').encode()
record = bytearray(open('unix.vdx', 'rb').read())
at = record.find(unix + b'\\0')
assert at > 0, 'no picture path in the show'
wine = b'$drive:' + unix.replace(b'/', b'\\\\')
record[at:at + len(wine) + 1] = wine + b'\\0'
open('wine-$drive.vdx', 'wb').write(record)
" || fail "could not write a show with a Wine path"
  done
  "$tool" info wine-Z.vdx 2>/dev/null | grep -qF 'Z:\' || fail "$pic: the show does not keep the Wine path"
  "$tool" render wine-Z.vdx -o wine --size 64x48 --settings . 2>err.txt || fail "$pic, Wine path: $(cat err.txt)"
  cmp -s wine/frame_00001.png unix/frame_00001.png || fail "$pic: the Wine path gives another picture"
  check_refused 1 render wine-C.vdx -o other-drive --size 64x48 --settings .
done

# A FIFO as the show or as the picture is refused at once instead of hanging.
mkfifo pipe.vdx pipe.bmp
timeout 10 "$tool" render pipe.vdx -o x >out.txt 2>err.txt
rc=$?
[ "$rc" = 1 ] || fail "FIFO show: exit $rc"
timeout 10 "$tool" new pipe.bmp -o fifo.vdx >out.txt 2>err.txt
rc=$?
[ "$rc" = 1 ] || fail "FIFO picture: exit $rc $(cat err.txt)"

# Ctrl-C or SIGTERM stops after the frame in hand: every frame file is complete.
"$tool" new pic.bmp -o long.vdx --duration 4000 --key t=3999,x=40,y=30,w=20 >/dev/null 2>&1
"$tool" render long.vdx -o stopped --size 640x480 --settings . 2>err.txt &
pid=$!
sleep 1
kill -TERM $pid
wait $pid
rc=$?
[ "$rc" = 130 ] || fail "SIGTERM: exit $rc $(cat err.txt)"
"$py" -c "
import glob
from PIL import Image
names = sorted(glob.glob('stopped/*'))
assert names, 'no frames before the stop'
for n in names:
    assert n.endswith('.png') and '/frame_' in n, n
    Image.open(n).load()
" || fail "a frame file is partial or misnamed after SIGTERM"

# The camera's shape follows --size unless a setting or --aspect says otherwise; a setting
# file with LF line ends is read.
mkdir -p lf && printf '[Vellumdrifter]\nAspectMode=5625\n' >lf/Vellumdrifter.ini
"$tool" render show.vdx -o lfpng --range 0-0 --settings lf 2>err.txt || fail "LF settings: $(cat err.txt)"
"$py" -c "
from PIL import Image
assert Image.open('lfpng/frame_00000.png').size == (1280, 720), Image.open('lfpng/frame_00000.png').size
" || fail "an LF settings file was not read"
"$tool" render show.vdx -o wide --size 192x108 --range 0-0 --settings . 2>err.txt || fail "wide: $(cat err.txt)"
[ ! -s err.txt ] || fail "a 16:9 size with no aspect setting warns: $(cat err.txt)"
"$tool" render show.vdx -o wide --size 192x108 --range 0-0 --aspect 4:3 --settings . 2>err.txt || fail "wide 4:3: $(cat err.txt)"
grep -q "camera aspect 4:3 (from --aspect) on 192x108" err.txt || fail "no word on the stretched aspect: $(cat err.txt)"
# Video sizes of pixels that are not square take a 4:3 or 16:9 camera without a word; 16:9 on a
# square 4:3 size still gets one.
for c in "720x486 4:3" "720x576 16:9" "704x480 letterbox" "1440x1080 16:9"; do
  read -r size aspect <<<"$c"
  "$tool" render show.vdx -o video --size $size --range 0-0 --aspect $aspect --settings . 2>err.txt || fail "$c: $(cat err.txt)"
  [ ! -s err.txt ] || fail "$c warns: $(cat err.txt)"
done
"$tool" render show.vdx -o video --size 640x480 --range 0-0 --aspect 16:9 --settings . 2>err.txt || fail "640x480 16:9: $(cat err.txt)"
grep -q "on 640x480 frames: the picture is stretched" err.txt || fail "no word on 16:9 over 640x480: $(cat err.txt)"
# The thinnest camera (1:100) on frames twice as thin is stretched as much as any.
"$tool" render show.vdx -o thin --size 4000x20 --range 0-0 --settings . 2>err.txt || fail "thin: $(cat err.txt)"
grep -q "on 4000x20 frames: the picture is stretched" err.txt || fail "no word on the stretched thin frames: $(cat err.txt)"

# A count with a leading zero is the decimal count, not an octal one.
"$tool" render show.vdx -o zero --size 64x48 --frames 010 --settings . 2>err.txt || fail "--frames 010: $(cat err.txt)"
[ "$(ls zero | wc -l)" = 10 ] || fail "--frames 010 rendered $(ls zero | wc -l) frames, not 10"

# A progressive rate of 48 or more still covers the whole move; decimal rates are accepted.
"$tool" render show.vdx -o r30 --size 64x48 --rate 30 --range 11-11 --settings . 2>/dev/null
"$tool" render show.vdx -o r60 --size 64x48 --rate 60 --range 11-11 --settings . 2>err.txt || fail "rate 60: $(cat err.txt)"
cmp -s r30/frame_00011.png r60/frame_00011.png || fail "--rate 60 does not end where --rate 30 ends"
"$tool" render show.vdx -o r2997 --size 64x48 --rate 29.97 --range 0-0 --settings . 2>err.txt || fail "rate 29.97: $(cat err.txt)"

# An unsupported picture is named with the formats the tool reads.
"$py" -c "
from PIL import Image
Image.new('RGB', (8, 8)).save('pic.gif')
"
"$tool" new pic.gif -o gif.vdx >out.txt 2>err.txt && fail "a GIF was accepted"
grep -q "pictures are read from BMP" err.txt || fail "an unreadable picture names no formats: $(cat err.txt)"
# A record that holds no picture renders nothing and says so.
"$py" -c "
import struct
b = bytearray(open('show.vdx', 'rb').read())
b[4:8] = struct.pack('<i', -5)
open('negative.vdx', 'wb').write(bytes(b))
"
check_refused 1 render negative.vdx -o neg
grep -q "record was refused" err.txt || fail "negative size: $(cat err.txt)"
# info gives the border a show takes from its record: a stored 1000 is the widest, 100.
"$py" -c "
import struct
b = bytearray(open('show.vdx', 'rb').read())
size = struct.unpack_from('<i', b, 4)[0]
struct.pack_into('<i', b, size - 20 + 4, 1000)
open('wide-border.vdx', 'wb').write(bytes(b))
"
"$tool" info wide-border.vdx >info.txt 2>&1 || fail "info wide border: $(cat info.txt)"
grep -q "border: *100%" info.txt || fail "a stored border of 1000 is not shown as 100%: $(grep border info.txt)"
# Keys that all have a camera of no width (as a record read in the wrong byte order gives
# them) see nothing, so nothing is rendered; a show of keys that has lost only its length
# renders one frame and says why.
"$py" -c "
import struct
b = bytearray(open('show.vdx', 'rb').read())
n = struct.unpack_from('<i', b, 270)[0]
s = bytearray(b)
for i in range(n): struct.pack_into('<f', s, 274 + 56 * i + 12, 0.0)
open('widthless.vdx', 'wb').write(bytes(s))
struct.pack_into('<f', b, 274 + 44, 0.0)
open('lengthless.vdx', 'wb').write(bytes(b))
"
check_refused 1 render widthless.vdx -o widthless
grep -q "none of its keys has a camera" err.txt || fail "keys of no width: $(cat err.txt)"
"$tool" render lengthless.vdx -o lengthless --size 64x48 --settings . 2>err.txt || fail "lengthless: $(cat err.txt)"
[ "$(ls lengthless | wc -l)" = 1 ] && grep -q "stores no clip length" err.txt || fail "lengthless: $(cat err.txt)"

# A picture whose file ends early renders what it holds, with one warning naming it; one the
# reader cannot make anything of (PNG stops at the damage) ends the run.
"$py" -c "
from PIL import Image
im = Image.new('RGB', (96, 64))
im.putdata([((x * 9) % 256, (y * 13) % 256, (x * y) % 256) for y in range(64) for x in range(96)])
for ext in ('jpg', 'bmp', 'tga', 'tif', 'png'):
    im.save('whole.' + ext)
    b = open('whole.' + ext, 'rb').read()
    open('short.' + ext, 'wb').write(b[:len(b) * 2 // 3])
"
for ext in jpg bmp tga tif; do
  "$tool" new short.$ext -o short-$ext.vdx --duration 3 >/dev/null 2>err.txt || fail "new short.$ext: $(cat err.txt)"
  grep -q "short.$ext: the picture is cut short" err.txt || fail "new short.$ext: no warning: $(cat err.txt)"
  "$tool" render short-$ext.vdx -o short-$ext --size 96x64 --settings . 2>err.txt || fail "render short.$ext: exit $?"
  [ "$(wc -l <err.txt)" = 1 ] && grep -q "warning: .*short.$ext: the picture is cut short" err.txt \
    || fail "render short.$ext: $(cat err.txt)"
  [ "$(ls short-$ext | wc -l)" = 3 ] || fail "render short.$ext: not 3 frames"
  "$tool" new whole.$ext -o whole-$ext.vdx --duration 3 >/dev/null 2>err.txt || fail "new whole.$ext: $(cat err.txt)"
  "$tool" render whole-$ext.vdx -o whole-$ext --size 96x64 --settings . 2>err.txt || fail "render whole.$ext"
  [ ! -s err.txt ] || fail "a whole $ext warns: $(cat err.txt)"
done
"$py" -c "
from PIL import Image
top = Image.open('short-jpg/frame_00000.png').convert('RGB')
ref = Image.open('whole-jpg/frame_00000.png').convert('RGB')
# The top rows came from the file; the bottom rows are the decoder's flat grey.
assert max(abs(a - b) for a, b in zip(top.getpixel((48, 8)), ref.getpixel((48, 8)))) < 24, 'top rows lost'
assert len(set(top.getpixel((x, 60)) for x in range(4, 92))) == 1, 'bottom rows are not flat'
" || fail "the short JPEG does not render its first rows"
"$tool" new short.png -o short-png.vdx >/dev/null 2>err.txt && fail "a short PNG made a show"
grep -q "Can't read image file" err.txt || fail "short PNG: $(cat err.txt)"

# Nothing the tool writes or removes is the show's picture: not the new show, not the sheet,
# not a frame file of the run (nor one --clean would remove).
cp whole.png keep.png
"$tool" new whole.png -o whole-png.vdx --duration 3 >/dev/null 2>err.txt || fail "new whole.png: $(cat err.txt)"
check_refused 2 new whole.png -o whole.png
check_refused 2 render whole-png.vdx -o sheeted --size 96x64 --settings . --sheet whole.png
mkdir -p reused && cp whole.png reused/frame_00001.png
"$tool" new reused/frame_00001.png -o reused.vdx --duration 3 >/dev/null 2>err.txt || fail "new reused: $(cat err.txt)"
check_refused 2 render reused.vdx -o reused --size 96x64 --settings .
check_refused 2 render reused.vdx -o ./reused/ --size 96x64 --range 2-2 --clean --settings .
"$tool" render reused.vdx -o reused --size 96x64 --range 2-2 --settings . 2>err.txt || fail "frames beside the picture: $(cat err.txt)"
cmp -s whole.png keep.png && cmp -s reused/frame_00001.png keep.png || fail "the picture was overwritten"

# A tool without its JPEG library (copied away alone) names the library for a JPEG, in new and
# in render, instead of calling the picture unreadable.
mkdir -p lone && cp "$tool" lone/ && "$tool" new pic.jpg -o jpeg.vdx --duration 3 >/dev/null 2>err.txt \
  || fail "new pic.jpg: $(cat err.txt)"
for c in "new pic.jpg -o lone.vdx" "render jpeg.vdx -o lone-frames --settings ."; do
  lone/vellumdrifter $c >/dev/null 2>err.txt && fail "$c without the JPEG library succeeds"
  { [ "$(wc -l <err.txt)" = 1 ] && grep -q "JPEG pictures need libQuillJpeg.so" err.txt; } \
    || fail "$c without the JPEG library: $(cat err.txt)"
done

# The progress line on a terminal never wraps, however narrow: a wrapped line cannot be written
# over. The tool runs on a pseudo-terminal of each width; every piece between carriage returns
# must fit.
for columns in 80 30 12; do
  "$py" - "$columns" "$tool" render show.vdx -o tty --size 64x48 --settings . <<'PY' || fail "progress wraps at $columns columns"
import fcntl, os, pty, re, struct, sys, termios
columns, command = int(sys.argv[1]), sys.argv[2:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(command[0], command)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 24, columns, 0, 0))
out = b''
while True:
    try:
        data = os.read(fd, 65536)
    except OSError:
        break
    if not data:
        break
    out += data
_, status = os.waitpid(pid, 0)
assert status == 0, 'exit status %d' % status
pieces = [p for p in re.split(rb'[\r\n]', out) if p]
assert pieces and b'12/12' in out, out
longest = max(len(p) for p in pieces)
assert longest < columns, 'a line of %d characters on %d columns: %r' % (longest, columns, out[-200:])
PY
done

# The work folder stays only when a check failed, to be looked at.
if [ "$failures" = 0 ]; then echo "render command: all checks passed"; cd / && rm -rf "$dir"; exit 0; fi
exit 1
