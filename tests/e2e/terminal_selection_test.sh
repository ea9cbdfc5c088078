#!/usr/bin/env bash
# A real terminal (xterm) whose text is selected, with "Selected text" on: the shortcut shows the
# terminal's selection in the Quick Panel for reading only (no Replace), and after the translation
# is confirmed by copying it the program in the terminal has received no byte at all, neither
# Ctrl+C nor Ctrl+V.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

start_test '"tolvane.selectionFallback": true'

fail() {
    echo "$*" >&2
    echo "--- what the terminal's program received:" >&2
    od -c "$work/received" >&2 || true
    echo "--- Tolvane's log:" >&2
    cat "$work/tolvane.log" >&2 || true
    exit 1
}

"$tolvane" >"$work/tolvane.log" 2>&1 &
pids+=($!)
wait_for_main_window >/dev/null || fail "Tolvane showed no main window"
wait_for_shortcut_grab || fail "the shortcut never opened the Quick Panel, or Escape left it open"

# The program in the terminal shows a line, then records every byte the terminal hands it.
: >"$work/received"
xterm -geometry 60x5+100+100 -e bash --norc --noprofile -c \
    "printf 'Good morning'; stty raw -echo; exec cat >'$work/received'" &
pids+=($!)
terminal_pid=$!
terminal_window() { xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n1 | grep .; }
wait_for "$start_limit" terminal_window || fail "xterm never showed"
terminal=$(terminal_window)
xdotool windowactivate --sync "$terminal"
# A triple click selects the line: xterm owns PRIMARY with it.
xdotool mousemove --window "$terminal" 30 8 click --repeat 3 --delay 100 1
selected() { [[ $(xclip -o -selection primary 2>/dev/null) == 'Good morning'* ]]; }
wait_for 10 selected || fail "xterm did not select its line"

xdotool key ctrl+alt+c
wait_for 10 quick_panel || fail "the shortcut opened no Quick Panel over the terminal"
wait_for 5 active_is "$(quick_panel)" || fail "the Quick Panel did not become the active window"

# The panel offers the translation for reading only: its confirm is copying the whole translation
# (Ctrl+Shift+C), which may have to wait for the translation to arrive.
expected=$(printf 'Good morning' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
copy_panel_translation "$expected" || fail "the panel did not offer Apertium's translation '$expected' for copying"
wait_for 10 panel_hidden || fail "the Quick Panel stayed open"

# Again, now that the translation comes at once: no Replace button is offered, and the replace
# confirm (Return) sends the terminal nothing.
xdotool windowactivate --sync "$terminal"
xdotool key ctrl+alt+c
wait_for 10 quick_panel || fail "the shortcut opened no Quick Panel over the terminal again"
wait_for 5 active_is "$(quick_panel)" || fail "the Quick Panel did not become the active window"
if wait_for 5 panel_button_dark 2>/dev/null; then fail "the panel offered to replace a terminal's selection"; fi
xdotool key Return
for _ in $(seq 5); do
    quick_panel >/dev/null || break
    xdotool key Escape
    wait_for 1 panel_hidden 2>/dev/null || true
done
wait_for 5 panel_hidden || fail "the Quick Panel stayed open"

# Anything sent to the terminal would come before a last key typed into it now.
wait_for 5 active_is "$terminal" || xdotool windowactivate --sync "$terminal"
xdotool type --delay 50 z
received_z() { grep -q z "$work/received"; }
wait_for 10 received_z || fail "the terminal's program received nothing, not even the last key"
[[ $(od -An -c "$work/received" | tr -d ' \n') == z ]] || fail "the terminal received more than the last key"
