#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts the executable, a valid desktop entry and the
# icon where a desktop finds them, and the installed program knows its version and says how to use
# it (without a display, so a program that tried to start instead would fail here).
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tolvane"
desktop-file-validate "$prefix/share/applications/tolvane.desktop"
grep -qx 'Icon=tolvane' "$prefix/share/applications/tolvane.desktop"
test -s "$prefix/share/icons/hicolor/scalable/apps/tolvane.svg"
# The About pane opens the acknowledgements from here.
test -s "$prefix/share/tolvane/Acknowledgements.txt"
# The version, and the build part (the source revision) when the build was configured in a checkout.
[[ $("$prefix/bin/tolvane" --version) =~ ^Tolvane\ ${version//./\\.}(\ \(.+\))?$ ]]
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$prefix/bin/tolvane" --help)
for option in --translate --translate-and-replace --translate-selection --translate-and-replace-selection \
    --quick-panel --version; do
    grep -qE -- "^  $option( |$)" <<<"$help"
done
# An unknown option or a typo is answered with the usage on standard error and status 2, never by
# starting (here: failing to start) the application.
for option in --bogus --transalte -x; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$prefix/bin/tolvane" "$option" \
        >"$prefix/out" 2>"$prefix/err" || status=$?
    [[ $status == 2 && ! -s $prefix/out ]] && grep -q '^usage: tolvane ' "$prefix/err" || {
        echo "tolvane $option: status $status, output '$(cat "$prefix/out")', errors '$(cat "$prefix/err")'" >&2
        exit 1
    }
done
