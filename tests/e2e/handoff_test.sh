#!/usr/bin/env bash
# Ctrl+Return in the Quick Panel hands its text, pair and result to the main window, which ends up
# active and holding them: copying its whole translation gives Apertium's own translation of the
# panel's text. The panel closes.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
# The two windows start on different pairs: the main window must take the panel's.
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|es|en",\n    "tolvane.quickPanelPair": "v2|en|es"\n}\n' >"$defaults"
text='The cat sleeps on the warm window sill.'
expected=$(printf '%s' "$text" | apertium -u eng-spa | sed 's/[[:space:]]*$//')

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-handoff.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
window=$(wait_for_main_window)

# Opened on the text as the desktop's "Translate with Tolvane" command would.
printf '%s' "$text" | "$tolvane" --translate >/dev/null 2>&1 &
wait_for 10 quick_panel || {
    echo "the translate command opened no Quick Panel" >&2
    exit 1
}
panel=$(quick_panel)
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_for 5 active_is "$panel"

xdotool key ctrl+Return
panel_closed() { ! quick_panel; }
wait_for 5 panel_closed || {
    echo "the Quick Panel stayed open after Ctrl+Return" >&2
    exit 1
}
wait_for 5 active_is "$window" || {
    echo "the main window is not active after the hand-off" >&2
    exit 1
}
pair_is_handed() { grep -q '"tolvane.mainWindowPair": *"v2|en|es"' "$defaults"; }
wait_for 5 pair_is_handed

# The translation may still be arriving; until it does, Ctrl+Shift+C has nothing to copy.
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$expected" ]; }
for _ in $(seq 30); do
    xdotool key ctrl+shift+c
    if wait_for 1 copied; then exit 0; fi
done
echo "the main window's translation is '$(xclip -o -selection clipboard)', expected '$expected'" >&2
exit 1
