#!/usr/bin/env bash
# With the appearance left on automatic, Tolvane follows the desktop's colour scheme as the portal
# tells it: dark at start, and light again, without a restart, once the desktop switches.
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

# The main window is the managed window named Tolvane.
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
wait_for 20 main_window
window=$(main_window)

is_dark() { (($("$shade" "$window") < 100)); }
is_light() { (($("$shade" "$window") > 160)); }

if ! wait_for 10 is_dark; then
    echo "the main window is not dark under a dark desktop (shade $("$shade" "$window"))" >&2
    exit 1
fi
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /control \
    org.tolvane.FakePortal.SetColorScheme uint32:2 >/dev/null
if ! wait_for 10 is_light; then
    echo "the main window stayed dark after the desktop turned light (shade $("$shade" "$window"))" >&2
    exit 1
fi
kill -0 "$pid" # the same process, never restarted
