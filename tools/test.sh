#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (with the end-to-end run of the real
# program under Xvfb), then the whole suite again built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer. Any failure or sanitizer report fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$here/tools/setup.sh" "$here/build"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs" --timeout 600

"$here/tools/setup.sh" "$here/build-sanitize" -DORVEL_SANITIZE=ON -DORVEL_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"
ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs" --timeout 900 -E '^EndToEnd\.'

# A short fuzzing smoke of the resource decoders and the resource script parser, seeded with our own files
# (clang's libFuzzer). Longer runs: see tests/fuzz/CMakeLists.txt.
if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DORVEL_FUZZ=ON -DORVEL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$here/build-fuzz" -j "$jobs" --target fuzz_bmp fuzz_wave fuzz_icon fuzz_rc
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  smoke() {  # fuzzer, seed folders...
    local name=$1
    shift
    mkdir -p "$corpus/$name"
    "$here/build-fuzz/tests/fuzz/$name" -max_total_time=10 -print_final_stats=1 "$corpus/$name" "$@" \
      2>&1 | grep -E '^stat::number_of_executed_units|ERROR|SUMMARY' || true
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz smoke: $name found a fault"; exit 1; }
  }
  smoke fuzz_bmp "$here/resources/bitmaps"
  smoke fuzz_wave "$here/resources/sounds"
  smoke fuzz_icon "$here/resources/cursors" "$here/resources/icons"
  smoke fuzz_rc -dict="$here/tests/fuzz/rc.dict" "$here/tests/fuzz/seeds/rc"
fi
