#!/usr/bin/env bash
# Where the keyboard lands, read over the real AT-SPI bus as a screen reader reads it: Space on the
# sidebar's actions keeps the focus in the sidebar (a second Space never closes the window), the
# Alt menu bar gives the focus back, a reopened main window starts in the editor, and the Quick
# Panel opens on its translation. On the way, every stop of the main window, the Quick Panel and
# each settings pane shows a focus ring of at least 3:1 on the X server's own pictures.
set -euo pipefail
tolvane=$1
pictures=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$pictures"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|es",\n    "tolvane.quickPanelPair": "v2|en|es"\n}\n' >"$defaults"
chmod 600 "$defaults"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-focus.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
window=$(wait_for_main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || true
key() { xdotool key --clearmodifiers "$@"; }
stored() { grep -qF -- "$1" "$defaults"; }
still_open() { main_window >/dev/null; }
main_closed() { ! main_window >/dev/null; }
no_favourites() {
    python3 -c 'import json, sys; sys.exit(1 if json.load(open(sys.argv[1])).get("tolvane.favoritePairs") else 0)' "$defaults"
}
translation_is() { [[ $(atspi text 'Translation result' | sed 's/[[:space:]]*$//') == "$1" ]]; }
apertium_says() { printf '%s' "$1" | apertium -u eng-spa | sed 's/[[:space:]]*$//'; }

wait_for 20 focus_is text 'Source text'

# Two saved translations and a favourite pair, made from the keyboard.
for text in 'Good morning' 'Good night'; do
    key ctrl+a BackSpace
    xdotool type --delay 20 "$text"
    expected=$(apertium_says "$text")
    wait_for 30 translation_is "$expected"
    key ctrl+shift+h
    wait_for 10 stored "$expected"
done
key ctrl+shift+s
wait_for 10 stored '"v2|en|es"'

# The Alt menu bar: Alt shows it, Return opens the first menu, Escape twice puts it away; the focus
# is back in the editor, and typing goes there.
key alt
key Return
key Escape Escape
wait_for 10 focus_is text 'Source text'

# Open the sidebar and walk into it.
tab_to 'push button' 'Show sidebar' ctrl+shift+Tab
key space
wait_for 10 focus_is 'push button' 'Hide sidebar'
# Every stop of the window, the sidebar's too, shows its ring at least 3:1 on the X server's picture.
ring_walk "$window" ctrl+Tab "$pictures/e2e-focus-main"
tab_to 'push button' 'Remove from saved:' ctrl+Tab

# Space on a remove button: the focus stays on the remove button of the row that took its place,
# and the next Space removes that one too, leaving the focus on the section's title.
key space
wait_for 10 focus_is 'push button' 'Remove from saved:'
key space
wait_for 10 focus_is 'push button' 'Saved translations'
still_open

# Folding a section with Space keeps the focus on its title; Space again unfolds it.
tab_to 'push button' 'Favorite pairs' ctrl+shift+Tab
key space
wait_for 10 focus_is 'push button' 'Favorite pairs'
key space
wait_for 10 focus_is 'push button' 'Favorite pairs'
still_open

# Unfavoriting the only favourite leaves the focus on the section's title.
tab_to 'push button' 'Unfavorite pair:' ctrl+Tab
key space
wait_for 10 focus_is 'push button' 'Favorite pairs'
key space
still_open
wait_for 10 no_favourites

# Closed from its Close button and opened again by a second launch: the editor has the focus.
tab_to 'push button' 'Close' ctrl+shift+Tab
key space
wait_for 10 main_closed
"$tolvane" >/dev/null 2>&1
wait_for "$start_limit" main_window
wait_for 10 focus_is text 'Source text'
key ctrl+a BackSpace
xdotool type --delay 20 'Hello'
wait_for 30 translation_is "$(apertium_says Hello)"

# The Quick Panel opens on its translation, which a screen reader reads at once; its stops show
# their rings.
printf 'Good evening' | "$tolvane" --translate >/dev/null
wait_for 20 quick_panel
wait_for 20 focus_is text 'Translation result'
ring_walk "$(quick_panel)" ctrl+Tab "$pictures/e2e-focus-quick-panel"
key Escape
panel_gone() { ! quick_panel >/dev/null; }
wait_for 10 panel_gone

# So do the stops of every settings pane, each chosen from the section list with Down.
key ctrl+comma
settings_window() { xdotool search --onlyvisible --name '^Settings$' 2>/dev/null | head -n1 | grep .; }
wait_for 20 settings_window
settings=$(settings_window)
ring_walk "$settings" Tab "$pictures/e2e-focus-settings-general"
for section in Shortcuts 'Selected text' Languages About; do
    tab_to 'list item' ''
    key Down
    wait_for 10 focus_is 'list item' "$section"
    ring_walk "$settings" Tab "$pictures/e2e-focus-settings-${section// /-}"
done
