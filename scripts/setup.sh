#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Vellumdrifter:
# the native toolchain pieces, the i686 mingw-w64 cross compiler, 32-bit Wine, Xvfb,
# libjpeg-turbo (native and cross-built for the plug-in's QuillJpeg.dll), zlib, libpng and
# libtiff (native and cross-built into the plug-in), and the third-party tools that write the
# seed pictures. Safe to run again.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

packages=(
  build-essential cmake ninja-build pkg-config clang llvm libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libcli11-dev libtiff-dev
  frei0r-plugins-dev ffmpeg melt
  g++-mingw-w64-i686 gcc-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32 fonts-wine xvfb x11-apps imagemagick xdotool openbox
  libtiff-tools libjpeg-turbo-progs python3-pil python3-numpy
  dpkg-dev nasm
)

missing=()
have_i386=0
dpkg --print-foreign-architectures | grep -qx i386 && have_i386=1
for p in "${packages[@]}"; do
  if [ "$p" = wine32 ]; then q="wine32:i386"; else q="$p"; fi
  dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q 'install ok installed' || missing+=("$q")
done

need_src=0
# Either format counts: deb822 "Types: deb-src" stanzas or classic "deb-src" lines.
grep -rqsE '^(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list.d/ /etc/apt/sources.list 2>/dev/null || need_src=1

if [ "$have_i386" -eq 0 ]; then
  $SUDO dpkg --add-architecture i386
fi
if [ "$need_src" -eq 1 ]; then
  # apt-get source needs a deb-src line beside the machine's deb lines.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | $SUDO tee /etc/apt/sources.list.d/vellumdrifter-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | $SUDO tee /etc/apt/sources.list.d/vellumdrifter-src.list >/dev/null
  fi
fi
if [ "${#missing[@]}" -gt 0 ] || [ "$have_i386" -eq 0 ] || [ "$need_src" -eq 1 ]; then
  $SUDO apt-get update -q
fi
if [ "${#missing[@]}" -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# libjpeg-turbo for i686, from Debian's source package of the version the native build uses:
# built once per version into the user's cache (so fresh checkouts reuse it, and an upgrade
# builds anew) and copied into build/third_party/ for CMake.
jpeg_prefix="$here/build/third_party/libjpeg-i686"
jpeg_v=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vellumdrifter/libjpeg-i686/$(printf '%s' "$jpeg_v" | tr ':+~' '___')"
if [ ! -f "$cache/lib/libjpeg.a" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # That very version when the mirror still has it, else the one it offers.
  (cd "$work" && { apt-get source -q --download-only "libjpeg-turbo=$jpeg_v" >/dev/null 2>&1 ||
                   apt-get source -q --download-only libjpeg-turbo >/dev/null; } &&
   dpkg-source -x --no-check ./*.dsc src >/dev/null)
  cat > "$work/toolchain.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
TC
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/install" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=OFF \
    -DCMAKE_C_FLAGS="-O2 -msse2 -mfpmath=sse" -Wno-dev >/dev/null
  cmake --build "$work/build" --target jpeg-static >/dev/null
  mkdir -p "$cache.tmp/lib" "$cache.tmp/include"
  cp "$work/build/libjpeg.a" "$cache.tmp/lib/libjpeg.a"
  cp "$work/src/jpeglib.h" "$work/src/jmorecfg.h" "$work/src/jerror.h" "$work/build/jconfig.h" "$cache.tmp/include/"
  rm -rf "$cache" && mv "$cache.tmp" "$cache"
  rm -rf "$work"
fi
if ! cmp -s "$cache/lib/libjpeg.a" "$jpeg_prefix/lib/libjpeg.a"; then
  rm -rf "$jpeg_prefix" && mkdir -p "$(dirname "$jpeg_prefix")"
  cp -r "$cache" "$jpeg_prefix"
fi
# zlib, libpng and libtiff for i686, from the Debian source packages of the very versions the
# native build uses, linked statically into the plug-in. Built once per set of versions into
# the user's cache and copied into build/third_party/. libtiff keeps only the codecs scans use
# (LZW, Deflate, PackBits and the other built-in ones): no JPEG, WebP, zstd, LZMA or JBIG.
src_version() { dpkg-query -W -f='${source:Version}' "$1"; }
zlib_v=$(src_version zlib1g-dev); png_v=$(src_version libpng-dev); tiff_v=$(src_version libtiff-dev)
imaging_key=$(printf 'zlib-%s_png-%s_tiff-%s' "$zlib_v" "$png_v" "$tiff_v" | tr ':+~' '___')
imaging_prefix="$here/build/third_party/imaging-i686"
imaging_cache="${XDG_CACHE_HOME:-$HOME/.cache}/vellumdrifter/imaging-i686/$imaging_key"
if [ ! -f "$imaging_cache/lib/libtiff.a" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  out="$work/install"
  mkdir -p "$out/lib" "$out/include"
  fetch() {  # source package, version, folder
    # The native build's version first; a mirror may lack it, so then the newest one it has.
    local v
    for v in "$2" $(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru); do
      rm -rf "$work/$3.dl" && mkdir "$work/$3.dl"
      if (cd "$work/$3.dl" && apt-get source -q --download-only "$1=$v" >/dev/null 2>&1); then
        (cd "$work/$3.dl" && dpkg-source -x --no-check ./*.dsc "$work/$3" >/dev/null)
        echo "$1 $v" >> "$out/VERSIONS"
        return 0
      fi
    done
    echo "setup: no source package of $1 could be fetched" >&2
    return 1
  }
  fetch zlib "$zlib_v" zlib
  fetch libpng1.6 "$png_v" libpng
  fetch tiff "$tiff_v" tiff
  cat > "$work/toolchain.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
TC
  cflags="-O2 -msse2 -mfpmath=sse"
  # Debian's zlib source keeps no Windows makefile: the library is its fifteen C files.
  (cd "$work/zlib" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
      inffast inflate inftrees trees uncompr zutil; do
    i686-w64-mingw32-gcc $cflags -c "$c.c" -o "$c.o" || exit 1
  done && i686-w64-mingw32-ar rcs "$out/lib/libz.a" ./*.o)
  cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$out/include/"
  zlib_args=(-DZLIB_INCLUDE_DIR="$out/include" -DZLIB_LIBRARY="$out/lib/libz.a")
  cmake -S "$work/libpng" -B "$work/png-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$cflags" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    "${zlib_args[@]}" -Wno-dev >/dev/null
  cmake --build "$work/png-build" --target png_static >/dev/null
  cp "$work/png-build/libpng16.a" "$out/lib/libpng.a"
  cp "$work/libpng/png.h" "$work/libpng/pngconf.h" "$work/png-build/pnglibconf.h" "$out/include/"
  cmake -S "$work/tiff" -B "$work/tiff-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF \
    -Dzlib=ON -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
    -Dlibdeflate=OFF -Dcxx=OFF -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    "${zlib_args[@]}" -Wno-dev >/dev/null
  cmake --build "$work/tiff-build" --target tiff >/dev/null
  cp "$work/tiff-build/libtiff/libtiff.a" "$out/lib/"
  cp "$work/tiff/libtiff/tiff.h" "$work/tiff/libtiff/tiffio.h" "$work/tiff/libtiff/tiffvers.h" \
    "$work/tiff-build/libtiff/tiffconf.h" "$out/include/"
  rm -rf "$imaging_cache.tmp" && mkdir -p "$(dirname "$imaging_cache")"
  cp -r "$out" "$imaging_cache.tmp"
  rm -rf "$imaging_cache" && mv "$imaging_cache.tmp" "$imaging_cache"
  rm -rf "$work"
fi
if ! cmp -s "$imaging_cache/lib/libtiff.a" "$imaging_prefix/lib/libtiff.a"; then
  rm -rf "$imaging_prefix" && mkdir -p "$(dirname "$imaging_prefix")"
  cp -r "$imaging_cache" "$imaging_prefix"
fi
echo "setup: ok"
