#!/usr/bin/env bash
# Installs what is missing, builds the Debug tree with JUCE's assertions and
# leak checks, runs every test, then builds the fuzz targets with clang and
# runs each one briefly on its seed corpus.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"

configure "$ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DOVRA_BUILD_TESTS=ON
cmake --build "$ROOT/build/test" -j "$JOBS"
(cd "$ROOT/build/test" && ctest --output-on-failure -j "$JOBS" --timeout 600)

bash "$ROOT/scripts/fuzz.sh"
