#!/usr/bin/env bash
# The library as another program sees it. Installs the development component into a temporary prefix, then
#   1. builds examples/buttons against it with find_package, and again from the tree with add_subdirectory,
#      runs both on the virtual screen (ORVEL_SNAPSHOT) and compares their pictures pixel for pixel with each
#      other and with the committed reference;
#      run without fonts or without a display, it says so naming itself;
#   2. builds a one-file program with `pkg-config --cflags --libs orvelbutton` alone and runs it: it opens a
#      dialog made in code, with no resource script.
# Usage: check_library.sh <build dir> <source dir> [sanitizer flags the build used]
set -euo pipefail
build=$1
source=$2
sanitize=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
jobs=$(nproc 2>/dev/null || echo 2)
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" --component Development >/dev/null
for f in include/orvelbutton/control/OrvelButton.h include/orvelbutton/platform/base/version.h \
         lib/liborvelbutton.a bin/orvel_rc lib/pkgconfig/orvelbutton.pc \
         lib/cmake/OrvelButton/OrvelButtonConfig.cmake lib/cmake/OrvelButton/OrvelButtonConfigVersion.cmake; do
  [ -s "$prefix/$f" ] || fail "$f is not in the Development component"
done
[ ! -e "$prefix/bin/OrvelButtonDemo" ] || fail "the program is in the Development component"

flags=(-G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize")
example=$source/examples/buttons
cmake -S "$example" -B "$work/by-package" "${flags[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/by-package" -j "$jobs" >/dev/null || fail "the example does not build against the package"
cmake -S "$example" -B "$work/by-subdirectory" "${flags[@]}" -DORVEL_SOURCE_DIR="$source" >/dev/null
cmake --build "$work/by-subdirectory" -j "$jobs" --target buttons >/dev/null ||
  fail "the example does not build with add_subdirectory"

ORVEL_SNAPSHOT=$work/by-package.png "$work/by-package/buttons" || fail "the example built against the package failed"
ORVEL_SNAPSHOT=$work/by-subdirectory.png "$work/by-subdirectory/buttons" ||
  fail "the example built with add_subdirectory failed"
# Without fonts or without a display it says so in its own name, not in the demo's.
printf '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/font-cache" >"$work/no-fonts.conf"
said=$(FONTCONFIG_FILE=$work/no-fonts.conf ORVEL_SNAPSHOT=$work/no-fonts.png "$work/by-package/buttons" 2>&1) &&
  fail "the example without fonts exited with 0: $said"
case $(head -n 1 <<<"$said") in  # the first line: a sanitizer may add a report of its own
  "buttons needs a font to draw its text and found none"*) ;;
  *) fail "the example without fonts said: $said" ;;
esac
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/by-package/buttons" 2>&1) &&
  fail "the example without a display exited with 0: $said"
case $(head -n 1 <<<"$said") in
  "buttons needs an X11 or Wayland display"*"xvfb-run ./buttons") ;;
  *) fail "the example without a display said: $said" ;;
esac
same() {  # a.png b.png: no pixel differs
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ]
}
same "$work/by-package.png" "$work/by-subdirectory.png" ||
  fail "the two builds of the example paint differently"
reference=$source/tests/install/buttons_reference.png
if ! same "$work/by-package.png" "$reference"; then
  mkdir -p "$build/test-output" && cp "$work/by-package.png" "$build/test-output/buttons.png"
  fail "the example no longer paints as $reference (the new picture: $build/test-output/buttons.png)"
fi

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046,SC2086  # pkg-config's output is a list of words
c++ -std=c++20 $sanitize -o "$work/hello" "$source/tests/install/pkgconfig_program.cpp" \
  $(pkg-config --cflags --libs orvelbutton) || fail "the one-file program does not build with pkg-config's flags"
ORVEL_SNAPSHOT=$work/hello.png "$work/hello" || fail "the one-file program did not open its dialog"
[ "$(identify -format %wx%h "$work/hello.png")" = "180x65" ] ||
  fail "the one-file program's picture is not its dialog"
echo "PASS: installed package, add_subdirectory and pkg-config builds agree"
