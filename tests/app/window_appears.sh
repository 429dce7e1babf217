#!/usr/bin/env bash
# Starts the program under a virtual X server and waits (at most 20 s) for its
# main window to be listed, then ends the process it started.
set -u
exe="$1"
title="OvraVek for Ovra 2"
exec xvfb-run -a bash -c '
exe="$1"; title="$2"
"$exe" >/tmp/ovravek-window-test.$$.log 2>&1 &
pid=$!
found=1
for _ in $(seq 1 200); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then
        found=0
        break
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "program exited before its window appeared"
        cat /tmp/ovravek-window-test.$$.log
        break
    fi
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -f /tmp/ovravek-window-test.$$.log
[ $found -eq 0 ] && echo "window \"$title\" appeared" || echo "window \"$title\" not found"
exit $found
' bash "$exe" "$title"
