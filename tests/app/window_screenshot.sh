#!/usr/bin/env bash
# Starts the program under a virtual X server, waits for its main window,
# takes a screenshot and checks that the top bar, the element palette and the
# settings panel hold drawn content (more than one colour each), not bare
# background. Ends the process it started.
set -u
exe="$1"
title="OvraVek for Ovra 2"
for tool in import convert xwininfo awk; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
exec xvfb-run -a -s "-screen 0 1400x1000x24" bash -c '
exe="$1"; title="$2"
work="$(mktemp -d)"
"$exe" >"$work/log" 2>&1 &
pid=$!
status=1
geometry=""
for _ in $(seq 1 200); do
    # A top-level line reads: 0x... "title": ("class" "class")  WxH+x+y  +absX+absY
    line="$(xwininfo -root -tree 2>/dev/null | grep "\"$title\"" | head -1)"
    if [ -n "$line" ]; then
        size=$(printf "%s\n" "$line" | grep -o "[0-9]*x[0-9]*+[-0-9]*+[-0-9]*" | head -1)
        absolute=$(printf "%s\n" "$line" | awk "{print \$NF}")
        w=${size%%x*}; rest=${size#*x}; h=${rest%%+*}
        x=$(printf "%s" "$absolute" | cut -d+ -f2); y=$(printf "%s" "$absolute" | cut -d+ -f3)
        [ "${w:-0}" -ge 1000 ] && geometry="$x $y $w $h" && break
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "program exited before its window appeared"; cat "$work/log"; break
    fi
    sleep 0.1
done
if [ -n "$geometry" ]; then
    sleep 2 # let the first paint finish
    read -r x y w h <<<"$geometry"
    import -window root "$work/shot.png"
    status=0
    # name left top width height, relative to the window
    while read -r name rx ry rw rh; do
        colours=$(convert "$work/shot.png" -crop "${rw}x${rh}+$((x + rx))+$((y + ry))" +repage -format %k info:)
        echo "$name: $colours colours"
        [ "${colours:-0}" -gt 1 ] || status=1
    done <<REGIONS
top-bar 0 0 $w 60
palette 10 110 230 300
settings $((w - 240)) 110 230 300
REGIONS
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -rf "$work"
[ -z "$geometry" ] && echo "window \"$title\" not found"
exit $status
' bash "$exe" "$title"
