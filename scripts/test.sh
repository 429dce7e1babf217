#!/usr/bin/env bash
# Installs what is missing, builds the Debug tree with JUCE's assertions and
# leak checks and runs every test; then, with clang, builds the fuzz targets
# and runs each one on its seed corpus with a fixed seed and number of inputs,
# and runs every test program once more under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"

configure "$ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DOVRA_BUILD_TESTS=ON
cmake --build "$ROOT/build/test" -j "$JOBS"
(cd "$ROOT/build/test" && ctest --output-on-failure -j "$JOBS" --timeout 600)

# The deterministic fuzz runs: never time-limited random ones here.
env -u FUZZ_SECONDS bash "$ROOT/scripts/fuzz.sh"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "sanitized tests: clang++ not installed, skipped"
    exit 0
fi
# Each program runs its tests in one process here: the sanitizers' start-up is
# paid once per program, and the Debug run above already ran every test alone.
sanitized=(ovra_model_tests ovra_tree_tests ovra_device_tests ovra_ui_tests)
configure_sanitized
cmake --build "$SANITIZED_DIR" -j "$JOBS" --target "${sanitized[@]}"
sanitizer_env
pids=()
for t in "${sanitized[@]}"; do
    (cd "$SANITIZED_DIR/tests" && "./$t" --gtest_brief=1 >"$t.log" 2>&1) &
    pids+=($!)
done
failed=0
for i in "${!sanitized[@]}"; do
    t="${sanitized[$i]}"
    if wait "${pids[$i]}"; then
        echo "sanitized tests: $t passed"
    else
        echo "sanitized tests: $t FAILED"
        tail -n 80 "$SANITIZED_DIR/tests/$t.log"
        failed=1
    fi
done
exit $failed
