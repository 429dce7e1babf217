#!/usr/bin/env bash
# Starts the program on a virtual screen of 1024 x 700 pixels, smaller than
# the window's usual 1200 x 900, and checks that the main window lies wholly
# on the screen and that its top bar, palette and settings are drawn there.
# Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
OVRA_XVFB_SCREEN=1024x700x24 run_under_xvfb "$here/small_screen_session.sh" "$@"
start_program "$1"

eval "$(xdotool getdisplaygeometry --shell)"
echo "screen ${WIDTH}x${HEIGHT}, window ${WIN_W}x${WIN_H} at ${WIN_X},${WIN_Y}"
check "left and top" '[ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ]' "the window starts on the screen"
check "right and bottom" '[ $((WIN_X + WIN_W)) -le "$WIDTH" ] && [ $((WIN_Y + WIN_H)) -le "$HEIGHT" ]' \
    "the window ends on the screen"

check_frame_drawn
finish
