#!/usr/bin/env bash
# Tolvane's frameless and rounded windows on a desktop without a compositing manager, with plain
# xcompmgr (which draws no shadows) and with xcompmgr's shadows: pictures of the Quick Panel over
# the main window and of the settings window over it, taken from the screen itself. The pixel checks
# live in e2e.rounded_windows; this walks the real program through compositors starting and
# stopping while it runs.
set -euo pipefail
tolvane=$1
owner=$2
output=$3
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
printf '{\n    "tolvane.mainWindowPair": "v2|en|es",\n    "tolvane.quickPanelPair": "v2|en|es",\n    "tolvane.guidance.seenRevision": 99\n}\n' >"$defaults"

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-edges.log" 2>&1 &
pid=$!
compositor=
trap 'kill -TERM $pid $compositor 2>/dev/null || true' EXIT

main=$(wait_for_main_window)
xdotool windowmove --sync "$main" 200 150
composited() { "$owner" _NET_WM_CM_S0; }
not_composited() { ! composited; }

# Opens the Quick Panel over the main window, takes the screen, and puts the panel away again.
picture_panel_over_main() {
    xdotool windowactivate --sync "$main"
    printf 'The window edge shows.' | "$tolvane" --translate >/dev/null 2>&1 &
    wait_for 20 quick_panel
    local panel
    panel=$(quick_panel)
    xdotool windowmove --sync "$panel" 320 230
    scrot -o "$output/e2e-quick-panel-over-main-$1.png"
    xdotool windowactivate --sync "$panel" key Escape
    wait_for 10 bash -c "$(declare -f tolvane_window quick_panel); ! quick_panel"
}
settings_windows() { xdotool search --onlyvisible --name '^Settings$' 2>/dev/null || true; }
picture_settings() {
    open_tray_menu
    xdotool key Up Up Return
    wait_for 10 bash -c "$(declare -f settings_windows); [ -n \"\$(settings_windows)\" ]"
    local settings
    settings=$(settings_windows)
    xdotool windowmove --sync "$settings" 260 120
    scrot -o "$output/e2e-settings-over-main-$1.png"
    xdotool windowactivate --sync "$settings" key Escape
    wait_for 10 bash -c "$(declare -f settings_windows); [ -z \"\$(settings_windows)\" ]"
}

wait_for 5 not_composited
picture_panel_over_main no-compositor
picture_settings no-compositor

# Compositors that start while Tolvane runs, and stop again: one without shadows, where only the
# windows' own edges part them, then one with.
for options in "" -c; do
    # shellcheck disable=SC2086
    xcompmgr $options >/dev/null 2>&1 &
    compositor=$!
    wait_for 10 composited
    name=xcompmgr${options:+-shadows}
    picture_panel_over_main "$name"
    picture_settings "$name"
    kill -TERM "$compositor"
    wait_for 10 not_composited
done
picture_panel_over_main compositor-stopped

# A fixed-size dialog says so in its size hints: the window manager offers no maximise for it.
open_tray_menu
xdotool key Up Up Up Return # "Check for Updates…": this build has none, so its alert shows
alert_window() { tolvane_window DIALOG; }
wait_for 10 alert_window
alert=$(alert_window)
actions=$(xprop -id "$alert" _NET_WM_ALLOWED_ACTIONS)
if [[ $actions == *MAXIMIZE* ]]; then
    echo "the alert can be maximised: $actions" >&2
    exit 1
fi
xdotool windowactivate --sync "$alert" key Return
kill -0 "$pid" # the same process throughout
