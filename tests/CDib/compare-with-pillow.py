#!/usr/bin/python3
"""PNG and TIFF files written by ImageMagick, Pillow and libtiff's tools, loaded through the
loader's format dispatch by picturecheck (native, or the plug-in build's picturecheck.exe under
Wine) and compared with Pillow's decode pixel for pixel: the result code, the buffer depth,
and every red, green, blue and alpha value.

Pillow's decode (upright: it applies the orientation tag) is, for 16-bit grey, reduced
to the high byte of each sample, which is how the loader reduces every 16-bit sample.

  compare-with-pillow.py PICTURECHECK WORK_FOLDER [--wine]
Exit 0 when every file agrees, 1 otherwise, 77 (skip) when the program or Wine is missing
(1 with CI=true).
"""
import os
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "fuzz", "corpus")

# (corpus folder, file, result code, buffer depth when read)
CASES = [
    ("fuzz_png", "im-rgb.png", 0, 24),
    ("fuzz_png", "im-rgba.png", 0, 32),
    ("fuzz_png", "im-rgb16.png", 0, 24),
    ("fuzz_png", "im-rgba16.png", 0, 32),
    ("fuzz_png", "im-rgb16-low.png", 0, 24),
    ("fuzz_png", "im-palette.png", 0, 24),
    ("fuzz_png", "im-grey.png", 0, 8),
    ("fuzz_png", "im-grey16.png", 0, 8),
    ("fuzz_png", "im-grey-alpha.png", 0, 32),
    ("fuzz_png", "im-interlaced.png", 0, 24),
    ("fuzz_png", "pil-rgba.png", 0, 32),
    ("fuzz_png", "pil-grey.png", 0, 8),
    ("fuzz_png", "pil-grey16.png", 0, 8),
    ("fuzz_png", "pil-grey-alpha.png", 0, 32),
    ("fuzz_png", "pil-grey-trns.png", 0, 32),
    ("fuzz_png", "pil-1bit.png", 0, 8),
    ("fuzz_png", "pil-palette4.png", 0, 24),
    ("fuzz_png", "pil-palette-trns.png", 0, 32),
    ("fuzz_png", "pil-rgb-trns.png", 0, 32),
    ("fuzz_png", "bad-truncated.png", 3, 0),
    ("fuzz_png", "bad-crc.png", 3, 0),
    ("fuzz_png", "bad-header-only.png", 3, 0),
    ("fuzz_png", "bad-too-wide.png", 2, 0),
    ("fuzz_png", "bad-widest.png", 2, 0),
    ("fuzz_tiff_library", "im-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "im-deflate.tif", 0, 24),
    ("fuzz_tiff_library", "im-packbits.tif", 0, 24),
    ("fuzz_tiff_library", "im-rgb16-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "im-rgb16-be.tif", 0, 24),
    ("fuzz_tiff_library", "im-rgb16-low-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "im-rgba-lzw.tif", 0, 32),
    ("fuzz_tiff_library", "im-rgba16-deflate.tif", 0, 32),
    ("fuzz_tiff_library", "im-grey-lzw.tif", 0, 8),
    ("fuzz_tiff_library", "im-grey16.tif", 0, 8),
    ("fuzz_tiff_library", "im-palette-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "im-fax4.tif", 0, 8),
    ("fuzz_tiff_library", "pil-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "pil-deflate.tif", 0, 24),
    ("fuzz_tiff_library", "pil-rgba-lzw.tif", 0, 32),
    ("fuzz_tiff_library", "pil-grey-alpha-lzw.tif", 0, 32),
    ("fuzz_tiff_library", "pil-grey-alpha.tif", 0, 32),
    ("fuzz_tiff_library", "pil-palette-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "pil-grey-packbits.tif", 0, 8),
    ("fuzz_tiff_library", "pil-grey16-lzw.tif", 0, 8),
    ("fuzz_tiff_library", "py-bottom-left.tif", 0, 24),
    ("fuzz_tiff_library", "py-assoc-alpha-lzw.tif", 0, 32),
    ("fuzz_tiff_library", "py-assoc-alpha-tiles.tif", 0, 32),
    ("fuzz_tiff_library", "tiffcp-tiles-lzw.tif", 0, 24),
    ("fuzz_tiff_library", "tiffcp-planes.tif", 0, 24),
    ("fuzz_tiff_library", "tiffcp-rgb16-low-tiles.tif", 0, 24),
    ("fuzz_tiff_library", "tiffcp-planes-deflate.tif", 0, 24),
    ("fuzz_tiff_library", "tiffcp-be-packbits.tif", 0, 24),
    ("fuzz_tiff_library", "im-cmyk-lzw.tif", 1, 0),
    ("fuzz_tiff_library", "im-jpeg.tif", 1, 0),
    # The built-in reader's files, for comparison: they do not reach libtiff.
    ("fuzz_tiff", "im-le-rgb.tif", 0, 24),
    ("fuzz_tiff", "im-be-rgb.tif", 0, 24),
    ("fuzz_tiff", "im-rgba.tif", 0, 32),
    ("fuzz_tiff", "tiffcp-be-3strips.tif", 0, 24),
    ("fuzz_tiff", "im-16bit.tif", 0, 24),
    # JPEG through the run-time library: the same libjpeg-turbo as Pillow's, so the same pixels.
    ("fuzz_jpeg", "baseline-420.jpg", 0, 24),
    ("fuzz_jpeg", "progressive.jpg", 0, 24),
    ("fuzz_jpeg", "grey.jpg", 0, 24),
    ("fuzz_jpeg", "cmyk-adobe.jpg", 0, 24),
]


def pillow_rgba(path):
    im = Image.open(path)
    if im.mode in ("I", "I;16", "I;16B", "I;16L"):
        grey = (np.asarray(im).astype(np.uint32) >> 8).astype(np.uint8)
        return np.dstack([grey, grey, grey, np.full_like(grey, 255)])
    return np.asarray(im.convert("RGBA"))


def cannot_run(reason):
    """Skipped (77) on a developer's machine; on CI (CI=true) a check that did not run fails."""
    print(f"compare-with-pillow: cannot run: {reason}")
    return 1 if os.environ.get("CI") == "true" else 77


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    program, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    wine = "--wine" in sys.argv[3:]
    if not os.path.exists(program):
        return cannot_run(f"no {program} (build that tree first)")
    if wine and not shutil.which("wine"):
        return cannot_run("wine is not installed (scripts/setup.sh installs it)")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    files = [os.path.abspath(os.path.join(CORPUS, folder, name)) for folder, name, _, _ in CASES]
    if wine:
        command = ["wine", program, "Z:" + work] + ["Z:" + f for f in files]
        env = dict(os.environ, WINEDEBUG="-all")
        env.pop("DISPLAY", None)
    else:
        command = [program, work] + files
        env = os.environ
    run = subprocess.run(command, capture_output=True, text=True, env=env)
    lines = [line.strip() for line in run.stdout.replace("\r", "").splitlines() if line.strip()]
    if run.returncode != 0 or len(lines) != len(CASES):
        print(f"picturecheck failed (exit {run.returncode}):\n{run.stdout}\n{run.stderr}")
        return 1
    if run.stderr.strip():
        print(f"the readers wrote to stderr:\n{run.stderr}")
        return 1

    failed = 0
    for (folder, name, code, bits), line in zip(CASES, lines):
        got = [int(v) for v in line.split()]
        if got[0] != code or (code == 0 and got[1] != bits):
            print(f"FAIL {name}: result {got[0]} depth {got[1]}, want result {code} depth {bits}")
            failed += 1
            continue
        if code != 0:
            print(f"ok   {name}: result {code}")
            continue
        want = pillow_rgba(os.path.join(CORPUS, folder, name))
        height, width = want.shape[:2]
        if (got[2], got[3]) != (width, height):
            print(f"FAIL {name}: {got[2]} x {got[3]}, Pillow {width} x {height}")
            failed += 1
            continue
        raw = np.fromfile(os.path.join(work, name + ".rgba"), dtype=np.uint8)
        if raw.size != width * height * 4:
            print(f"FAIL {name}: {raw.size} bytes of pixels")
            failed += 1
            continue
        mine = raw.reshape(height, width, 4)
        wrong = np.argwhere(np.any(mine != want, axis=2))
        if len(wrong):
            y, x = wrong[0]
            print(f"FAIL {name}: {len(wrong)} pixels differ, first at ({x}, {y}): "
                  f"{list(mine[y, x])} against Pillow's {list(want[y, x])}")
            failed += 1
            continue
        print(f"ok   {name}: {width} x {height}, {bits} bits")
    shutil.rmtree(work, ignore_errors=True)
    print(f"{len(CASES) - failed} files agree with Pillow, {failed} differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
