#!/usr/bin/env bash
# "vellumdrifter edit" refuses what the editor could not open before it starts Wine: each
# refusal is one line on stderr with exit code 2 (arguments) or 1 (files, Wine missing), and
# nothing is written.
set -u
tool=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

{ printf '\000\000\002\000\000\000\000\000\000\000\000\000\010\000\006\000\030\000'; head -c 144 /dev/zero; } > pic.tga
"$tool" new pic.tga -o show.vdx --duration 100 >/dev/null || fail "cannot make the show"
head -c 100 show.vdx > truncated.vdx
head -c 400 /dev/urandom > random.vdx
mkdir folder.vdx
cp show.vdx kept.vdx

# want, a word that the one line must hold, then the words after "edit".
check_refused() {
  want=$1 says=$2
  shift 2
  env PATH="${search_path:-$PATH}" XDG_CACHE_HOME="$dir/cache" "$tool" edit "$@" >out.txt 2>err.txt
  rc=$?
  [ "$rc" = "$want" ] || fail "'$*': exit $rc, expected $want: $(cat err.txt)"
  [ "$(wc -l <err.txt)" = 1 ] || fail "'$*': stderr is not one line: $(cat err.txt)"
  grep -qF -- "$says" err.txt || fail "'$*': no \"$says\" in: $(cat err.txt)"
}
check_refused 2 "unknown option '--bogus'" show.vdx --bogus
check_refused 2 "more than one show" show.vdx kept.vdx
check_refused 2 "rate '0'" show.vdx --rate 0
check_refused 2 "rate '29.97'" show.vdx --rate 29.97
check_refused 2 "size '1920'" show.vdx --size 1920
check_refused 2 "size '20x20'" show.vdx --size 20x20
check_refused 2 "frames '-5'" show.vdx --frames=-5
check_refused 2 "--picture needs a value" show.vdx --picture
check_refused 1 "holds no show" truncated.vdx
check_refused 1 "holds no show" random.vdx
head -c 40000 /dev/zero > big.vdx
check_refused 1 "too large" big.vdx
check_refused 1 "is not a file" folder.vdx
check_refused 1 "no folder" nowhere/new.vdx
check_refused 1 "no picture file" show.vdx --picture missing.jpg
# Without Wine on the path the user is told how to install it.
mkdir -p nowine
search_path=$dir/nowine check_refused 1 "apt-get install wine" show.vdx
[ -e nowhere ] && fail "a refused command made a folder"
cmp -s show.vdx kept.vdx || fail "a refused command changed the show"
[ -e cache ] && fail "a refused command made a Wine prefix"

cd / && [ "$failures" -gt 0 ] || rm -rf "$dir"
exit $((failures > 0))
