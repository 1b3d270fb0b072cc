#!/usr/bin/env bash
# The real program's command line with no display at all: --help and --version print and succeed, anything else
# is refused with status 2, and none of them tries to open a window.
# Usage: command_line.sh <OrvelButtonDemo> <version>
set -uo pipefail
exe=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen-none timeout 10 "$exe" "$@"; }

out=$(run --help 2>&1) || fail "--help exited with $?: $out"
grep -q '^Usage: OrvelButtonDemo' <<<"$out" || fail "--help printed: $out"
out=$(run --version 2>&1) || fail "--version exited with $?: $out"
[ "$(head -n 1 <<<"$out")" = "OrvelButtonDemo $version" ] || fail "--version printed: $out"
out=$(run --no-such-option 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "an unknown option exited with $status: $out"
grep -q "unknown option '--no-such-option'" <<<"$out" || fail "an unknown option printed: $out"
echo "PASS: --help, --version and an unknown option without a display"
