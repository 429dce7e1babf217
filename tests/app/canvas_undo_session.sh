#!/usr/bin/env bash
# Drives the real program under a virtual X server: drags a key from the
# element palette onto a free place of the canvas, clicks the canvas to give it
# the keyboard focus, then undoes (Ctrl+Z) and redoes (Ctrl+Shift+Z). A
# screenshot of the drop place after each step must show the key appear,
# disappear and come back. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/canvas_undo_session.sh" "$@"
start_program "$1"

window_layout
keyX=$PALETTE_X; keyY=$(palette_row_y 0)
# Drop in the middle of the grid; click near its top-left corner, away from it.
dropX=$DROP_X; dropY=$DROP_Y
clickX=$CLICK_X; clickY=$CLICK_Y
# Where the pointer waits while a screenshot is taken: the bottom panel.
restX=$REST_X; restY=$REST_Y
shot() { drop_shot "$1"; }

xdotool mousemove "$restX" "$restY"
shot before

drag "$keyX" "$keyY" "$dropX" "$dropY"
xdotool mousemove "$restX" "$restY"
shot dropped

xdotool mousemove "$clickX" "$clickY" click 1
sleep 1.5 # past the canvas's 500 ms undo-transaction timer
xdotool key ctrl+z
xdotool mousemove "$restX" "$restY"
shot undone

xdotool key ctrl+shift+z
shot redone

appeared=$(differing before dropped)
check "key appears at the drop place" "[ ${appeared:-0} -ge 160 ]" "$appeared of 1600 pixels changed"
left=$(differing before undone)
check "undo removes it" "[ ${left:-1600} -le 16 ]" "$left of 1600 pixels differ from before the drop"
back=$(differing dropped redone)
check "redo brings it back" "[ ${back:-1600} -le 16 ]" "$back of 1600 pixels differ from after the drop"
finish
