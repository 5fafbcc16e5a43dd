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

export PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
build_with_pkgconfig() { # SOURCE OUTPUT
    c++ -std=c++17 $flags "$1" -o "$2" $(pkg-config --cflags --libs gorv)
}
build_with_pkgconfig "$here/main.cpp" "$scratch/pkgconfig-consumer"
"$scratch/pkgconfig-consumer"

# The README's first program builds the same two ways (CI runs it in its own end-to-end test).
build_with_pkgconfig "$here/../../examples/first-program/main.cpp" \
    "$scratch/pkgconfig-first-program"
