#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the benchmark suite; prints the table of figures and
# ratios at the end (docs/performance.md explains it).
# Usage: tools/bench.sh [Google Benchmark options...]
# Without options every benchmark runs five times and the medians go into the table, so that one disturbed
# repetition on a busy machine does not decide a ratio. --benchmark_filter=Suite|Cairo|Floor runs only the
# figures of the table.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" "$here/build-release" -DCMAKE_BUILD_TYPE=Release
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
exec "$here/build-release/bench/orvel_bench" "$@"
