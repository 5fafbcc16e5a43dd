#!/usr/bin/env bash
# Builds the image-decoding fuzzer with clang-14 (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds (60 by default),
# starting from the seed images in tests/fuzz/corpus and the inputs of earlier findings in
# tests/fuzz/findings. New inputs go to build/fuzz/corpus, a crashing one to build/fuzz/crashes;
# the script fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz

scripts/deps.sh sanitize
CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
mkdir -p "$build/corpus" "$build/crashes"
# stb reserves up to 2 GiB at once for data a header only declares: single allocations may take
# 4 GiB, while the memory in use stays limited to 2 GiB. An input that takes more than 30 s is a
# finding too (the total time is only looked at between inputs). The fuzzer's progress goes to a
# log; the end of it, with the statistics or the crash, is shown.
status=0
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/fuzz/ubsan.supp" \
    "$build/image_fuzzer" -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=4096 \
    -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/" "$build/corpus" tests/fuzz/corpus tests/fuzz/findings \
    >"$build/fuzz.log" 2>&1 || status=$?
if [[ $status -eq 0 ]]; then
    grep -E '^(Done|stat::)' "$build/fuzz.log"
else
    tail -n 80 "$build/fuzz.log"
    echo "The fuzzer stopped (status $status); its whole log: $build/fuzz.log"
fi
exit $status
