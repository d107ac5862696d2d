#!/usr/bin/env bash
# Builds the release program and its assets, then starts it; every argument goes to the program
# (scripts/play.sh --help lists them). Build messages go to standard error, so the program's own
# output (twinsight prefs list, for one) stays on standard output.
#
# scripts/play.sh --web builds the browser build instead (the web preset, with emscripten) and
# serves its site on http://127.0.0.1:PORT/ until Ctrl+C (tools/web/serve.py, which sends the
# compressed copies the build made to browsers that accept them); open that
# address in a browser (a phone's screen and touch: the browser's device emulation).
# Environment: TWINSIGHT_JOBS=N builds with N jobs (default: every core); TWINSIGHT_WEB_PORT
# (default 8080) is the port --web serves on.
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

if [[ "${1:-}" == --web ]]; then
    twinsight_require emcc node python3
    echo "play.sh: building the browser build (log: $log_dir/play-web-build.log)" >&2
    quietly "$log_dir/play-web-configure.log" cmake --preset web
    quietly "$log_dir/play-web-build.log" cmake --build --preset web --target web_site \
        --parallel "$jobs"
    port=${TWINSIGHT_WEB_PORT:-8080}
    echo "play.sh: the game is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 tools/web/serve.py build/web/site --port "$port"
fi

exec "$build_dir/src/app/twinsight" "$@"
