#!/usr/bin/env bash
# The end-to-end rig: a private X server, window manager, tray host and session bus per test.
#   rig.sh start DIR       starts them; DIR/env holds what a client needs to join
#   rig.sh run DIR CMD...  runs CMD inside the rig
#   rig.sh stop DIR        stops everything the rig started
set -euo pipefail

action=$1
dir=$2
shift 2

# Waits for a condition, never for a fixed time: polls every 50 ms, gives up after $1 seconds.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "rig: gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Starts a program in its own session, detached from CTest's output pipes, and notes its pid.
start_detached() {
    local name=$1
    shift
    setsid -f bash -c 'echo $$ >"$0"; exec "$@"' "$dir/$name.pid" "$@" </dev/null >"$dir/$name.log" 2>&1
    wait_for 5 test -s "$dir/$name.pid"
}

# Removes the runtime folder of the rig's last start, which only this rig uses.
remove_runtime() {
    local runtime
    runtime=$(readlink "$dir/runtime" 2>/dev/null) || return 0
    [[ $runtime == /tmp/tolvane-rig.* ]] && rm -rf "$runtime"
    rm -f "$dir/runtime"
}

case "$action" in
start)
    remove_runtime
    rm -rf "$dir"
    mkdir -p "$dir/config"
    # The runtime folder holds the session bus's socket. It lives under /tmp, not in the build tree:
    # a socket's path is limited to 107 bytes, however deep the checkout lies.
    runtime=$(mktemp -d /tmp/tolvane-rig.XXXXXX)
    ln -s "$runtime" "$dir/runtime"
    # Every test starts as a returning user: the welcome guide, which opens by itself on a first
    # launch, would take the focus from the window under test. The guide's own test removes this.
    mkdir -p "$dir/config/tolvane"
    printf '{\n    "tolvane.guidance.seenRevision": 4\n}\n' >"$dir/config/tolvane/defaults.json"

    # -noreset: without it the keyboard layout resets whenever the last client leaves.
    # -displayfd lets Xvfb choose a free display, so rigs run side by side.
    start_detached xvfb bash -c "exec Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>'$dir/display'"
    wait_for 20 test -s "$dir/display"
    export DISPLAY=":$(head -n1 "$dir/display")"
    wait_for 20 xdpyinfo

    dbus-daemon --session --fork --address="unix:path=$runtime/bus" \
        --print-address=3 --print-pid=4 3>"$dir/bus-address" 4>"$dir/dbus.pid" </dev/null >"$dir/dbus.log" 2>&1
    wait_for 5 test -s "$dir/bus-address"

    cat >"$dir/env" <<ENV
export DISPLAY='$DISPLAY'
export DBUS_SESSION_BUS_ADDRESS='$(head -n1 "$dir/bus-address")'
export XDG_CONFIG_HOME='$dir/config'
export XDG_RUNTIME_DIR='$runtime'
export QT_QPA_PLATFORM=xcb
ENV
    # shellcheck source=/dev/null
    source "$dir/env"
    start_detached openbox openbox --sm-disable
    wait_for 20 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
    start_detached trayer trayer --edge top --align right --widthtype request --height 24
    wait_for 20 bash -c "xdotool search --classname trayer | grep -q ."
    ;;
run)
    # shellcheck source=/dev/null
    source "$dir/env"
    exec "$@"
    ;;
stop)
    for name in trayer openbox dbus xvfb; do
        [ -s "$dir/$name.pid" ] && kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
    done
    remove_runtime
    ;;
*)
    echo "usage: rig.sh start|run|stop DIR [CMD...]" >&2
    exit 2
    ;;
esac
