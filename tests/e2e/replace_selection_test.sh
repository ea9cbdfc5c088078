#!/usr/bin/env bash
# The key-binding command `tolvane --translate-and-replace-selection`, run as a desktop shortcut
# runs it (its own session, no standard input, no terminal) over a fixture editor whose text is
# selected: the Quick Panel shows the selection, Return replaces it with Apertium's own
# translation, pasted once, and the clipboard's text, HTML and image are byte for byte as before.
# It works whether or not "Selected text" is on for the global shortcut. With nothing selected, this
# command and `tolvane --translate-selection` fail, and say why in the Quick Panel, read over AT-SPI:
# a key binding throws away what a command prints.
set -euo pipefail
tolvane=$1
fixture=$2
source "$(dirname "$0")/lib.sh"

start_test

failure_logs=("the editor's log=$work/editor.log" "the command's output=$work/command.out" "Tolvane's log=$work/tolvane.log")

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$tolvane" >"$work/tolvane.log" 2>&1 &
pids+=($!)
wait_for_main_window >/dev/null || fail "Tolvane showed no main window"

# The user's clipboard: text, HTML and a PNG image from another application.
offer_users_clipboard "$fixture" || fail "the clipboard owner offers no image"

start_editor 'Good morning' 0

# run_as_key_binding OPTION: runs `tolvane OPTION` as a desktop key binding starts it; its status
# lands in "$work/command.status" once it returns.
run_as_key_binding() {
    rm -f "$work/command.status"
    (
        set +e
        setsid -w "$tolvane" "$1" </dev/null >"$work/command.out" 2>&1
        echo $? >"$work/command.status"
    ) &
}

run_as_key_binding --translate-and-replace-selection
wait_for 10 quick_panel || fail "the command opened no Quick Panel"
wait_for 10 test -s "$work/command.status" || fail "the command did not return"
[[ $(cat "$work/command.status") == 0 ]] || fail "the command failed"

wait_for 60 panel_button_dark || fail "the selection was not translated"
wait_for 5 clipboard_as_before || fail "the clipboard was not restored after taking the selection"
expected=$(printf 'Good morning' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
wait_for 5 active_is "$(quick_panel)" || fail "the Quick Panel did not become the active window"
confirm_single_paste "$expected"
kill -TERM "$editor_pid"
wait "$editor_pid" 2>/dev/null || true

# Nothing selected: an empty editor, which owns no selection and copies nothing.
start_editor '' never
notice_showing() { atspi find label 'No text was selected.' | grep -q showing; }
for option in --translate-and-replace-selection --translate-selection; do
    xdotool windowactivate --sync "$editor"
    wait_for 5 active_is "$editor" || fail "the empty editor did not become the active window"
    run_as_key_binding "$option"
    wait_for 10 test -s "$work/command.status" || fail "$option did not return"
    [[ $(cat "$work/command.status") == 1 ]] || fail "$option with nothing selected did not fail"
    grep -qx 'No text was selected.' "$work/command.out" || fail "$option printed no reason"
    wait_for 10 panel_active || fail "$option with nothing selected opened no Quick Panel"
    wait_for 10 notice_showing || fail "$option: the Quick Panel does not show 'No text was selected.'"
    xdotool key Escape
    wait_for 10 panel_hidden || fail "Escape left the Quick Panel open"
    wait_for 5 active_is "$editor" || fail "Escape did not give the focus back to the editor"
done
