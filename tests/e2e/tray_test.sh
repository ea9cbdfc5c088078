#!/usr/bin/env bash
# Tolvane as a tray application: its item sits in the tray, closing the main window leaves it
# running, the tray menu opens the window again and quits, and a second launch hands over to the
# running instance.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

in_tray() { [[ $(xwininfo -root -tree | grep -A6 '"panel": ("panel" "trayer")') == *'"Tolvane"'* ]]; }

# The window manager lists the windows it manages; the main window is the one of them named
# Tolvane (the tray item and the menu have the name too, but no frame). It gets a new X window each
# time it is closed and shown again.
main_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        if [[ $(xdotool getwindowname "$id") == Tolvane && $(xwininfo -id "$id") == *IsViewable* ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
main_hidden() { ! main_window; }
close_main() {
    xdotool windowactivate --sync "$(main_window)" key alt+F4
    wait_for 10 main_hidden
}

# The menu is a window of its own, one more than those shown before the click.
shown_before=0
tray_click() {
    local item
    shown_before=$(xdotool search --onlyvisible --class tolvane | wc -l)
    item=$(xwininfo -root -tree | grep -A6 '"panel": ("panel" "trayer")' | grep '"Tolvane"' | awk '{print $1}')
    xdotool mousemove --window "$((item))" 11 11 click 1
}
menu_open() { (($(xdotool search --onlyvisible --class tolvane | wc -l) > shown_before)); }
# Clicks the open menu's first or last item, 14 px in from its edge.
choose() {
    local menu info y
    menu=$(xwininfo -root -children | grep '("tolvane" "Tolvane")' | awk '{print $1}' | while read -r id; do
        if [[ $(xwininfo -id "$id") == *IsViewable* ]]; then echo "$id"; fi
    done | head -n1)
    info=$(xwininfo -id "$menu")
    y=14
    if [[ $1 == last ]]; then y=$(($(awk '/Height:/ {print $2}' <<<"$info") - 14)); fi
    xdotool mousemove --window "$((menu))" 40 "$y" click 1
}
# Ended, even while its parent (this script) has not collected its exit status yet.
ended() { [[ ! -e /proc/$1 || $(awk '{print $3}' "/proc/$1/stat") == Z ]]; }

log="$XDG_CONFIG_HOME/../tolvane-tray.log"
"$tolvane" >"$log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT

wait_for 20 main_window
wait_for 20 in_tray

# The window manager's close hides the window; the process and its tray item stay.
close_main
kill -0 "$pid"
in_tray

# "Open Tolvane", the menu's first item, brings the window back.
tray_click
wait_for 10 menu_open
choose first
wait_for 10 main_window

# A second launch asks the running instance to reopen and ends at once.
close_main
"$tolvane" >>"$log" 2>&1
wait_for 10 main_window
kill -0 "$pid"

# "Quit Tolvane", the menu's last item, ends the process normally.
tray_click
wait_for 10 menu_open
choose last
wait_for 10 ended "$pid"
wait "$pid"
trap - EXIT
