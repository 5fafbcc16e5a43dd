#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The main of the benchmarks that compare the framework with the same work done directly. A
// benchmark named "group/variant" belongs to its group; the variant whose name begins with
// "baseline" is the one the others are measured against, in the same run. After the usual report
// comes one line per compared variant: its real time per item (the counter "items" gives the
// items of one iteration, 1 without it) beside the baseline's, and their ratio.
namespace {

using Run = benchmark::BenchmarkReporter::Run;

double nanosecondsPerItem(const Run& run) {
    const auto items = run.counters.find("items");
    const double perIteration = items == run.counters.end() ? 1.0 : items->second.value;
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9 /
           perIteration;
}

std::string readable(double nanoseconds) {
    char text[32];
    if (nanoseconds >= 1e6)
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    else if (nanoseconds >= 1e3)
        std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f ns", nanoseconds);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Hands everything to the reporter chosen by the command line and keeps the times of the runs.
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
            // With repetitions the median is taken, whether the repetitions are reported or not.
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(nanosecondsPerItem(run));
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = nanosecondsPerItem(run);
        }
    }

    void Finalize() override { m_display->Finalize(); }

    void printRatios() const {
        std::map<std::string, double> times = m_medians;
        for (const auto& [name, repetitions] : m_times)
            times.emplace(name, median(repetitions));
        std::map<std::string, std::string> baselines;
        for (const auto& [name, time] : times)
            if (variantOf(name).rfind("baseline", 0) == 0)
                baselines[groupOf(name)] = name;
        if (baselines.empty())
            return;
        std::printf("\nEach variant against its group's baseline, real time per item:\n");
        for (const auto& [name, time] : times) {
            const auto baseline = baselines.find(groupOf(name));
            if (baseline == baselines.end() || baseline->second == name)
                continue;
            const double reference = times.at(baseline->second);
            std::printf("  %s: %s %s, %s %s, ratio %.3f\n", groupOf(name).c_str(),
                        variantOf(name).c_str(), readable(time).c_str(),
                        variantOf(baseline->second).c_str(), readable(reference).c_str(),
                        time / reference);
        }
    }

private:
    static std::string groupOf(const std::string& name) { return name.substr(0, name.find('/')); }
    static std::string variantOf(const std::string& name) {
        const std::size_t slash = name.find('/');
        return slash == std::string::npos ? std::string() : name.substr(slash + 1);
    }

    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
