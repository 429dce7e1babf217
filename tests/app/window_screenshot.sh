#!/usr/bin/env bash
# Starts the program under a virtual X server, waits for its main window,
# takes a screenshot and checks that the top bar, the element palette and the
# settings panel hold drawn content (more than one colour each), not bare
# background. Ends the process it started.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb_window.sh"
run_under_xvfb "$here/window_screenshot.sh" "$@"
start_program "$1"
check_frame_drawn
finish
