#!/usr/bin/env bash
# Drives the real program under a virtual X server: drops a one-dimensional
# fader, a button and a piano keyboard from the element palette onto free
# places of the canvas, then clicks each one and switches the settings panel
# between its "TUNE" and "STYLE" tabs. Screenshots of the page title after
# each switch must show a settings page drawn there, the fader's MIDI page
# with its title; the program must still run at the end. Ends the process it
# started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/settings_pages_session.sh" "$@"
start_program "$1"

# The main window's layout (see canvas_undo_session.sh): a 60 px top bar, a
# 50 px strip, the palette on the left (a 40 px title above 80 px buttons, two
# a row: Key, Keygrid / Keyboard, Drumpad / Fader 1D, Fader 2D / Button, ...),
# the settings panel on the right (250 px less 10 px margins, tabs 35 px high
# on top), the slot selector (45 px) and the tool bar (58 px) above the
# canvas, a 50 px bottom panel.
paletteWidth=$((250 - 20))
paletteX=$((WIN_X + 10 + paletteWidth / 4))
paletteRowY() { echo $((WIN_Y + 60 + 50 + 40 + 80 * $1 + 40)); }
settingsX=$((WIN_X + WIN_W - 250 + 10)); settingsW=230
settingsY=$((WIN_Y + 60 + 50))
tuneX=$((settingsX + settingsW / 4)); styleX=$((settingsX + settingsW * 3 / 4)); tabY=$((settingsY + 17))
# The page title: 10 px below the tabs' 35 px, 30 px high, 5 px in.
titleX=$((settingsX + 15)); titleY=$((settingsY + 35 + 10 + 4)); titleW=$((settingsW - 30)); titleH=22

centreX=$((WIN_X + 250)); centreY=$((WIN_Y + 60 + 50 + 45 + 58))
centreW=$((WIN_W - 500)); centreH=$((WIN_H - 60 - 50 - 50 - 45 - 58))
gridW=$centreW; gridH=$((centreW * 24 / 42)); shift=0
if [ "$gridH" -gt $((centreH - 55)) ]; then
    gridH=$((centreH - 55)); gridW=$((gridH * 42 / 24)); shift=$(((centreW - gridW) / 2))
fi
gridX=$((centreX + shift)); gridY=$centreY
# unitX U / unitY V: the screen point at the middle of grid unit U, V.
unitX() { echo $((gridX + (2 * $1 + 1) * gridW / 84)); }
unitY() { echo $((gridY + (2 * $1 + 1) * gridH / 48)); }
restX=$((WIN_X + WIN_W / 2)); restY=$((WIN_Y + WIN_H - 10))

# drag FROMX FROMY TOX TOY: a drag in small steps, so that the drag-and-drop
# machinery sees it start, move over the canvas and end there.
drag() {
    xdotool mousemove "$1" "$2"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    for i in $(seq 1 20); do
        xdotool mousemove $(($1 + ($3 - $1) * i / 20)) $(($2 + ($4 - $2) * i / 20))
        sleep 0.05
    done
    sleep 0.5
    xdotool mouseup 1
    sleep 1
}

# Free places, well apart: the fader around unit (5, 12), the button around
# (15, 12), the keyboard (up to 12 x 10 units) around (30, 12).
faderX=$(unitX 5); buttonX=$(unitX 15); keyboardX=$(unitX 30); dropY=$(unitY 12)
drag "$paletteX" "$(paletteRowY 2)" "$faderX" "$dropY"
drag "$paletteX" "$(paletteRowY 3)" "$buttonX" "$dropY"
drag "$paletteX" "$(paletteRowY 1)" "$keyboardX" "$dropY"

# shot NAME: the page title region of the settings panel.
shot() {
    xdotool mousemove "$restX" "$restY"
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${titleW}x${titleH}+${titleX}+${titleY}" +repage "$work/$1.png"
}
# page_part NAME: the share of the shot in the pages' background colour.
page_part() {
    convert "$work/$1.png" -fuzz 8% -fill white -opaque "#323238" -fill black +opaque white -format "%[fx:mean]" info:
}
# text_part NAME: the share of light pixels (title text) in the shot.
text_part() {
    convert "$work/$1.png" -colorspace gray -threshold 50% -format "%[fx:mean]" info:
}
differing() {
    compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}

for element in fader button keyboard; do
    eval "x=\$${element}X"
    xdotool mousemove "$x" "$dropY" click 1; sleep 1
    xdotool mousemove "$tuneX" "$tabY" click 1
    shot "$element-tune"
    xdotool mousemove "$styleX" "$tabY" click 1
    shot "$element-style"
done

status=0
check() {
    local verdict=ok
    eval "$2" || { verdict=FAILED; status=1; }
    echo "$1: $3 ($verdict)"
}
for name in fader-tune fader-style button-tune button-style keyboard-tune keyboard-style; do
    part=$(page_part "$name")
    check "$name page drawn under the tabs" "awk 'BEGIN { exit !($part >= 0.6) }'" "$part of the title region in the page colour"
done
text=$(text_part fader-tune)
check "fader MIDI page shows its title" "awk 'BEGIN { exit !($text >= 0.02) }'" "$text of the title region light"
changed=$(differing fader-tune fader-style)
check "the tabs switch pages" "[ ${changed:-0} -ge 40 ]" "$changed pixels differ between TUNE and STYLE"
check "the program still runs" "kill -0 $pid" "pid $pid"

if [ $status -eq 0 ]; then
    rm -rf "$work"
else
    echo "screenshots kept in $work"
fi
exit $status
