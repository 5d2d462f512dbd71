#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Wine tests of the plug-in DLL, and
# the replay of the bad-input corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"

cmake --preset native-asan >/dev/null
cmake --build --preset native-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The plug-in's Wine tests run once, from the optimised tree; the sanitizer tree repeats the rest.
ctest --test-dir build/native --output-on-failure -j "$jobs" || status=1
ctest --test-dir build/native-asan --output-on-failure -j "$jobs" -LE wine || status=1
exit $status
