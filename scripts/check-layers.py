#!/usr/bin/env python3
"""Refuses includes that climb or cross the layers of the source tree.

The units are given low to high (--layers, from the top CMakeLists.txt). A file of a unit
may include its own unit's headers and those of units below it, nothing above or beside it.
Besides:
  - the platform backends (Common/CrossPlatform/native/, .../win32/) are included only from
    inside the same backend: everything else is written against the portable headers;
  - the platform's own headers (<windows.h> and company, POSIX services) are included only by
    the backend that wraps them, and <windows.h> also by the plug-in boundary's win32/ folder;
  - no unit includes tests, tools, benchmarks or fuzz targets.

Prints one line per offending include (file:line: what, and why) and exits 1 when there is
any; exits 0 and prints nothing otherwise.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inc')
BACKENDS = ('Common/CrossPlatform/native', 'Common/CrossPlatform/win32')
NOT_UNITS = ('tests/', 'Tools/', 'bench/', 'fuzz/', 'QuillJpeg/')
WIN32_HEADERS = {'windows.h', 'windowsx.h', 'winuser.h', 'wingdi.h', 'winbase.h', 'commdlg.h',
                 'commctrl.h', 'shellapi.h', 'shlobj.h', 'mmsystem.h', 'process.h', 'winnls.h'}
POSIX_HEADERS = {'unistd.h', 'dlfcn.h', 'pthread.h', 'sys/stat.h', 'sys/types.h', 'sys/time.h',
                 'sys/mman.h', 'fcntl.h', 'dirent.h'}
# Where the platform's headers may be included.
WIN32_PLACES = ('Common/CrossPlatform/win32/', 'Vellumdrifter/Edit/win32/')
POSIX_PLACES = ('Common/CrossPlatform/native/',)


def unit_of(path, layers):
    for rank, unit in enumerate(layers):
        if path == unit or path.startswith(unit + '/'):
            return rank
    return None


def backend_of(path):
    for backend in BACKENDS:
        if path.startswith(backend + '/'):
            return backend
    return None


def check_file(root, relative, layers):
    problems = []
    rank = unit_of(relative, layers)
    unit = layers[rank]
    allowed = ', '.join(u.split('/')[-1] for u in layers[:rank + 1])
    with open(os.path.join(root, relative), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2).strip()
            where = f'{relative}:{number}: includes {target}'
            name = target.lower()
            if name in WIN32_HEADERS and not relative.startswith(WIN32_PLACES):
                problems.append(f'{where}: the Win32 headers belong to Common/CrossPlatform/win32 '
                                'and Vellumdrifter/Edit/win32')
                continue
            if name in POSIX_HEADERS and not relative.startswith(POSIX_PLACES):
                problems.append(f'{where}: the POSIX services belong to Common/CrossPlatform/native')
                continue
            if not quoted:
                continue
            if target.startswith(NOT_UNITS):
                problems.append(f'{where}: units never include tests, tools, benchmarks or fuzz targets')
                continue
            # A bare name is a file beside the includer.
            if unit_of(target, layers) is None:
                beside = os.path.normpath(os.path.join(os.path.dirname(relative), target))
                if os.path.exists(os.path.join(root, beside)):
                    target = beside.replace(os.sep, '/')
            target_rank = unit_of(target, layers)
            if target_rank is None:
                continue
            target_backend = backend_of(target)
            if target_backend and backend_of(relative) != target_backend:
                problems.append(f'{where}: only {target_backend}/ itself includes that backend; '
                                'write against the portable headers of Common/CrossPlatform')
                continue
            if target_rank > rank:
                problems.append(f'{where}: {layers[target_rank]} is above {unit}, which may include only '
                                f'{allowed}')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree')
    parser.add_argument('--layers', nargs='+', required=True, help='unit folders, lowest first')
    parser.add_argument('--stamp', help='file to touch when every include is allowed')
    args = parser.parse_args()

    problems = []
    for rank, unit in enumerate(args.layers):
        folder = os.path.join(args.root, unit)
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    relative = os.path.relpath(os.path.join(dirpath, name), args.root).replace(os.sep, '/')
                    problems += check_file(args.root, relative, args.layers)
    for p in problems:
        print(p)
    if problems:
        print(f'layers: {len(problems)} include(s) out of order; the units from low to high are '
              + ' < '.join(u.split('/')[-1] for u in args.layers), file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
