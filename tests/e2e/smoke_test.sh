#!/usr/bin/env bash
# Starts Tolvane in the rig, sees its main window mapped, and ends it with SIGTERM as a session
# logout would; it must exit cleanly.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

"$tolvane" >"$XDG_CONFIG_HOME/../tolvane.log" 2>&1 &
pid=$!
window=$(wait_for_window '^Tolvane$')
xwininfo -id "$window" | grep -q 'Map State: IsViewable'
kill -TERM "$pid"
wait_for 10 bash -c "! kill -0 $pid"
wait "$pid"
