#!/usr/bin/env bash
# A program beside its baseline, as whole processes that present frames (FrameProbe.hpp): the
# time from start to the first presented frame, the CPU time per frame after the first (every
# thread of the process, the GL driver's included) and the peak resident memory. The two run in
# turn, RUNS times each after one warm-up run; each figure is the median over the runs, and each
# ratio the median of the runs' ratios. The instructions of both, to the first frame and per
# later frame (every thread, llvmpipe rasterising on the main thread), come from one run of each
# under callgrind, the two side by side.
#
# Needs an X server and the bench preset's build (cmake --preset bench && cmake --build --preset
# bench):
#     scripts/xvfb.sh bench/process_pair.sh PROGRAM BASELINE [FRAMES [RUNS]]
# for example velmora_frames minimal_imgui_frames, or gorv_clear_frames sfml_clear_frames.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$1"
baseline="$2"
frames="${3:-600}"
runs="${4:-9}"
counted_frames=30
bin="$PWD/build/bench/bench"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" # every gorv application opens the mixer

work="$(mktemp -d)"
# The programs' messages are shown when a run fails.
trap 'status=$?; [[ $status -eq 0 ]] || cat "$work"/*.log >&2 2>/dev/null; rm -rf "$work"' EXIT

# One run in the program's own folder, where Dear ImGui keeps its imgui.ini. Appends
# "start-to-first-frame-ms cpu-per-frame-ms peak-MiB" to the program's results.
measure() {
    local program="$1" start report first cpu peak
    mkdir -p "$work/$program"
    start="${EPOCHREALTIME//[.,]/}"
    report="$(cd "$work/$program" && "$bin/$program" "$frames" 2>>"$work/$program.log")"
    first="${report#*first_frame_us=}" && first="${first%% *}"
    cpu="${report#*cpu_per_frame_us=}" && cpu="${cpu%% *}"
    peak="${report#*peak_rss_kib=}"
    awk -v first="$((first - start))" -v cpu="$cpu" -v peak="$peak" \
        'BEGIN { printf "%.1f %.3f %.1f\n", first / 1000, cpu / 1000, peak / 1024 }' \
        >>"$work/$program.txt"
}

# "instructions-to-first-frame instructions-per-later-frame" of one run under callgrind.
count() {
    local program="$1" out="$work/$1.callgrind"
    mkdir -p "$work/$program-counted"
    (cd "$work/$program-counted" && LP_NUM_THREADS=0 valgrind --tool=callgrind \
        --callgrind-out-file="$out" "$bin/$program" "$counted_frames" >/dev/null 2>&1)
    awk -v frames="$counted_frames" '/^desc: Trigger: Client Request: first frame/ { part = 1 }
        /^desc: Trigger: Client Request: later frames/ { part = 2 }
        /^summary:/ { sum[part] = $2 }
        END { printf "%d %d\n", sum[1], sum[2] / (frames - 1) }' "$out".[12] >"$work/$program.ir"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Column COLUMN of PROGRAM's timed results, or of its instruction counts with the suffix ir.
column() { awk -v c="$2" '{ print $c }' "$work/$1.${3:-txt}"; }

ratios() {
    paste -d ' ' <(column "$program" "$1") <(column "$baseline" "$1") |
        awk '{ printf "%.4f\n", $1 / $2 }' | median
}

# The counts first, both at once (instructions do not depend on the load), then the timed runs
# on a machine that they no longer share with valgrind.
count "$program" &
count "$baseline" &
wait
measure "$program" && measure "$baseline"
rm -f "$work"/*.txt
for _ in $(seq "$runs"); do
    measure "$program"
    measure "$baseline"
done

echo "$program beside $baseline: $frames frames a run, $runs runs of each in turn, medians;" \
    "instructions of one run of $counted_frames frames"
printf '%-21s %13s %13s %6s   %14s %14s %6s\n' "" "$program" "$baseline" "ratio" \
    "instructions" "baseline's" "ratio"
row() {
    local ir="" base_ir="" ir_ratio=""
    if [[ -n "${4:-}" ]]; then
        ir="$(column "$program" "$4" ir)" base_ir="$(column "$baseline" "$4" ir)"
        ir_ratio="$(awk -v a="$ir" -v b="$base_ir" 'BEGIN { printf "%.2f", a / b }')"
    fi
    printf '%-21s %9s %-3s %9s %-3s %6.2f   %14s %14s %6s\n' "$1" \
        "$(column "$program" "$2" | median)" "$3" "$(column "$baseline" "$2" | median)" "$3" \
        "$(ratios "$2")" "$ir" "$base_ir" "$ir_ratio"
}
row "start to first frame" 1 ms 1
row "CPU per frame" 2 ms 2
row "peak memory" 3 MiB
