#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzz runs need.
# Checks each package first and only calls apt-get for what is missing, so a
# second run does nothing. Works as root without standard input.
set -euo pipefail

packages=(
    juce-modules-source
    g++
    cmake
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    zlib1g-dev
    xvfb
    xauth
    x11-utils
    imagemagick
    xdotool
    clang
    libclang-rt-14-dev
    ninja-build
    ccache
    lld
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg -s "$p" >/dev/null 2>&1; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq < /dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" < /dev/null
