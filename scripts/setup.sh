#!/usr/bin/env bash
# Installs the Debian packages Tolvane needs (only those missing), then configures and builds it.
#   setup.sh          what the application needs, and builds only the application
#   setup.sh --tests  everything, and builds the tests and benchmarks too
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$root/build}
tests=false
[ "${1:-}" = --tests ] && tests=true

# The list's sections from the first "# Test" heading on serve only the tests.
mapfile -t packages < <(awk -v tests="$tests" '
    /^#[[:space:]]*Test/ { in_tests = 1 }
    /^[[:space:]]*(#|$)/ { next }
    tests == "true" || !in_tests { print $1 }' "$root/scripts/debian-packages.txt")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

if $tests; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
    cmake --build "$build"
else
    # A build folder the tests were configured in keeps them; only a new one leaves them out, so
    # GoogleTest and Google Benchmark need not be installed to run Tolvane.
    testing=()
    [ -f "$build/CMakeCache.txt" ] || testing=(-DBUILD_TESTING=OFF)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
    cmake --build "$build" --target tolvane
fi
