#!/usr/bin/env bash
# Installs what is missing, builds with the given preset (dev by default) and runs the whole
# suite under one Xvfb server.
#     scripts/test.sh [dev|release|asan|tsan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

groups=(test)
[[ "$preset" == asan || "$preset" == tsan ]] && groups+=(sanitize)
scripts/deps.sh "${groups[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
scripts/xvfb.sh ctest --preset "$preset"
