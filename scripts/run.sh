#!/usr/bin/env bash
# Installs what is missing, builds the framework and starts the Velmora demo.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORV_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
if [[ -x build/release/examples/velmora/velmora ]]; then
    exec build/release/examples/velmora/velmora
fi
echo "The gorv library is built (build/release/src/libgorv.a); the Velmora demo is not there yet."
