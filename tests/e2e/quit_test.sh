#!/usr/bin/env bash
# Ends Tolvane with SIGTERM, as a logout does, while each of its short-lived windows is on screen:
# the Quick Panel, the copy confirmation, the welcome guide and the settings. Each time it must
# exit cleanly, not with a crash while its windows are taken down.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
log="$XDG_CONFIG_HOME/../tolvane-quit.log"
seen_guide='{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.quickPanelPair": "v2|en|es"\n}\n'

# start DEFAULTS: starts Tolvane over these settings and waits for its main window.
start() {
    mkdir -p "$(dirname "$defaults")"
    printf "$1" >"$defaults"
    "$tolvane" >>"$log" 2>&1 &
    pid=$!
    wait_for_main_window >/dev/null
}

# quit_with WHAT: ends Tolvane and expects a clean exit.
quit_with() {
    kill -TERM "$pid"
    wait_for 20 ended "$pid"
    local status=0
    wait "$pid" || status=$?
    if ((status != 0)); then
        echo "Tolvane ended with status $status while $1 was on screen" >&2
        exit 1
    fi
}

# A pop-up of Tolvane's own: the copy confirmation is an override-redirect window like the menus.
popup_shown() { tray_menu; }
translate() { printf 'Good morning' | "$tolvane" --translate >/dev/null 2>&1 & }

start "$seen_guide"
translate
wait_for 20 quick_panel
quit_with "the Quick Panel"

# Copying the whole translation closes the panel and shows the confirmation for a second and a
# half; the copy only happens once the translation is there, so the keys are pressed until it shows.
start "$seen_guide"
translate
wait_for 20 quick_panel
copy_until_confirmed() {
    popup_shown && return 0
    quick_panel >/dev/null && xdotool key ctrl+shift+c
    popup_shown
}
wait_for 30 copy_until_confirmed
quit_with "the copy confirmation"

# A first launch opens the welcome guide.
start '{}\n'
wait_for 20 xdotool search --onlyvisible --name '^Get started with Tolvane$'
quit_with "the welcome guide"

start "$seen_guide"
xdotool windowactivate --sync "$(main_window)"
xdotool key ctrl+comma
wait_for 20 xdotool search --onlyvisible --name '^Settings$'
quit_with "the settings"
