#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <type_traits>

namespace gorv::bench {

// Instruction counting under callgrind started with --collect-atstart=no: collection is switched
// on only around the work that a benchmark times, and each benchmark run's count is dumped as a
// part named "<name>|<items>" that scripts/bench.sh reads. Outside valgrind these are a few
// instructions that do nothing.
void startCounting();
void stopCounting();
void dumpCount(const std::string& name, double items);

// Minor and major page faults of this process so far.
long pageFaults();

// The loop of every benchmark here, `name` being the benchmark's registered name: each
// iteration runs `work()`, which does `items` items (a frame's draws, a batch of events, one
// decode) and whose time and instructions are the figures. With `prepare`, each iteration runs
// `prepare()` first, neither timed nor counted. The counters "items" (per iteration) and
// "faults/item" go with the report.
template <typename Work, typename Prepare = std::nullptr_t>
void measure(benchmark::State& state, const std::string& name, std::size_t items, Work work,
             Prepare prepare = nullptr) {
    const long faultsBefore = pageFaults();
    for (auto _ : state) {
        if constexpr (!std::is_same_v<Prepare, std::nullptr_t>) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        startCounting();
        work();
        stopCounting();
    }
    const double total = static_cast<double>(state.iterations()) * static_cast<double>(items);
    dumpCount(name, total);
    state.counters["items"] = static_cast<double>(items);
    state.counters["faults/item"] = static_cast<double>(pageFaults() - faultsBefore) / total;
}

} // namespace gorv::bench
