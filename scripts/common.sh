# Shared by the build scripts: generator choice and job count (JOBS in the
# environment overrides the number of processors).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then
    GENERATOR=(-G Ninja)
fi
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# configure DIR [cmake args...]: configures once; a folder made by another
# generator is configured again from scratch. A folder already configured with
# the same arguments is left alone (the build itself configures again when a
# CMake file changes): every configure rewrites the picture data's input list,
# and the pictures would then be generated and compiled again.
configure() {
    local dir="$1"; shift
    local want="Unix Makefiles"
    [ ${#GENERATOR[@]} -gt 0 ] && want="Ninja"
    if [ -f "$dir/CMakeCache.txt" ] &&
        ! grep -q "CMAKE_GENERATOR:INTERNAL=$want" "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    local stamp="$dir/.configured-with"
    local args
    args="$(printf '%s\n' "$ROOT" "$want" "$@")"
    if [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$args" ]; then
        return 0
    fi
    rm -f "$stamp"
    cmake -S "$ROOT" -B "$dir" "${GENERATOR[@]}" "$@"
    printf '%s' "$args" >"$stamp"
}

# The clang tree shared by the fuzz targets and the sanitizer runs of the
# tests: JUCE and our libraries are compiled there once with
# -fsanitize=fuzzer-no-link,address,undefined and serve both.
SANITIZED_DIR="$ROOT/build/fuzz"
configure_sanitized() {
    configure "$SANITIZED_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DOVRA_BUILD_TESTS=ON -DOVRA_BUILD_APP=ON -DOVRA_BUILD_FUZZ=ON
}

# sanitizer_env: settings for the fuzz runs and the sanitized tests; any
# report stops the program with an error.
sanitizer_env() {
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$ROOT/tests/ubsan.supp"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
}
