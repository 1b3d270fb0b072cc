#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the benchmark suite; prints the table.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" "$here/build-release" -DCMAKE_BUILD_TYPE=Release
exec "$here/build-release/bench/orvel_bench" "$@"
