#!/usr/bin/env bash
# A pair that needs preparing, English → Catalan, where PackageKit cannot be reached: "Prepare
# Languages" pressed with Space and with a click, in the main window and in the Quick Panel. Read
# over the real AT-SPI bus as a screen reader reads it, the focus stays with the guidance (what it
# says while it checks, then "Check Again", the control that takes the button's place) and never
# passes to a window button, so the next Space checks again instead of closing the window. The
# Quick Panel opens with the focus on "Prepare Languages". Return in the alert that says how to
# open a package manager by hand presses its own button. Both windows are pictured in each phase.
set -euo pipefail
tolvane=$1
pictures=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$pictures"

# The test needs English → Catalan not installed; the test that installs it takes this lock for
# itself while the pair is on the machine.
exec 9>/tmp/tolvane-system-pairs.lock
flock -s -w 300 9
if [ -e /usr/share/apertium/modes/eng-cat.mode ]; then
    echo "English → Catalan is installed: nothing needs preparing" >&2
    exit 77
fi

start_test
printf '{"tolvane.guidance.seenRevision": 4, "tolvane.mainWindowPair": "v2|en|ca", "tolvane.quickPanelPair": "v2|en|ca"}\n' \
    >"$defaults"
# No system bus at all: PackageKit cannot be asked, whatever runs on this machine.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fail() {
    echo "$1 (focus: $(focused || true)); the last focus events:" >&2
    grep '^focus:' "$work/events" 2>/dev/null | tail -n 20 >&2
    exit 1
}

"$tolvane" >"$work/tolvane.log" 2>&1 &
pids+=("$!")
window=$(wait_for_main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || true
key() { xdotool key --clearmodifiers "$@"; }
wait_for 20 focus_is text 'Source text'

# Every focus change Tolvane reports, as a screen reader hears of them.
/usr/bin/python3 -u "$(dirname "$0")/atspi.py" listen >"$work/events" 2>"$work/listen.log" &
pids+=("$!")
wait_for 10 grep -q '^listening' "$work/events"
focus_events() { grep -cE "^focus:\|[^|]*\|$1" "$work/events" || true; }
# The focus waited on the guidance's message. The listener reads its name when the event reaches
# it, and without PackageKit the check is over by then: the message may read as it does after.
message_focused() { grep -E '^focus:\|label\|' "$work/events" | grep -vc 'Open Package Manager' || true; }
window_button_focused() { grep -qE '^focus:\|push button\|(Close|Minimize|Maximize)\|' "$work/events"; }
nameless_focused() { grep -qE '^focus:\|[^|]*\|\|' "$work/events"; }
more_than() { (($(focus_events "$1") > $2)); }
picture() { import -window "$1" "$pictures/e2e-preparation-$2.png"; }
on_screen() { [[ $(xwininfo -id "$1" 2>/dev/null) == *IsViewable* ]]; }
# The focused object is named and has a size on the screen.
focused_is_whole() {
    local x y width height
    read -r x y width height < <(atspi box focused) || return 1
    [[ $(focused) == *'|'?* ]] && ((width > 0 && height > 0))
}

# press_prepare space|click WINDOW NAME: presses the guidance's button (Prepare Languages or Check
# Again) and waits for the check to end on "Check Again", the focus on the guidance all the while; a
# Space afterwards checks again, and the window stays.
press_prepare() {
    local how=$1 window=$2 button=$3 x y width height
    check_and_return() {
        local waited returned
        waited=$(message_focused)
        returned=$(focus_events 'Check Again')
        "$@"
        message_waited() { (($(message_focused) > waited)); }
        wait_for 20 message_waited || fail "$how on $button: the focus did not wait on the guidance's message"
        wait_for 20 more_than 'Check Again' "$returned" || fail "$how on $button: the focus did not reach Check Again"
        wait_for 10 focus_is 'push button' 'Check Again' || fail "$how on $button: Check Again lost the focus"
        window_button_focused && fail "$how on $button: a window button took the focus"
        focused_is_whole || fail "$how on $button: the focused object has no name or no size"
        on_screen "$window" || fail "$how on $button: the window went"
    }
    if [[ $how == space ]]; then
        check_and_return key space
    else
        read -r x y width height < <(atspi box 'push button' "$button")
        check_and_return xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
    fi
    how=space button='Check Again'
    check_and_return key space
}

# The main window: the guidance shows once the text is typed, and Ctrl+Tab walks to its button.
xdotool type --delay 20 'Good morning'
wait_for 30 atspi find 'push button' 'Prepare Languages'
picture "$window" main-needs-preparation
tab_to 'push button' 'Prepare Languages' ctrl+Tab
press_prepare space "$window" 'Prepare Languages'
atspi find label 'PackageKit isn’t available. Install apertium-eng-cat with your package manager.' >/dev/null ||
    fail "the guidance does not name the package to install by hand"
picture "$window" main-install-by-hand

# New text asks again from the start, and a click prepares this time.
tab_to text 'Source text' ctrl+shift+Tab
xdotool type --delay 20 ' again'
wait_for 30 atspi find 'push button' 'Prepare Languages'
press_prepare click "$window" 'Prepare Languages'

# return_closes_alert WINDOW NAME: "Open Package Manager" followed by keyboard where no software
# centre is installed opens the alert that says how to open a package manager by hand; Return
# presses the alert's own button. The alert closes, the link behind it is not followed again, and
# the window that opened it is back in front with the focus on the link.
software_centre() { command -v gnome-software || command -v plasma-discover || command -v synaptic-pkexec; }
alert() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null); do
        [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE) == *DIALOG* ]] && echo "$id" && return 0
    done
    return 1
}
alert_gone() { ! alert >/dev/null; }
return_closes_alert() {
    local window=$1 name=$2
    software_centre >/dev/null && return 0
    tab_to link 'Open Package Manager' ctrl+Tab
    key Return
    wait_for 10 alert || fail "$name: no alert said how to open a package manager"
    wait_for 10 active_is "$(alert)" || fail "$name: the alert is not the active window"
    picture "$(alert)" "$name-package-manager-alert"
    key Return
    wait_for 10 alert_gone || fail "$name: Return left the alert open"
    wait_for 10 active_is "$window" || fail "$name: the window that opened the alert is not in front"
    wait_for 10 focus_is link 'Open Package Manager' || fail "$name: the focus did not come back to the link"
    alert_gone || fail "$name: Return followed the link again"
}
return_closes_alert "$window" main

# The Quick Panel on the same pair opens with the focus on "Prepare Languages": a named control on
# the screen, never the editor's invisible neighbour.
printf 'Good evening' | "$tolvane" --translate >/dev/null
wait_for 20 quick_panel
panel=$(quick_panel)
wait_for 20 focus_is 'push button' 'Prepare Languages' || fail "the Quick Panel did not open on Prepare Languages"
focused_is_whole || fail "the Quick Panel's focus has no name or no size"
nameless_focused && fail "an object without a name took the focus"
picture "$panel" quick-panel-needs-preparation
press_prepare space "$panel" 'Prepare Languages'
picture "$panel" quick-panel-install-by-hand
return_closes_alert "$panel" quick-panel
key Escape
panel_gone() { ! quick_panel >/dev/null; }
wait_for 10 panel_gone

printf 'Good night' | "$tolvane" --translate >/dev/null
wait_for 20 quick_panel
panel=$(quick_panel)
wait_for 20 focus_is 'push button' 'Prepare Languages' || fail "the reopened Quick Panel did not start on Prepare Languages"
press_prepare click "$panel" 'Prepare Languages'
nameless_focused && fail "an object without a name took the focus"
exit 0
