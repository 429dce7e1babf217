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

# The main window's layout: a 60 px top bar; below it a 50 px strip, then the
# palette (left, 250 px with 10 px margins, 60 % of the height; a 40 px title
# above its 80 px buttons, two a row) and the settings (right, 250 px); between
# them the slot selector (45 px) and the tool bar (58 px) above the centre,
# and a 50 px bottom panel. The canvas fills the centre's width at the 42 x 24
# ratio, or its height less the 55 px footswitch band, whichever is smaller,
# centred across.
paletteWidth=$((250 - 20))
keyX=$((WIN_X + 10 + paletteWidth / 4))
keyY=$((WIN_Y + 60 + 50 + 40 + 40))
centreX=$((WIN_X + 250)); centreY=$((WIN_Y + 60 + 50 + 45 + 58))
centreW=$((WIN_W - 500)); centreH=$((WIN_H - 60 - 50 - 50 - 45 - 58))
gridW=$centreW; gridH=$((centreW * 24 / 42)); shift=0
if [ "$gridH" -gt $((centreH - 55)) ]; then
    gridH=$((centreH - 55)); gridW=$((gridH * 42 / 24)); shift=$(((centreW - gridW) / 2))
fi
gridX=$((centreX + shift)); gridY=$centreY
# Drop in the middle of the grid; click near its top-left corner, away from it.
dropX=$((gridX + gridW / 2)); dropY=$((gridY + gridH / 2))
clickX=$((gridX + gridW / 20)); clickY=$((gridY + gridH / 12))
# Where the pointer waits while a screenshot is taken: the bottom panel.
restX=$((WIN_X + WIN_W / 2)); restY=$((WIN_Y + WIN_H - 10))

# shot NAME: a screenshot of the drop place (40 x 40 pixels, well inside
# the new key, whose lights are dots: about a quarter of the pixels change).
shot() {
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "40x40+$((dropX - 20))+$((dropY - 20))" +repage "$work/$1.png"
}
# differing A B: how many pixels of the two drop-place shots differ clearly.
differing() {
    compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}

xdotool mousemove "$restX" "$restY"
shot before

# A drag in small steps, so that the drag-and-drop machinery sees it start,
# move over the canvas and end there.
xdotool mousemove "$keyX" "$keyY"; sleep 0.3
xdotool mousedown 1; sleep 0.3
for i in $(seq 1 20); do
    xdotool mousemove $((keyX + (dropX - keyX) * i / 20)) $((keyY + (dropY - keyY) * i / 20))
    sleep 0.05
done
sleep 0.5
xdotool mouseup 1
xdotool mousemove "$restX" "$restY"
shot dropped

xdotool mousemove "$clickX" "$clickY" click 1
sleep 1.5 # past the canvas's 500 ms undo-transaction timer
xdotool key ctrl+z
xdotool mousemove "$restX" "$restY"
shot undone

xdotool key ctrl+shift+z
shot redone

status=0
check() {
    local verdict=ok
    eval "$2" || { verdict=FAILED; status=1; }
    echo "$1: $3 ($verdict)"
}
appeared=$(differing before dropped)
check "key appears at the drop place" "[ ${appeared:-0} -ge 160 ]" "$appeared of 1600 pixels changed"
left=$(differing before undone)
check "undo removes it" "[ ${left:-1600} -le 16 ]" "$left of 1600 pixels differ from before the drop"
back=$(differing dropped redone)
check "redo brings it back" "[ ${back:-1600} -le 16 ]" "$back of 1600 pixels differ from after the drop"
if [ $status -eq 0 ]; then
    rm -rf "$work"
else
    echo "screenshots kept in $work"
fi
exit $status
