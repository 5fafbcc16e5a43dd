/*
 * Tests the one-time start of SDL and the reporting of its pending error on standard error.
 * Whether the start has been attempted is remembered for the life of a process, so those tests run
 * their bodies in child processes and exercise the first call there. The error tests stay in this
 * process and clear SDL's error text before they begin.
 */
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <locale>

#include <gorv/System/ErrorCheck.hpp>

#include "System/SystemStartup.hpp"
#include "TestWindow.hpp"

namespace {

using gorv::priv::SdlSystem;
using gorv::test::inFreshProcess;

// Starts at -1, which none of the expected values equals, so a failed query cannot pass for the
// minor version 0.
int glAttribute(SDL_GLattr attribute) {
    int value = -1;
    SDL_GL_GetAttribute(attribute, &value);
    return value;
}

// The DeathTest suffix makes googletest run this suite ahead of ordinary ones, before they can
// start SDL in the parent process.
TEST(SdlSystemDeathTest, FirstCallStartsSdlAndSetsTheDefaultContextRequest) {
    inFreshProcess([] {
        SdlSystem::ensureInit();
        // An argument of 0 asks for the mask of all running subsystems, so an extra one fails the
        // comparison as well as a missing one.
        EXPECT_EQ(SDL_WasInit(0), Uint32{SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER |
                                         SDL_INIT_JOYSTICK | SDL_INIT_EVENTS});
        EXPECT_EQ(glAttribute(SDL_GL_CONTEXT_PROFILE_MASK), SDL_GL_CONTEXT_PROFILE_CORE);
        EXPECT_EQ(glAttribute(SDL_GL_CONTEXT_MAJOR_VERSION), 3);
        EXPECT_EQ(glAttribute(SDL_GL_CONTEXT_MINOR_VERSION), 0);
    });
}

TEST(SdlSystemDeathTest, LaterCallsNeverStartSdlAgain) {
    inFreshProcess([] {
        SdlSystem::ensureInit();
        SDL_Quit(); // as the window's destructor does
        SdlSystem::ensureInit();
        EXPECT_EQ(SDL_WasInit(0), 0u);
    });
}

TEST(SdlSystemDeathTest, FailedStartThrowsOnceWithSdlsReason) {
    inFreshProcess([] {
        // Set in the child process, so the parent's environment is untouched.
        setenv("SDL_VIDEODRIVER", "nonexistent", 1);
        try {
            SdlSystem::ensureInit();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "Error when initializing SDL (error=nonexistent not available)");
        }
        // With the bad driver name gone a second attempt could succeed, so video still being off
        // shows that none was made.
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_NO_THROW(SdlSystem::ensureInit());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    });
}

class CheckSdlError : public ::testing::Test {
protected:
    void SetUp() override { SDL_ClearError(); }
    // Capturing redirects the process's standard error, so the start and the matching read have to
    // stay paired around the call.
    static std::string reportOf(const char* file, std::uint32_t line, const char* expression) {
        ::testing::internal::CaptureStderr();
        gorv::priv::checkSdlError(file, line, expression);
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(CheckSdlError, WithoutPendingErrorWritesNothing) {
    EXPECT_EQ(reportOf("src/App.cpp", 12, "SDL_Foo()"), "");
}

TEST_F(CheckSdlError, ReportsThePendingErrorOnceThenClearsIt) {
    SDL_SetError("no such thing");
    // The largest 32-bit line number, which would come out as -1 if it were treated as signed.
    EXPECT_EQ(reportOf("src/App.cpp", 4294967295u, "SDL_Foo(x)"),
              "Error 'no such thing' at src/App.cpp:4294967295 for expression 'SDL_Foo(x)'\n");
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(reportOf("src/App.cpp", 1, "SDL_Foo(x)"), "");
}

TEST_F(CheckSdlError, WritesTheLineInPlainDigitsWhateverTheStreamState) {
    // Under these settings 1234567 would otherwise print as 12d687, and the width would pad the
    // first item written.
    std::cerr << std::hex << std::showpos << std::setfill('*') << std::setw(12);
    SDL_SetError("e");
    EXPECT_EQ(reportOf("f", 1234567, "x"), "Error 'e' at f:1234567 for expression 'x'\n");
    // std::cerr is shared by the whole process, so the settings must not reach later tests.
    std::cerr << std::dec << std::noshowpos << std::setfill(' ');
}

} // namespace
