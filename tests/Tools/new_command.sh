#!/usr/bin/env bash
# "vellumdrifter new" end to end: the show file it writes holds exactly its size field and
# reads back with the keys asked for; bad words give exit code 2 and one line on stderr, a
# picture that cannot be loaded exit code 1.
set -u
tool=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# An 8 × 6 uncompressed 24-bit Targa.
{ printf '\000\000\002\000\000\000\000\000\000\000\000\000\010\000\006\000\030\000'; head -c 144 /dev/zero; } > pic.tga

"$tool" new pic.tga -o show.vdx --duration 100 --key t=50,x=4,y=3,w=4 --key t=20,w=6 >out.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "good show: exit $rc: $(cat err.txt)"
if [ -f show.vdx ]; then
  length=$(stat -c %s show.vdx)
  size=$(od -An -t d4 -j 4 -N 4 show.vdx | tr -d ' ')
  [ "$length" = "$size" ] || fail "file length $length, size field $size"
  # Header 8, picture block 266 + 3 keys of 56, trailer 16, filler 4.
  [ "$length" = 462 ] || fail "file length $length, expected 462 for three keys"
  "$tool" info show.vdx >info.txt 2>&1 || fail "info cannot read the show: $(cat info.txt)"
  grep -Eq '^ +20 ' info.txt || fail "no key at 20 in: $(cat info.txt)"
  grep -Eq '^ +50 +4\.00 +3\.00 +4\.00 ' info.txt || fail "key at 50 not as given in: $(cat info.txt)"
else
  fail "no show file written"
fi

check_refused() {
  want=$1
  shift
  "$tool" new "$@" >out.txt 2>err.txt
  rc=$?
  [ "$rc" = "$want" ] || fail "'$*': exit $rc, expected $want"
  [ "$(wc -l <err.txt)" = 1 ] || fail "'$*': stderr is not one line: $(cat err.txt)"
}
check_refused 2 pic.tga -o bad.vdx --key t=10,x=3e
check_refused 2 pic.tga -o bad.vdx --key t=100 --duration 100
check_refused 2 pic.tga -o bad.vdx --key t=10 --key t=12
check_refused 2 pic.tga -o bad.vdx --aspect 16:9
check_refused 2 pic.tga
keys=()
for i in $(seq 1 63); do keys+=(--key "t=$((i * 5))"); done
check_refused 2 pic.tga -o bad.vdx --duration 1000 "${keys[@]}"
check_refused 1 missing.tga -o bad.vdx
[ -e bad.vdx ] && fail "a refused command wrote a file"

# The work folder stays only when a check failed, to be looked at.
cd / && [ "$failures" -gt 0 ] || rm -rf "$dir"
exit $((failures > 0))
