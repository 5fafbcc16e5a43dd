#!/usr/bin/env bash
# Builds the benchmarks (preset bench: optimised) and measures every figure twice under Xvfb: its
# instructions under callgrind, which a shared machine cannot disturb, and its time, each
# benchmark binary pinned to one CPU with 12 repetitions in random order of which the medians
# count. Then prints each figure beside its group's baseline and SFML's peer figure with both
# ratios, the instruction ratio first; then the whole-process comparisons; then the growth
# curves, of which it plots the quads to docs/quads-curve.png. Arguments go to each binary's timed run in
# place of the default timing options; a --benchmark_filter among them has no effect, since
# each run sets its own. Takes about 15 minutes; the raw output is kept in
# build/bench/results.
#
# Callgrind collects only the work that a benchmark times (bench/support/Measure.hpp), with
# llvmpipe rasterising on the calling thread (LP_NUM_THREADS=0) so that the rasterising is
# counted too; each figure is the second of two runs, the first having warmed caches and
# buffers (the million events run once). glibc's heap is neither trimmed nor mapped block by block below 32 MiB, so that times
# do not follow where the allocator happens to hand memory back; page faults per item are shown.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

if [[ -z "${GORV_BENCH_XVFB:-}" ]]; then
    scripts/deps.sh bench
    cmake --preset bench >/dev/null
    cmake --build --preset bench
    # The rest under one X server.
    GORV_BENCH_XVFB=1 exec scripts/xvfb.sh bash "$0" "$@"
fi

arguments=("$@")
[[ ${#arguments[@]} -gt 0 ]] || arguments=(--benchmark_repetitions=12
    --benchmark_enable_random_interleaving=true --benchmark_min_warmup_time=0.2
    --benchmark_display_aggregates_only=true)
bin=build/bench/bench
results="$PWD/build/bench/results"
rm -rf "$results" && mkdir -p "$results/callgrind"
export MALLOC_TRIM_THRESHOLD_=$((1 << 30)) MALLOC_MMAP_THRESHOLD_=$((32 << 20))
export SDL_AUDIODRIVER=dummy
binaries=(gorv_events_bench gorv_draw_bench gorv_image_bench gorv_graphics_bench sfml_peer_bench)

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | xargs);" \
    "measured $(date -u '+%Y-%m-%d %H:%M UTC')"

# BINARY-LABEL BINARY ARGUMENT...: one run under callgrind, a part per benchmark run.
count() {
    local label="$1"
    shift
    LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$results/callgrind/$label" "$@" --benchmark_min_time=0 \
        >"$results/callgrind/$label.log" 2>&1
}

# Every binary at once, since the counts do not depend on the load. The million events run once,
# since a million events need no warming up; the quads drawn one each go up to 10,000 a frame,
# since every draw costs about a millisecond under callgrind.
count_all() {
    local pids=() status=0
    for binary in "${binaries[@]}"; do
        count "$binary" "$bin/$binary" --benchmark_repetitions=2 \
            --benchmark_filter=-'(inputMixMillion|quadsCurve)/' &
        pids+=($!)
    done
    count events-million "$bin/gorv_events_bench" --benchmark_filter='^inputMixMillion/' &
    pids+=($!)
    count quads-curve "$bin/gorv_draw_bench" --benchmark_repetitions=2 \
        --benchmark_filter='^quadsCurve/(batched/|oneDrawEach/([0-9]{1,4}|10000)$)' &
    pids+=($!)
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    return $status
}

# "name<TAB>instructions per item", from the last part of each name.
instructions_per_item() {
    for part in "$results"/callgrind/*.[0-9]*; do
        awk -v sequence="${part##*.}" '
            /^desc: Trigger: Client Request: / {
                sub(/^desc: Trigger: Client Request: /, ""); split($0, p, "|") }
            /^summary:/ { printf "%s\t%d\t%.6g\n", p[1], sequence, $2 / p[2] }' "$part"
    done | sort -t$'\t' -k1,1 -k2,2n | awk -F'\t' '{ last[$1] = $3 }
        END { for (name in last) print name "\t" last[name] }' | sort
}

# BINARY ARGUMENT...: one binary's times, on the last CPU.
time_one() {
    local binary="$1"
    shift
    echo "== $binary $*"
    GORV_BENCH_FIGURES="$results/times.txt" taskset -c "$(($(nproc) - 1))" "$bin/$binary" "$@"
}

# The growth curve's points are many and its large ones long: fewer, shorter repetitions (the
# last of a repeated option counts).
time_all() {
    local status=0
    for binary in "${binaries[@]}"; do
        time_one "$binary" "${arguments[@]}" --benchmark_filter=-'^quadsCurve/' || status=1
    done
    time_one gorv_draw_bench "${arguments[@]}" --benchmark_filter='^quadsCurve/' \
        --benchmark_repetitions=5 --benchmark_min_time=0.2 || status=1
    return $status
}

# The table: a row per benchmark with instructions, time and page faults per item, and the
# ratios to its group's baseline ("group/baseline...") and peer ("group/peer...") on both.
report() {
    join -t$'\t' <(sort "$results/instructions.txt") <(sort "$results/times.txt") | awk -F'\t' '
        function group(name) { return substr(name, 1, index(name, "/") - 1) }
        function variant(name) { return substr(name, index(name, "/") + 1) }
        function readable(ns) {
            if (ns >= 1e6) return sprintf("%.2f ms", ns / 1e6)
            if (ns >= 1e3) return sprintf("%.2f us", ns / 1e3)
            return sprintf("%.1f ns", ns) }
        function ratios(name, other) {
            return sprintf("%7.3f %7.3f", ir[name] / ir[other], ns[name] / ns[other]) }
        { names[++n] = $1; ir[$1] = $2; ns[$1] = $3; faults[$1] = $4
          if (variant($1) ~ /^baseline/) baseline[group($1)] = $1
          if (variant($1) ~ /^peer/) peer[group($1)] = $1 }
        END {
            printf "%-73s %12s %10s %8s | %-15s | %-15s\n", "per item", "instructions",
                   "time", "faults", " vs baseline", " vs peer"
            printf "%-73s %12s %10s %8s | %7s %7s | %7s %7s\n", "", "", "", "", "instr",
                   "time", "instr", "time"
            for (i = 1; i <= n; ++i) {
                name = names[i]; g = group(name)
                if (g == "quadsCurve") continue
                b = ""; p = ""
                if ((g in baseline) && baseline[g] != name) b = ratios(name, baseline[g])
                if ((g in peer) && peer[g] != name && variant(name) !~ /^baseline/)
                    p = ratios(name, peer[g])
                printf "%-73s %12.0f %10s %8.3g | %-15s | %-15s\n", name, ir[name],
                       readable(ns[name]), faults[name], b, p
            }
        }'
}

# "quads instructions-one-each time-one-each instructions-batched time-batched" per quad count.
curve_data() {
    join -t$'\t' -a 2 -e NaN -o auto <(sort "$results/instructions.txt") \
        <(sort "$results/times.txt") |
        awk -F'\t' '$1 ~ /^quadsCurve\// { split($1, p, "/"); key = p[3]
                        if (p[2] == "oneDrawEach") { ir1[key] = $2; ns1[key] = $3 }
                        else { ir2[key] = $2; ns2[key] = $3 } }
                    END { for (k in ir1) print k, ir1[k], ns1[k], ir2[k], ns2[k] }' | sort -n
}

plot_curve() {
    gnuplot <<GNUPLOT
set terminal pngcairo size 1000,420 font ",10"
set output "docs/quads-curve.png"
set multiplot layout 1,2 title "Quads drawn one RenderTarget::draw each and in one batched draw (llvmpipe, glFinish included)"
set logscale xy
set grid
set key bottom right
set xlabel "quads per frame"
set ylabel "instructions per quad"
plot "$1" using 1:2 with linespoints title "one draw each", "$1" using 1:4 with linespoints title "batched"
set ylabel "time per quad (ns)"
plot "$1" using 1:3 with linespoints title "one draw each", "$1" using 1:5 with linespoints title "batched"
unset multiplot
GNUPLOT
}

echo; echo "== Counting instructions under callgrind (logs in $results/callgrind)"
status=0
count_all || status=1
instructions_per_item >"$results/instructions.txt"

echo "== Timing (log: $results/times.log)"
time_all >"$results/times.log" 2>&1 || status=1

echo; echo "== Each figure beside its baseline and its peer, ratios of instructions and of time"
report

echo; echo "== Heap allocations per event (medians)"
grep '_median .*allocs/event=' "$results/times.log" |
    awk '{ for (i = 2; i <= NF; ++i) if ($i ~ /^allocs\/event=/) print "  " $1 ": " substr($i, 14) }'

echo; echo "== Velmora beside the minimal SDL2 + OpenGL + Dear ImGui program"
bench/process_pair.sh velmora_frames minimal_imgui_frames 600 15
echo; echo "== A gorv application that clears its window beside SFML's"
bench/process_pair.sh gorv_clear_frames sfml_clear_frames 600 15

echo; echo "== Quads per frame: instructions and time per quad, one draw each and batched"
curve_data | tee "$results/quads-curve.dat" |
    awk 'BEGIN { printf "%8s %14s %12s %14s %12s\n", "quads", "one each: ir", "time ns",
                 "batched: ir", "time ns" }
         function count(value) { return value == "NaN" ? "-" : sprintf("%.0f", value) }
         { printf "%8d %14s %12.0f %14.0f %12.0f\n", $1, count($2), $3, $4, $5 }'
plot_curve "$results/quads-curve.dat"
echo "Plotted to docs/quads-curve.png"
exit $status
