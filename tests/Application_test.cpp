/*
 * Tests the application loop through its hooks: their order, the number of fixed update steps in
 * each pass, the ways of quitting, the default window and audio output. RecordingApp logs hook
 * calls as text and runs replaceable functions inside them. The loop tests use those functions to
 * move a fake clock, so a pass lasts exactly as long as the test says, and to end the loop, since
 * run() would otherwise not return.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <type_traits>
#include <vector>

#include <gorv/Application.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>
#include <gorv/Graphics/Color.hpp>
#include <gorv/RenderWindow.hpp>
#include <gorv/System/Event.hpp>

#include "Audio/Sound.hpp"
#include "System/Clock.hpp"
#include "System/TestWindow.hpp"
#include "support/Assertion.hpp"

namespace {

static_assert(!std::is_copy_constructible_v<gorv::Application>);
// Lets an application be deleted through a pointer to the base class.
static_assert(std::has_virtual_destructor_v<gorv::Application>);
static_assert(std::is_base_of_v<gorv::RenderTarget, gorv::RenderWindow>);

// The loop's clock, advanced by hand from the hooks.
std::uint32_t g_milliseconds = 0;
// The clock takes a plain function pointer, which a capturing lambda cannot become, so the time
// lives in a global.
std::uint32_t fakeClock() {
    return g_milliseconds;
}

// Records what the loop calls, in order; each hook can be given extra behaviour.
class RecordingApp : public gorv::Application {
public:
    std::vector<std::string> calls;
    std::function<void(RecordingApp&)> afterInit = [](RecordingApp&) {};
    std::function<void(RecordingApp&)> duringUpdate = [](RecordingApp&) {};
    std::function<void(RecordingApp&, gorv::RenderTarget&)> duringRender =
        [](RecordingApp&, gorv::RenderTarget&) {};
    // The base onRender() draws the ImGui frame and advances the frame count; with false, neither
    // happens.
    bool callBaseRender = true;
    // With false, quit() is logged but the loop goes on, so the test has to call endLoop() itself.
    bool callBaseQuit = true;

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    gorv::Window& window() { return m_mainWindow; }
    // Calls the base version directly, which ends the loop without logging "quit" and whatever
    // callBaseQuit says.
    void endLoop() { Application::onQuit(); }

protected:
    void onInit() override {
        calls.push_back("init");
        m_mainWindow.init(gorv::WindowConfig{"loop test", {160, 120}, false, false, true});
        // Keeps Dear ImGui from loading or saving its settings file, which would carry state from
        // one run to another.
        ImGui::GetIO().IniFilename = nullptr;
        // Opening a window queues events of its own, which would turn up in the log. They are
        // discarded before afterInit, so that events queued there survive.
        gorv::test::discardPendingEvents();
        afterInit(*this);
    }
    void onQuit() override {
        calls.push_back("quit");
        if (callBaseQuit)
            Application::onQuit();
    }
    void onUpdate(const gorv::TimeSpan& step) override {
        // Steps have a fixed length however long the pass took: 170,000 ticks at 10,000 per
        // millisecond are 17 ms.
        EXPECT_EQ(step, gorv::TimeSpan(170'000));
        calls.push_back("update");
        duringUpdate(*this);
    }
    void onRender(gorv::RenderTarget& target) override {
        calls.push_back("render");
        duringRender(*this, target);
        if (callBaseRender)
            Application::onRender(target);
    }
    void onImGuiRender() override { calls.push_back("imgui"); }
    void onEvent(gorv::Event& event) override {
        calls.push_back("event " + std::to_string(static_cast<int>(event.type)));
    }
};

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    gorv::test::enqueue(quit);
}

void pushKey(SDL_Window* window) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window);
    key.key.keysym.sym = SDLK_a;
    gorv::test::enqueue(key);
}

// Each test is a process of its own (SDL starts once per process), running on a clock that
// only moves when a hook moves it.
class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override {
        g_milliseconds = 0;
        gorv::priv::setClockSource(&fakeClock);
    }
    // The clock source is global to the process, so SDL's is put back.
    void TearDown() override { gorv::priv::setClockSource(nullptr); }

    // Ends the loop in the render of pass `last`, after advancing the clock by the pass's time.
    static void advancePerPass(RecordingApp& app, std::vector<std::uint32_t> passTimes) {
        // The lambda outlives this call, so it holds a copy of the times, and it is mutable
        // because it counts the passes itself. Time added in one render is seen by the next pass:
        // {18, 0} gives two passes, the second starting with 18 ms.
        app.duringRender = [passTimes, pass = std::size_t{0}](RecordingApp& self,
                                                              gorv::RenderTarget&) mutable {
            if (pass < passTimes.size())
                g_milliseconds += passTimes[pass];
            if (++pass >= passTimes.size())
                self.endLoop();
        };
    }
};

TEST_F(ApplicationLoop, CallsTheHooksInOrderAndDrawsOneImGuiFramePerRender) {
    RecordingApp app;
    // The first pass finds no time elapsed and only renders; the 18 ms added there give the second
    // pass its single step.
    advancePerPass(app, {18, 0});
    app.run();
    const std::vector<std::string> expected = {"init",   "render", "imgui",
                                               "update", "render", "imgui"};
    EXPECT_EQ(app.calls, expected);
    EXPECT_EQ(app.getFrameCount(), 2);
}

TEST_F(ApplicationLoop, SeventeenMillisecondsTakeNoStepEighteenTakeOneAndLeaveOne) {
    RecordingApp app;
    // Pass 2 has 17 ms (no step); pass 3 has 18 ms (one step, 1 ms left); pass 4 then needs 17
    // more to exceed the step again.
    advancePerPass(app, {17, 1, 16, 1, 0});
    std::vector<int> stepsPerPass;
    app.duringUpdate = [](RecordingApp&) {};
    // Keeps the hook made by advancePerPass() and wraps it, so that the steps are counted before
    // the clock moves on.
    const auto render = app.duringRender;
    app.duringRender = [&](RecordingApp& self, gorv::RenderTarget& target) {
        stepsPerPass.push_back(self.count("update"));
        render(self, target);
    };
    app.run();
    // These are running totals, so the steps fall in passes 3 and 5: the 1 ms left over plus 16
    // makes only 17 in pass 4, and 1 more makes 18.
    EXPECT_EQ(stepsPerPass, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(ApplicationLoop, AStallOfOneSecondTakesFiftyEightStepsInOnePassAndLeavesFourteen) {
    RecordingApp app;
    // A step is taken while more than 17 ms remain. The 58 steps use up 986 of the 1000 ms, and no
    // limit on steps per pass cuts them short.
    advancePerPass(app, {1000, 3, 1, 0});
    std::vector<int> stepsPerPass;
    const auto render = app.duringRender;
    app.duringRender = [&](RecordingApp& self, gorv::RenderTarget& target) {
        stepsPerPass.push_back(self.count("update"));
        render(self, target);
    };
    app.run();
    // 14 ms left: 3 more make 17 (no step), 1 more makes 18 (one step).
    EXPECT_EQ(stepsPerPass, (std::vector<int>{0, 58, 58, 59}));
}

TEST_F(ApplicationLoop, MeasuresOneHundredFramesPerSecondAtTenMillisecondsAPass) {
    RecordingApp app;
    std::vector<float> fpsAfterPass;
    app.callBaseRender = false;
    app.duringRender = [&](RecordingApp& self, gorv::RenderTarget&) {
        // Read before the clock advances, so index n holds the rate as pass n + 1 left it.
        fpsAfterPass.push_back(self.getFps());
        g_milliseconds += 10;
        if (fpsAfterPass.size() == 202)
            self.endLoop();
    };
    app.run();
    // The 100th pass starts at 990 ms and has nothing measured yet; the 101st starts at 1000 ms,
    // after 100 passes in one second.
    EXPECT_EQ(fpsAfterPass[99], 0.0f);
    EXPECT_EQ(fpsAfterPass[100], 100.0f); // the 101st pass measures
    EXPECT_EQ(fpsAfterPass[199], 100.0f);
    EXPECT_EQ(fpsAfterPass[200], 100.0f); // the 201st: 100 passes again, counting the 101st
    EXPECT_EQ(app.count("update"), 118);  // 2010 ms in 17 ms steps, 4 ms left
}

TEST_F(ApplicationLoop, AQuitQueuedBeforeTheLoopEndsRunWithoutUpdateOrRender) {
    RecordingApp app;
    // Runs after onInit() has emptied the queue, so the first drain finds the quit. It arrives
    // through onQuit() and not onEvent(), hence no "event" entry.
    app.afterInit = [](RecordingApp&) { pushQuit(); };
    app.run();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "quit"}));
}

TEST_F(ApplicationLoop, EventsBehindAQuitInTheSameDrainStillReachOnEvent) {
    RecordingApp app;
    app.afterInit = [](RecordingApp& self) {
        pushQuit();
        pushKey(self.window().getNativeHandle());
    };
    app.run();
    const std::string keyPressed = "event " + std::to_string(int(gorv::EventType::KeyPressed));
    // Quitting does not cut the drain short: the key queued behind the quit is still logged, and
    // only then does the loop end, without a render.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "quit", keyPressed}));
}

TEST_F(ApplicationLoop, AQuitDuringAStepLetsThePassFinishItsStepsAndRender) {
    RecordingApp app;
    // The 52 ms allow three steps, with 35, 18 and 1 ms left after each. The quit in the first
    // step is logged at once, yet the other two steps and the render follow. The last 0 is not
    // used.
    advancePerPass(app, {52, 0, 0});
    app.duringUpdate = [](RecordingApp& self) {
        if (self.count("update") == 1)
            self.quit();
    };
    app.run();
    const std::vector<std::string> expected = {"init",   "render", "imgui",  "update", "quit",
                                               "update", "update", "render", "imgui"};
    EXPECT_EQ(app.calls, expected);
}

TEST_F(ApplicationLoop, QuitWithAnOverridingOnQuitThatSkipsTheBaseKeepsRunning) {
    RecordingApp app;
    app.callBaseQuit = false;
    app.callBaseRender = false;
    app.duringRender = [](RecordingApp& self, gorv::RenderTarget&) {
        // quit() reaches the override, which logs the call but does not stop the loop. Three
        // renders therefore log three quits before endLoop() is called.
        self.quit();
        if (self.count("quit") == 3)
            self.endLoop();
    };
    app.run();
    EXPECT_EQ(app.count("render"), 3);
}

TEST_F(ApplicationLoop, AnOnRenderThatSkipsTheBasePresentsNothing) {
    RecordingApp app;
    app.callBaseRender = false;
    advancePerPass(app, {0, 0, 0});
    app.run();
    EXPECT_EQ(app.count("render"), 3);
    EXPECT_EQ(app.count("imgui"), 0);
    EXPECT_EQ(app.getFrameCount(), 0);
}

TEST_F(ApplicationLoop, TheRenderWindowIsTheDefaultFramebufferAndFollowsResizes) {
    RecordingApp app;
    app.callBaseRender = false;
    app.duringRender = [](RecordingApp& self, gorv::RenderTarget& target) {
        EXPECT_EQ(target.getHandle(), 0u);
        EXPECT_EQ(target.getSize(), glm::ivec2(160, 120));
        // Resized through SDL directly, so the target passes only if it asks the window for its
        // size instead of keeping the one it was constructed with.
        SDL_SetWindowSize(self.window().getNativeHandle(), 200, 100);
        // A window system may apply a new size with a delay, so the size is polled rather than
        // compared once.
        EXPECT_TRUE(
            gorv::test::eventually([&] { return target.getSize() == glm::ivec2(200, 100); }));
        target.clear(gorv::Colors::Red);
        unsigned char pixel[4] = {};
        // Reads back a corner pixel to show that clear() really wrote to the window's framebuffer.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 0);
        self.endLoop();
    };
    app.run();
}

// Leaves onInit() alone so that the base class opens its default window, and quits in the first
// render.
class DefaultInit : public gorv::Application {
public:
    gorv::Window& window() { return m_mainWindow; }

protected:
    void onRender(gorv::RenderTarget&) override { quit(); }
};

TEST(ApplicationDefaults, InitOpensAnUntitledResizableWindowOf1024By768) {
    DefaultInit app;
    app.run();
    // The window belongs to the application and stays open after run() returns, so its properties
    // can still be read.
    gorv::Window& window = app.window();
    EXPECT_EQ(window.getTitle(), "");
    EXPECT_EQ(window.getSize(), glm::ivec2(1024, 768));
    EXPECT_TRUE(window.isWindowResizable());
    EXPECT_FALSE(window.isFullscreen());
}

TEST(ApplicationDefaults, DestroyingAnApplicationThatNeverRanReleasesItsMembers) {
    { DefaultInit app; }
    // With 0 as its argument SDL_WasInit() returns the mask of all running subsystems, so 0 means
    // that none is left.
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

// Plays a sound made in memory through the application's own audio system from its first
// update step, and quits once the sound has ended (or after ten seconds of steps).
class SoundApp : public gorv::Application {
public:
    explicit SoundApp(const gorv::test::Frames& frames) : m_sound(gorv::test::soundOf(frames)) {}

protected:
    void onInit() override {
        m_mainWindow.init(gorv::WindowConfig{"sound test", {160, 120}, false, false, false});
        ImGui::GetIO().IniFilename = nullptr;
    }
    void onUpdate(const gorv::TimeSpan&) override {
        if (!m_handle)
            m_handle = m_audioSystem.playSound(m_sound, 1, gorv::TimeSpan::Zero, -1);
        else if (m_handle->get().getChannel() < 0 || ++m_steps > 600)
            quit();
    }

private:
    gorv::SoundBuffer m_sound;
    std::shared_ptr<gorv::SoundHandle> m_handle;
    int m_steps = 0;
};

TEST(ApplicationAudio, ADerivedClassPlaysASoundThatReachesTheOutput) {
    // A falling ramp, so that a lost, doubled or reordered frame shows.
    gorv::test::Frames ramp;
    // Gives 2000 frames, from 4000 down to 2, no two alike and none silent. The right channel is
    // the negated left, so exchanged channels would show as well.
    for (std::int16_t level = 4000; level > 0; level -= 2)
        ramp.push_back({level, static_cast<std::int16_t>(-level)});
    // The application is created and destroyed inside the callback, so its whole life falls within
    // the recording.
    const gorv::test::Frames output = gorv::test::recordedOutputOf([&] {
        SoundApp app(ramp);
        app.run();
    });
    EXPECT_EQ(gorv::test::audiblePart(output), ramp);
}

class NoInit : public gorv::Application {
protected:
    // Replaces the default onInit(), so no window is ever created.
    void onInit() override {}
};

TEST(ApplicationDeathTest, AnOnInitThatLeavesTheWindowEmptyStopsAtTheFramebufferSize) {
    // The block runs in a child process, where run() reaches Window::getFramebufferSize() without
    // a window. The expected text repeats the arguments of the assertion there, so the two have to
    // change together.
    EXPECT_DEATH(
        {
            NoInit app;
            app.run();
        },
        gorv::test::assertionLine("m_window", "src/System/Window", 309));
}

} // namespace
