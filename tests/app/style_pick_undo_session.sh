#!/usr/bin/env bash
# Drives the real program under a virtual X server: drags a key from the
# element palette onto the canvas (it becomes the selection), opens its
# "STYLE" page and picks another style in the page's "Style" list with the
# mouse. The keyboard focus stays in the settings panel: one Ctrl+Z there must
# take the pick back. A screenshot of the key after each step must show it
# change with the pick and come back with the undo. Ends the process it
# started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/style_pick_undo_session.sh" "$@"
start_program "$1"

window_layout
dropX=$((GRID_X + GRID_W / 2)); dropY=$((GRID_Y + GRID_H / 2))
# The settings panel's tabs are 35 px high. On the key's appearance page the
# "Style" list is the first row (30 px) of the style section, 410 px below
# the top of the page; its box lies in the right half of the row.
styleTabX=$((SETTINGS_X + SETTINGS_W * 3 / 4)); tabY=$((SETTINGS_Y + 17))
listX=$((SETTINGS_X + SETTINGS_W * 3 / 4)); listY=$((SETTINGS_Y + 35 + 410 + 15))

# shot NAME: a screenshot of the middle of the new key (80 x 80 pixels,
# inside it; its lights are dots in the colours of its style).
shot() {
    xdotool mousemove "$REST_X" "$REST_Y"
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "80x80+$((dropX - 40))+$((dropY - 40))" +repage "$work/$1.png"
}

# menu_window: "W H X Y" of the pop-up menu window on show, if any.
menu_window() {
    xwininfo -root -children | sed -n 's/.*"menu".* \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) .*/\1 \2 \3 \4/p' | head -n 1
}

drag "$PALETTE_X" "$(palette_row_y 0)" "$dropX" "$dropY"
sleep 1
xdotool mousemove "$styleTabX" "$tabY" click 1
shot before

# The list offers the key's five styles; a new key shows Circular Gradient,
# the last item is Edge Color.
xdotool mousemove "$listX" "$listY" click 1
menu=""
for _ in $(seq 1 50); do
    menu=$(menu_window)
    [ -n "$menu" ] && break
    sleep 0.1
done
if [ -z "$menu" ]; then
    check "the Style list opens" "false" "no pop-up menu after a click at $listX,$listY"
    finish
fi
set -- $menu
xdotool mousemove $(($3 + $1 / 2)) $(($4 + $2 * 9 / 10)); sleep 0.3
xdotool click 1
shot picked

# The focus is still in the settings panel: the canvas is not clicked. With
# no window manager here, the closed menu leaves the screen's input focus
# nowhere; it goes back to the main window, as a window manager does.
xdotool windowfocus "$WIN_ID"; sleep 0.5
xdotool key ctrl+z
shot undone

changed=$(differing before picked)
check "the key shows the picked style" "[ ${changed:-0} -ge 200 ]" "$changed of 6400 pixels changed"
back=$(differing before undone)
undone=$(differing picked undone)
check "one Ctrl+Z brings its style back" "[ ${back:-6400} -le 64 ] && [ ${undone:-0} -ge 200 ]" "$back of 6400 pixels differ from before the pick, $undone from after it"
check "the program still runs" "kill -0 $pid" "pid $pid"
finish
