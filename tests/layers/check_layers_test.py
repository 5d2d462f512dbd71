#!/usr/bin/env python3
"""The layer check refuses what climbs or crosses the layers and passes what does not.

Runs scripts/check-layers.py over a small tree made in a temporary folder (removed again)
with one allowed and several refused includes, and checks which lines it names.
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]
LAYERS = ['Common/CrossPlatform', 'Common/Utilities', 'Common/CDib', 'Vellumdrifter/Doc', 'Vellumdrifter/Main']

FILES = {
    'Common/CrossPlatform/Window.h': '#pragma once\n',
    'Common/CrossPlatform/native/Headless.h': '#include "Common/CrossPlatform/Window.h"\n',
    'Common/CrossPlatform/native/Events.cpp': '#include "Common/CrossPlatform/native/Headless.h"\n#include <unistd.h>\n',
    'Common/CrossPlatform/win32/Windows.cpp': '#include <windows.h>\n',
    'Common/Utilities/Spline.h': '#include "Common/CrossPlatform/Window.h"\n',
    'Common/CDib/Loader.cpp': ('#include "Common/Utilities/Spline.h"\n'
                               '// #include "Vellumdrifter/Doc/Show.h" in a comment is no include\n'
                               '#include "Loader.h"\n'
                               '  #  include "Vellumdrifter/Doc/Show.h"\n'),
    'Common/CDib/Loader.h': '#pragma once\n',
    'Vellumdrifter/Doc/Show.h': '#include "Common/CrossPlatform/native/Headless.h"\n#include <windows.h>\n',
    'Vellumdrifter/Doc/Show.cpp': '#include "Vellumdrifter/Main/Editor.h"\n#include "tests/TestSupport.h"\n',
    'Vellumdrifter/Main/Editor.h': '#include "Vellumdrifter/Doc/Show.h"\n#include "Common/CDib/Loader.h"\n',
}

REFUSED = {
    'Common/CDib/Loader.cpp:4: includes Vellumdrifter/Doc/Show.h',
    'Vellumdrifter/Doc/Show.h:1: includes Common/CrossPlatform/native/Headless.h',
    'Vellumdrifter/Doc/Show.h:2: includes windows.h',
    'Vellumdrifter/Doc/Show.cpp:1: includes Vellumdrifter/Main/Editor.h',
    'Vellumdrifter/Doc/Show.cpp:2: includes tests/TestSupport.h',
}


def run(root):
    return subprocess.run([sys.executable, SCRIPT, '--root', root, '--layers', *LAYERS],
                          capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as root:
        for path, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        result = run(root)
        named = {line.split(': ', 1)[0] + ': ' + line.split(': ', 2)[1] for line in result.stdout.splitlines()}
        failures = []
        if result.returncode != 1:
            failures.append(f'exit code {result.returncode}, expected 1')
        if named != REFUSED:
            failures.append('named ' + repr(sorted(named)) + '\nexpected ' + repr(sorted(REFUSED)))
        # The same tree without the refused includes passes.
        for path in ('Vellumdrifter/Doc/Show.h', 'Vellumdrifter/Doc/Show.cpp', 'Common/CDib/Loader.cpp'):
            with open(os.path.join(root, path), 'w') as f:
                f.write('#include "Common/CrossPlatform/Window.h"\n')
        clean = run(root)
        if clean.returncode != 0 or clean.stdout:
            failures.append(f'a clean tree: exit code {clean.returncode}, output {clean.stdout!r}')
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
