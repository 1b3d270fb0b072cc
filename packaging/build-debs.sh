#!/usr/bin/env bash
# Makes the two Debian packages, orvelbuttondemo and liborvelbutton-dev, as a distribution would: a Release build
# installed under /usr (the multiarch libdir), compiled and linked with the hardening flags of dpkg-buildflags,
# and dated from SOURCE_DATE_EPOCH (the last commit's time unless set), so that two runs on one commit give the
# same packages.
# Usage: packaging/build-debs.sh <output folder> [build folder]   (the build folder defaults to a fresh one)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
out=$1
build=${2:-$(mktemp -d)}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
# The build folder's name must not end up in the objects: the same commit built elsewhere gives the same bytes.
# No debugging information: the static archive is what a -dev package ships, and it would be most of its size.
CXXFLAGS="$CXXFLAGS -g0 -ffile-prefix-map=$source=. -ffile-prefix-map=$build=."
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$CXXFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
