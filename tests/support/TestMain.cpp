#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // SDL, Mesa and the mixer start threads; a forked child without them would deadlock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
