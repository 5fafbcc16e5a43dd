#!/usr/bin/env bash
# Installs the Debian packages that are missing: the framework's libraries and build tools, and
# with "test" also what the tests need (GoogleTest, an X server, input and screenshot tools,
# clang for the sanitizer and fuzzing builds, LLVM's symbolizer for their reports).
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libglew-dev libglm-dev libstb-dev libimgui-dev
    libjpeg62-turbo-dev)
if [[ "${1:-}" == test ]]; then
    packages+=(googletest libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
        x11-utils clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
