#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for longer than CI does (ctest runs each for a few seconds),
# one after another, each from its seeds (fuzz/corpus/NAME) and what earlier runs found
# (build/asan/fuzz/found/NAME, where new finds go). Prints, per target, the executions and the
# seconds it ran clean; a crash stops that target, leaves its input as build/asan/fuzz/crash-*
# and makes the script fail.
#
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 300); TARGET as
#        store_text, store_open, scene_parse, scene_play, assets, automation, command_line,
#        ad_config
# Environment: TWINSIGHT_JOBS=N builds with N jobs.
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TWINSIGHT_ROOT"

seconds=300
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
    for dir in fuzz/corpus/*/; do
        targets+=("$(basename "$dir")")
    done
fi

twinsight_require cmake clang++ make
jobs=$(twinsight_jobs)
if [[ ! -f build/asan/CMakeCache.txt ]]; then
    cmake --preset asan -DTWINSIGHT_ASSETGEN=OFF >/dev/null
fi
cmake --build --preset fuzz --parallel "$jobs" >/dev/null

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
printf '%-14s %12s %10s %8s\n' target executions seconds result
for name in "${targets[@]}"; do
    binary=build/asan/fuzz/fuzz_$name
    [[ -x "$binary" ]] || {
        echo "fuzz.sh: no fuzz target '$name'" >&2
        exit 2
    }
    mkdir -p "build/asan/fuzz/found/$name"
    log=build/asan/fuzz/$name.log
    start=$(twinsight_now_ms)
    result=clean
    (cd build/asan/fuzz && "./fuzz_$name" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 "found/$name" \
        "../../../fuzz/corpus/$name") >"$log" 2>&1 || {
        result=CRASHED
        status=1
    }
    took=$(($(twinsight_now_ms) - start))
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%-14s %12s %10s %8s\n' "$name" "${executions:-?}" "$(twinsight_seconds "$took")" \
        "$result"
    [[ "$result" == clean ]] || tail -n 40 "$log"
done
exit "$status"
