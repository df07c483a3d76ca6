#!/usr/bin/env bash
# Builds PYX 2 with its tests and runs the whole test suite.
set -euo pipefail

cd "$(dirname "$0")"
ROOT="$(pwd)"
BUILD_DIR="${PYX_BUILD_DIR:-$ROOT/build}"
JOBS="$(nproc)"

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR"

# Editor tests need a display; every test runs under a virtual one when available.
if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
else
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
fi

# A page of every control in each state, drawn with the Default skin's images.
"$BUILD_DIR/tools/pyx_control_gallery" "$BUILD_DIR/shared-data/GUI/Default" "$BUILD_DIR/gallery"
