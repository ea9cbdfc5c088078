#!/usr/bin/env bash
# The settings window: "Settings…" in the tray menu opens it over the application in front, a second
# "Settings…" raises the same window, launch at login writes and removes the autostart entry, the
# taskbar switch acts on the main window at once, Escape closes the window and gives the focus back
# to the application used before, and a recorded shortcut is grabbed in place of the old one.
set -euo pipefail
tolvane=$1
fixture=$2
output=$3
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
autostart="$XDG_CONFIG_HOME/autostart/tolvane.desktop"
mkdir -p "$(dirname "$defaults")"
printf '{\n    "tolvane.mainWindowPair": "v2|en|es",\n    "tolvane.guidance.seenRevision": 99\n}\n' >"$defaults"

"$fixture" Fixture >/dev/null 2>&1 &
fixture_pid=$!
"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-settings.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid $fixture_pid 2>/dev/null || true' EXIT

fixture_window=$(wait_for_window '^Fixture$')
main=$(wait_for_window '^Tolvane$')
in_tray() { [[ $(xwininfo -root -tree | grep -A6 '"panel": ("panel" "trayer")') == *'"Tolvane"'* ]]; }
wait_for 20 in_tray
# Waits for window $1 to be the active one, or says which one is.
expect_active() {
    wait_for 5 active_is "$1" || {
        echo "expected $1 active, found $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
        return 1
    }
}
xdotool windowactivate --sync "$fixture_window"
wait_for 5 active_is "$fixture_window"

settings_windows() { xdotool search --onlyvisible --name '^Settings$' 2>/dev/null || true; }
one_settings_window() { [ "$(settings_windows | wc -l)" = 1 ]; }
# "Settings…" is the tray menu's last item but one: the menu takes the keyboard when it opens.
tray_settings() {
    open_tray_menu
    xdotool key Up Up Return
    wait_for 5 bash -c "$(declare -f tray_menu); ! tray_menu"
}

tray_settings
wait_for 10 one_settings_window
settings=$(settings_windows)
expect_active "$settings"
scrot -u -o "$output/e2e-settings-general.png" || true

# Escape closes the settings, and the fixture that was in front before gets the focus back.
xdotool key Escape
no_settings_window() { [ -z "$(settings_windows)" ]; }
wait_for 5 no_settings_window
expect_active "$fixture_window"

# Opened again, and once more while it shows: one window, the same each time.
tray_settings
wait_for 10 one_settings_window
settings=$(settings_windows)
expect_active "$settings"

# The General pane's switches sit at the trailing edge of their rows (see the pane's pictures).
click_in_settings() { xdotool mousemove --window "$settings" "$1" "$2" click 1; }
launch_switch_y=220
taskbar_switch_y=280
switch_x=654

click_in_settings $switch_x $launch_switch_y
wait_for 10 test -f "$autostart"
grep -q '^Exec=' "$autostart"
click_in_settings $switch_x $launch_switch_y
wait_for 10 test ! -f "$autostart"

main_skips() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
click_in_settings $switch_x $taskbar_switch_y
wait_for 5 main_skips
grep -q '"tolvane.dockIcon": "hidden"' "$defaults"
click_in_settings $switch_x $taskbar_switch_y
wait_for 5 bash -c "! xprop -id $main _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"

# (Asked only after the switches: two clicks on the tray item in quick succession would count as a
# double click.)
tray_settings
expect_active "$settings"
one_settings_window
[ "$(settings_windows)" = "$settings" ]

# Shortcuts: the recorder is the pane's first control, right after the section list. Recording
# Ctrl+Alt+T stores it and grabs it in place of Ctrl+Alt+C.
xdotool mousemove --window "$settings" 90 92 click 1
xdotool key Tab space ctrl+alt+t
stored_ctrl_alt_t() { grep -q '"globalShortcut.showTranslator": "{\\"carbonKeyCode\\":17,\\"carbonModifiers\\":6144}"' "$defaults"; }
wait_for 5 stored_ctrl_alt_t
scrot -u -o "$output/e2e-settings-shortcuts.png" || true
xdotool key Escape
wait_for 5 no_settings_window

# The new combination opens the Quick Panel; the old one no longer does. Pressed in this order, a
# grab left on the old one would open the panel and the new one would close it again.
quick_panel_shown() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null); do
        [ "$id" != "$main" ] && xwininfo -id "$id" | grep -q 'Width: 480' && return 0
    done
    return 1
}
xdotool key ctrl+alt+c ctrl+alt+t
wait_for 5 quick_panel_shown
kill -0 "$pid"
