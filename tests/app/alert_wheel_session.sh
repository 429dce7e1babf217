#!/usr/bin/env bash
# Drives the real program under a virtual X server: drags a key from the
# element palette onto the canvas, presses Ctrl+N, and turns the mouse wheel
# up and down over the text of the question that asks whether to drop the
# unsaved layout. The program must still run with the question up; Cancel
# must close it and keep the key. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/alert_wheel_session.sh" "$@"
start_program "$1"

window_layout

# alert_geometry: "X Y" of the top-left corner of the question, a window of
# 500 x 230 pixels on the screen; nothing when there is none.
alert_geometry() {
    xwininfo -root -tree 2>/dev/null | awk '$0 ~ / 500x230\+/ { split ($NF, p, "+"); print p[2], p[3]; exit }'
}

# wait_for_alert: waits (at most 10 s) for the question; sets ALERT_X, ALERT_Y.
wait_for_alert() {
    local at
    for _ in $(seq 1 100); do
        at=$(alert_geometry)
        if [ -n "$at" ]; then
            read -r ALERT_X ALERT_Y <<<"$at"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# running: whether the program started by start_program still runs.
running() { kill -0 "$pid" 2>/dev/null; }

xdotool mousemove "$REST_X" "$REST_Y"
drop_shot before
drag "$PALETTE_X" "$(palette_row_y 0)" "$DROP_X" "$DROP_Y"
xdotool mousemove "$REST_X" "$REST_Y"
drop_shot dropped

# The canvas takes the keyboard focus, then Ctrl+N asks about the unsaved key.
xdotool mousemove "$CLICK_X" "$CLICK_Y" click 1
sleep 1
xdotool key ctrl+n
wait_for_alert
asked=$?
check "Ctrl+N asks about the unsaved layout" "[ $asked -eq 0 ]" "question at ${ALERT_X:-?},${ALERT_Y:-?}"

if [ $asked -eq 0 ]; then
    # The message fits its area, 38 % to 78 % of the height, centred across.
    xdotool mousemove $((ALERT_X + 250)) $((ALERT_Y + 133))
    sleep 0.5
    for button in 4 5 5 4 4 5; do
        xdotool click "$button"
        sleep 0.2
    done
    sleep 1
fi
check "the program runs after wheel turns over the question" running "pid $pid"
check "the question is still up" '[ -n "$(alert_geometry)" ]' "waits for an answer"

if [ $asked -eq 0 ] && running; then
    # Cancel, the second button: bottoms at 95 % of the height, the pair
    # centred with 16 px between "Ok" (about 60 px wide) and "Cancel".
    xdotool mousemove $((ALERT_X + 288)) $((ALERT_Y + 201)) click 1
    sleep 1
fi
check "Cancel closes the question" '[ -z "$(alert_geometry)" ]' "no question on the screen"
xdotool mousemove "$REST_X" "$REST_Y"
drop_shot cancelled

kept=$(differing dropped cancelled)
check "the key was dropped" '[ $(differing before dropped) -ge 160 ]' "the drop place changed"
check "Cancel keeps the key" "[ ${kept:-1600} -le 16 ]" "$kept of 1600 pixels differ from after the drop"
check "the program still runs" running "pid $pid"
finish
