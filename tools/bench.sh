#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the benchmark suite; prints the table of figures and
# ratios at the end (docs/performance.md explains it).
# Usage: tools/bench.sh [Google Benchmark options...]
# Without options every benchmark runs five times and the medians go into the table, so that one disturbed
# repetition on a busy machine does not decide a ratio. --benchmark_filter=Suite|Cairo|Floor runs only the
# figures of the table.
# The start on an X server is measured on DISPLAY; where DISPLAY is not set and Xvfb is installed, on an Xvfb
# of its own that ends with the run; otherwise the table says it was not measured.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" "$here/build-release" -DCMAKE_BUILD_TYPE=Release
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  # A display number nobody holds; the server we start is the one we stop.
  for _ in $(seq 1 50); do
    n=$((200 + RANDOM % 700))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
fi
"$here/build-release/bench/orvel_bench" "$@"
