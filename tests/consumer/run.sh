#!/usr/bin/env bash
# Installs the built framework into a scratch prefix, then builds and runs the consumer against
# it twice: through find_package(gorv) and through pkg-config. The consumer is a small
# application that opens a window and renders one frame. The README's first program is built
# the same two ways.
# Arguments: the framework's build dir, a scratch dir, the C++ compiler flags of that build.
set -euo pipefail
build="$1" scratch="$2" flags="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"

rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
[[ -f "$scratch/prefix/share/doc/gorv/LICENSE" ]] || { echo "the licence was not installed" >&2; exit 1; }

cmake -S "$here" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
cd "$scratch" # the consumer's Dear ImGui layout file lands here
"$scratch/cmake/consumer"

PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" \
    c++ -std=c++17 $flags "$here/main.cpp" -o "$scratch/pkgconfig-consumer" \
    $(PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" pkg-config --cflags --libs gorv)
"$scratch/pkgconfig-consumer"

# The README's first program builds the same two ways (CI runs it in its own end-to-end test).
PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" \
    c++ -std=c++17 $flags "$here/../../examples/first-program/main.cpp" \
    -o "$scratch/pkgconfig-first-program" \
    $(PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" pkg-config --cflags --libs gorv)
