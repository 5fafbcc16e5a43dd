#!/usr/bin/env bash
# Velmora beside the least SDL2 + OpenGL + Dear ImGui program with the same window and content
# (bench/MinimalImGuiFrames.cpp): the time from start to the first presented frame, the CPU time
# per frame after the first (every thread of the process, the GL driver's included) and the
# peak resident memory. The two programs run in turn, RUNS times each after one warm-up run;
# each figure is the median over the runs, and each ratio the median of the runs' ratios.
#
# Needs an X server and the bench preset's build (cmake --preset bench && cmake --build --preset
# bench):
#     xvfb-run -a -s "-screen 0 1280x1024x24" bench/velmora_vs_minimal.sh [FRAMES [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-600}"
runs="${2:-9}"
bin="$PWD/build/bench/bench"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" # every gorv application opens the mixer

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run in the program's own folder, where Dear ImGui keeps its imgui.ini. Appends
# "start-to-first-frame-ms cpu-per-frame-ms peak-MiB" to the program's results.
measure() {
    local program="$1" start report first cpu peak
    mkdir -p "$work/$program"
    start="${EPOCHREALTIME//[.,]/}"
    report="$(cd "$work/$program" && "$bin/$program" "$frames")"
    first="${report#*first_frame_us=}" && first="${first%% *}"
    cpu="${report#*cpu_per_frame_us=}" && cpu="${cpu%% *}"
    peak="${report#*peak_rss_kib=}"
    awk -v first="$((first - start))" -v cpu="$cpu" -v peak="$peak" \
        'BEGIN { printf "%.1f %.3f %.1f\n", first / 1000, cpu / 1000, peak / 1024 }' \
        >>"$work/$program.txt"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

column() { awk -v c="$2" '{ print $c }' "$work/$1.txt"; }

ratios() {
    paste -d ' ' <(column velmora_frames "$1") <(column minimal_imgui_frames "$1") |
        awk '{ printf "%.4f\n", $1 / $2 }' | median
}

measure velmora_frames >/dev/null && measure minimal_imgui_frames >/dev/null
rm -f "$work"/*.txt
for _ in $(seq "$runs"); do
    measure velmora_frames
    measure minimal_imgui_frames
done

echo "$(date -u '+%Y-%m-%d'), $(nproc) x $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)"
echo "$frames frames a run, $runs runs of each in turn; medians"
printf '%-22s %13s %13s %7s\n' "" "Velmora" "minimal" "ratio"
row() {
    printf '%-22s %9s %-3s %9s %-3s %7.2f\n' "$1" "$(column velmora_frames "$2" | median)" "$3" \
        "$(column minimal_imgui_frames "$2" | median)" "$3" "$(ratios "$2")"
}
row "start to first frame" 1 ms
row "CPU per frame" 2 ms
row "peak memory" 3 MiB
