#!/usr/bin/env bash
# Builds the benchmarks (preset bench: optimised) and runs every benchmark binary under one
# Xvfb server, after a line naming the machine and the date. Arguments are passed to each
# binary, for example --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | xargs);" \
    "measured $(date -u '+%Y-%m-%d %H:%M UTC')"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    status=0
    for binary in build/bench/bench/*_bench; do
        echo; echo "== ${binary##*/}"
        SDL_AUDIODRIVER=dummy "$binary" "$@" || status=1
    done
    exit $status' bench "$@"
