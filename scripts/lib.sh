# Helpers shared by the scripts in this folder; sourced, not run.
# shellcheck shell=bash

# The repository's root, whatever the caller's working folder.
# shellcheck disable=SC2034
TWINSIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Parallel jobs for builds and test runs: every core, unless TWINSIGHT_JOBS says otherwise.
twinsight_jobs() {
    if [[ -n "${TWINSIGHT_JOBS:-}" ]]; then
        if [[ ! "$TWINSIGHT_JOBS" =~ ^[1-9][0-9]*$ ]]; then
            echo "TWINSIGHT_JOBS must be a positive number, not '$TWINSIGHT_JOBS'" >&2
            return 1
        fi
        echo "$TWINSIGHT_JOBS"
    else
        nproc
    fi
}

# Milliseconds since the epoch, for stage timings.
twinsight_now_ms() {
    date +%s%3N
}

# "83.4 s" from a duration in milliseconds.
twinsight_seconds() {
    local ms=$1
    printf '%d.%d s' $((ms / 1000)) $(((ms % 1000) / 100))
}

# Fails with a hint when a program the build needs is missing.
twinsight_require() {
    local missing=()
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if ((${#missing[@]})); then
        echo "missing: ${missing[*]} (scripts/setup-debian.sh installs them)" >&2
        return 1
    fi
}
