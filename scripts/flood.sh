#!/usr/bin/env bash
# Velmora under a flood of synthetic input, built with AddressSanitizer and LeakSanitizer:
# FRAMES frames and EVENTS events (by default the 2,000 frames and 100,000 events that CI runs;
# give more for a longer soak). Fails on a leak in the project's code, a crash, an event that
# did not arrive, or resident memory that grows after the warm-up.
#     scripts/flood.sh [FRAMES EVENTS [WARMUP]]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-2000}"
events="${2:-100000}"
warmup="${3:-200}"

scripts/deps.sh test sanitize
cmake --preset asan >/dev/null
cmake --build --preset asan --target velmora_event_flood
SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=4 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    scripts/xvfb.sh \
    build/asan/tests/velmora/velmora_event_flood "$frames" "$events" "$warmup"
