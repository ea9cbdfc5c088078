#!/usr/bin/env bash
# The shortcut guide's card, opened from the settings and from the welcome guide: after "Open
# Keyboard Settings" the card is still the active window, whether the desktop's keyboard settings
# opened or there were none to open, and Escape, pressed to the active window, closes the card and
# leaves the window that opened it. What the card, the settings and the welcome guide say is read
# over AT-SPI: the command that starts this Tolvane (its full path while `tolvane` on the path is
# none, the bare name once it is this one) and what is true of the desktop found.
set -euo pipefail
tolvane=$1
pictures=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$pictures"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset XDG_CURRENT_DESKTOP

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
work=$(mktemp -d)
pid=""
at_exit() {
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null
    touch "$work/bin/xfce4-keyboard-settings.end" 2>/dev/null
    rm -rf "$work"
}
trap at_exit EXIT

log="$XDG_CONFIG_HOME/../tolvane-shortcut-guide.log"
key() { xdotool key --clearmodifiers "$@"; }
title='Set a shortcut for Translate and Replace'
card() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 | grep .; }
no_card() { ! card >/dev/null; }
settings_window() { xdotool search --onlyvisible --name '^Settings$' 2>/dev/null | head -n1 | grep .; }
guide_window() { xdotool search --onlyvisible --name '^Get started with Tolvane$' 2>/dev/null | head -n1 | grep .; }
# card_says ROLE TEXT: the card holds an object of that role named TEXT.
card_says() { atspi find "$1" "$2" "$title" >/dev/null; }
expect_card_says() { wait_for 10 card_says "$1" "$2" || fail "the card does not say: $2"; }

# open_settings_pane: the settings from the main window, on their Selected text pane, with the focus
# on "Open Shortcut Guide".
open_settings_pane() {
    local main
    main=$(wait_for_main_window)
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    wait_for 10 active_is "$main"
    key ctrl+comma
    wait_for 20 settings_window
    wait_for 10 active_is "$(settings_window)"
    tab_to 'list item' ''
    key Down Down
    wait_for 10 focus_is 'list item' 'Selected text'
    tab_to 'push button' 'Open Shortcut Guide'
}

# open_keyboard_settings OPENER PICTURE WORDS: the card is in front of OPENER; Return presses "Open
# Keyboard Settings", after which the card shows WORDS (an object's name) and is still the active
# window: Escape then closes the card, not OPENER.
open_keyboard_settings() {
    local opener=$1 picture=$2 words=$3 shown
    wait_for 10 card || fail "the card did not open"
    shown=$(card)
    wait_for 10 active_is "$shown" || fail "the card is not the active window when it opens"
    wait_for 10 focus_is label "$title"
    key Return
    expect_card_says "${words%%|*}" "${words#*|}"
    active_is "$shown" ||
        fail "after Open Keyboard Settings the active window is $(xdotool getactivewindow getwindowname), not the card"
    import -window "$shown" "$pictures/e2e-shortcut-guide-$picture.png" || true
    key Escape
    wait_for 10 no_card || fail "Escape did not close the card"
    xdotool search --onlyvisible --name "^$opener\$" | grep -q . || fail "Escape closed '$opener' as well"
    wait_for 10 active_is "$(xdotool search --onlyvisible --name "^$opener\$" | head -n1)" ||
        fail "'$opener' is not active after the card closed"
}

# No keyboard settings known and `tolvane` on no path: the texts name the full path and speak in
# general; the card says so when asked to open the settings, and keeps the keyboard.
printf '{"tolvane.guidance.seenRevision": 4, "tolvane.mainWindowPair": "v2|en|es"}\n' >"$defaults"
launch
open_settings_pane
command="$tolvane --translate-and-replace-selection"
focus_is 'push button' "Open Shortcut Guide|Select text you wrote, then press the shortcut you gave “$command”" ||
    fail "the settings name another command: $(focused)"
atspi find label "Translate with Tolvane, for reading without replacing, is “$tolvane --translate-selection”" \
    Settings >/dev/null || fail "the settings do not name the command for reading"
key space
expect_card_says label "Find your desktop's keyboard shortcuts. Then:"
expect_card_says filler "Step 2, Give it the command “$command”, then press Control Alt E."
expect_card_says label "Don't see custom shortcuts? Look under Keyboard or Shortcuts in your desktop's settings."
open_keyboard_settings Settings from-settings-no-desktop \
    "label|Tolvane can't open this desktop's keyboard settings."
quit

# Xfce, whose keyboard settings open on their first tab, here a stand-in that opens no window of
# its own, and this Tolvane on the path: the card says where they open, then that they did, and
# names the bare command.
mkdir -p "$work/bin"
ln -s "$tolvane" "$work/bin/tolvane"
printf '#!/bin/sh\nwhile [ -e "$0" ] && [ ! -e "$0.end" ]; do sleep 0.05; done\n' >"$work/bin/xfce4-keyboard-settings"
chmod +x "$work/bin/xfce4-keyboard-settings"
launch env "PATH=$work/bin:$PATH" XDG_CURRENT_DESKTOP=XFCE
open_settings_pane
key space
expect_card_says label 'Keyboard settings will open at Behavior. Then:'
expect_card_says filler 'Step 2, Give it the command “tolvane --translate-and-replace-selection”, then press Control Alt E.'
nbsp=$(printf '\xc2\xa0')
expect_card_says label "Don't see custom shortcuts? Look under Settings$nbsp▸ Keyboard$nbsp▸ Application Shortcuts."
open_keyboard_settings Settings from-settings-xfce 'label|Keyboard settings opened at Behavior. Then:'
quit

# From the welcome guide of a first start: "Set Up Tolvane…" is two Tabs away (the tagline is a stop
# for reading); the try-it page says how to copy in a terminal; the replace page names the command
# and opens the card, which Escape closes, leaving the guide.
rm -f "$defaults"
launch
guide=$(wait_for_window '^Get started with Tolvane$')
wait_for 10 active_is "$guide"
wait_for 10 focus_is heading 'Tolvane'
key Tab Tab
wait_for 10 focus_is 'push button' 'Set Up Tolvane' || fail "two Tabs lead to $(focused), not Set Up Tolvane…"
key space
wait_for 10 focus_is heading 'Choose a shortcut'
key Return
wait_for 10 focus_is heading 'Translate on your computer'
key Return
wait_for 10 focus_is heading 'Translate without switching tabs'
atspi find label 'Then press Ctrl+V to paste. In a terminal, where Ctrl+C stops the program, copy with Ctrl+Shift+C' \
    'Get started with Tolvane' >/dev/null || fail "the try-it page does not say how to copy in a terminal"
key Return
wait_for 10 focus_is heading 'Translate and replace'
atspi find label "We suggest Ctrl+Alt+E for “$command”. Set it once in your desktop's keyboard settings." \
    'Get started with Tolvane' >/dev/null || fail "the replace page names another command"
import -window "$guide" "$pictures/e2e-shortcut-guide-welcome-replace.png" || true
tab_to 'push button' 'Open Shortcut Guide'
key space
open_keyboard_settings 'Get started with Tolvane' from-welcome-guide \
    "label|Tolvane can't open this desktop's keyboard settings."
guide_window >/dev/null || fail "the welcome guide closed"
quit
