#!/usr/bin/env bash
# Walks the main window by keyboard alone from a first start (no pair stored): types English into
# the editor, leaves it with Ctrl+Tab and tabs through the controls to the star, saving and copying
# the translation and starring the pair on the way, then swaps the languages from the swap button.
# Checks what the settings file holds afterwards: the swapped pair, the favourite and the saved
# translation, with Apertium's own translation.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
# Only the welcome guide is marked as seen: the pair is the built-in one.
printf '{\n    "tolvane.guidance.seenRevision": 4\n}\n' >"$defaults"
chmod 600 "$defaults"
expected=$(printf 'Good morning' | apertium -u eng-spa | sed 's/[[:space:]]*$//')

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-keyboard.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
window=$(wait_for_main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || true

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
stored() { grep -qF -- "$1" "$defaults"; }
key() { xdotool key --clearmodifiers "$@"; }

# The editor holds the focus at start; the translation follows the typing pause. Ctrl+Shift+C
# copies it once it is there.
xdotool type --delay 20 'Good morning'
translated() {
    key ctrl+shift+c
    [[ $(clipboard) == "$expected" ]]
}
wait_for 30 translated

printf 'nothing yet' | xclip -selection clipboard
key ctrl+Tab # out of the editor: the swap button
key Tab      # the target language picker
key Tab      # the translation
key Tab      # save
key space
wait_for 10 stored "$expected"
key Tab # copy
key space
copied() { [[ $(clipboard) == "$expected" ]]; }
wait_for 10 copied
key Tab Tab Tab Tab # close, minimize, maximize, the sidebar toggle
key Tab             # the star
key space
wait_for 10 stored '"v2|en|es"'

key Tab Tab  # the source picker, the editor
key ctrl+Tab # the swap button again
key space
wait_for 10 stored '"tolvane.mainWindowPair": "v2|es|en"'

grep -qF '"tolvane.favoritePairs"' "$defaults"
grep -qF "$expected" "$defaults"
echo "walked: $(tr -d '\n' <"$defaults")"
