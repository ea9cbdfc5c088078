#!/usr/bin/env bash
# Orca, the desktop's screen reader, against Tolvane over the real accessibility bus: what Tolvane
# says after a copy, a save and a swap must reach Orca's speech (its debug log records every
# utterance), and typing must not flood the bus with events.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
rig_dir=$(dirname "$XDG_CONFIG_HOME")

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|es"\n}\n' >"$defaults"
chmod 600 "$defaults"
typed='Good morning.'
expected=$(printf '%s' "$typed" | apertium -u eng-spa | sed 's/[[:space:]]*$//')

orca_log="$rig_dir/orca-debug.out"
events="$rig_dir/atspi-events.txt"
mkdir -p "$rig_dir/orca-prefs"
# Orca's own customisation hook: each line of its debug log reaches the file at once (it buffers
# otherwise), and with no sound device in the rig, what Orca says goes to the log and not to a
# speech synthesiser (the speech dispatcher's audio output stalls Orca without one).
cat >"$rig_dir/orca-prefs/orca-customizations.py" <<'PYTHON'
import orca.debug
import orca.settings
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.enableSpeech = False
PYTHON
# Orca refuses to start while another Orca of the same user runs anywhere on the machine (the
# user's own, or another test's). As root the test's Orca gets a process view of its own, where it
# sees no other; without that, another Orca means this test cannot run.
own_process_view=(unshare --pid --fork --mount-proc --kill-child=SIGKILL)
if ! "${own_process_view[@]}" true 2>/dev/null; then
    own_process_view=()
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "skipped: another Orca of this user is running, and Orca will not start beside it" \
            "(a process view of its own for the test's Orca needs root)"
        exit 77
    fi
fi
"${own_process_view[@]}" orca --debug-file="$orca_log" -u "$rig_dir/orca-prefs" >"$rig_dir/orca.log" 2>&1 &
orca_pid=$!
listener_pid=
tolvane_pid=
cleanup() {
    # Orca ignores SIGTERM while its main loop waits on the bus. In its own process view it ends
    # with the unshare that started it.
    kill -KILL "$orca_pid" 2>/dev/null || true
    [[ -n $listener_pid ]] && kill "$listener_pid" 2>/dev/null || true
    [[ -n $tolvane_pid ]] && kill -TERM "$tolvane_pid" 2>/dev/null || true
}
trap cleanup EXIT
spoken() { grep -F "SPEECH OUTPUT: '" "$orca_log" | grep -qF -- "$1"; }
orca_ready() { grep -qF 'ORCA: Startup complete' "$orca_log"; }
wait_for 60 orca_ready

"$tolvane" >"$rig_dir/tolvane-screen-reader.log" 2>&1 &
tolvane_pid=$!
window=$(wait_for_main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || true
wait_for 20 "$here/atspi.py" windows

/usr/bin/python3 -u "$here/atspi.py" listen >"$events" 2>"$rig_dir/atspi-listen.log" &
listener_pid=$!
wait_for 20 grep -q listening "$events"

key() { xdotool key --clearmodifiers "$@"; }
clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# Thirteen characters typed one by one, then the saved notification as a marker: the bus keeps one
# sender's events in order, so every event of the typing has arrived once the marker has.
start=$(wc -l <"$events")
xdotool type --delay 120 "$typed"
translated() {
    key ctrl+shift+c
    [[ $(clipboard) == "$expected" ]]
}
wait_for 30 translated
wait_for 10 spoken 'Translation copied'

key ctrl+shift+h
wait_for 10 spoken 'Saved'

key ctrl+shift+x
wait_for 10 spoken 'Spanish to English'

# Events while typing: everything before the translation starts (the view then names its result
# "Translating"), which comes only once the typing pauses.
started=$(awk -F'|' -v from="$start" 'NR > from && $3 == "Translating" {print NR; exit}' "$events")
typing_events=$(sed -n "$((start + 1)),$((started - 1))p" "$events" | grep -vc '^listening' || true)
copied=$(awk -F'|' -v from="$start" 'NR > from && $3 == "Translation copied" {print NR; exit}' "$events")
echo "events while typing 13 characters: $typing_events; up to the translation copied: $((copied - start - 1))"
sed -n "$((start + 1)),$((copied - 1))p" "$events" | cut -d'|' -f1,2 | sort | uniq -c | sort -rn | head -n 12
((typing_events <= 13 * 3))
echo "spoken:"
grep -F "SPEECH OUTPUT: '" "$orca_log" | grep -E 'Saved|Translation copied|Spanish to English'

# The Quick Panel opens with the focus on its translation, and Orca reads the translation out.
panel_text='Good evening.'
panel_expected=$(printf '%s' "$panel_text" | apertium -u eng-spa | sed 's/[[:space:]]*$//')
printf '%s' "$panel_text" | "$tolvane" --translate >/dev/null
wait_for 20 quick_panel
wait_for 30 spoken "$panel_expected"
grep -F "SPEECH OUTPUT: '" "$orca_log" | grep -F -- "$panel_expected"
