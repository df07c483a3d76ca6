#!/usr/bin/env bash
# Builds PYX 2 with its tests and runs the whole test suite twice: once in the
# normal release build (then draws the control gallery), once in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any finding fails the run.
set -euo pipefail

cd "$(dirname "$0")"
ROOT="$(pwd)"
BUILD_DIR="${PYX_BUILD_DIR:-$ROOT/build}"
SANITIZE_DIR="${PYX_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
JOBS="$(nproc)"
# A sanitizer compile of an editor file takes up to 1.5 GiB: as many jobs as
# cores, but no more than the free memory holds.
MEMORY_JOBS="$(awk '/MemAvailable/ { print int($2 / 1572864) }' /proc/meminfo)"
SANITIZE_JOBS="$(( MEMORY_JOBS < JOBS ? MEMORY_JOBS : JOBS ))"
SANITIZE_JOBS="$(( SANITIZE_JOBS < 1 ? 1 : SANITIZE_JOBS ))"

# Editor tests and pictures need a display; they run under a virtual one when available.
with_display() {
    if command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a "$@"
    else
        "$@"
    fi
}

run_suite() {
    with_display ctest --test-dir "$1" --output-on-failure -j "$JOBS"
}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR"
run_suite "$BUILD_DIR"

# A page of every control in each state, drawn with the Default skin's images.
"$BUILD_DIR/tools/pyx_control_gallery" "$BUILD_DIR/shared-data/GUI/Default" "$BUILD_DIR/gallery"

# The editor's pages at 100 % and 150 %, with the Default skin and a representative sound.
with_display "$BUILD_DIR/tools/pyx_editor_snapshots" "$BUILD_DIR/shared-data" "$BUILD_DIR/gallery/editor"

# The sanitizer build holds the tests and the plug-in bundle they load, no
# benchmarks. Leaks are reported too; halt_on_error stops at the first finding.
cmake -S "$ROOT" -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYX_SANITIZE=ON -DPYX_BUILD_BENCH=OFF
cmake --build "$SANITIZE_DIR" -j "$SANITIZE_JOBS"
ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    run_suite "$SANITIZE_DIR"
