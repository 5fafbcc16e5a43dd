/*
 * Drives the window with real X input from xdotool, along with hand-built SDL events, and checks
 * what Window::pollEvent lets through, above all while ImGui wants the mouse or the keyboard.
 * RealInput puts the window in a known place, runs ImGui frames until nothing is captured and
 * empties the queue; UnderCapture then sets up one of two captures and empties it again. ImGui
 * works out its capture flags during a frame, so frames must run before a case polls. The last
 * cases check the pixels shown and the two kinds of fullscreen.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <optional>
#include <string>
#include <vector>

#include <gorv/System/Event.hpp>
#include <gorv/System/Window.hpp>

#include "EventDescription.hpp"
#include "NativeEvents.hpp"
#include "TestWindow.hpp"
#include "XServer.hpp"

// The real pointer and keyboard, and the screen itself. These cases run while no other test
// runs: without a window manager SDL hands the keyboard focus to every window it shows, so a
// test starting a window would take the keys. The window sits in the screen's top-left
// corner, where the other test windows (centred) never come.
namespace {

using gorv::Event;
using gorv::EventType;
using gorv::Window;
using gorv::test::describe;
using gorv::test::describeUntimed;
using gorv::test::dropEvent;
using gorv::test::enqueue;
using gorv::test::eventually;
using gorv::test::native;
using gorv::test::shell;
using gorv::test::waitForEvent;
using gorv::test::windowEvent;

// The expected text includes the time, so comparing against this record also catches an event that
// changes nothing but the time.
Event heldEvent() {
    Event event;
    event.type = EventType::MouseMoved;
    event.timespan = gorv::TimeSpan(5);
    event.mouseMove = gorv::MouseMoveEvent{1, {2, 3}};
    return event;
}

class RealInput : public ::testing::Test {
protected:
    void SetUp() override {
        window.setPosition({0, 0});
        window.setSize({160, 120});
        // X carries out moves and resizes some time after the request, so the server is asked
        // until it reports the new geometry. Positions used later rely on it.
        ASSERT_TRUE(eventually([&] {
            const gorv::test::XWindowInfo shown = gorv::test::xWindowInfo(handle());
            return shown.position == glm::ivec2(0, 0) && shown.size == glm::ivec2(160, 120);
        }));
        // This point lies inside the 160x120 window but below the 100x80 area where UnderCapture
        // places its ImGui windows.
        movePointer(80, 100);
        // Two frames without ImGui windows: nothing is hovered or active after them.
        runFrames([] {});
        ASSERT_FALSE(ImGui::GetIO().WantCaptureMouse || ImGui::GetIO().WantTextInput);
        // Comes last, because moving, resizing and warping the pointer queue events of their own.
        gorv::test::discardPendingEvents();
    }

    SDL_Window* handle() const { return window.getNativeHandle(); }
    std::string xWindow() const { return std::to_string(gorv::test::x11WindowOf(handle())); }
    std::string windowId() const { return std::to_string(SDL_GetWindowID(handle())); }

    void movePointer(int x, int y) {
        SDL_WarpMouseInWindow(handle(), x, y);
        // The warp is a request to the X server; SDL names this window as the mouse focus once it
        // has handled the resulting pointer event.
        ASSERT_TRUE(eventually([&] { return SDL_GetMouseFocus() == handle(); }));
    }

    static void runFrames(const std::function<void()>& ui) {
        // One frame is not enough: ImGui finds the hovered window among those of the frame before,
        // so a window first submitted in frame one can capture the mouse from frame two on.
        for (int frame = 0; frame < 3; ++frame) {
            SDL_PumpEvents();
            gorv::test::runImGuiFrame(ui);
        }
    }

    // Polls for two seconds and returns the translated events of the given types, untimed.
    std::vector<std::string> collect(std::size_t count, std::vector<EventType> types) {
        std::vector<std::string> seen;
        Event event;
        // 200 attempts with 10 ms of sleep make the two seconds. Reaching the count ends the wait
        // early, so a count higher than the input can produce uses all of the time.
        for (int attempt = 0; attempt < 200 && seen.size() < count; ++attempt) {
            // The count is tested before each poll, so events after the last one wanted stay in
            // the queue. An untranslated event ends this inner loop, and the next attempt goes on
            // behind it.
            while (seen.size() < count && window.pollEvent(event))
                if (std::find(types.begin(), types.end(), event.type) != types.end())
                    seen.push_back(describeUntimed(event));
            SDL_Delay(10);
        }
        return seen;
    }

    Window& window = gorv::test::testWindow();
};

enum class Capture { Mouse, TextInput };

void PrintTo(Capture capture, std::ostream* out) {
    *out << (capture == Capture::Mouse ? "Mouse" : "TextInput");
}

class UnderCapture : public RealInput, public ::testing::WithParamInterface<Capture> {
protected:
    void SetUp() override {
        // The base must run first: it checks that nothing is captured yet and gives the window the
        // size that the pointer positions below rely on.
        RealInput::SetUp();
        if (GetParam() == Capture::Mouse)
            captureMouse();
        else
            captureTextInput();
        // Moving the pointer for the capture has queued events that would otherwise be polled
        // before those of the case.
        gorv::test::discardPendingEvents();
    }

    // The pointer over an ImGui window.
    void captureMouse() {
        // Inside the ImGui window submitted below, which spans (0,0) to (100,80).
        movePointer(40, 40);
        runFrames([] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(100, 80));
            ImGui::Begin("Capture");
            ImGui::End();
        });
        ASSERT_TRUE(ImGui::GetIO().WantCaptureMouse);
    }

    // An ImGui text field with the keyboard, the pointer away from every ImGui window.
    void captureTextInput() {
        // Outside the 100x80 ImGui window yet inside the 160x120 SDL window, so that text input is
        // captured without the mouse.
        movePointer(150, 110);
        runFrames([this] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(100, 80));
            ImGui::Begin("Text");
            // Gives the keyboard to the next widget, the text field. ImGui applies this on a later
            // frame, which the repeated frames provide.
            ImGui::SetKeyboardFocusHere();
            ImGui::InputText("##text", &m_text);
            ImGui::End();
        });
        ASSERT_TRUE(ImGui::GetIO().WantTextInput);
        ASSERT_FALSE(ImGui::GetIO().WantCaptureMouse);
    }

    std::string m_text;
};

TEST_P(UnderCapture, InputAndOtherEventsAreKeptFromTheApplication) {
    std::vector<SDL_Event> kept = {native(SDL_KEYDOWN, 1),
                                   native(SDL_KEYUP, 2),
                                   native(SDL_TEXTINPUT, 3),
                                   native(SDL_MOUSEMOTION, 4),
                                   native(SDL_MOUSEBUTTONDOWN, 5),
                                   native(SDL_MOUSEWHEEL, 6),
                                   native(SDL_CONTROLLERBUTTONDOWN, 7),
                                   native(SDL_CONTROLLERDEVICEADDED, 8),
                                   windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, 9)};
    // Index 7 is the controller-added event. No device 99 exists, so trying to open it would print
    // an error; the empty stderr checked below shows that a withheld connection opens nothing.
    kept[7].cdevice.which = 99;
    for (const SDL_Event& native : kept) {
        gorv::test::discardPendingEvents();
        enqueue(native);
        Event event = heldEvent();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(window.pollEvent(event)) << native.type;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << native.type;
        // Under capture even the time stays as it was, also for the focus event, which changes the
        // time when nothing is captured.
        EXPECT_EQ(describe(event), describe(heldEvent())) << native.type;
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, native.type, native.type), 0);
    }
}

// These events carry the made-up window id 7, and their 300x200 is not the real size, so the
// expected texts show that the values come from the event itself.
TEST_P(UnderCapture, QuitAndWindowRequestsStillReachTheApplication) {
    const std::vector<std::pair<SDL_Event, std::string>> passing = {
        {native(SDL_QUIT, 1234), "Quit @12340000 none"},
        {windowEvent(SDL_WINDOWEVENT_CLOSE, 2, 300, 200), "WindowClosed @20000 windowClose 7"},
        {windowEvent(SDL_WINDOWEVENT_RESIZED, 3, 300, 200),
         "WindowResized @30000 windowResize 7 (300,200)"},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 4, 300, 200),
         "WindowResized @40000 windowResize 7 (300,200)"}};
    for (const auto& [native, expected] : passing) {
        gorv::test::discardPendingEvents();
        enqueue(native);
        Event event = heldEvent();
        ASSERT_TRUE(window.pollEvent(event)) << expected;
        EXPECT_EQ(describe(event), expected);
    }
}

// Under the sanitizer build a withheld drop whose text is not freed fails this case at exit.
TEST_P(UnderCapture, WithheldDropsAreFreed) {
    // Both kinds of drop that carry text are covered: a file, which would be translated without a
    // capture, and plain text, which is not translated in either case.
    for (const SDL_Event& drop :
         {dropEvent(SDL_DROPFILE, "/tmp/withheld.png"), dropEvent(SDL_DROPTEXT, "withheld")}) {
        gorv::test::discardPendingEvents();
        enqueue(drop);
        Event event = heldEvent();
        EXPECT_FALSE(window.pollEvent(event));
        EXPECT_EQ(describe(event), describe(heldEvent()));
    }
}

TEST_P(UnderCapture, RealQuitCloseAndResizeRequestsStillReachTheApplication) {
    std::raise(SIGINT); // SDL turns it into a quit request, as for Ctrl+C in the terminal
    EXPECT_TRUE(waitForEvent(window, EventType::Quit));

    gorv::test::requestClose(handle()); // what a window manager sends for Alt+F4
    const std::optional<Event> closed = waitForEvent(window, EventType::WindowClosed);
    ASSERT_TRUE(closed);
    // SDL makes this event itself, so it names the real window id.
    EXPECT_EQ(describeUntimed(*closed), "WindowClosed windowClose " + windowId());

    shell("xdotool windowsize " + xWindow() + " 200 150");
    for (int count = 0; count < 2; ++count) {
        const std::optional<Event> resized = waitForEvent(window, EventType::WindowResized);
        ASSERT_TRUE(resized) << "event " << count;
        EXPECT_EQ(describeUntimed(*resized),
                  "WindowResized windowResize " + windowId() + " (200,150)");
    }
    // The capture must still be in force at the end; otherwise the events could have passed
    // because it had lapsed.
    EXPECT_TRUE(GetParam() == Capture::Mouse ? ImGui::GetIO().WantCaptureMouse
                                             : ImGui::GetIO().WantTextInput);
}

INSTANTIATE_TEST_SUITE_P(ImGui, UnderCapture, ::testing::Values(Capture::Mouse, Capture::TextInput),
                         [](const auto& info) {
                             return info.param == Capture::Mouse ? "Mouse" : "TextInput";
                         });

TEST_F(RealInput, KeysWithShiftArriveWithCodesAndModifiers) {
    shell("xdotool keydown shift key a keyup shift");
    const std::string id = windowId();
    // The modifiers are those in force after the key itself has acted: pressing Shift already
    // shows 0x1 and releasing it shows 0x0.
    EXPECT_EQ(collect(4, {EventType::KeyPressed, EventType::KeyReleased}),
              (std::vector<std::string>{"KeyPressed key " + id + " 1073742049 225 0x1 0",
                                        "KeyPressed key " + id + " 97 4 0x1 0",
                                        "KeyReleased key " + id + " 97 4 0x1 0",
                                        "KeyReleased key " + id + " 1073742049 225 0x0 0"}));
}

TEST_F(RealInput, LeftShiftWithCapsLockOnGivesBothModifierBits) {
    // The second Caps Lock press switches the lock off again, so it does not carry over into later
    // key events.
    shell("xdotool key Caps_Lock keydown shift key a keyup shift key Caps_Lock");
    // The command presses four keys, so a limit of 10 waits the full two seconds and gathers all
    // of them; the search then picks out the "a".
    const std::vector<std::string> keys = collect(10, {EventType::KeyPressed});
    EXPECT_NE(
        std::find(keys.begin(), keys.end(), "KeyPressed key " + windowId() + " 97 4 0x2001 0"),
        keys.end())
        << ::testing::PrintToString(keys);
}

TEST_F(RealInput, AKeyHeldDownRepeats) {
    // Longer than the X server's auto-repeat delay (660 ms by default).
    shell("xdotool keydown b sleep 1 keyup b");
    const std::string pressed = "KeyPressed key " + windowId() + " 98 5 0x0 ";
    // The limit has to exceed the number of repeats, so that the collection runs on to the release
    // that back() is compared with.
    const std::vector<std::string> keys =
        collect(100, {EventType::KeyPressed, EventType::KeyReleased});
    // The least that shows a repeat: the first press with flag 0, one repeat with flag 1, and the
    // release.
    ASSERT_GE(keys.size(), 3u) << ::testing::PrintToString(keys);
    EXPECT_EQ(keys.front(), pressed + "0");
    EXPECT_EQ(keys[1], pressed + "1");
    EXPECT_EQ(keys.back(), "KeyReleased key " + windowId() + " 98 5 0x0 0");
}

TEST_F(RealInput, PointerMotionArrivesWithThePositionInTheWindow) {
    // With --window xdotool takes the position relative to the window, so the same numbers are
    // expected in the event.
    shell("xdotool mousemove --window " + xWindow() + " 30 40");
    EXPECT_EQ(collect(1, {EventType::MouseMoved}),
              std::vector<std::string>{"MouseMoved mouseMove " + windowId() + " (30,40)"});
}

TEST_F(RealInput, ButtonsArriveWithPositionAndClickCount) {
    shell("xdotool mousemove --window " + xWindow() + " 30 40");
    // SDL counts clicks per button when they follow closely. The single click of button 3 gives 1,
    // the first of button 1 starts again at 1, and the second, 50 ms later, gives 2.
    shell("xdotool click 3 click --repeat 2 --delay 50 1");
    const std::string fields = windowId() + " 0 ";
    EXPECT_EQ(
        collect(6, {EventType::MouseButtonPressed, EventType::MouseButtonReleased}),
        (std::vector<std::string>{"MouseButtonPressed mouseButton " + fields + "3 (30,40) 1",
                                  "MouseButtonReleased mouseButton " + fields + "3 (30,40) 1",
                                  "MouseButtonPressed mouseButton " + fields + "1 (30,40) 1",
                                  "MouseButtonReleased mouseButton " + fields + "1 (30,40) 1",
                                  "MouseButtonPressed mouseButton " + fields + "1 (30,40) 2",
                                  "MouseButtonReleased mouseButton " + fields + "1 (30,40) 2"}));
}

TEST_F(RealInput, WheelNotchesArriveAsOffsets) {
    // X reports the wheel as buttons 4 to 7: up, down, left and right, expected here as (0,1),
    // (0,-1), (-1,0) and (1,0).
    shell("xdotool click 4 click 5 click 6 click 7");
    const std::string wheel = "MouseWheelScrolled mouseWheel " + windowId();
    EXPECT_EQ(collect(4, {EventType::MouseWheelScrolled}),
              (std::vector<std::string>{wheel + " (0,1)", wheel + " (0,-1)", wheel + " (-1,0)",
                                        wheel + " (1,0)"}));
}

TEST_F(RealInput, DisplayPresentsTheBackBuffer) {
    // Red comes first and black second, so the second check cannot pass on pixels left over from
    // the first.
    for (const auto& [red, shown] : {std::pair{1.0f, "#FF0000"}, std::pair{0.0f, "#000000"}}) {
        glClearColor(red, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        window.display();
        EXPECT_EQ(gorv::test::shownPixel(handle(), 5, 5), shown);
    }
}

TEST_F(RealInput, DesktopFullscreenIsAskedOfTheWindowManagerAndLeft) {
    gorv::test::StandInWindowManager manager;
    const unsigned long xWindow = gorv::test::x11WindowOf(handle());
    long request[2] = {};
    window.setFullscreen(true);
    EXPECT_TRUE(window.isFullscreen());
    // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN plus one more. Masking and
    // comparing the whole value tells the two modes apart, where a test for non-zero would accept
    // both.
    EXPECT_EQ(SDL_GetWindowFlags(handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    EXPECT_TRUE(manager.waitForRequest(xWindow, "_NET_WM_STATE", &request));
    EXPECT_EQ(request[0], 1); // _NET_WM_STATE_ADD
    EXPECT_EQ(request[1], manager.atom("_NET_WM_STATE_FULLSCREEN"));

    window.setFullscreen(false);
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_TRUE(manager.waitForRequest(xWindow, "_NET_WM_STATE", &request));
    EXPECT_EQ(request[0], 0); // _NET_WM_STATE_REMOVE
    EXPECT_EQ(request[1], manager.atom("_NET_WM_STATE_FULLSCREEN"));
}

TEST(FullscreenDeathTest, AWindowCreatedFullscreenIsExclusivelyFullscreen) {
    // A process of its own keeps the exclusive mode and its SDL state away from the other cases.
    gorv::test::inFreshProcess([] {
        Window window;
        window.init(gorv::WindowConfig{"exclusive", {640, 480}, false, true, false});
        EXPECT_TRUE(window.isFullscreen());
        // The same mask as for desktop fullscreen, but here just the plain fullscreen bit may
        // remain.
        EXPECT_EQ(SDL_GetWindowFlags(window.getNativeHandle()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
                  Uint32{SDL_WINDOW_FULLSCREEN});
    });
}

} // namespace
