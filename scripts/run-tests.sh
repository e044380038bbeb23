#!/bin/sh
# Installs what is missing, builds Mirelund and runs the test suite twice:
# everything in a warning-free Release build (gcc), then everything again in
# an AddressSanitizer + UndefinedBehaviorSanitizer build (clang), which also
# builds and runs the bounded fuzz targets.
#
# Environment: MIRELUND_JOBS (parallel jobs, default: number of cores),
# MIRELUND_UNITY_BUILD (ON by default: batched sources, fastest from a clean
# tree; OFF compiles each source alone, quicker to rebuild after small edits).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${MIRELUND_JOBS:-$(nproc)}
UNITY=${MIRELUND_UNITY_BUILD:-ON}

# Each stage's time in the log: CI has to stay well inside its time limit,
# and the split shows where the time goes.
START=$(date +%s)
STAGE_START=$START
stage_done() {
    now=$(date +%s)
    echo "== $1: $((now - STAGE_START)) s (total $((now - START)) s)"
    STAGE_START=$now
}

./scripts/install-deps.sh
stage_done "install"

# The lines this change touches follow .clang-format (cheap, so first).
./scripts/check-format.sh
stage_done "format"

# The compiler cache (installed above) makes a second run on the same machine
# much shorter; paths are taken relative to the checkout, so another clone of
# the project finds what this one compiled. A cold cache costs little.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$ROOT"
    LAUNCHER="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi

run_suite() {
    build_dir=$1
    shift
    # Tests that open windows need an X server; a headless one is enough, with
    # a small window manager (JUCE's windows expect one). Engine tests run
    # with no display at all (they unset DISPLAY themselves).
    ./scripts/with-display.sh ctest --test-dir "$build_dir" --output-on-failure -j "$JOBS" --timeout 900 "$@"
}

# Both builds start from nothing on a CI machine: the project's own sources
# compile in batches (MIRELUND_UNITY_BUILD), which parses the JUCE and
# GoogleTest headers once per batch instead of once per file.
echo "== Release build"
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMIRELUND_UNITY_BUILD="$UNITY" $LAUNCHER
cmake --build "$ROOT/build/release" -j "$JOBS"
stage_done "Release build"
run_suite "$ROOT/build/release"
stage_done "Release tests"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
# -O1 without debug info: sanitizer builds compile JUCE twice (plug-in and
# test host), and this keeps the run short while the checks stay the same.
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMIRELUND_RELEASE_OPT=-O1 \
    -DMIRELUND_SANITIZE=ON -DMIRELUND_FUZZ=ON -DMIRELUND_BUILD_BENCH=OFF -DMIRELUND_UNITY_BUILD="$UNITY" $LAUNCHER
cmake --build "$ROOT/build/asan" -j "$JOBS"
stage_done "sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$ROOT/build/asan" -LE fuzz
stage_done "sanitizer tests"
run_suite "$ROOT/build/asan" -L fuzz
stage_done "fuzz"

echo "All tests passed."
