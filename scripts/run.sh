#!/usr/bin/env bash
# Installs what is missing, builds the Release program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"
configure "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DOVRA_BUILD_TESTS=OFF
cmake --build "$ROOT/build/release" --target OvraVek -j "$JOBS"
exe="$(find "$ROOT/build/release" -type f -name OvraVek -perm -u+x | head -n 1)"
exec "$exe" "$@"
