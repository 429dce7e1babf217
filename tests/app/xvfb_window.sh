# Shared by the scripts that drive the real program under a virtual X server.
# Source it; it defines functions only.

# run_under_xvfb SCRIPT ARG...: unless already there, runs the script again
# under a virtual X server of 1400 x 1000 pixels and leaves with its status.
run_under_xvfb() {
    [ -n "${OVRA_UNDER_XVFB:-}" ] && return 0
    local tool
    for tool in xvfb-run xdotool import convert compare; do
        command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
    done
    OVRA_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x1000x24" bash "$@"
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
# waits for the main window and for its first paint. Leaves the script when
# the window does not show.
start_program() {
    work="$(mktemp -d)"
    "$1" >"$work/log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
    if ! wait_for_window "$pid" "OvraVek for Ovra 2"; then
        cat "$work/log"
        rm -rf "$work"
        exit 1
    fi
    sleep 2
}
