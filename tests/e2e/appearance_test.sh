#!/usr/bin/env bash
# With the appearance left on automatic, Tolvane follows the desktop's colour scheme as the portal
# tells it: the main window and the Quick Panel are dark at start, and light again, without a
# restart, once the desktop switches.
set -euo pipefail
tolvane=$1
portal=$2
shade=$3
source "$(dirname "$0")/lib.sh"

"$portal" dark >"$XDG_CONFIG_HOME/../portal.log" 2>&1 &
portal_pid=$!
portal_up() { dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.portal.Settings.ReadOne string:org.freedesktop.appearance string:color-scheme; }
wait_for 10 portal_up

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-appearance.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid $portal_pid 2>/dev/null || true' EXIT

# The managed windows named Tolvane: the Quick Panel is the one 480 px wide, the main window the other.
tolvane_window() {
    local want=$1 id info
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        info=$(xwininfo -id "$id")
        [[ $(xdotool getwindowname "$id") == Tolvane && $info == *IsViewable* ]] || continue
        local is_panel=no
        [[ $info == *"Width: 480"* ]] && is_panel=yes
        if [[ ($want == panel && $is_panel == yes) || ($want == main && $is_panel == no) ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
wait_for "$start_limit" tolvane_window main
main=$(tolvane_window main)
is_dark() { (($("$shade" "$1") < 100)); }
is_light() { (($("$shade" "$1") > 160)); }

# The X server keeps no pixels of a covered window: each window is judged while nothing covers it.
expect() {
    local look=$1 window=$2 name=$3
    if ! wait_for 10 "is_$look" "$window"; then
        echo "the $name is not $look (shade $("$shade" "$window"))" >&2
        exit 1
    fi
}
expect dark "$main" "main window under a dark desktop"
printf 'Hello' | "$tolvane" --translate >/dev/null 2>&1 &
wait_for "$start_limit" tolvane_window panel
panel=$(tolvane_window panel)
expect dark "$panel" "Quick Panel under a dark desktop"

dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /control \
    org.tolvane.FakePortal.SetColorScheme uint32:2 >/dev/null
expect light "$panel" "Quick Panel after the desktop turned light"
xdotool windowactivate --sync "$panel" key Escape
panel_gone() { ! tolvane_window panel; }
wait_for 10 panel_gone
expect light "$main" "main window after the desktop turned light"
kill -0 "$pid" # the same process, never restarted
