#!/usr/bin/env bash
# Builds the fuzzers with clang-14 (libFuzzer, AddressSanitizer with leak detection and
# UndefinedBehaviorSanitizer) and runs one for the given number of seconds (60 by default):
#   scripts/fuzz.sh [SECONDS] [image|sound]
# `image` (the default) decodes images, starting from the seed images in tests/fuzz/corpus and the
# inputs of earlier findings in tests/fuzz/findings; `sound` loads sounds, starting from WAV files
# that the audio tests' writer makes and the inputs in tests/fuzz/sound-findings. New inputs go to
# build/fuzz/TARGET/corpus, a crashing one to build/fuzz/TARGET/crashes; the script fails on a
# crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
target="${2:-image}"
build=build/fuzz
work="$build/$target"
[[ "$target" == image || "$target" == sound ]] || {
    echo "usage: $0 [SECONDS] [image|sound]" >&2
    exit 2
}

scripts/deps.sh sanitize
CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
mkdir -p "$work/corpus" "$work/crashes"
case "$target" in
image)
    seeds=(tests/fuzz/corpus tests/fuzz/findings)
    ;;
sound)
    rm -rf "$work/seeds"
    mkdir -p "$work/seeds"
    "$build/sound_seeds" "$work/seeds"
    seeds=("$work/seeds" tests/fuzz/sound-findings)
    ;;
esac
# stb reserves up to 2 GiB at once for data a header only declares, and SDL up to 4 GiB for the
# declared size of a WAV file's data: single allocations may take 4 GiB, while the memory in use
# stays limited to 2 GiB. An input that takes more than 30 s is a finding too (the total time is
# only looked at between inputs). The fuzzer's progress goes to a log; the end of it, with the
# statistics or the crash, is shown.
status=0
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/fuzz/ubsan.supp" \
    LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0" \
    "$build/${target}_fuzzer" -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=4096 \
    -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "$work/corpus" "${seeds[@]}" \
    >"$work/fuzz.log" 2>&1 || status=$?
if [[ $status -eq 0 ]]; then
    grep -E '^(Done|stat::)' "$work/fuzz.log"
else
    tail -n 80 "$work/fuzz.log"
    echo "The fuzzer stopped (status $status); its whole log: $work/fuzz.log"
fi
exit $status
