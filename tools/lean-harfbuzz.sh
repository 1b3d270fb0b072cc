#!/usr/bin/env bash
# Builds the HarfBuzz the program links: Debian's own source of the HarfBuzz the system has, one static and
# position-independent archive over FreeType and nothing else. Debian's libharfbuzz links GLib (for Unicode tables
# HarfBuzz has of its own and uses by default) and Graphite2 (for fonts of a shaping system the program never
# chooses), and both load at every start: GLib and its PCRE2 alone were 700 KB of the program's memory.
#
# Usage: tools/lean-harfbuzz.sh PREFIX VERSION
#   Fetches the source package harfbuzz of that Debian VERSION with apt (tools/debian-source.sh) and installs the
#   result under PREFIX (lib/libharfbuzz.a, include/harfbuzz, the .pc).
#   Exits 2 when the source cannot be had (offline, an unknown version), 1 when the build fails.
set -euo pipefail
prefix=$1
version=$2
. "$(dirname "$0")/debian-source.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/lean-harfbuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
fetch_debian_source harfbuzz "$version" "$work"
cd "$work"
src=source/src
upstream=$(sed -n "s/^ *version: '\([0-9.]*\)'.*/\1/p" source/meson.build | head -1)
[ -n "$upstream" ] && [ -f "$src/harfbuzz.cc" ] || { echo "lean: no harfbuzz.cc or version in the source" >&2; exit 1; }

# HarfBuzz's one-file build: harfbuzz.cc takes in every part, each where its HAVE_ says so. With Debian's flags and
# hardening, and HarfBuzz's own (no exceptions, no RTTI), as its build system gives them; without the folder's name
# in the object.
cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$work=."
cxxflags="$cxxflags $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
defines=(-DHAVE_FREETYPE=1 -DHAVE_FT_GET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_SET_VAR_BLEND_COORDINATES=1
  -DHAVE_FT_DONE_MM_VAR=1 -DHAVE_FT_GET_TRANSFORM=1 -DHAVE_PTHREAD=1 -DHAVE_ATEXIT=1 -DHAVE_MMAP=1
  -DHAVE_SYS_MMAN_H=1 -DHAVE_UNISTD_H=1 -DHAVE_NEWLOCALE=1 -DHAVE_USELOCALE=1)
# shellcheck disable=SC2086,SC2046
if ! ${CXX:-c++} -std=c++11 $cxxflags -fPIC -fno-exceptions -fno-rtti -fno-threadsafe-statics \
     -fvisibility-inlines-hidden "${defines[@]}" $(pkg-config --cflags freetype2) -c "$src/harfbuzz.cc" \
     -o harfbuzz.o 2>build.log; then
  echo "lean: HarfBuzz's build failed:" >&2
  tail -20 build.log >&2
  exit 1
fi
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/harfbuzz"
ar rcs "$prefix/lib/libharfbuzz.a" harfbuzz.o
# The public headers, hb-features.h made as HarfBuzz's build makes it for a build with FreeType only.
cp "$src"/hb*.h "$src/hb-cplusplus.hh" "$prefix/include/harfbuzz/"
sed -e 's/^#mesondefine HB_HAS_FREETYPE$/#define HB_HAS_FREETYPE 1/' -e 's|^#mesondefine \(.*\)$|/* #undef \1 */|' \
  "$src/hb-features.h.in" >"$prefix/include/harfbuzz/hb-features.h"
cat >"$prefix/lib/pkgconfig/harfbuzz.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: harfbuzz
Description: HarfBuzz text shaping library (Debian $version, built lean for OrvelButtonDemo)
Version: $upstream
Requires: freetype2
Libs: -L\${libdir} -lharfbuzz -lm -pthread
Cflags: -I\${includedir}/harfbuzz
PC
