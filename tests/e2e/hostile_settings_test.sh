#!/usr/bin/env bash
# Something that is no file at the settings path: a FIFO (whose opening would wait for a writer
# forever), a folder, a socket and a link to an endless device. Each time Tolvane starts, says the
# settings file cannot be read, answers a second launch and ends on SIGTERM. How long each start
# took until the main window showed is printed, not judged: the machine may be busy.
set -euo pipefail
tolvane=$1
source "$(dirname "$0")/lib.sh"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
log="$XDG_CONFIG_HOME/../tolvane-hostile.log"

make_fifo() { mkfifo "$defaults"; }
make_folder() { mkdir "$defaults"; }
make_socket() { perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die' "$defaults"; }
make_device_link() { ln -s /dev/zero "$defaults"; }

for thing in fifo folder socket device_link; do
    rm -rf "$defaults"
    mkdir -p "$(dirname "$defaults")"
    "make_$thing"
    : >"$log"
    started=$(date +%s%N)
    "$tolvane" >"$log" 2>&1 &
    pid=$!
    wait_for_main_window >/dev/null
    echo "$thing: main window after $((($(date +%s%N) - started) / 1000000)) ms"
    grep -q "The settings file could not be read: it is not a regular file. File: $defaults" "$log" || {
        echo "with a $thing at the settings path, Tolvane did not say so:" >&2
        cat "$log" >&2
        exit 1
    }
    # A second launch asks the running one to come forward and ends.
    timeout 20 "$tolvane"
    kill -TERM "$pid"
    wait_for 20 ended "$pid"
    wait "$pid"
done
