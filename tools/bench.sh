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
  # An Xvfb of our own, started and ended the way the end-to-end runs start and end theirs.
  out="$here/build-release/bench-x"
  mkdir -p "$out"
  # shellcheck source=../tests/e2e/x_session.sh
  source "$here/tests/e2e/x_session.sh"
  start_x 1280x1024x24
fi
"$here/build-release/bench/orvel_bench" "$@"
