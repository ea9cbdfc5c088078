#!/usr/bin/env bash
# Tolvane as a tray application: its item sits in the tray, closing the main window leaves it
# running, the tray menu opens the window again and quits, a second launch hands over to the
# running instance, and a relaunch waits for the instance it replaces.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

main_hidden() { ! main_window; }
# The window manager's close, by its key binding. The main window gets a new X window each time it
# is closed and shown again. On a loaded machine the key can reach the window manager before the
# activation has, so it is pressed again while the window stays.
close_main() {
    local attempt
    for attempt in 1 2 3; do
        local window
        window=$(main_window) || return 0
        xdotool windowactivate --sync "$window" key alt+F4
        if wait_for 5 main_hidden; then return 0; fi
    done
    return 1
}

log="$XDG_CONFIG_HOME/../tolvane-tray.log"
"$tolvane" >"$log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT

wait_for "$start_limit" main_window
wait_for "$start_limit" tray_item

# The window manager's close hides the window; the process and its tray item stay.
close_main
kill -0 "$pid"
tray_item >/dev/null

# "Open Tolvane", the menu's first item, brings the window back.
open_tray_menu
choose_tray_menu_item first
wait_for 10 main_window

# A second launch asks the running instance to reopen and ends at once.
close_main
"$tolvane" >>"$log" 2>&1
wait_for 10 main_window
kill -0 "$pid"

# "Quit Tolvane", the menu's last item, ends the process normally.
open_tray_menu
choose_tray_menu_item last
wait_for 10 ended "$pid"
wait "$pid"
trap - EXIT

# A relaunch named after the running instance waits for it to end, then takes its place.
name_owner_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.tolvane.Tolvane 2>/dev/null | awk '/uint32/ {print $2}'
}
owned_by() { [[ $(name_owner_pid) == "$1" ]]; }
"$tolvane" >>"$log" 2>&1 &
first=$!
wait_for 20 owned_by "$first"
"$tolvane" --tolvane-reopened-after "$first" >>"$log" 2>&1 &
second=$!
trap 'kill -TERM $first $second 2>/dev/null || true' EXIT
owned_by "$first"
kill -0 "$second"
kill -TERM "$first"
wait "$first"
wait_for 20 owned_by "$second"
wait_for "$start_limit" main_window
kill -TERM "$second"
wait "$second"
trap - EXIT
