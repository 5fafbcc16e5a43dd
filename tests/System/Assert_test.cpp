// The assertion must stay enabled in release builds too.
#ifndef NDEBUG
#define NDEBUG
#endif

#include <gtest/gtest.h>

#include <gorv/System/Assert.hpp>

#include "support/Assertion.hpp"

namespace {

// The variable's name matters, since the message quotes the expression as written. File and line
// are the arguments, not this test's own position.
TEST(AssertDeathTest, WritesExpressionFileAndLineAndAborts) {
    const int* m_window = nullptr;
    EXPECT_DEATH(GORV_ASSERT(m_window, "src/System/Window", 309),
                 gorv::test::assertionLine("m_window", "src/System/Window", 309));
    EXPECT_DEATH(GORV_ASSERT(false, "src/Graphics/Texture", 23),
                 gorv::test::assertionLine("false", "src/Graphics/Texture", 23));
}

TEST(Assert, PassesSilentlyAndEvaluatesOnce) {
    // Stays 0 if the macro drops its expression, and reaches 2 if it evaluates it twice.
    int evaluations = 0;
    GORV_ASSERT(++evaluations == 1, "src/System/Window", 1);
    EXPECT_EQ(evaluations, 1);
}

} // namespace
