#!/usr/bin/env bash
# `cmake --install` to a prefix lays down the program, its desktop entry and its icon.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/OrvelButtonDemo share/applications/orvelbuttondemo.desktop \
         share/icons/hicolor/16x16/apps/orvelbuttondemo.png share/icons/hicolor/32x32/apps/orvelbuttondemo.png; do
  [ -s "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
[ -x "$prefix/bin/OrvelButtonDemo" ] || { echo "FAIL: the program is not executable"; exit 1; }
grep -q '^Exec=OrvelButtonDemo$' "$prefix/share/applications/orvelbuttondemo.desktop"
grep -q '^Icon=orvelbuttondemo$' "$prefix/share/applications/orvelbuttondemo.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/orvelbuttondemo.desktop"
fi
echo "PASS: installed under a prefix"
