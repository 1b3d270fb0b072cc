#!/usr/bin/env bash
# Installs what building and running the program needs (saying what and why, asking first on a terminal),
# builds only the program, and starts OrvelButtonDemo. The tests' tools come with tools/test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" --program "$here/build-release" -DCMAKE_BUILD_TYPE=Release
exec "$here/build-release/OrvelButtonDemo" "$@"
