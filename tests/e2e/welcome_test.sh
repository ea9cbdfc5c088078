#!/usr/bin/env bash
# The welcome guide: a first launch (no settings) opens it by itself and it can be walked to its end
# with Return alone, "Start Translating" leaving the main window active, or closed with Escape; the
# next launch opens nothing; a launch after an older guide revision opens the what's-new page once.
# Every page, walked by Tab, stops only on its texts and controls, each ringed at least 3:1 on the
# X server's picture.
set -euo pipefail
tolvane=$1
pictures=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$pictures"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
rm -f "$defaults"
log="$XDG_CONFIG_HOME/../tolvane-welcome.log"
pid=""
trap '[ -n "$pid" ] && kill -TERM $pid 2>/dev/null || true' EXIT

key() { xdotool key --clearmodifiers "$@"; }
revision() { sed -n 's/.*"tolvane.guidance.seenRevision": *\([0-9-]*\).*/\1/p' "$defaults"; }
guide_shown() { xdotool search --onlyvisible --name "$1" | grep -q .; }

# First launch: the guide greets the user; Return walks it. "Set Up Tolvane…" is the one step that
# takes Tab (past the headline's tagline) then Space; on every other page Return is the default
# button. Keys go to the active guide through XTest, never with `xdotool key --window`: that sends a
# key's release by another road once its press has closed the window, and the X server then holds
# the key down, repeating it into whatever opens next.
launch
guide=$(wait_for_window '^Get started with Tolvane$')
main=$(wait_for_main_window)
wait_for 5 active_is "$guide"
[ "$(revision)" = 4 ] || { echo "the guide was not recorded as seen: $(revision)" >&2; exit 1; }
xdotool key Tab Tab space
for page in 2 3 4 5; do
    xdotool key Return
    # Still open: Return only moved on (page 6, "You're all set", finishes).
    guide_shown '^Get started with Tolvane$' || { echo "the guide closed on page $page" >&2; exit 1; }
done
xdotool key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Get started with Tolvane$' | grep -q ."
wait_for 5 active_is "$main" || { echo "the main window is not active after the guide" >&2; exit 1; }
quit

# Escape closes the guide from any page, here its third: the main window is left in front, and the
# tray item's menu opens as before.
rm -f "$defaults"
guide_hidden() { ! guide_shown '^Get started with Tolvane$'; }
launch
guide=$(wait_for_window '^Get started with Tolvane$')
main=$(wait_for_main_window)
wait_for 5 active_is "$guide"
xdotool key Tab Tab space Return Escape
wait_for 5 guide_hidden || { echo "Escape did not close the guide" >&2; exit 1; }
wait_for 5 active_is "$main" || { echo "the main window is not active after Escape" >&2; exit 1; }
open_tray_menu || { echo "the tray menu did not open after the guide" >&2; exit 1; }
xdotool key Escape
wait_for 5 bash -c "$(declare -f tray_menu); ! tray_menu"
quit

# The next launch: nothing opens by itself. The Quick Panel's round trip through the running
# instance comes long after the main window's first appearance, when the guide would have opened.
launch
wait_for_main_window >/dev/null
printf 'Hello' | timeout 20 "$tolvane" --translate >/dev/null
if guide_shown '^Get started with Tolvane$' || guide_shown "^What's new in Tolvane$"; then
    echo "the guide opened again on a later launch" >&2
    exit 1
fi
quit

# After an older revision: what's new, once, here in the dark appearance; it opens on its headline,
# its stops show their rings; "Done" closes it.
sed -i 's/"tolvane.guidance.seenRevision": *4/"tolvane.guidance.seenRevision": 2, "tolvane.appearance": "dark"/' \
    "$defaults"
launch
news=$(wait_for_window "^What's new in Tolvane$")
wait_for 5 active_is "$news"
wait_for 10 focus_is heading 'Translate and replace'
ring_walk "$news" Tab "$pictures/e2e-guide-whats-new-dark"
tab_to 'push button' 'Done'
xdotool key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name \"^What's new in Tolvane\$\" | grep -q ."
[ "$(revision)" = 4 ] || { echo "what's new was not recorded as seen: $(revision)" >&2; exit 1; }
quit

# Every page of the guide from a first launch, reached with the guide's own keys: each opens on its
# headline, and Tab once around it stops only on its texts and controls, each ringed at least 3:1.
rm -f "$defaults"
launch
guide=$(wait_for_window '^Get started with Tolvane$')
wait_for 5 active_is "$guide"
# walk_page HEADLINE PICTURES: the page opens on its headline; Tab goes once around it.
walk_page() {
    wait_for 10 focus_is heading "$1"
    ring_walk "$guide" Tab "$pictures/e2e-guide-$2"
}
walk_page 'Tolvane' 1-welcome
tab_to 'push button' 'Set Up Tolvane'
key space
walk_page 'Choose a shortcut' 2-shortcut
tab_to 'push button' 'Continue'
key Return
walk_page 'Translate on your computer' 3-languages
tab_to 'push button' 'Language Help'
key space
walk_page 'Translation languages' 3-language-help
key ctrl+bracketleft
walk_page 'Translate on your computer' 3-languages-again
tab_to 'push button' 'Continue'
key Return
walk_page 'Translate without switching tabs' 4-try-it
tab_to 'push button' 'Continue'
key Return
walk_page 'Translate and replace' 5-replace
tab_to 'push button' 'Continue'
key Return
walk_page 'You’re all set' 6-all-set
tab_to 'push button' 'Start Translating'
key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Get started with Tolvane$' | grep -q ."
quit
