#!/usr/bin/env bash
# Starts Tolvane on English → Spanish, types English into the main window, saves the translation
# with Ctrl+Shift+H and finds Apertium's own translation in the stored saved translations.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|es"\n}\n' >"$defaults"
expected=$(printf 'Hello world' | apertium -u eng-spa | sed 's/[[:space:]]*$//')

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-main.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
window=$(wait_for_window '^Tolvane$')
# Into the source editor, under the source-language picker.
xdotool mousemove --window "$window" 120 110 click 1
xdotool type --delay 20 'Hello world'

saved() { grep -qF "$expected" "$defaults"; }
# The translation arrives after the typing pause; until then Ctrl+Shift+H finds nothing to save.
for _ in $(seq 30); do
    xdotool key ctrl+shift+h
    if wait_for 2 saved; then exit 0; fi
done
echo "no saved translation containing '$expected' in $defaults" >&2
cat "$defaults" >&2
exit 1
