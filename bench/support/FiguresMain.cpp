#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

// The main of every benchmark here. After the usual report it appends one line per benchmark to
// the file named by the environment variable GORV_BENCH_FIGURES, when it is set: the name, the
// real time per item in nanoseconds and the page faults per item, separated by tabs (the counter
// "items" gives the items of one iteration). With repetitions the medians count. scripts/bench.sh
// joins these lines with the instruction counts and prints each figure beside its baseline.
namespace {

using Run = benchmark::BenchmarkReporter::Run;

struct Figures {
    double nanoseconds;
    double faults;
};

double counter(const Run& run, const char* name, double otherwise) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? otherwise : found->second.value;
}

double nanosecondsPerItem(const Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9 /
           counter(run, "items", 1.0);
}

// Hands everything to the reporter chosen by the command line and keeps the figures of each run.
class RecordingReporter : public benchmark::BenchmarkReporter {
public:
    explicit RecordingReporter(benchmark::BenchmarkReporter* display) : m_display(display) {}

    bool ReportContext(const Context& context) override {
        return m_display->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        m_display->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions, their median comes after them and stands for them.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            m_figures[run.run_name.function_name] =
                Figures{nanosecondsPerItem(run), counter(run, "faults/item", 0.0)};
        }
    }

    void Finalize() override { m_display->Finalize(); }

    void write(std::FILE* file) const {
        for (const auto& [name, figures] : m_figures)
            std::fprintf(file, "%s\t%.6g\t%.6g\n", name.c_str(), figures.nanoseconds,
                         figures.faults);
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    std::map<std::string, Figures> m_figures;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const char* path = std::getenv("GORV_BENCH_FIGURES")) {
        std::FILE* file = std::fopen(path, "a");
        if (!file) {
            std::perror(path);
            return 1;
        }
        reporter.write(file);
        std::fclose(file);
    }
    return 0;
}
