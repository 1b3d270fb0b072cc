# The steps of the end-to-end run; sourced by run_e2e.sh with wx, wy (the window's place), shot, pixel,
# click_du and fail defined.
shot start
xdotool key --window "$window" Escape
sleep 0.5
