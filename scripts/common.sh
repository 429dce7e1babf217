# Shared by the build scripts: generator choice and job count.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then
    GENERATOR=(-G Ninja)
fi
JOBS="$(nproc 2>/dev/null || echo 2)"

# configure DIR [cmake args...]: configures once; a folder made by another
# generator is configured again from scratch.
configure() {
    local dir="$1"; shift
    if [ -f "$dir/CMakeCache.txt" ]; then
        local want="Unix Makefiles"
        [ ${#GENERATOR[@]} -gt 0 ] && want="Ninja"
        if ! grep -q "CMAKE_GENERATOR:INTERNAL=$want" "$dir/CMakeCache.txt"; then
            rm -rf "$dir"
        fi
    fi
    cmake -S "$ROOT" -B "$dir" "${GENERATOR[@]}" "$@"
}
