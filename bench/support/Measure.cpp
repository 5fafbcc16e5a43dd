#include "Measure.hpp"

#include <sys/resource.h>

#include "Callgrind.hpp"

namespace gorv::bench {

void startCounting() {
    CALLGRIND_TOGGLE_COLLECT;
}

void stopCounting() {
    CALLGRIND_TOGGLE_COLLECT;
}

void dumpCount(const std::string& name, double items) {
    // The macro stores the pointer and then uses it in a later statement: the text must outlive
    // the macro's expansion.
    const std::string part = name + "|" + std::to_string(static_cast<long long>(items));
    CALLGRIND_DUMP_STATS_AT(part.c_str());
}

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

} // namespace gorv::bench
