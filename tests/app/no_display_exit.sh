#!/usr/bin/env bash
# Starts the program without a usable display: once with DISPLAY unset and
# once with a display that does not exist. Each run must end at once with a
# non-zero status and one line on standard error that names the problem.
set -u
exe="$1"
check() {
    local label="$1"; shift
    local err rc fail=0
    err="$(timeout 20 env "$@" "$exe" 2>&1 >/dev/null)"
    rc=$?
    # Debug builds of the framework print their version banner first.
    err="$(printf '%s\n' "$err" | grep -v '^JUCE v')"
    if [ $rc -eq 0 ] || [ $rc -eq 124 ] || [ $rc -ge 128 ]; then
        echo "$label: exit status $rc, expected a clean non-zero exit"
        fail=1
    fi
    if [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ] || ! printf '%s' "$err" | grep -q "display"; then
        echo "$label: expected one line about the display on stderr, got:"
        printf '%s\n' "$err"
        fail=1
    fi
    [ $fail -eq 0 ] && echo "$label: $err (status $rc)"
    return $fail
}
status=0
check "DISPLAY unset" -u DISPLAY || status=1
check "unreachable display" DISPLAY=:7391 || status=1
exit $status
