#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (with the end-to-end run of the real
# program under Xvfb), then the whole suite again built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, and the program alone with ThreadSanitizer. Any failure or sanitizer report fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# Warnings fail every build. CXX picks the compiler (CC=clang CXX=clang++ tools/test.sh); a compiler other than the
# default builds in folders of its own, so the two never share a cache.
suffix=${CXX:+-$(basename "$CXX")}
werror=-DORVEL_WERROR=ON

"$here/tools/setup.sh" "$here/build$suffix" $werror
ctest --test-dir "$here/build$suffix" --output-on-failure -j "$jobs" --timeout 600

# With the SDL2 the program ships (said outright: a folder configured with the system's keeps that choice).
"$here/tools/setup.sh" "$here/build-sanitize$suffix" $werror -DORVEL_SANITIZE=ON -DORVEL_BUILD_BENCH=OFF \
  -DORVEL_SYSTEM_SDL=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"
ctest --test-dir "$here/build-sanitize$suffix" --output-on-failure -j "$jobs" --timeout 900 -E '^EndToEnd\.'

# The program alone built with ThreadSanitizer (the address sanitizer's build cannot have it too), started on X
# and headless: its threads share data at the start only.
"$here/tools/setup.sh" --program "$here/build-tsan$suffix" $werror -DORVEL_TSAN=ON
ctest --test-dir "$here/build-tsan$suffix" --output-on-failure --timeout 900

# A short fuzzing smoke of every fuzzer (clang's libFuzzer), seeded with our own files, after a replay of every
# finding kept in tests/fuzz/regressions/. Longer runs: tools/fuzz.sh <seconds>.
if command -v clang++ >/dev/null 2>&1; then
  "$here/tools/fuzz.sh" 10
fi
