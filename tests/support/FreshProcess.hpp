#pragma once

#include <cstdlib>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iostream>

namespace gorv::test {

// Writes each failure to stderr, where the parent of a death-test child shows it (the child's
// own test events are not reported). Returns whether there was any.
inline bool reportFailures(const ::testing::TestPartResultArray& results) {
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed()) {
            std::cerr << result.file_name() << ':' << result.line_number() << ": "
                      << result.message() << '\n';
            failed = true;
        }
    }
    return failed;
}

// Runs `body` in a death-test child, a fresh process in which SDL and the mixer were never
// started, and expects it to pass: the child reports its failures on stderr and through its
// exit code.
template <typename Body> void inFreshProcess(Body body) {
    EXPECT_EXIT(
        {
            ::testing::TestPartResultArray results;
            {
                const ::testing::ScopedFakeTestPartResultReporter collect(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                body();
            }
            std::exit(reportFailures(results) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace gorv::test
