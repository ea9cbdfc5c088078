#!/usr/bin/env bash
# Typing a language's name into each language menu with real keys, spaces and all: the main
# window's source (Ctrl+1) and target (Ctrl+2) menus and the Quick Panel's. Return then chooses the
# language typed, which the window stores as its pair.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"
start_test

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-language-search.log" 2>&1 &
pids+=($!)
pid=$!

shown_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(shown_windows) > $1)); }
stored_pair() { sed -n "s/.*\"$1\": *\"\([^\"]*\)\".*/\1/p" "$defaults"; }
pair_is() { [[ $(stored_pair "$1") == "$2" ]]; }

# choose WINDOW KEY TYPED PAIR_KEY EXPECTED: opens a language menu of WINDOW with Ctrl+KEY, types
# TYPED and presses Return; the window's pair, stored under PAIR_KEY, must become EXPECTED.
choose() {
    local window=$1 key=$2 typed=$3 pair_key=$4 expected=$5 before
    xdotool windowactivate --sync "$window"
    wait_for 10 active_is "$window"
    before=$(shown_windows)
    xdotool key "ctrl+$key"
    wait_for 10 more_windows_than "$before" || fail "ctrl+$key opened no language menu"
    xdotool type --delay 40 "$typed"
    xdotool key Return
    wait_for 10 pair_is "$pair_key" "$expected" ||
        fail "typing '$typed' after ctrl+$key left $pair_key at $(stored_pair "$pair_key"), expected $expected"
    echo "ctrl+$key, '$typed': $expected"
}

main=$(wait_for_main_window)
choose "$main" 1 'Norwegian B' tolvane.mainWindowPair 'v2|nb|es'
choose "$main" 2 'Norwegian N' tolvane.mainWindowPair 'v2|nb|nn'
choose "$main" 2 'English (United S' tolvane.mainWindowPair 'v2|nb|en-US'

printf 'Good morning' | "$tolvane" --translate >/dev/null 2>&1 &
wait_for 20 quick_panel || fail "the translate command opened no Quick Panel"
panel=$(quick_panel)
choose "$panel" 1 'Norwegian B' tolvane.quickPanelPair 'v2|nb|es'
choose "$panel" 2 'Catalan (V' tolvane.quickPanelPair 'v2|nb|ca-valencia'
