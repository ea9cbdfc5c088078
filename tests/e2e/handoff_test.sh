#!/usr/bin/env bash
# Ctrl+Return in the Quick Panel hands its text, pair and result to the main window, which ends up
# active and holding them: copying its whole translation gives Apertium's own translation of the
# panel's text. The panel closes. This holds whether the main window or another application (a
# real xterm) was active when the panel opened.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
# The two windows start on different pairs: the main window must take the panel's.
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|es|en",\n    "tolvane.quickPanelPair": "v2|en|es"\n}\n' >"$defaults"
text='The cat sleeps on the warm window sill.'

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-handoff.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
window=$(wait_for_main_window)

panel_closed() { ! quick_panel; }
# hand_off TEXT: opens the Quick Panel on TEXT as the desktop's "Translate with Tolvane" command
# would, presses Ctrl+Return there, and sees the main window active and holding Apertium's
# translation: Ctrl+Shift+C, typed into whatever window is active, copies it from there.
hand_off() {
    local text=$1 panel
    expected=$(printf '%s' "$text" | apertium -u eng-spa | sed 's/[[:space:]]*$//')
    printf '%s' "$text" | "$tolvane" --translate >/dev/null 2>&1 &
    wait_for 10 quick_panel || {
        echo "the translate command opened no Quick Panel" >&2
        exit 1
    }
    panel=$(quick_panel)
    wait_for 5 active_is "$panel"

    xdotool key ctrl+Return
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
        if wait_for 1 copied; then break; fi
    done
    copied || {
        echo "the main window's translation is '$(xclip -o -selection clipboard)', expected '$expected'" >&2
        exit 1
    }
    active_is "$window" || {
        echo "the main window did not stay active after the hand-off" >&2
        exit 1
    }
}

# From a panel opened while the main window was active.
hand_off "$text"

# From a panel opened over another application: the main window ends up active, not it.
xterm -geometry 40x5+50+50 &
terminal_pid=$!
trap 'kill -TERM $pid $terminal_pid 2>/dev/null || true' EXIT
terminal_window() { xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n1 | grep .; }
wait_for "$start_limit" terminal_window
xdotool windowactivate --sync "$(terminal_window)"
hand_off 'The dog runs in the green park.'
