#!/usr/bin/env bash
# Drives the real program under a virtual X server on a large layout: opens a
# project whose first layout holds 200 one-unit elements (made here from the
# grid elements of tests/data/layout_v6_every_kind.ovk), selects everything
# with Ctrl+A, drags the whole selection one grid unit up, undoes that with
# one Ctrl+Z, drags it up and back in one gesture, and deletes everything
# with Delete. Within 1 s of each key press a screenshot must show the
# multi-edit pages' title, then the blank pages in its place; within 1 s of
# the drag the grid must show the move, the undo must bring back the grid as
# it was before the drag, and so must the drag up and back; the program must
# still run at the end. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/large_selection_session.sh" "$@"

# The open dialog starts in the documents folder of HOME: a fresh one that
# holds the project and nothing else.
home="$(mktemp -d)"
mkdir -p "$home/Documents"
project="$home/Documents/large.ovproj"

# write_project: the small project of tests/data with 200 grid elements in
# its first layout, five kinds in turn, on the cells of the bottom rows.
write_project() {
    local data="$here/../data"
    awk -v count=200 '
        FNR == NR {
            if ($0 ~ /^ *<GridElement>/) { inside = 1; block = "" }
            if (inside) block = block $0 "\n"
            if ($0 ~ /^ *<\/GridElement>/) { inside = 0; if (kinds < 5) templates[kinds++] = block }
            next
        }
        { print }
        /<Layout uniqueID="100">/ && ! done {
            for (i = 0; i < count; ++i) {
                element = templates[i % kinds]
                sub(/<Geometry [^>]*\/>/, "<Geometry xPos=\"" (i % 42) "\" yPos=\"" int(i / 42) "\" width=\"1\" height=\"1\" priority=\"0\" orientation=\"3\"/>", element)
                printf "%s", element
            }
            done = 1
        }' "$data/layout_v6_every_kind.ovk" "$data/project_v6_small.ovproj" > "$project"
}
write_project
check_written=$(grep -c "<GridElement>" "$project")

export HOME="$home"
start_program "$1"
window_layout

# The open-project button: the first button after the 150 px project name.
openX=$((WIN_X + 10 + 150 + 21)); openY=$((WIN_Y + 30))
titleX=$((SETTINGS_X + 15)); titleY=$((SETTINGS_Y + 35 + 10 + 4)); titleW=$((SETTINGS_W - 30)); titleH=22
gridX=$((GRID_X + GRID_W / 2)); gridY=$((GRID_Y + GRID_H / 4))

# A click that comes while the program is still busy starting can be lost:
# the button is clicked once more when no dialog showed within 10 s.
dialog=""
for _ in 1 2; do
    xdotool mousemove "$openX" "$openY" click 1
    for _ in $(seq 1 100); do
        dialog=$(xdotool search --name "^Open Project\$" 2>/dev/null | head -n1)
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] && break
done
if [ -z "$dialog" ]; then
    check "the open dialog shows" "false" "no window \"Open Project\""
    rm -rf "$home"
    finish
fi
sleep 1
# The dialog lists the one file of the folder in its first row: a double
# click opens it. Should the row not be there, the file name box takes the
# whole path and Return opens it.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 100)) $((Y + 94)) click --repeat 2 --delay 80 1
sleep 1
if xdotool search --name "^Open Project\$" >/dev/null 2>&1; then
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 64)) click 1
    xdotool type --delay 20 "$project"
    xdotool key Return
    sleep 0.5
    xdotool key Return
fi
for _ in $(seq 1 100); do
    xdotool search --name "^Open Project\$" >/dev/null 2>&1 || break
    sleep 0.1
done
sleep 2

# The canvas takes the keys once it was clicked (on an empty place).
xdotool mousemove "$gridX" "$gridY" click 1
sleep 1

# shot NAME: the page title region of the settings panel.
shot() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${titleW}x${titleH}+${titleX}+${titleY}" +repage "$work/$1.png"
}
# text_part NAME: the share of light pixels (title text) in the shot.
text_part() {
    convert "$work/$1.png" -colorspace gray -threshold 50% -format "%[fx:mean]" info:
}
# after_key KEY NAME: presses the key and takes the shot 1 s later.
after_key() {
    xdotool key "$1"
    sleep 1
    shot "$2"
}

# grid_shot NAME: the canvas grid region.
grid_shot() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${GRID_W}x${GRID_H}+${GRID_X}+${GRID_Y}" +repage "$work/$1.png"
}
# The first element fills the bottom-left cell. The press is a little below
# the cell's middle, so that the canvas, which rounds the pointer to the
# nearest unit, reads one unit higher up as exactly one unit of drag.
pressX=$((GRID_X + GRID_W / 84)); pressY=$((GRID_Y + GRID_H * 2365 / 2400))
upY=$((pressY - GRID_H / 24))
# move_pointer_to Y: moves the pointer, its button held, to Y in four steps.
move_pointer_to() {
    local fromY
    fromY=$(xdotool getmouselocation --shell | sed -n 's/^Y=//p')
    for i in 1 2 3 4; do
        xdotool mousemove "$pressX" $((fromY + ($1 - fromY) * i / 4))
        sleep 0.05
    done
    sleep 0.3
}
# press_first: presses on the first element (it starts the drag of the whole
# selection it belongs to).
press_first() {
    xdotool mousemove "$pressX" "$pressY"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
}
# rest_shot NAME: the grid 1 s later, with the pointer on an empty place.
rest_shot() {
    xdotool mousemove "$gridX" "$gridY"
    sleep 1
    grid_shot "$1"
}

shot before
# The first element alone selected: how the grid looks after a release that
# ends where the press began (a click).
press_first; xdotool mouseup 1
rest_shot single
after_key ctrl+a selected
rest_shot all_selected

press_first; move_pointer_to "$upY"; xdotool mouseup 1
rest_shot dragged
xdotool key ctrl+z
rest_shot undone

press_first; move_pointer_to "$upY"
grid_shot held
move_pointer_to "$pressY"; xdotool mouseup 1
rest_shot back

xdotool key ctrl+a
sleep 1
after_key Delete deleted

blank=$(text_part before)
selected=$(text_part selected)
deleted=$(text_part deleted)
check "the project holds 200 elements" "[ $check_written -eq 200 ]" "$check_written grid elements written"
check "the multi-edit title shows within 1 s of Ctrl+A" "awk 'BEGIN { exit !($selected >= 0.02 && $blank < 0.02) }'" "$selected of the title region light (blank: $blank)"
check "the grid shows the drag of the selection within 1 s" "[ $(differing all_selected dragged) -gt 0 ]" "$(differing all_selected dragged) pixels differ"
check "one Ctrl+Z takes the whole drag back" "[ $(differing all_selected undone) -eq 0 ]" "$(differing all_selected undone) pixels differ"
check "a drag up moves the selection while the button is held" "[ $(differing all_selected held) -gt 0 ]" "$(differing all_selected held) pixels differ"
check "a drag up and back leaves the grid as it was" "[ $(differing single back) -eq 0 ]" "$(differing single back) pixels differ"
check "the blank pages show within 1 s of Delete" "awk 'BEGIN { exit !($deleted < 0.02) }'" "$deleted of the title region light"
check "the program still runs" "kill -0 $pid" "pid $pid"

rm -rf "$home"
finish
