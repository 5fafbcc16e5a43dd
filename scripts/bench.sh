#!/usr/bin/env bash
# Builds the benchmarks (preset bench: optimised) and runs every benchmark binary under one
# Xvfb server, each on one CPU, after a line naming the machine and the date. Arguments go to
# each binary in place of the default: 12 repetitions in random order, of which the medians are
# reported, so that a framework figure and its baseline share the machine's drifts.
# Then Velmora as a whole process beside the minimal program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench

arguments=("$@")
[[ ${#arguments[@]} -gt 0 ]] || arguments=(--benchmark_repetitions=12
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | xargs);" \
    "measured $(date -u '+%Y-%m-%d %H:%M UTC')"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    status=0
    cpu=$(( $(nproc) - 1 ))
    for binary in build/bench/bench/*_bench; do
        echo; echo "== ${binary##*/}"
        SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$binary" "$@" || status=1
    done
    exit $status' bench "${arguments[@]}"

echo; echo "== Velmora beside the minimal SDL2 + OpenGL + Dear ImGui program"
xvfb-run -a -s "-screen 0 1280x1024x24" bench/velmora_vs_minimal.sh 600 25
