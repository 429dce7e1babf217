#!/usr/bin/env bash
# Starts the program under a virtual X server, waits for its main window,
# takes a screenshot and checks that the top bar, the element palette and the
# settings panel hold drawn content (more than one colour each), not bare
# background. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/window_screenshot.sh" "$@"
start_program "$1"
import -window root "$work/shot.png"
status=0
# name left top width height, relative to the window
while read -r name rx ry rw rh; do
    colours=$(convert "$work/shot.png" -crop "${rw}x${rh}+$((WIN_X + rx))+$((WIN_Y + ry))" +repage -format %k info:)
    echo "$name: $colours colours"
    [ "${colours:-0}" -gt 1 ] || status=1
done <<REGIONS
top-bar 0 0 $WIN_W 60
palette 10 110 230 300
settings $((WIN_W - 240)) 110 230 300
REGIONS
rm -rf "$work"
exit $status
