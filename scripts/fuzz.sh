#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build/fuzz and runs each on its
# seed corpus, several at once. A crash fails the run.
#
# By default each run is deterministic: a fixed seed (FUZZ_SEED, 1) and a fixed
# number of inputs (FUZZ_RUNS, or the target's own count below), a few seconds
# each, so the same tree always gives the same answer; scripts/test.sh runs
# this. With FUZZ_SECONDS set, each target instead runs that long from a
# random seed, to look for new findings (which become seeds with their fix).
#
# An input that fails is kept in build/fuzz/fuzz-findings/ under the target's
# name, and its path is printed with the log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_TARGET="${FUZZ_SECONDS:-}"
SEED="${FUZZ_SEED:-1}"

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

configure_sanitized
cmake --build "$SANITIZED_DIR" -j "$JOBS" --target "${targets[@]}"

# Options of single targets. Layout images and compressed layouts reach
# 16384 and 16390 bytes, past libFuzzer's default input size.
options_of() {
    case "$1" in
        image_reader|mpak_decompress|mpak_online) echo "-max_len=16400" ;;
    esac
}

# Inputs per target in a deterministic run: a few seconds each on an
# instrumented build (the targets that build whole layouts or parse XML are
# slower per input).
runs_of() {
    if [ -n "${FUZZ_RUNS:-}" ]; then
        echo "$FUZZ_RUNS"
        return
    fi
    case "$1" in
        layout_pull|xml_loader|legacy_project) echo 2000 ;;
        *) echo 20000 ;;
    esac
}

# The options that make the run deterministic, or the time limit of a random
# one. A fixed seed alone does not fix the run: the values of compared
# pointers, which move from run to run, feed the mutations (-use_cmp), and the
# corpus folder is read again on a clock (-reload). The loaders of older files
# stamp converted layouts with the time and a random id, so their coverage,
# and with it the inputs they try, still varies a little from run to run.
mode_of() {
    if [ -n "$SECONDS_PER_TARGET" ]; then
        echo "-max_total_time=$SECONDS_PER_TARGET"
    else
        echo "-seed=$SEED -runs=$(runs_of "$1") -use_cmp=0 -reload=0"
    fi
}

FINDINGS="$SANITIZED_DIR/fuzz-findings"

# fuzz_one TARGET: runs one target in a folder of its own (the inputs it
# writes to files go there, its new corpus entries to corpus/ inside); prints
# its log and fails when it finds a crash.
fuzz_one() {
    local t="$1" work seeds status=0
    work="$(mktemp -d)"
    mkdir "$work/corpus"
    seeds="$ROOT/fuzz/corpus/$t"
    local args=("$work/corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    # The options are single words, split on purpose.
    # shellcheck disable=SC2046
    local started=$SECONDS
    mkdir -p "$FINDINGS"
    (cd "$work" && "$SANITIZED_DIR/fuzz/$t" $(mode_of "$t") \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 $(options_of "$t") \
        -artifact_prefix="$FINDINGS/$t-" "${args[@]}" >"$work.log" 2>&1) || status=1
    if [ $status -ne 0 ]; then
        echo "fuzz: $t FAILED ($(mode_of "$t"))"
        tail -n 60 "$work.log"
        cp "$work.log" "$FINDINGS/$t.log"
        echo "fuzz: $t: failing input and log kept in $FINDINGS"
    else
        echo "fuzz: $t passed ($(mode_of "$t"), $((SECONDS - started))s)"
    fi
    rm -rf "$work" "$work.log"
    return $status
}

sanitizer_env
pids=()
failed=0
for t in "${targets[@]}"; do
    # At most JOBS targets at a time.
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do
        sleep 1
    done
    fuzz_one "$t" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit $failed
