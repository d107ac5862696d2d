#!/usr/bin/env bash
# Builds the release program and its assets, then starts it; every argument goes to the program
# (scripts/play.sh --help lists them). Build messages go to standard error, so the program's own
# output (twinsight prefs list, for one) stays on standard output.
# Environment: TWINSIGHT_JOBS=N builds with N jobs (default: every core).
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TWINSIGHT_ROOT"

twinsight_require cmake c++ make
jobs=$(twinsight_jobs)

build_dir=build/release
log_dir=build/logs
mkdir -p "$log_dir"

# Runs a build command with its output in a log, shown only when it fails.
quietly() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 80 "$log" >&2
        echo "play.sh: failed: $* (whole log: $log)" >&2
        exit 1
    fi
}

echo "play.sh: building the release program (log: $log_dir/play-build.log)" >&2
quietly "$log_dir/play-configure.log" cmake --preset release
# The release preset builds only what playing needs: the program, the hand-written data and every
# generated asset (artwork, interface pictures, sounds) into the shared asset folder.
quietly "$log_dir/play-build.log" cmake --build --preset release --parallel "$jobs"

exec "$build_dir/src/app/twinsight" "$@"
