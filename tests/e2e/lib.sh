# Helpers for end-to-end scripts that run inside the rig. They wait for conditions, never for time.

# wait_for SECONDS CMD...: polls CMD every 50 ms until it succeeds.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# start_test [ENTRY]...: the common start of a script. $defaults holds Tolvane's settings: the guide
# seen, English → Spanish in the main window and the Quick Panel, then each ENTRY (JSON, as
# '"tolvane.selectionFallback": true'). $work is a scratch folder and $pids the processes the script
# starts in the background: when the script ends, at_exit runs if the script defines it, the
# processes are stopped and the folder removed.
start_test() {
    defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
    mkdir -p "$(dirname "$defaults")"
    local entries=('"tolvane.guidance.seenRevision": 4' '"tolvane.mainWindowPair": "v2|en|es"'
        '"tolvane.quickPanelPair": "v2|en|es"' "$@")
    local IFS=,
    printf '{%s}\n' "${entries[*]}" >"$defaults"
    work=$(mktemp -d)
    pids=()
    trap end_test EXIT
}
# start_editor TEXT DELAY [CLASS]: the fixture editor ($fixture) holding TEXT, all selected, made the
# active window; $editor_pid and $editor name it and $work/editor.log is its log.
start_editor() {
    : >"$work/editor.log"
    "$fixture" editor "$work/editor.log" "$@" &
    editor_pid=$!
    pids+=("$editor_pid")
    wait_for "$start_limit" editor_window || fail "the fixture editor never showed"
    editor=$(editor_window)
    xdotool windowactivate --sync "$editor"
}
editor_window() { xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null | head -n1 | grep .; }
# launch [env NAME=VALUE...]: starts $tolvane in the background, in the environment given, its output
# added to $log; $pid names it until quit stops it.
launch() {
    "$@" "$tolvane" >>"$log" 2>&1 &
    pid=$!
}
quit() {
    kill -TERM "$pid"
    wait_for 10 ended "$pid"
    wait "$pid" || true
    pid=""
}
# fail MESSAGE: says what went wrong, then each log the script named in failure_logs (as
# "title=path"), and ends the script. A script that has more to show defines its own.
failure_logs=()
fail() {
    echo "$*" >&2
    local entry
    for entry in "${failure_logs[@]}"; do
        echo "--- ${entry%%=*}:" >&2
        cat "${entry#*=}" >&2 || true
    done
    exit 1
}
end_test() {
    if declare -F at_exit >/dev/null; then at_exit || true; fi
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

# ended PID: the process has ended, even while its parent (the test) has not collected it yet.
ended() { [[ ! -e /proc/$1 || $(awk '{print $3}' "/proc/$1/stat") == Z ]]; }

# How long a program may take to show its first window. On a machine whose every core is busy a
# start takes many times what it takes on an idle one; only a start that failed waits it out.
start_limit=60

# wait_for_window NAME_REGEX: prints the id of the first visible window whose name matches.
wait_for_window() {
    timeout "$start_limit" xdotool search --sync --onlyvisible --name "$1" | head -n1
}

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# tolvane_window TYPE: prints the id of Tolvane's viewable managed window of the EWMH window type
# TYPE (NORMAL for the main window, UTILITY for the Quick Panel). The tray item and the menus carry
# the name Tolvane as well, but the window manager does not manage them.
tolvane_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        if [[ $(xdotool getwindowname "$id") == Tolvane && $(xwininfo -id "$id") == *IsViewable* &&
            $(xprop -id "$id" _NET_WM_WINDOW_TYPE) == *"_NET_WM_WINDOW_TYPE_$1"* ]]; then
            echo "$((id))"
            return 0
        fi
    done
    return 1
}
main_window() { tolvane_window NORMAL; }
quick_panel() { tolvane_window UTILITY; }
panel_hidden() { ! quick_panel; }
panel_active() { local panel; panel=$(quick_panel) && active_is "$panel"; }

# panel_button_dark: the Quick Panel's Replace (or Copy) button is drawn dark, as it is once a
# translation is there to replace or copy with, pale before. Reads one pixel of the screen into
# $work; a pixel that could not be read never counts as dark.
panel_button_dark() {
    local panel x y rgb r g b
    panel=$(quick_panel) || return 1
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    x=$((X + 380)) y=$((Y + 325))
    scrot -o -a "$x,$y,1,1" "$work/pixel.png" >/dev/null 2>&1
    rgb=$(convert "$work/pixel.png" ppm:- | tail -c 3 | od -An -tu1)
    read -r r g b <<<"$rgb"
    [[ -n $b ]] && ((r + g + b < 300))
}

# wait_for_main_window: waits for the main window and prints its id.
wait_for_main_window() {
    wait_for "$start_limit" main_window && main_window
}

# The tray menu: a pop-up of Tolvane's own, so a viewable override-redirect child of the root window.
tray_menu() {
    local id info
    for id in $(xwininfo -root -children | grep '("tolvane" "Tolvane")' | awk '{print $1}'); do
        info=$(xwininfo -id "$id")
        if [[ $info == *IsViewable* && $info == *"Override Redirect State: yes"* ]]; then
            echo "$((id))"
            return 0
        fi
    done
    return 1
}
# Tolvane's item in the tray (trayer embeds it in its panel).
tray_item() {
    local item
    item=$(xwininfo -root -tree | grep -A6 '"panel": ("panel" "trayer")' | grep '"Tolvane"' | awk '{print $1}')
    [[ -n $item ]] && echo "$((item))"
}
# The item is shown and has its size: trayer embeds it a moment after Tolvane starts, first tiny and
# unmapped, and a click before that goes to the panel.
tray_item_ready() {
    local info
    info=$(xwininfo -id "$(tray_item)") || return 1
    [[ $info == *IsViewable* ]] && (($(awk '/Width:/ {print $2}' <<<"$info") >= 16))
}
# open_tray_menu: clicks the tray item once it is ready and waits for its menu.
open_tray_menu() {
    wait_for "$start_limit" tray_item_ready
    xdotool mousemove --window "$(tray_item)" 11 11 click 1
    wait_for 10 tray_menu
}
# choose_tray_menu_item first|last|ROW: clicks an item of the open tray menu; rows are 25 px high,
# the first one 14 px from the top.
choose_tray_menu_item() {
    local menu y
    menu=$(tray_menu)
    case $1 in
    first) y=14 ;;
    last) y=$(($(xwininfo -id "$menu" | awk '/Height:/ {print $2}') - 14)) ;;
    *) y=$((14 + 25 * $1)) ;;
    esac
    xdotool mousemove --window "$menu" 40 "$y" click 1
}

# What a screen reader sees, over the real AT-SPI bus (Tolvane started with accessibility on:
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). focused prints the focused object as "role|name|description".
atspi() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$@"; }
focused() { atspi focused; }
# focus_is ROLE NAME_PREFIX: the focused object has that role and a name starting with the prefix.
focus_is() {
    local now
    now=$(focused) || return 1
    [[ $now == "$1|$2"* ]]
}
# ring_walk WINDOW [KEY [PICTURES]]: walks the window by KEY (Tab by default) once around and fails
# when a stop's focus ring stands out less than 3:1 on the screen, or a window or pane holds the
# focus; prints each stop's contrast, and pictures each stop as PICTURES-NN.png when given.
ring_walk() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/ring_walk.py" "$@"; }
# tab_to ROLE NAME_PREFIX [KEY]: presses KEY (Tab by default) until the focus is there, at most 40 times.
focus_moved_from() { [[ $(focused) != "$1" ]]; }
tab_to() {
    local step before
    for ((step = 0; step < 40; step++)); do
        before=$(focused) || before=
        [[ $before == "$1|$2"* ]] && return 0
        xdotool key --clearmodifiers "${3:-Tab}"
        wait_for 5 focus_moved_from "$before" || true
    done
    echo "never reached $1 $2 (focus: $(focused))" >&2
    return 1
}
# copy_panel_translation EXPECTED: Ctrl+Shift+C copies the Quick Panel's whole translation, which
# may still be arriving, until the clipboard holds EXPECTED. The copy closes the panel, so the key
# is pressed only while the panel is the active window: pressed again after that, it would reach
# the window underneath (a terminal takes it for Ctrl+C).
copy_panel_translation() {
    local expected=$1
    clipboard_holds_it() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$expected" ]]; }
    copied_or_closed() { clipboard_holds_it || panel_hidden; }
    copy_once_panel_is_active() {
        clipboard_holds_it && return 0
        panel_active && xdotool key ctrl+shift+c && wait_for 3 copied_or_closed 2>/dev/null
        clipboard_holds_it
    }
    wait_for 30 copy_once_panel_is_active
}
# offer_users_clipboard FIXTURE: the user's clipboard, offered by the selection fixture as another
# application: text, HTML and a PNG image. What it holds is kept in $work for clipboard_as_before.
clipboard_formats=(UTF8_STRING text/html image/png)
offer_users_clipboard() {
    [[ -e $work/image.png ]] || scrot -o -a 0,0,3,2 "$work/image.png"
    "$1" clipboard "Good night" "<b>Good night</b>" "$work/image.png" &
    pids+=($!)
    offers_image() { xclip -o -selection clipboard -t TARGETS | grep -qx image/png; }
    wait_for 10 offers_image || return 1
    local format
    for format in "${clipboard_formats[@]}"; do
        xclip -o -selection clipboard -t "$format" >"$work/before.${format//\//_}"
    done
}
# clipboard_as_before: the clipboard holds, byte for byte, what offer_users_clipboard offered.
clipboard_as_before() {
    local format
    for format in "${clipboard_formats[@]}"; do
        xclip -o -selection clipboard -t "$format" 2>/dev/null | cmp -s - "$work/before.${format//\//_}" || return 1
    done
}
# wait_for_shortcut_grab: presses Ctrl+Alt+C until it opens the Quick Panel (over Tolvane's own
# window), then puts the panel away. Pressed before Tolvane holds its grab, the shortcut would reach
# whatever window the test had made active.
wait_for_shortcut_grab() {
    for _ in $(seq 20); do
        xdotool key ctrl+alt+c
        if wait_for 3 quick_panel 2>/dev/null; then break; fi
    done
    quick_panel >/dev/null || return 1
    xdotool key Escape
    wait_for 10 panel_hidden
}
# confirm_single_paste EXPECTED: Return confirms the Quick Panel's translation; the fixture editor,
# logging to "$work/editor.log", gets exactly one paste and then holds EXPECTED, and
# clipboard_as_before holds again. Failures go to the test's own fail.
confirm_single_paste() {
    local held
    xdotool key Return
    wait_for 10 grep -q '^paste ' "$work/editor.log" || fail "nothing was pasted into the editor"
    wait_for 10 clipboard_as_before || fail "the clipboard was not restored after the paste"
    [[ $(grep -c '^paste ' "$work/editor.log") == 1 ]] || fail "the editor got more than one paste"
    held=$(sed -n 's/^text //p' "$work/editor.log")
    [[ $held == "$1" ]] || fail "the editor holds '$held', Apertium says '$1'"
}
