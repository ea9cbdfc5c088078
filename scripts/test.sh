#!/usr/bin/env bash
# Sets up and builds Tolvane with its tests, then runs every test headless: unit, widget and
# end-to-end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
