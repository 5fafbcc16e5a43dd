#!/usr/bin/env bash
# Installs what is missing, builds the framework and the Velmora demo, and starts the demo.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORV_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target velmora
exec build/release/examples/velmora/velmora
