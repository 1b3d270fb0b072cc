#!/usr/bin/env bash
# The library as another program sees it. Installs the development component into a temporary prefix, then
#   1. stages it with DESTDIR and checks that every file lands under the DESTDIR once, at the prefix;
#   2. builds examples/buttons and examples/toolbar against it with find_package, and again from the tree
#      with add_subdirectory,
#      runs both on the virtual screen (ORVEL_SNAPSHOT) and compares their pictures pixel for pixel with each
#      other and with the committed reference; the program's own code is built with -Wall -Wextra -Wpedantic
#      -Werror, with g++ and (where installed) clang++ against the package;
#      run without fonts or without a display, it says so naming itself;
#   3. builds a one-file program with `pkg-config --cflags --libs orvelbutton` alone, with the same warnings as
#      errors under both compilers, and with headers of its own named like the library's earlier on its include
#      path; runs it: it opens a dialog made in code, with no resource script.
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
warnings="-Wall -Wextra -Wpedantic -Werror"
compilers=(c++)
# A sanitizer build links the sanitizers of the compiler it was made with: only that one then.
[ -z "$sanitize" ] && command -v clang++ >/dev/null 2>&1 && compilers+=(clang++)

cmake --install "$build" --prefix "$prefix" --component Development >/dev/null
for f in include/orvelbutton/OrvelButton.h include/orvelbutton/control/OrvelButton.h \
         include/orvelbutton/platform/base/version.h lib/liborvelbutton.a bin/orvel_rc lib/pkgconfig/orvelbutton.pc \
         lib/cmake/OrvelButton/OrvelButtonConfig.cmake lib/cmake/OrvelButton/OrvelButtonConfigVersion.cmake; do
  [ -s "$prefix/$f" ] || fail "$f is not in the Development component"
done
[ ! -e "$prefix/bin/OrvelButtonDemo" ] || fail "the program is in the Development component"
[ "$(ls "$prefix/include")" = orvelbutton ] || fail "the include folder holds more than orvelbutton/: $(ls "$prefix/include")"

# Staged as a distribution packages it: every file under DESTDIR at the prefix, each once.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /opt/orvel --component Development >"$work/staged.log"
outside=$(find "$stage" -type f -not -path "$stage/opt/orvel/*")
[ -z "$outside" ] || fail "DESTDIR staging put files outside the prefix: $outside"
[ "$(cd "$stage/opt/orvel" && find . -type f | sort)" = "$(cd "$prefix" && find . -type f | sort)" ] ||
  fail "DESTDIR staging laid down other files than the install to a prefix"
twice=$(grep -oE '(Installing|Up-to-date): .*' "$work/staged.log" | sed -E 's/^[^:]*: //' | sort | uniq -d)
[ -z "$twice" ] || fail "DESTDIR staging installed files twice: $twice"

flags=(-G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
  "-DORVEL_EXAMPLE_FLAGS=$warnings")
same() {  # a.png b.png: no pixel differs
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ]
}
# An example program (examples/<name>): built against the package with each compiler and from the tree with
# add_subdirectory, both run on the virtual screen, and their pictures equal to each other and to the reference.
check_example() {
  local name=$1 example=$source/examples/$1 out=$work/$1
  for compiler in "${compilers[@]}"; do
    cmake -S "$example" -B "$out/by-package-$compiler" "${flags[@]}" -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$out/by-package-$compiler" -j "$jobs" >"$work/build.log" 2>&1 ||
      fail "$name does not build against the package with $compiler and $warnings: $(grep -m5 -E 'error|warning' "$work/build.log")"
  done
  cmake -S "$example" -B "$out/by-subdirectory" "${flags[@]}" -DORVEL_SOURCE_DIR="$source" >/dev/null
  cmake --build "$out/by-subdirectory" -j "$jobs" --target "$name" >"$work/build.log" 2>&1 ||
    fail "$name does not build with add_subdirectory: $(grep -m5 -E 'error|warning' "$work/build.log")"
  ORVEL_SNAPSHOT=$out/by-package.png "$out/by-package-c++/$name" || fail "$name built against the package failed"
  ORVEL_SNAPSHOT=$out/by-subdirectory.png "$out/by-subdirectory/$name" || fail "$name built with add_subdirectory failed"
  same "$out/by-package.png" "$out/by-subdirectory.png" || fail "the two builds of $name paint differently"
  local reference=$source/tests/install/${name}_reference.png
  if ! same "$out/by-package.png" "$reference"; then
    mkdir -p "$build/test-output" && cp "$out/by-package.png" "$build/test-output/$name.png"
    fail "$name no longer paints as $reference (the new picture: $build/test-output/$name.png)"
  fi
}
check_example buttons
check_example toolbar

# Without fonts or without a display it says so in its own name, not in the demo's.
buttons=$work/buttons/by-package-c++/buttons
printf '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/font-cache" >"$work/no-fonts.conf"
said=$(FONTCONFIG_FILE=$work/no-fonts.conf ORVEL_SNAPSHOT=$work/no-fonts.png "$buttons" 2>&1) &&
  fail "the example without fonts exited with 0: $said"
case $(head -n 1 <<<"$said") in  # the first line: a sanitizer may add a report of its own
  "buttons needs a font to draw its text and found none"*) ;;
  *) fail "the example without fonts said: $said" ;;
esac
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$buttons" 2>&1) &&
  fail "the example without a display exited with 0: $said"
case $(head -n 1 <<<"$said") in
  "buttons needs an X11 or Wayland display"*"xvfb-run ./buttons") ;;
  *) fail "the example without a display said: $said" ;;
esac

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# Headers of the program's own named like the library's, found first: neither side may shadow the other.
mkdir -p "$work/own/platform/base" "$work/own/control"
echo '#error "the program's own platform/base/types.h was taken for the library's"' >"$work/own/platform/base/types.h"
echo '#error "the program's own control/OrvelButton.h was taken for the library's"' >"$work/own/control/OrvelButton.h"
for compiler in "${compilers[@]}"; do
  # shellcheck disable=SC2046,SC2086  # pkg-config's output is a list of words
  $compiler -std=c++20 $warnings $sanitize -I"$work/own" -o "$work/hello" "$source/tests/install/pkgconfig_program.cpp" \
    $(pkg-config --cflags --libs orvelbutton) || fail "the one-file program does not build with pkg-config's flags and $compiler"
done
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 -fsyntax-only $(pkg-config --cflags orvelbutton) "$source/tests/install/pkgconfig_program.cpp" \
  >"$work/cxx17.log" 2>&1 && fail "the one-file program compiled as C++17"
grep -m1 -E 'error' "$work/cxx17.log" | grep -q 'OrvelButton needs C++20' ||
  fail "before C++20 the first error is not the plain one: $(grep -m1 error "$work/cxx17.log")"
ORVEL_SNAPSHOT=$work/hello.png "$work/hello" || fail "the one-file program did not open its dialog"
# A program that ends without showing a window has no picture to give, and says so.
cat >"$work/nothing.cpp" <<'PROGRAM'
#include <orvelbutton/OrvelButton.h>
class CNothingApp : public CWinApp {
public:
    BOOL InitInstance() override { return FALSE; }
};
CNothingApp theApp;
PROGRAM
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 $sanitize -o "$work/nothing" "$work/nothing.cpp" $(pkg-config --cflags --libs orvelbutton) ||
  fail "the program of no window does not build"
said=$(ORVEL_SNAPSHOT=$work/nothing.png "$work/nothing" 2>&1) && fail "a snapshot of no window exited with 0"
grep -q "nothing: ORVEL_SNAPSHOT: the program ended before it showed a window" <<<"$said" ||
  fail "a snapshot of no window said: $said"
[ "$(identify -format %wx%h "$work/hello.png")" = "180x65" ] ||
  fail "the one-file program's picture is not its dialog"
echo "PASS: installed package, add_subdirectory and pkg-config builds agree"
