/*
 * Reports a failed assertion on stderr, flushes so that the message survives, then aborts; control
 * does not return to the caller.
 */
#include <cstdio>
#include <cstdlib>

#include <gorv/System/Assert.hpp>

namespace gorv::priv {

void assertionFailed(const char* expression, const char* file, unsigned line) {
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %u\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace gorv::priv
