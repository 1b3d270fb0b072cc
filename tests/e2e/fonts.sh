#!/usr/bin/env bash
# The real program on a machine without fonts, or with an emoji font alone: one line that says what is missing
# and which package gives it, and a non-zero exit. With only some fonts (no Liberation, only DejaVu) it falls back
# without a word about fonts and goes on to open its display (absent here, which it reports as usual).
# Usage: fonts.sh <OrvelButtonDemo> <scratch folder>
set -uo pipefail
exe=$1
dir=$2
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir"
config() {  # file, font folders...
  local file=$1
  shift
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    for folder in "$@"; do echo "<dir>$folder</dir>"; done
    echo "<cachedir>$dir/cache</cachedir></fontconfig>"
  } >"$file"
}
run() {  # config file
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen-none FONTCONFIG_FILE="$1" timeout 20 "$exe" 2>&1
}

config "$dir/none.conf"
out=$(run "$dir/none.conf")
status=$?
[ "$status" -ne 0 ] || fail "without fonts the program exited with 0: $out"
[ "$status" -ne 124 ] || fail "without fonts the program did not end"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "without fonts it printed more than one line: $out"
case $out in
  "OrvelButtonDemo needs a font to draw its text and found none"*fonts-liberation2) ;;
  *) fail "without fonts it printed: $out" ;;
esac

# An emoji font alone opens, but has no letters: the same one line, naming what is missing and what stood in.
emoji=/usr/share/fonts/truetype/noto
if [ -f "$emoji/NotoColorEmoji.ttf" ]; then
  config "$dir/emoji.conf" "$emoji"
  out=$(run "$dir/emoji.conf")
  status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "with an emoji font only the program exited with $status: $out"
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "with an emoji font only it printed more than one line: $out"
  case $out in
    "OrvelButtonDemo needs a font to draw its text and found none (Liberation Sans, the dialog font, is not"*"Noto Color Emoji"*"has no Latin letters); install the package fonts-liberation2") ;;
    *) fail "with an emoji font only it printed: $out" ;;
  esac
fi

dejavu=/usr/share/fonts/truetype/dejavu
if [ ! -d "$dejavu" ]; then
  echo "SKIP: $dejavu is missing (fonts-dejavu-core), so the fallback case cannot be set up"
  exit 77
fi
config "$dir/dejavu.conf" "$dejavu"
out=$(run "$dir/dejavu.conf")
grep -qi 'font' <<<"$out" && fail "with DejaVu only it spoke of fonts: $out"
case $out in
  "OrvelButtonDemo needs an X11 or Wayland display"*) ;;
  *) fail "with DejaVu only it did not go on to open its display: $out" ;;
esac
echo "PASS: one line and a failure without fonts; a quiet fallback with DejaVu only"
