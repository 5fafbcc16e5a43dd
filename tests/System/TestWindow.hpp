#pragma once

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include <gorv/System/Event.hpp>
#include <gorv/System/Window.hpp>

// Helpers for tests against the real window. SDL is process-wide state that the window's
// destructor ends for good, so a test process has at most one window: testWindow(), or one of
// its own inside inFreshProcess.
namespace gorv::test {

// The process's window (640 by 480, resizable, no vertical sync), created on first use and
// destroyed at exit. Dear ImGui keeps no layout file for it.
Window& testWindow();

// Pumps the platform's events into SDL's queue and discards everything queued.
void discardPendingEvents();

// Queues a native event as it stands: unlike SDL_PushEvent this keeps its timestamp.
void enqueue(const SDL_Event& native);

// Polls for two seconds at most, letting the platform deliver, until an event of `type`
// arrives.
std::optional<Event> waitForEvent(Window& window, EventType type);

// One Dear ImGui frame of both backends, drawn into the window's back buffer.
void runImGuiFrame(const std::function<void()>& ui);

// Pumps the platform's events until `condition` holds, for two seconds at most.
template <typename Condition> bool eventually(Condition condition) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        SDL_PumpEvents();
        if (condition())
            return true;
        SDL_Delay(10);
    }
    return false;
}

// Runs `body` in a process of its own and fails if any expectation in it failed.
template <typename Body> void inFreshProcess(Body body) {
    EXPECT_EXIT(
        {
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace gorv::test
