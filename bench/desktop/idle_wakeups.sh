#!/usr/bin/env bash
# Counts how often an idle program wakes up: Tolvane with only its main window open, against a plain
# Qt Widgets window showing a label and one with a focused text field (whose caret blinks, as the
# caret of Tolvane's focused source editor does), each left alone for the same time. A wake-up is a thread
# of the process going back to sleep after it was woken, a voluntary context switch: each return from the
# event loop's poll is one. A thread put aside while it runs is not woken: the X server it has just written
# to often takes its processor for a moment, more often the longer the thread ran, and counting that made
# the same idle program's figure vary by a third from run to run.
# Run inside the end-to-end rig:
#   rig=build/bench-rig; tests/e2e/rig.sh start $rig
#   tests/e2e/rig.sh run $rig bench/desktop/idle_wakeups.sh build/app/tolvane build/bench/tolvane_plain_label
#   tests/e2e/rig.sh stop $rig
set -euo pipefail
tolvane=$1
plain=$2
seconds=${IDLE_SECONDS:-10}
source "$(dirname "$0")/../../tests/e2e/lib.sh"

# switches PID: voluntary context switches of all the process's threads so far.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {sum += $2} END {print sum}'
}

# idle_wakeups NAME PID: wake-ups over the idle period, once the program has settled.
idle_wakeups() {
    local before after
    # Settle: start-up work (fonts, the first paint, catalogue refreshes) is not idling.
    sleep 3
    before=$(switches "$2")
    sleep "$seconds"
    after=$(switches "$2")
    printf '%-14s %6d wake-ups in %d s (%.1f/s)\n' "$1" $((after - before)) "$seconds" \
        "$(echo "($after - $before) / $seconds" | bc -l)"
}

for kind in label editor; do
    "$plain" $kind >/dev/null 2>&1 &
    plain_pid=$!
    wait_for_window '^Plain label$' >/dev/null
    idle_wakeups "plain $kind" $plain_pid
    kill $plain_pid
    wait $plain_pid || true
done

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|es"\n}\n' >"$defaults"
"$tolvane" >"$XDG_CONFIG_HOME/../tolvane-idle.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
wait_for_main_window >/dev/null
idle_wakeups "tolvane" $pid
