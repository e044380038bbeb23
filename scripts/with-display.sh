#!/bin/sh
# Runs a command on a headless X display with a window manager, as the GUI
# tests need: Xvfb (through xvfb-run, on a free display number) and openbox.
# The command starts only once openbox has taken the display: JUCE's windows
# need a window manager, and a test that opened one earlier would skip.
#
#   ./scripts/with-display.sh ctest --test-dir build/release -L gui --output-on-failure
set -eu
exec xvfb-run -a -s "-screen 0 1920x1080x24" sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    # A window manager names its check window on the root window (EWMH).
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "openbox did not start on $DISPLAY" >&2
            exit 1
        fi
        sleep 0.1
    done
    "$@"
    rc=$?
    kill "$wm" 2>/dev/null
    exit "$rc"' with-display "$@"
