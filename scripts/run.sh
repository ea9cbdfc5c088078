#!/usr/bin/env bash
# Sets up and builds Tolvane, then starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

# A first start opens the main window on English → Spanish, the pair the setup installs; settings
# that already exist are left as they are.
defaults="${XDG_CONFIG_HOME:-$HOME/.config}/tolvane/defaults.json"
if [ ! -e "$defaults" ]; then
    mkdir -p "$(dirname "$defaults")"
    printf '{\n    "tolvane.mainWindowPair": "v2|en|es"\n}\n' >"$defaults"
fi

exec "${TOLVANE_BUILD_DIR:-$root/build}/app/tolvane" "$@"
