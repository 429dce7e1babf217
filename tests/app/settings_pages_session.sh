#!/usr/bin/env bash
# Drives the real program under a virtual X server: drops a one-dimensional
# fader, a button and a piano keyboard from the element palette onto free
# places of the canvas, then clicks each one and switches the settings panel
# between its "TUNE" and "STYLE" tabs. Screenshots of the page title after
# each switch must show a settings page drawn there, the fader's MIDI page
# with its title, and the rows below must change with the tab; the program
# must still run at the end. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/settings_pages_session.sh" "$@"
start_program "$1"

# The settings panel's tabs are 35 px high; the page title stands 10 px
# below them, 30 px high, 5 px in.
window_layout
tuneX=$((SETTINGS_X + SETTINGS_W / 4)); styleX=$((SETTINGS_X + SETTINGS_W * 3 / 4)); tabY=$((SETTINGS_Y + 17))
titleX=$((SETTINGS_X + 15)); titleY=$((SETTINGS_Y + 35 + 10 + 4)); titleW=$((SETTINGS_W - 30)); titleH=22
# The rows below the title tell a MIDI page from an appearance page (both
# pages of an element may carry the same title).
bodyY=$((titleY + titleH + 10)); bodyH=200
restX=$REST_X; restY=$REST_Y
# unitX U / unitY V: the screen point at the middle of grid unit U, V.
unitX() { echo $((GRID_X + (2 * $1 + 1) * GRID_W / 84)); }
unitY() { echo $((GRID_Y + (2 * $1 + 1) * GRID_H / 48)); }

# Free places, well apart: the fader around unit (5, 12), the button around
# (15, 12), the keyboard (up to 12 x 10 units) around (30, 12).
faderX=$(unitX 5); buttonX=$(unitX 15); keyboardX=$(unitX 30); dropY=$(unitY 12)
# Palette rows: Key, Keygrid / Keyboard, Drumpad / Fader 1D, Fader 2D /
# Button, ZavoRiv / API zone.
for drop in "2 $faderX" "3 $buttonX" "1 $keyboardX"; do
    set -- $drop
    drag "$PALETTE_X" "$(palette_row_y "$1")" "$2" "$dropY"
    sleep 1
done

# shot NAME: the page title region of the settings panel.
shot() {
    xdotool mousemove "$restX" "$restY"
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${titleW}x${titleH}+${titleX}+${titleY}" +repage "$work/$1.png"
    convert "$work/screen.png" -crop "${titleW}x${bodyH}+${titleX}+${bodyY}" +repage "$work/$1-body.png"
}
# page_part NAME: the share of the shot in the pages' background colour.
page_part() {
    convert "$work/$1.png" -fuzz 8% -fill white -opaque "#323238" -fill black +opaque white -format "%[fx:mean]" info:
}
# text_part NAME: the share of light pixels (title text) in the shot.
text_part() {
    convert "$work/$1.png" -colorspace gray -threshold 50% -format "%[fx:mean]" info:
}

for element in fader button keyboard; do
    eval "x=\$${element}X"
    xdotool mousemove "$x" "$dropY" click 1; sleep 1
    xdotool mousemove "$tuneX" "$tabY" click 1
    shot "$element-tune"
    xdotool mousemove "$styleX" "$tabY" click 1
    shot "$element-style"
done

for name in fader-tune fader-style button-tune button-style keyboard-tune keyboard-style; do
    part=$(page_part "$name")
    check "$name page drawn under the tabs" "awk 'BEGIN { exit !($part >= 0.6) }'" "$part of the title region in the page colour"
done
text=$(text_part fader-tune)
check "fader MIDI page shows its title" "awk 'BEGIN { exit !($text >= 0.02) }'" "$text of the title region light"
changed=$(differing fader-tune-body fader-style-body)
check "the tabs switch pages" "[ ${changed:-0} -ge 40 ]" "$changed pixels differ between TUNE and STYLE"
check "the program still runs" "kill -0 $pid" "pid $pid"

finish
