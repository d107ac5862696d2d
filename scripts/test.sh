#!/usr/bin/env bash
# shellcheck disable=SC2317 # the stages are called by name (stage_$current)
# Builds Twinsight and runs every test, stage by stage:
#   dev     the development build: unit tests, the tree's own checks (layers, generated files),
#           the asset check, the end-to-end tests in a real X window and the kill tests (label
#           kill); the benchmarks are built; the assets are generated once, into build/assets,
#           which every later stage shares
#   asan    the same tests but the kill tests, built with clang under AddressSanitizer (leak
#           checks too) and UndefinedBehaviorSanitizer, and each fuzz target for a few seconds
#   armhf   the engine, the game and their tests cross-compiled for 32-bit ARM, run under
#           qemu-arm
#   web     the engine, the game and their tests compiled to WebAssembly with emscripten, run
#           under node, and the browser build played end to end in headless Chromium, made from
#           build/assets (which it brings up to date with the dev preset first; skipped, and
#           said so, where emscripten is not installed; in CI only the browser build and its
#           end-to-end tests, unless TWINSIGHT_WEB_FULL=1)
#   format  every C++ file formatted as .clang-format says
#
# usage: scripts/test.sh [-v] [STAGE...]     no STAGE: every stage, in the order above
#   -v   show configure and build output (otherwise it goes to build/logs/ and is shown on failure)
# Environment: TWINSIGHT_JOBS=N builds and tests with N jobs (default: every core); CI=true for a
# plain log without colours.
#
# Every stage runs even when an earlier one failed; the exit status is 0 only if all passed.
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TWINSIGHT_ROOT"

# The stages `scripts/test.sh` runs when none is named, in order.
default_stages=(dev asan armhf format)
known_stages=(dev asan armhf web format)
# The browser build joins the default run wherever its compiler is installed
# (scripts/setup-debian.sh installs it).
web_note=""
if command -v emcc >/dev/null 2>&1; then
    default_stages=(dev asan armhf web format)
else
    web_note="no emcc here: the web stage is left out (scripts/setup-debian.sh installs it)"
fi

verbose=0
stages=()
for arg in "$@"; do
    case "$arg" in
    -v | --verbose) verbose=1 ;;
    -h | --help)
        sed -n '3,22s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    -*)
        echo "test.sh: unknown option '$arg' (try --help)" >&2
        exit 2
        ;;
    *)
        if [[ " ${known_stages[*]} " != *" $arg "* ]]; then
            echo "test.sh: unknown stage '$arg'; stages: ${known_stages[*]}" >&2
            exit 2
        fi
        stages+=("$arg")
        ;;
    esac
done
if ((${#stages[@]} == 0)); then
    stages=("${default_stages[@]}")
    [[ -z "$web_note" ]] || echo "test.sh: $web_note"
fi

jobs=$(twinsight_jobs)
log_dir=build/logs
mkdir -p "$log_dir"

if [[ "${CI:-}" == true ]]; then
    export GTEST_COLOR=no CLICOLOR=0 CMAKE_COLOR_DIAGNOSTICS=OFF
    export TERM=dumb
fi

# --- bookkeeping ---------------------------------------------------------------------------

declare -A stage_result=()  # passed / FAILED
declare -A stage_detail=()  # step timings and notes, for the summary
declare -A stage_passed=()  # tests passed
declare -A stage_failed=()  # tests failed
current=""
step_failed=""

say() {
    echo "test.sh: $*"
}

# Runs one step of the current stage: step NAME quiet|loud COMMAND...
# A quiet step's output goes to a log file that is shown only when the step fails.
step() {
    local name=$1 mode=$2
    shift 2
    local log="$log_dir/$current-$name.log"
    local start rc=0
    start=$(twinsight_now_ms)
    say "[$current] $name: $*"
    if [[ "$mode" == loud || "$verbose" == 1 ]]; then
        "$@" 2>&1 | tee "$log" || rc=$?
    else
        "$@" >"$log" 2>&1 || rc=$?
    fi
    local took
    took=$(twinsight_seconds $(($(twinsight_now_ms) - start)))
    stage_detail[$current]+="${stage_detail[$current]:+, }$name $took"
    if ((rc != 0)); then
        if [[ "$mode" == quiet && "$verbose" == 0 ]]; then
            echo "----- last lines of $log -----"
            tail -n 80 "$log"
            echo "----- end of $log -----"
        fi
        say "[$current] $name FAILED (status $rc) after $took"
        step_failed=$name
        return 1
    fi
    say "[$current] $name done in $took"
}

note() {
    say "[$current] note: $*"
    stage_detail[$current]+="${stage_detail[$current]:+, }$*"
}

# Reads ctest's closing line ("100% tests passed, 0 tests failed out of 212") from a log.
count_tests() {
    local log=$1 line total failed
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1) ||
        return 0
    total=${line##* out of }
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    stage_passed[$current]=$((total - failed))
    stage_failed[$current]=$failed
}

# ctest over a configured build; also counts what ran.
run_ctest() {
    local preset=$1
    local rc=0
    step tests loud ctest --preset "$preset" --parallel "$jobs" || rc=$?
    count_tests "$log_dir/$current-tests.log"
    return "$rc"
}

# --- stages ----------------------------------------------------------------------------------

stage_dev() {
    twinsight_require cmake c++ make || return 1
    step configure quiet cmake --preset dev || return 1
    step build quiet cmake --build --preset dev --parallel "$jobs" || return 1
    step assets quiet cmake --build --preset dev --target assets || return 1
    run_ctest dev
}

stage_asan() {
    twinsight_require cmake clang++ make || return 1
    # The assets come from the dev stage: the generator is built and run once.
    step configure quiet cmake --preset asan -DTWINSIGHT_ASSETGEN=OFF || return 1
    step build quiet cmake --build --preset asan --parallel "$jobs" || return 1
    run_ctest asan
}

stage_armhf() {
    twinsight_require cmake arm-linux-gnueabihf-g++ qemu-arm || return 1
    step configure quiet cmake --preset armhf || return 1
    step build quiet cmake --build --preset armhf --parallel "$jobs" || return 1
    run_ctest armhf
}

stage_web() {
    twinsight_require cmake make emcc node npm || return 1
    # The site is made from the assets the host's generators draw (the level art, the interface
    # art and the sounds) and the font the desktop build copies, all in build/assets. The dev
    # stage has made them; run alone (a fresh clone), this stage makes them with the dev preset,
    # and when they are current that is a second's check.
    step assets-configure quiet cmake --preset dev || return 1
    step assets quiet cmake --build --preset dev --parallel "$jobs" \
        --target assets ui_assets data_assets font_assets || return 1
    # CI runs a lighter form within its time budget: the browser build and its end-to-end tests,
    # without compiling the unit tests a fourth time (dev, asan and armhf run them);
    # TWINSIGHT_WEB_FULL=1 runs them under node there too, as every run outside CI does.
    local light=0
    [[ "${CI:-}" == true && -z "${TWINSIGHT_WEB_FULL:-}" ]] && light=1
    step configure quiet cmake --preset web || return 1
    if ((light)); then
        note "CI: the browser build and its end-to-end tests only (TWINSIGHT_WEB_FULL=1 for all)"
        step build quiet cmake --build --preset web --target web_site --parallel "$jobs" || return 1
    else
        step build quiet cmake --build --preset web --parallel "$jobs" || return 1
    fi
    # The browser driver of the end-to-end tests, as package-lock.json pins it (no browser is
    # downloaded: the tests drive Debian's chromium).
    step npm quiet npm ci --prefix tests/web --no-audit --no-fund || return 1
    if ((light)); then
        local rc=0
        step tests loud ctest --preset web --parallel "$jobs" -L e2e || rc=$?
        count_tests "$log_dir/$current-tests.log"
        return "$rc"
    fi
    run_ctest web
}

stage_format() {
    step check loud scripts/format.sh --check
}

# --- run -------------------------------------------------------------------------------------

say "stages: ${stages[*]}; $jobs jobs; logs in $log_dir/"
overall_start=$(twinsight_now_ms)
for current in "${stages[@]}"; do
    start=$(twinsight_now_ms)
    step_failed=""
    say "===== $current ====="
    if "stage_$current"; then
        stage_result[$current]=passed
    else
        stage_result[$current]="FAILED${step_failed:+ ($step_failed)}"
    fi
    took=$(twinsight_seconds $(($(twinsight_now_ms) - start)))
    counts=""
    if [[ -n "${stage_passed[$current]:-}" ]]; then
        counts=" | tests: ${stage_passed[$current]} passed, ${stage_failed[$current]} failed"
    fi
    stage_detail[$current]="$took: ${stage_detail[$current]:-}$counts"
    say "===== $current ${stage_result[$current]} in $took ====="
done

echo
say "summary"
status=0
total_passed=0
total_failed=0
for current in "${stages[@]}"; do
    printf '  %-7s %-20s %s\n' "$current" "${stage_result[$current]}" "${stage_detail[$current]}"
    [[ "${stage_result[$current]}" == passed ]] || status=1
    total_passed=$((total_passed + ${stage_passed[$current]:-0}))
    total_failed=$((total_failed + ${stage_failed[$current]:-0}))
done
say "all stages took $(twinsight_seconds $(($(twinsight_now_ms) - overall_start)))"
if ((status == 0)); then
    say "every stage passed"
else
    say "some stages FAILED"
fi
echo "total: $total_passed passed, $total_failed failed"
exit "$status"
