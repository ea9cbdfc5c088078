#!/usr/bin/env bash
# Real Vim (`vim --clean`, driven in tmux) filtering lines through the README's recipe: Escape,
# closing the panel and the 50 s limit leave the file byte for byte as it was; confirming replaces
# the selected line with Apertium's own translation and leaves the others alone. The limit runs on a
# Tolvane whose clock libfaketime speeds up, so it passes in seconds.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

start_test
# The recipe names `tolvane`, as an installed one is found.
mkdir "$work/bin"
ln -s "$(readlink -f "$tolvane")" "$work/bin/tolvane"
tmux=(tmux -S "$work/tmux.socket")
at_exit() { "${tmux[@]}" kill-server 2>/dev/null; }

fail() {
    echo "$*" >&2
    echo "--- Vim's screen:" >&2
    "${tmux[@]}" capture-pane -p -t vim >&2 2>/dev/null || true
    echo "--- Tolvane's log:" >&2
    cat "$work/tolvane.log" >&2 || true
    exit 1
}
start_tolvane() {
    "$@" >>"$work/tolvane.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_for_main_window >/dev/null || fail "Tolvane showed no main window"
}
stop_tolvane() {
    kill -TERM "$pid"
    wait_for 10 ended "$pid" || fail "Tolvane did not quit"
}
screen_shows() { "${tmux[@]}" capture-pane -p -t vim | grep -qF -- "$1"; }

original=$'Good morning\nThe cat sleeps.\n'
# filter SELECTION: opens a fresh copy of the file in Vim, selects lines (`ggVG` all, `ggV` the first)
# and types the recipe; the Quick Panel comes up for it.
filter() {
    printf '%s' "$original" >"$work/text.txt"
    rm -f "$work/vim.done"
    "${tmux[@]}" new-session -d -s vim -x 100 -y 20 \
        "env PATH='$work/bin:$PATH' vim --clean '$work/text.txt'; touch '$work/vim.done'"
    wait_for 10 screen_shows 'The cat sleeps.' || fail "Vim did not show the file"
    "${tmux[@]}" send-keys -t vim "$1" '!tolvane --translate-and-replace' Enter
    wait_for 10 quick_panel || fail "the filter opened no Quick Panel"
    wait_for 5 panel_active || fail "the Quick Panel did not become the active window"
}
# Writes the buffer and quits Vim once the filter has come back with "shell returned 1".
quit_after_refusal() {
    wait_for 70 screen_shows 'shell returned 1' || fail "the filter did not come back refused"
    "${tmux[@]}" send-keys -t vim Enter ':wq' Enter
    wait_for 10 test -e "$work/vim.done" || fail "Vim did not quit"
}
file_as_before() {
    cmp -s "$work/text.txt" <(printf '%s' "$original") ||
        fail "the file now holds '$(cat "$work/text.txt")'"
}

start_tolvane "$tolvane"

# Escape keeps every line.
filter ggVG
xdotool key Escape
quit_after_refusal
file_as_before
wait_for 5 panel_hidden

# So does closing the panel as the window manager does.
filter ggVG
xdotool key alt+F4
quit_after_refusal
file_as_before
wait_for 5 panel_hidden

# Confirming replaces the selected line with Apertium's translation.
expected=$(printf 'Good morning' | apertium -u eng-spa | sed 's/[[:space:]]*$//')
filter ggV
wait_for 60 panel_button_dark || fail "the line was not translated"
xdotool key Return
wait_for 10 screen_shows "$expected" || fail "the line was not replaced"
"${tmux[@]}" send-keys -t vim ':wq' Enter
wait_for 10 test -e "$work/vim.done" || fail "Vim did not quit"
cmp -s "$work/text.txt" <(printf '%s\nThe cat sleeps.\n' "$expected") ||
    fail "the file holds '$(cat "$work/text.txt")', Apertium says '$expected'"
stop_tolvane

# The 50 s limit, passed ten times faster on Tolvane's clock alone: the lines stay.
start_tolvane faketime -f '+0 x10' "$tolvane"
filter ggVG
quit_after_refusal
file_as_before
