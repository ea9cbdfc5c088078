#!/usr/bin/env bash
# Sets up and builds Tolvane, then starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

exec "${TOLVANE_BUILD_DIR:-$root/build}/app/tolvane" "$@"
