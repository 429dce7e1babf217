#!/usr/bin/env bash
# Drives the real program under a virtual X server: drops a key on the canvas
# and clicks it (the canvas takes the keyboard focus), then opens the credits
# overlay with a click on the version text at the bottom left, twice: once in
# the active window, once with the input focus elsewhere before the click.
# While the overlay shows, Delete, Backspace, Ctrl+Z, Ctrl+D and Ctrl+A must
# leave the layout alone, and Escape must close it. Then the focus must be
# back on the canvas, where Delete removes the key. Ends the process it
# started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/credits_overlay_keys_session.sh" "$@"
start_program "$1"

window_layout
dropX=$((GRID_X + GRID_W / 2)); dropY=$((GRID_Y + GRID_H / 2))
# The version text starts 10 px from the left, in the bottom 25 px of the
# bottom bar, which ends 10 px above the window's bottom edge.
versionX=$((WIN_X + 40)); versionY=$((WIN_Y + WIN_H - 22))
# A point inside the credits panel (400 x 300 at the window's centre), near
# its top left corner, where only the panel's own colour shows.
panelX=$((WIN_X + WIN_W / 2 - 190)); panelY=$((WIN_Y + WIN_H / 2 - 140))

# shot NAME: a screenshot of the screen, and of the middle of the drop place
# (80 x 80 pixels, inside the key; its lights are dots).
shot() {
    xdotool mousemove "$REST_X" "$REST_Y"
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "80x80+$((dropX - 40))+$((dropY - 40))" +repage "$work/$1.png"
}

# panel_colour: the colour at the panel point of the last screenshot, as RRGGBB.
panel_colour() {
    convert "$work/screen.png" -crop "1x1+$panelX+$panelY" +repage -depth 8 -format '%[hex:u.p{0,0}]' info: | cut -c1-6
}

# over_the_overlay NAME: opens the credits overlay, waits (at most 10 s) for
# its panel to show, types the keys over it and Escape, and takes the shot
# NAME. Sets covered to the panel point's colour while the overlay showed.
over_the_overlay() {
    xdotool mousemove "$versionX" "$versionY" click 1
    for _ in $(seq 1 20); do
        sleep 0.5
        import -window root "$work/screen.png"
        covered=$(panel_colour)
        [ "$covered" = 323238 ] && break
    done
    cp "$work/screen.png" "$work/$1-covered.png"
    for keys in Delete BackSpace ctrl+z ctrl+d ctrl+a; do
        xdotool key "$keys"
        sleep 0.3
    done
    xdotool key Escape
    shot "$1"
}

shot empty
drag "$PALETTE_X" "$(palette_row_y 0)" "$dropX" "$dropY"
sleep 1
xdotool mousemove "$dropX" "$dropY" click 1
sleep 1.5 # past the canvas's 500 ms undo-transaction timer
shot dropped
appeared=$(differing empty dropped)
check "the key is dropped" "[ ${appeared:-0} -ge 200 ]" "$appeared of 6400 pixels changed"

over_the_overlay active
check "the credits overlay opens" '[ "$covered" = 323238 ]' "colour $covered inside the panel"
kept=$(differing dropped active)
check "keys over it leave the layout alone, Escape closes it" "[ ${kept:-6400} -le 64 ]" "$kept of 6400 pixels differ from before the overlay"

# The click that opens the overlay also brings the input focus back to the
# window, which hands it to the component that had it before.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ { print $4 }')"
sleep 0.5
over_the_overlay inactive
check "the credits overlay opens from an inactive window" '[ "$covered" = 323238 ]' "colour $covered inside the panel"
kept=$(differing dropped inactive)
check "keys over it leave the layout alone, Escape closes it" "[ ${kept:-6400} -le 64 ]" "$kept of 6400 pixels differ from before the overlay"

xdotool key Delete
shot deleted
gone=$(differing empty deleted)
check "the focus is back on the canvas: Delete removes the key" "[ ${gone:-6400} -le 64 ]" "$gone of 6400 pixels differ from the empty canvas"
check "the program still runs" "kill -0 $pid" "pid $pid"
finish
