#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz and runs each for a
# short time on a copy of its seed corpus. A crash fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_TARGET="${FUZZ_SECONDS:-10}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ not installed, fuzz runs skipped"
    exit 0
fi

targets=()
for f in "$ROOT"/fuzz/*.cpp; do
    [ -e "$f" ] || continue
    targets+=("$(basename "$f" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets"
    exit 0
fi

configure "$ROOT/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DOVRA_BUILD_TESTS=OFF -DOVRA_BUILD_APP=ON -DOVRA_BUILD_FUZZ=ON
cmake --build "$ROOT/build/fuzz" -j "$JOBS" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
for t in "${targets[@]}"; do
    work="$(mktemp -d)"
    seeds="$ROOT/fuzz/corpus/$t"
    args=("$work")
    [ -d "$seeds" ] && args+=("$seeds")
    echo "fuzz: $t for ${SECONDS_PER_TARGET}s"
    if ! (cd "$work" && "$ROOT/build/fuzz/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" \
            -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "${args[@]}" >"$work.log" 2>&1); then
        echo "fuzz: $t FAILED"
        tail -n 60 "$work.log"
        failed=1
    fi
    rm -rf "$work" "$work.log"
done
exit $failed
