#pragma once

#include <gtest/gtest.h>
#include <string>

namespace gorv::test {

// What the action writes to the standard error stream.
template <typename Action> std::string stderrOf(Action&& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

} // namespace gorv::test
