# Helpers for end-to-end scripts that run inside the rig. They wait for conditions, never for time.

# wait_for SECONDS CMD...: polls CMD every 50 ms until it succeeds.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# wait_for_window NAME_REGEX: prints the id of the first visible window whose name matches.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

# tolvane_window TYPE: prints the id of Tolvane's viewable managed window of the EWMH window type
# TYPE (NORMAL for the main window, UTILITY for the Quick Panel). The tray item and the menus carry
# the name Tolvane as well, but the window manager does not manage them.
tolvane_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        if [[ $(xdotool getwindowname "$id") == Tolvane && $(xwininfo -id "$id") == *IsViewable* &&
            $(xprop -id "$id" _NET_WM_WINDOW_TYPE) == *"_NET_WM_WINDOW_TYPE_$1"* ]]; then
            echo "$((id))"
            return 0
        fi
    done
    return 1
}
main_window() { tolvane_window NORMAL; }
quick_panel() { tolvane_window UTILITY; }

# wait_for_main_window: waits for the main window and prints its id.
wait_for_main_window() {
    wait_for 20 main_window && main_window
}
