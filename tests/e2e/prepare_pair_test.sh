#!/usr/bin/env bash
# Prepares English → Catalan for real: a private system bus with polkitd and packagekitd on it,
# Tolvane pointed at that bus, "Prepare Languages" pressed, and the pair installed by PackageKit.
# The translation must then be Apertium's own, and the machine is left as it was found: the pair's
# package and every dependency the installation added are purged again.
set -euo pipefail
tolvane=$1
pictures=$2
source "$(dirname "$0")/lib.sh"

# It starts polkitd and packagekitd itself and purges what it installed: only root may.
if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package through PackageKit here needs root" >&2
    exit 77
fi

# Other tests rely on which pairs are installed; they hold this lock shared while they run.
exec 9>/tmp/tolvane-system-pairs.lock
flock -x -w 240 9

# CTest ends an overdue test with SIGKILL, which no trap sees, and the purge below would never run.
# So the test keeps its own time: every wait ends by this deadline, which leaves the cleanup its
# time inside the test's TIMEOUT (the lock's wait, this budget and the cleanup's bounds together).
deadline=$((SECONDS + 240))
# wait_within SECONDS CMD...: wait_for, ending by the deadline at the latest.
wait_within() {
    local limit=$1 left=$((deadline - SECONDS))
    shift
    ((left > 0)) || left=1
    wait_for "$((limit < left ? limit : left))" "$@"
}
in_time() { ((SECONDS < deadline)); }

package=apertium-eng-cat
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "$package is installed already: nothing to prepare" >&2
    exit 77
fi
for program in /usr/libexec/packagekitd /usr/lib/polkit-1/polkitd; do
    [ -x "$program" ] || { echo "no $program" >&2; exit 77; }
done

rig=$(dirname "$XDG_CONFIG_HOME")
work="$rig/system-bus"
rm -rf "$work"
mkdir -p "$work" "$pictures"
# polkitd drops to a user of its own, which must reach the bus's socket: it lives in a folder of
# its own under /tmp that every user may pass through but not list, not in the build tree (which
# may lie under a home folder only its owner can enter).
socket_dir=$(mktemp -d /tmp/tolvane-system-bus.XXXXXX)
chmod 711 "$socket_dir"
dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"

monitor="$work/monitor.log"
installing() { grep -q "member=InstallPackages" "$monitor" 2>/dev/null; }
installed() {
    awk '/member=InstallPackages/ { on = 1 } on && /member=Finished/ { found = 1 } END { exit !found }' "$monitor"
}

pids=()
cleanup() {
    local status=$?
    # PackageKit stopped in the middle of an installation interrupts dpkg, and the machine then
    # needs repairing by hand: an installation that started ends first.
    if installing; then wait_for 120 installed || status=1; fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait_for 10 ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$socket_dir"
    dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
    # Only what this installation brought: the pair's package and the dependencies it pulled in,
    # never a package something else on the machine installed meanwhile.
    local added
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
        --no-enhances "$package" 2>/dev/null | grep -E '^[a-z0-9]' | sort -u >"$work/pair-closure"
    added=$(comm -13 "$work/packages-before" "$work/packages-after" | comm -12 - "$work/pair-closure")
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q purge $added \
            >"$work/purge.log" 2>&1 ||
            { echo "could not purge: $added" >&2; status=1; }
    fi
    exit "$status"
}
trap cleanup EXIT
# Interrupted, the test still stops its daemons and purges what it installed.
trap 'exit 130' INT
trap 'exit 143' TERM

# start NAME CMD...: runs CMD in the background and remembers its pid, so it is stopped by pid.
start() {
    local name=$1
    shift
    "$@" </dev/null >"$work/$name.log" 2>&1 &
    pids+=("$!")
}

# A system bus of its own: the system's policies for PackageKit and polkit, its own socket.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=$socket_dir/system_bus_socket</listen>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <policy user="root">
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Monitoring"/>
  </policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
  <includedir>/etc/dbus-1/system.d</includedir>
</busconfig>
CONF
start dbus dbus-daemon --config-file="$work/bus.conf" --nofork
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$socket_dir/system_bus_socket"
wait_within 10 test -S "$socket_dir/system_bus_socket"

owned() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true"
}
start polkitd /usr/lib/polkit-1/polkitd --no-debug
wait_within 20 owned org.freedesktop.PolicyKit1
# packagekitd clears its environment unless told not to, and would look for the real system bus.
start packagekitd /usr/libexec/packagekitd --keep-environment
wait_within 30 owned org.freedesktop.PackageKit

start monitor dbus-monitor --system \
    "type='method_call',interface='org.freedesktop.PackageKit.Transaction'" \
    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'" \
    "type='signal',interface='org.freedesktop.PackageKit.Transaction',member='Finished'"
wait_within 10 grep -q "became a monitor" "$work/dbus.log"

defaults="$XDG_CONFIG_HOME/tolvane/defaults.json"
mkdir -p "$(dirname "$defaults")"
printf '{\n    "tolvane.guidance.seenRevision": 4,\n    "tolvane.mainWindowPair": "v2|en|ca"\n}\n' >"$defaults"
start tolvane "$tolvane"
window=$(wait_for_window '^Tolvane$')
xdotool mousemove --window "$window" 120 110 click 1
xdotool type --delay 20 'Good morning'

# The availability check asks PackageKit what it offers; the guidance follows its answer.
wait_within 30 grep -q "member=Finished" "$monitor"
# Drawn once the result area stops changing (its loading dots step every 0.3 s).
eval "$(xdotool getwindowgeometry --shell "$window")"
result_area="$((X + 12)),$((Y + 240)),$((WIDTH - 24)),80"
settled() {
    scrot -a "$result_area" -o "$work/area-a.png" && sleep 0.4 &&
        scrot -a "$result_area" -o "$work/area-b.png" && cmp -s "$work/area-a.png" "$work/area-b.png"
}
wait_within 20 settled
scrot -u -o "$pictures/e2e-prepare-1-guidance.png" || true
while ! installing && in_time; do
    xdotool key ctrl+Return
    wait_within 2 installing || true
done
wait_within 5 installing

# PackageKit's progress, as the status line shows it while the package is installed.
progressing() {
    awk '/member=InstallPackages/ { on = 1 }
         on && /"Percentage"/ { getline; if ($3 > 0 && $3 < 101) found = 1 }
         END { exit !found }' "$monitor"
}
wait_within 60 progressing
scrot -u -o "$pictures/e2e-prepare-2-installing.png" || true

wait_within 120 test -f /usr/share/apertium/modes/eng-cat.mode
expected=$(printf 'Good morning' | apertium -u eng-cat | sed 's/[[:space:]]*$//')
[ -n "$expected" ]

saved() { grep -qF "$expected" "$defaults"; }
while in_time; do
    xdotool key ctrl+shift+h
    if wait_within 2 saved; then
        scrot -u -o "$pictures/e2e-prepare-3-translated.png" || true
        exit 0
    fi
done
echo "no saved translation containing '$expected' in $defaults" >&2
cat "$defaults" >&2
exit 1
