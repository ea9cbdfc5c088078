#!/usr/bin/env bash
# On the us, us dvorak and fr layouts, in turn and without restarting: Ctrl+Shift+X swaps the stored
# pair exactly once per press, and Ctrl+1 / Ctrl+2 open the language menus, in the main window and
# then in the Quick Panel. The keys
# are pressed as a user of each layout would: xdotool picks the key that types each symbol there, so
# on Dvorak the letter X sits elsewhere and on AZERTY the 1 and 2 keys type "&" and "é".
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|es",\n    "tolvane.quickPanelPair": "v2|en|es"\n}\n' >"$defaults"

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-keys.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true; setxkbmap us' EXIT
window=$(wait_for_main_window)
xdotool windowactivate --sync "$window"

pair() { sed -n "s/.*\"$pair_key\": *\"\([^\"]*\)\".*/\1/p" "$defaults"; }
shown_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
pair_is() { [ "$(pair)" = "$1" ]; }
windows_are() { [ "$(shown_windows)" -eq "$1" ]; }

# Presses ctrl+KEY and sees a language menu open, then closes it with Escape.
opens_menu() {
    local before
    before=$(shown_windows)
    xdotool key "ctrl+$1"
    wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l) -gt $before ]" || {
        echo "ctrl+$1 opened no language menu on $layout" >&2
        return 1
    }
    xdotool key Escape
    wait_for 5 windows_are "$before"
}

# Runs the keys on every layout in the window WINDOW, whose pair is stored under PAIR_KEY.
keys_on_every_layout() {
    window=$1
    pair_key=$2
    for layout in "us" "us dvorak" "fr"; do
        # shellcheck disable=SC2086
        setxkbmap $layout
        case "$layout" in
        fr) one=ampersand two=eacute ;;
        *) one=1 two=2 ;;
        esac
        xdotool windowactivate --sync "$window"

        before=$(pair)
        case "$before" in
        "v2|en|es") after="v2|es|en" ;;
        *) after="v2|en|es" ;;
        esac
        xdotool key ctrl+shift+x
        wait_for 5 pair_is "$after" || {
            echo "ctrl+shift+x on $layout left the pair at $(pair), expected $after" >&2
            exit 1
        }
        opens_menu "$one"
        opens_menu "$two"
        # The menus opened after the swap was handled: a second swap from the same press would show now.
        pair_is "$after" || {
            echo "ctrl+shift+x on $layout swapped more than once: $(pair)" >&2
            exit 1
        }
    done
}

keys_on_every_layout "$window" tolvane.mainWindowPair

# Caps Lock plays no part. (The server takes the test's keys in order: the lock is on for the next.)
setxkbmap us
xdotool key Caps_Lock
layout="us with Caps Lock"
pair_key=tolvane.mainWindowPair
pair_is_not() { [ "$(pair)" != "$1" ]; }
before=$(pair)
xdotool key ctrl+shift+x
wait_for 5 pair_is_not "$before" || {
    echo "ctrl+shift+x with Caps Lock on left the pair at $(pair)" >&2
    exit 1
}
opens_menu 1
xdotool key Caps_Lock

# The Quick Panel, opened on a text as the desktop's "Translate with Tolvane" command would.
setxkbmap us
printf 'Good morning' | "$tolvane" --translate >/dev/null 2>&1 &
wait_for 10 quick_panel || {
    echo "the translate command opened no Quick Panel" >&2
    exit 1
}
keys_on_every_layout "$(quick_panel)" tolvane.quickPanelPair
