# Helpers for end-to-end scripts that run inside the rig. They wait for conditions, never for time.

# wait_for SECONDS CMD...: polls CMD every 50 ms until it succeeds.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# wait_for_window NAME_REGEX: prints the id of the first visible window whose name matches.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1
}
