#!/usr/bin/env bash
# The service entries through the command-line client, against the running Tolvane and its Quick
# Panel: blank text and text holding a NUL, replacing with a confirmed translation (Apertium's own),
# a second replacement while one is pending, Escape, reading, and Tolvane quitting while a
# replacement waits.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

start_test

"$tolvane" >"$work/tolvane.log" 2>&1 &
pid=$!
pids+=("$pid")
wait_for_window '^Tolvane$' >/dev/null

finished() { [[ -s $1 ]]; }
# Runs the client in the background; its exit status lands in $2.status, its output in $2 and
# its errors in $2.err.
client() {
    local entry=$1 out=$2 text=$3
    (
        set +e
        printf '%s' "$text" | "$tolvane" "$entry" >"$out" 2>"$out.err"
        echo $? >"$out.status"
    ) &
}

# refused_by_both TEXT REASON: both entries refuse TEXT at once, saying REASON, and the replacing
# one gives it back byte for byte (printf's form, so that it may hold a NUL).
refused_by_both() {
    local entry
    for entry in --translate --translate-and-replace; do
        if printf "$1" | "$tolvane" $entry >"$work/refused" 2>"$work/refused.err"; then
            echo "$entry accepted $(printf '%q' "$1")" >&2
            exit 1
        fi
        grep -qx "$2" "$work/refused.err"
    done
    cmp "$work/refused" <(printf "$1")
    panel_hidden
}

refused_by_both '  \n\t' 'No text was selected.'
# A NUL would end the text on the bus, and the rest would be lost without a word.
refused_by_both 'Hello\0world\n' 'The text contains a NUL character.'

# Replace, then confirm with Return: the answer is Apertium's own translation.
expected=$(printf 'Good night' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
client --translate-and-replace "$work/replaced" 'Good night'
wait_for 10 quick_panel
wait_for 60 panel_button_dark
# A second replacement meanwhile is refused at once and leaves the first in the panel.
if printf 'Good evening' | "$tolvane" --translate-and-replace >"$work/second" 2>"$work/second.err"; then
    echo "a second replacement was accepted while one was pending" >&2
    exit 1
fi
grep -qx 'Nothing was replaced.' "$work/second.err"
[[ $(cat "$work/second") == 'Good evening' ]]
quick_panel >/dev/null
xdotool key Return
wait_for 10 finished "$work/replaced.status"
[[ $(cat "$work/replaced.status") == 0 ]]
[[ $(sed 's/[[:space:]]*$//' "$work/replaced") == "$expected" ]] || {
    echo "replaced with '$(cat "$work/replaced")', Apertium says '$expected'" >&2
    exit 1
}
wait_for 10 panel_hidden

# "Copy Original Text", the tray menu's second item, puts the replaced selection on the clipboard.
open_tray_menu
choose_tray_menu_item 1
wait_for 10 bash -c "[[ \$(xclip -o -selection clipboard) == 'Good night' ]]"

# Escape keeps the original: the caller hears so without waiting for the answer's time limit and
# gets its text back as it came; with errors joining the output (a filter's 2>&1) only the text
# comes back.
client --translate-and-replace "$work/kept" 'Good morning'
wait_for 10 quick_panel
wait_for 60 panel_button_dark
xdotool key Escape
wait_for 10 finished "$work/kept.status"
[[ $(cat "$work/kept.status") != 0 ]]
grep -qx 'Nothing was replaced.' "$work/kept.err"
[[ $(cat "$work/kept") == 'Good morning' ]]
wait_for 10 panel_hidden
(
    set +e
    printf 'Good morning\n' | "$tolvane" --translate-and-replace >"$work/joined" 2>&1
    echo $? >"$work/joined.status"
) &
wait_for 10 quick_panel
wait_for 5 panel_active
xdotool key Escape
wait_for 10 finished "$work/joined.status"
cmp "$work/joined" <(printf 'Good morning\n') || { od -c "$work/joined" >&2; exit 1; }
wait_for 10 panel_hidden

# Reading returns at once and shows the panel.
printf 'Good morning' | "$tolvane" --translate
wait_for 10 quick_panel
xdotool key Escape
wait_for 10 panel_hidden

# The launcher's actions: the PRIMARY selection, and the panel on its own.
printf 'Good morning' | xclip -selection primary -quiet >/dev/null 2>&1 &
selection_owner=$!
wait_for 10 bash -c "[[ \$(xclip -o -selection primary) == 'Good morning' ]]"
# The first translation may still run; a busy panel turns the text away until it is done.
wait_for 30 "$tolvane" --translate-selection
wait_for 10 quick_panel
xdotool key Escape
wait_for 10 panel_hidden
kill "$selection_owner"
# A selection read from the display can hold a NUL; the service refuses it as the client does, and
# says so in the Quick Panel too, for a launcher shows nothing of what the command prints.
printf 'Good\0morning' | xclip -selection primary -quiet >/dev/null 2>&1 &
selection_owner=$!
wait_for 10 bash -c "xclip -o -selection primary | cmp -s - <(printf 'Good\\0morning')"
if "$tolvane" --translate-selection 2>"$work/nul-primary.err"; then
    echo "a selection with a NUL was shown" >&2
    exit 1
fi
grep -qx 'The text contains a NUL character.' "$work/nul-primary.err"
wait_for 10 panel_active
xdotool key Escape
wait_for 10 panel_hidden
kill "$selection_owner"
"$tolvane" --quick-panel
wait_for 10 quick_panel
xdotool key Escape
wait_for 10 panel_hidden

# Quitting while a replacement waits: the caller hears that Tolvane went, in plain words.
client --translate-and-replace "$work/quit" 'Good night'
wait_for 10 quick_panel
kill -TERM "$pid"
wait_for 10 finished "$work/quit.status"
[[ $(cat "$work/quit.status") != 0 ]]
grep -qx 'Tolvane quit before it answered.' "$work/quit.err" || {
    echo "the caller heard: $(cat "$work/quit.err")" >&2
    exit 1
}
