#!/usr/bin/env bash
# The desktop's keys for windows and programs work on the main window: Ctrl+W puts it away while
# Tolvane stays in the tray, a second launch brings it back, and Ctrl+Q ends Tolvane.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT

no_main_window() { ! main_window; }
focus_main_window() {
    local window
    window=$(wait_for_main_window)
    xdotool windowactivate --sync "$window"
    wait_for 10 bash -c "[[ \$(xdotool getactivewindow) == $window ]]"
}

focus_main_window
xdotool key ctrl+w
wait_for 10 no_main_window
kill -0 "$pid"

"$tolvane"
focus_main_window
xdotool key ctrl+q
wait_for 10 ended "$pid"
wait "$pid"
