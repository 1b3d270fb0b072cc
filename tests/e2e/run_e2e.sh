#!/usr/bin/env bash
# Starts the real OrvelButtonDemo with the SDL host under Xvfb, clicks and types through it with xdotool,
# takes screenshots, and checks pixels in them and the exit status.
# Usage: run_e2e.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb or xdotool are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert compare

start_x
start_app
main_window

. "$(dirname "$0")/e2e_steps.sh"

wait_exit "Esc on the main dialog"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: screenshots in $out"
