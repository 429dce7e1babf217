# Shared by the scripts that drive the real program under a virtual X server.
# Source it; it defines functions only.

# run_under_xvfb SCRIPT ARG...: unless already there, runs the script again
# under a virtual X server of 1400 x 1000 pixels (or of OVRA_XVFB_SCREEN,
# given as WIDTHxHEIGHTxDEPTH) and leaves with its status.
run_under_xvfb() {
    [ -n "${OVRA_UNDER_XVFB:-}" ] && return 0
    local tool
    for tool in xvfb-run xdotool import convert compare; do
        command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
    done
    OVRA_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 ${OVRA_XVFB_SCREEN:-1400x1000x24}" bash "$@"
}

# wait_for_window PID TITLE: waits (at most 20 s) for the program's main window
# (a window of that title at least 1000 pixels wide) and sets WIN_ID, WIN_X,
# WIN_Y, WIN_W and WIN_H to it, on the screen. Fails with a message when the
# program ends first or the window never shows.
wait_for_window() {
    local pid="$1" title="$2" id WINDOW X Y WIDTH HEIGHT SCREEN
    for _ in $(seq 1 200); do
        for id in $(xdotool search --name "^$title\$" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
            if [ "${WIDTH:-0}" -ge 1000 ]; then
                WIN_ID=$id WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
                return 0
            fi
        done
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "program exited before its window appeared"
            return 1
        fi
        sleep 0.1
    done
    echo "window \"$title\" not found"
    return 1
}

# start_program EXE: starts the program with its output in WORK/log (WORK a
# fresh folder, PID the process), ends that process when the script ends,
# waits for the main window and for its first paint. A program that could not
# open the virtual display, which xvfb-run may report ready a moment early
# while a server started just before is still going away, is started again,
# up to three times. Leaves the script when the window does not show.
start_program() {
    work="$(mktemp -d)"
    trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
    local attempt
    for attempt in 1 2 3; do
        "$1" >"$work/log" 2>&1 &
        pid=$!
        if wait_for_window "$pid" "OvraVek for Ovra 2"; then
            sleep 2
            return 0
        fi
        if [ "$attempt" -lt 3 ] && grep -q "cannot be opened" "$work/log"; then
            echo "the display could not be opened yet; starting the program again"
            sleep 1
            continue
        fi
        break
    done
    cat "$work/log"
    rm -rf "$work"
    exit 1
}

# window_layout: from WIN_X, WIN_Y, WIN_W and WIN_H, the main window's parts:
# a 60 px top bar; below it a 50 px strip, then the palette (left, 250 px with
# 10 px margins, 60 % of the height; a 40 px title above its 80 px buttons,
# two a row: PALETTE_X is the left column's middle, palette_row_y R the
# middle of row R) and the settings (right, 250 px less 10 px margins:
# SETTINGS_X, SETTINGS_Y, SETTINGS_W); between them the slot selector (45 px)
# and the tool bar (58 px) above the centre, and a 50 px bottom panel. The
# canvas grid (GRID_X, GRID_Y, GRID_W, GRID_H) fills the centre's width at the
# 42 x 24 ratio, or its height less the 55 px footswitch band, whichever is
# smaller, centred across. REST_X, REST_Y: a place on the bottom panel where
# the pointer can wait. DROP_X, DROP_Y: the middle of the grid, where the
# sessions drop an element; CLICK_X, CLICK_Y: a place near the grid's top-left
# corner, away from what is dropped there.
window_layout() {
    local paletteWidth=$((250 - 20)) centreX centreY centreW centreH shift=0
    PALETTE_X=$((WIN_X + 10 + paletteWidth / 4))
    SETTINGS_X=$((WIN_X + WIN_W - 250 + 10)); SETTINGS_Y=$((WIN_Y + 60 + 50)); SETTINGS_W=230
    centreX=$((WIN_X + 250)); centreY=$((WIN_Y + 60 + 50 + 45 + 58))
    centreW=$((WIN_W - 500)); centreH=$((WIN_H - 60 - 50 - 50 - 45 - 58))
    GRID_W=$centreW; GRID_H=$((centreW * 24 / 42))
    if [ "$GRID_H" -gt $((centreH - 55)) ]; then
        GRID_H=$((centreH - 55)); GRID_W=$((GRID_H * 42 / 24)); shift=$(((centreW - GRID_W) / 2))
    fi
    GRID_X=$((centreX + shift)); GRID_Y=$centreY
    REST_X=$((WIN_X + WIN_W / 2)); REST_Y=$((WIN_Y + WIN_H - 10))
    DROP_X=$((GRID_X + GRID_W / 2)); DROP_Y=$((GRID_Y + GRID_H / 2))
    CLICK_X=$((GRID_X + GRID_W / 20)); CLICK_Y=$((GRID_Y + GRID_H / 12))
}

# drop_shot NAME: after a second for the window to paint, a screenshot of the
# drop place (40 x 40 pixels, well inside a key dropped there, whose lights
# are dots: about a quarter of the pixels change) into WORK/NAME.png.
drop_shot() {
    sleep 1
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "40x40+$((DROP_X - 20))+$((DROP_Y - 20))" +repage "$work/$1.png"
}

palette_row_y() { echo $((WIN_Y + 60 + 50 + 40 + 80 * $1 + 40)); }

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
}

# differing A B: how many pixels of the shots WORK/A.png and WORK/B.png
# differ clearly.
differing() {
    compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}

# check NAME CONDITION DETAIL: prints the verdict of one check; a failed one
# makes finish report failure.
status=0
check() {
    local verdict=ok
    eval "$2" || { verdict=FAILED; status=1; }
    echo "$1: $3 ($verdict)"
}

# frame_colours: for the top bar, the element palette and the settings panel
# of the window at WIN_X, WIN_Y, a line "NAME COLOURS" with the number of
# colours of that region in the screenshot WORK/shot.png.
frame_colours() {
    local name rx ry rw rh
    while read -r name rx ry rw rh; do
        echo "$name $(convert "$work/shot.png" -crop "${rw}x${rh}+$((WIN_X + rx))+$((WIN_Y + ry))" +repage -format %k info:)"
    done <<REGIONS
top-bar 0 0 $WIN_W 60
palette 10 110 230 300
settings $((WIN_W - 240)) 110 230 300
REGIONS
}

# check_frame_drawn: checks that the top bar, the element palette and the
# settings panel hold drawn content (more than one colour each), not bare
# background. Takes screenshots of the screen into WORK/shot.png until all
# three are drawn, for at most 10 s, so that a slow first paint on a busy
# machine is waited for.
check_frame_drawn() {
    local name colours
    for _ in $(seq 1 20); do
        import -window root "$work/shot.png"
        frame_colours | awk '$2 <= 1 { bare = 1 } END { exit bare }' && break
        sleep 0.5
    done
    while read -r name colours; do
        check "$name" '[ "${colours:-0}" -gt 1 ]' "$colours colours"
    done < <(frame_colours)
}

# finish: leaves with the checks' status, keeping the screenshots only when
# a check failed.
finish() {
    if [ $status -eq 0 ]; then
        rm -rf "$work"
    else
        echo "screenshots kept in $work"
    fi
    exit $status
}
