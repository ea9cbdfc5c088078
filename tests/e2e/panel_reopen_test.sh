#!/usr/bin/env bash
# The Quick Panel left open over one application and summoned again from another, with "Selected
# text" on: Ctrl+Alt+C over a terminal (xterm) opens it on the clipboard's text; then, the panel
# still open, Ctrl+Alt+C over the fixture editor shows the editor's selection. Return pastes the
# translation (Apertium's own) into the editor exactly once, five times out of five, the user's
# clipboard comes back, and the editor is the active window afterwards: the terminal is never made
# active on the way. Escape after such a reopening leaves the editor active, not the terminal.
set -euo pipefail
tolvane=$1
fixture=$2
source "$(dirname "$0")/lib.sh"

start_test '"tolvane.selectionFallback": true'

failure_logs=("the editor's log=$work/editor.log" "Tolvane's log=$work/tolvane.log")

# The result is read over AT-SPI: the panel's button looks the same before and after a new text.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$tolvane" >"$work/tolvane.log" 2>&1 &
pids+=($!)
wait_for_main_window >/dev/null || fail "Tolvane showed no main window"
wait_for_shortcut_grab || fail "the shortcut never opened the Quick Panel"
offer_users_clipboard "$fixture" || fail "the clipboard owner offers no image"

apertium_says() { printf '%s' "$1" | apertium -u eng-spa | sed 's/[[:space:]]*$//'; }
clipboard_translation=$(apertium_says 'Good night')
selection_translation=$(apertium_says 'Good morning')
translation_is() { [[ $(atspi text 'Translation result' | sed 's/[[:space:]]*$//') == "$1" ]]; }

# The first application: a terminal, which never gets a key from Tolvane.
xterm -geometry 60x5+100+100 -title 'First application' -e cat &
terminal_pid=$!
pids+=("$terminal_pid")
terminal_window() { xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n1 | grep .; }
wait_for "$start_limit" terminal_window || fail "xterm never showed"
terminal=$(terminal_window)

# open_over_terminal: the panel opens over the terminal on the clipboard's text and stays open.
open_over_terminal() {
    xdotool windowactivate --sync "$terminal"
    wait_for 5 active_is "$terminal" || fail "the terminal did not become the active window"
    xdotool key ctrl+alt+c
    wait_for 10 panel_active || fail "the shortcut opened no active Quick Panel over the terminal"
    wait_for 60 translation_is "$clipboard_translation" || fail "the clipboard's text was not translated"
}
# reopen_over_editor: a fresh fixture editor holding "Good morning", all selected, becomes the
# active window while the panel stays open; the shortcut there shows its selection.
reopen_over_editor() {
    start_editor 'Good morning' 0
    wait_for 5 active_is "$editor" || fail "the editor did not become the active window"
    quick_panel >/dev/null || fail "the panel did not stay open over the editor"
    xdotool key ctrl+alt+c
    wait_for 60 translation_is "$selection_translation" || fail "the editor's selection was not translated"
    wait_for 10 panel_button_dark || fail "the panel's Replace is not ready"
    wait_for 5 clipboard_as_before || fail "the clipboard was not restored after taking the selection"
    wait_for 5 panel_active || fail "the Quick Panel did not become the active window over the editor"
}
# watch_activations: from now on, every window the window manager makes active is written down,
# however briefly it stays so.
watch_activations() {
    : >"$work/activations"
    xprop -root -spy _NET_ACTIVE_WINDOW >"$work/activations" 2>/dev/null &
    spy_pid=$!
    pids+=("$spy_pid")
    # It writes the window active now first.
    wait_for 5 test -s "$work/activations" || fail "xprop did not watch the active window"
}
# terminal_never_activated: since watch_activations, the terminal was never the active window.
terminal_never_activated() {
    kill -TERM "$spy_pid"
    wait "$spy_pid" 2>/dev/null || true
    ! grep -qw "$(printf '0x%x' "$terminal")" "$work/activations"
}
stop_editor() {
    kill -TERM "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
}

for try in 1 2 3 4 5; do
    open_over_terminal
    reopen_over_editor
    watch_activations
    confirm_single_paste "$selection_translation"
    active_is "$editor" || fail "try $try: the editor is not the active window after the paste"
    terminal_never_activated || fail "try $try: the terminal was made active during the paste"
    stop_editor
done

# Escape after a reopening gives the focus to the second application.
open_over_terminal
reopen_over_editor
watch_activations
xdotool key Escape
wait_for 10 panel_hidden || fail "Escape left the Quick Panel open"
wait_for 5 active_is "$editor" || fail "Escape did not give the focus to the editor"
terminal_never_activated || fail "Escape gave the focus to the terminal"
stop_editor
