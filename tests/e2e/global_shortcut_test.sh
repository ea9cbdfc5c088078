#!/usr/bin/env bash
# The global shortcut against real applications: Ctrl+Alt+C opens the Quick Panel on release, closes
# it when pressed again, works with NumLock on; with the selection fallback on it copies a fixture
# editor's selection, pastes the confirmed translation (Apertium's own) back exactly once and leaves
# the clipboard's text, HTML and image byte for byte as they were; copies that come late or never
# leave the clipboard alone; a terminal never gets Ctrl+C; a combination another client holds is
# reported, reaches the settings' recorder, and is taken once it is free.
set -euo pipefail
tolvane=$1
fixture=$2
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
pids=()
trap 'for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# start_tolvane FALLBACK: a fresh Tolvane with the selection fallback on (true) or off (false).
start_tolvane() {
    printf '{\n    "tolvane.mainWindowPair": "v2|en|es",\n    "tolvane.quickPanelPair": "v2|en|es",\n    "tolvane.selectionFallback": %s\n}\n' \
        "$1" >"$defaults"
    "$tolvane" >>"$work/tolvane.log" 2>&1 &
    tolvane_pid=$!
    pids+=("$tolvane_pid")
    wait_for_main_window >/dev/null
}
stop_tolvane() {
    kill -TERM "$tolvane_pid"
    wait_for 10 bash -c "! kill -0 $tolvane_pid"
}
# Waits for the editor to be gone, so no search trips over its vanishing windows.
stop_editor() {
    kill -TERM "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
}

# The user's clipboard: text, HTML and a PNG image from another application.
offer_users_clipboard "$fixture"

press_shortcut() { xdotool key ctrl+alt+c; }
failure_logs=("the editor's log=$work/editor.log" "Tolvane's log=$work/tolvane.log")
# Pressing the shortcut closes the panel once it is the active window; before that, it would open it.
close_panel_by_shortcut() {
    local panel
    panel=$(quick_panel) || fail "no Quick Panel to close"
    wait_for 5 active_is "$panel" || fail "the Quick Panel never became the active window"
    press_shortcut
    wait_for 5 panel_hidden || fail "pressing Ctrl+Alt+C over the active panel left it open"
}

# --- The toggle, with the fallback off: the panel opens on the clipboard's text.
start_tolvane false
start_editor 'Good morning' 0
xdotool keydown ctrl+alt+c
if wait_for 1 quick_panel 2>/dev/null; then fail "the panel opened on key-down"; fi
xdotool keyup c keyup alt keyup ctrl
wait_for 10 quick_panel || fail "releasing Ctrl+Alt+C opened no Quick Panel"
panel=$(quick_panel)
wait_for 5 active_is "$panel" || fail "the Quick Panel is not the active window"
xwininfo -id "$panel" | grep -q 'Width: 480' && xwininfo -id "$panel" | grep -q 'Height: 350' ||
    fail "the Quick Panel is not 480 x 350"
xprop -id "$panel" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the Quick Panel is not kept above"
# On the clipboard's text: the panel's whole translation is Apertium's translation of it.
expected=$(printf 'Good night' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
copy_panel_translation "$expected" || fail "the panel did not translate the clipboard's text"
offer_users_clipboard "$fixture"
# Copying the whole translation closed the panel; the shortcut opens it again and, while it is
# the active window, closes it.
wait_for 5 panel_hidden
press_shortcut
wait_for 10 quick_panel || fail "the shortcut did not open the panel again"
close_panel_by_shortcut
grep -q copy-key "$work/editor.log" && fail "the editor got Ctrl+C with the fallback off"

xdotool key Num_Lock
press_shortcut
wait_for 10 quick_panel || fail "Ctrl+Alt+C did nothing with NumLock on"
close_panel_by_shortcut
xdotool key Num_Lock
stop_editor
stop_tolvane

# --- Capture, confirm, paste back.
start_tolvane true
start_editor 'Good morning' 0
press_shortcut
wait_for 10 quick_panel || fail "the shortcut opened no Quick Panel over the editor"
wait_for 60 panel_button_dark || fail "the captured text was not translated"
wait_for 5 clipboard_as_before || fail "the clipboard was not restored after the capture"
expected=$(printf 'Good morning' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
confirm_single_paste "$expected"
# The editor reads the clipboard twice for one paste (it logs the first read, then inserts what the
# second read gives): the user's clipboard must not come back in between.
[[ $(sed -n 's/^paste //p' "$work/editor.log") == "$expected" ]] ||
    fail "the editor's first read gave '$(sed -n 's/^paste //p' "$work/editor.log")', Apertium says '$expected'"
stop_editor

# --- Copies that come late or never: the clipboard is left as the user had it.
for delay in 500 never 1000; do
    start_editor 'Good morning' "$delay"
    press_shortcut
    wait_for 10 quick_panel || fail "no Quick Panel with a copy after $delay"
    copy_key() { grep -q copy-key "$work/editor.log"; }
    wait_for 5 copy_key || fail "the editor never got Ctrl+C (copy after $delay)"
    if [[ $delay != never ]]; then
        copied() { grep -q copied "$work/editor.log"; }
        wait_for 5 copied
    fi
    # The late copy is undone within the grace period; the others never change it for long.
    wait_for 5 clipboard_as_before || fail "the clipboard was left changed by a copy after $delay"
    close_panel_by_shortcut
    stop_editor
done

# --- A terminal never gets Ctrl+C: the panel opens on the clipboard instead.
start_editor 'Good morning' 0 XTerm
press_shortcut
wait_for 10 quick_panel || fail "no Quick Panel over the terminal"
wait_for 5 active_is "$(quick_panel)"
grep -q copy-key "$work/editor.log" && fail "Ctrl+C reached the terminal"
close_panel_by_shortcut
stop_editor
stop_tolvane

# --- A combination another client holds: reported, and Tolvane keeps running.
"$fixture" grab "$work/grab.ready" &
grab_pid=$!
pids+=("$grab_pid")
wait_for 10 test -s "$work/grab.ready"
# Seen over AT-SPI, as a screen reader reads it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_tolvane true
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
grep -q 'held by another program' "$work/tolvane.log" || fail "the refused shortcut was not reported"
kill -0 "$tolvane_pid" || fail "Tolvane ended after its shortcut was refused"
# The refusal is on screen from the start, before the user touches a recorder: on the guide's
# shortcut page (its second), and in the settings.
refusal_shown_in() {
    atspi find label 'Couldn’t use that shortcut. Choose another combination.' "$1" | grep -q showing
}
guide=$(wait_for_window '^Get started with Tolvane$') || fail "the guide did not open"
xdotool windowactivate --sync "$guide" key Tab Tab space
wait_for 10 refusal_shown_in 'Get started with Tolvane' || fail "the guide's shortcut page does not show the refusal"

# The settings' Shortcuts pane: the recorder holds the keyboard while it records, so the held
# combination reaches it (and is refused again) instead of the program that holds it.
settings_windows() { xdotool search --onlyvisible --name '^Settings$' 2>/dev/null || true; }
open_tray_menu || fail "the tray menu did not open"
xdotool key Up Up Return
wait_for 10 bash -c "$(declare -f settings_windows); [[ -n \$(settings_windows) ]]" || fail "no settings window"
settings=$(settings_windows)
wait_for 5 active_is "$settings" || fail "the settings window is not active"
xdotool mousemove --window "$settings" 90 92 click 1
wait_for 10 refusal_shown_in Settings || fail "the Shortcuts pane does not show the refusal"
refusals() { grep -c 'held by another program' "$work/tolvane.log"; }
before=$(refusals)
xdotool key Tab space ctrl+alt+c
refused_again() { (($(refusals) > before)); }
wait_for 5 refused_again || fail "the recorder never saw the combination another program holds"
# Once the other program lets go, "Restore Default" (after the recorder) takes the combination.
kill -TERM "$grab_pid"
wait_for 10 ended "$grab_pid"
xdotool key Tab Return Escape
wait_for 5 bash -c "$(declare -f settings_windows); [[ -z \$(settings_windows) ]]" || fail "the settings stayed open"
press_shortcut
wait_for 10 quick_panel || fail "Ctrl+Alt+C did not work once the other program let it go"
