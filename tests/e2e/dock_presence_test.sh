#!/usr/bin/env bash
# With "tolvane.dockIcon" hidden, the main window skips the taskbar and the pager, and closing it
# gives the focus back to the application that had it before Tolvane; Tolvane keeps running. A
# second launch brings the main window back into the taskbar until it is closed again.
set -euo pipefail
tolvane=$1
fixture=$2
source "$(dirname "$0")/lib.sh"

start_test '"tolvane.dockIcon": "hidden"'

"$fixture" Fixture >/dev/null 2>&1 &
pids+=($!)
"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-dock.log" 2>&1 &
pid=$!
pids+=("$pid")

fixture_window=$(wait_for_window '^Fixture$')
window=$(wait_for_main_window)
xdotool windowactivate --sync "$fixture_window"
xdotool windowactivate --sync "$window"

state() { xprop -id "$window" _NET_WM_STATE; }
skips() { state | grep -q _NET_WM_STATE_SKIP_TASKBAR && state | grep -q _NET_WM_STATE_SKIP_PAGER; }
wait_for 5 skips || {
    echo "the main window does not skip the taskbar and pager: $(state)" >&2
    exit 1
}

# The window manager closes it, as its close button or Alt+F4 would.
close_and_see_the_fixture_active() {
    xdotool key alt+F4
    wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable"
    wait_for 5 active_is "$fixture_window" || {
        echo "the focus went to $(xdotool getactivewindow 2>/dev/null), not to the fixture" >&2
        exit 1
    }
    kill -0 "$pid"
}
close_and_see_the_fixture_active

# Launched again: the running Tolvane shows its main window, listed in the taskbar while it is open.
"$tolvane" >>"$XDG_CONFIG_HOME/../tolvane-dock.log" 2>&1
window=$(wait_for_main_window)
wait_for 5 active_is "$window"
if state | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    echo "the reopened main window still skips the taskbar: $(state)" >&2
    exit 1
fi
close_and_see_the_fixture_active
