#!/usr/bin/env bash
# Builds the benchmark programs in Release and runs each of them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"
configure "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_TESTS=OFF -DOVRA_BUILD_APP=ON -DOVRA_BUILD_BENCH=ON
cmake --build "$ROOT/build/bench" -j "$JOBS"
for b in "$ROOT"/build/bench/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
