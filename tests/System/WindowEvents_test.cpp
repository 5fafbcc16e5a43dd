/*
 * Checks how Window::pollEvent turns native SDL events into Event records. Most cases empty the
 * queue, enqueue one hand-built SDL_Event and compare the text that describe() gives for the
 * record with a literal. Two parameterized tables share one row type: one for events that are
 * translated, the other for events that are consumed while the poll returns false. Further cases
 * follow an empty queue, the ownership of dropped paths, a virtual gamepad from connection to
 * removal, and a real X11 resize. SDL's queue is global, so the fixture discards what is pending
 * before each case.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>
#include <vector>

#include <gorv/System/Event.hpp>
#include <gorv/System/Window.hpp>

#include "EventDescription.hpp"
#include "NativeEvents.hpp"
#include "TestWindow.hpp"
#include "XServer.hpp"
#include "support/Assertion.hpp"

namespace {

using gorv::Event;
using gorv::EventType;
using gorv::Window;
using gorv::test::describe;
using gorv::test::dropEvent;
using gorv::test::enqueue;
using gorv::test::native;
using gorv::test::waitForEvent;
using gorv::test::windowEvent;

// A record has to be copyable even though it can hold a dropped path, and its move must not throw,
// which lets std::vector move records instead of copying them when it grows.
static_assert(std::is_copy_constructible_v<Event> && std::is_copy_assignable_v<Event>);
static_assert(std::is_nothrow_move_constructible_v<Event>);
// The records that share the payload's storage need no copy, move or destruction of their own.
template <typename... Records>
constexpr bool g_triviallyCopyable = (std::is_trivially_copyable_v<Records> && ...);
static_assert(g_triviallyCopyable<gorv::KeyEvent, gorv::MouseMoveEvent, gorv::MouseButtonEvent,
                                  gorv::MouseWheelEvent, gorv::WindowResizeEvent,
                                  gorv::WindowCloseEvent, gorv::GamepadAxisEvent,
                                  gorv::GamepadButtonEvent, gorv::GamepadConnectionEvent>);
static_assert(sizeof(gorv::EventType) == 4 && sizeof(gorv::GamepadButton) == 4 &&
              sizeof(gorv::GamepadAxis) == 4);

// The fixed time of 10 ms appears as @100000 in the expected texts, and the window id 3 as the
// first number after "key".
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, Uint8 repeat) {
    SDL_Event event = native(type, 10);
    event.key.windowID = 3;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event mouseButtonEvent(Uint32 type, Uint8 button, Uint8 clicks) {
    SDL_Event event = native(type, 20);
    event.button.windowID = 2;
    event.button.which = 4;
    event.button.button = button;
    // The state is derived from the type, so that the two agree as they do in events SDL makes
    // itself.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    // A negative y shows that coordinates outside the window keep their sign.
    event.button.x = 10;
    event.button.y = -20;
    return event;
}

SDL_Event wheelEvent(Sint32 x, Sint32 y, Uint32 direction) {
    SDL_Event event = native(SDL_MOUSEWHEEL, 30);
    event.wheel.windowID = 2;
    event.wheel.which = 4;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event axisEvent(SDL_JoystickID which, Uint8 axis, Sint16 value) {
    SDL_Event event = native(SDL_CONTROLLERAXISMOTION, 40);
    event.caxis.which = which;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event gamepadButtonEvent(Uint32 type, SDL_JoystickID which, Uint8 button) {
    SDL_Event event = native(type, 50);
    event.cbutton.which = which;
    event.cbutton.button = button;
    return event;
}

// SDL gives "which" two meanings: a device index when a controller is added, and an instance id
// when it is removed or remapped.
SDL_Event deviceEvent(Uint32 type, Sint32 which) {
    SDL_Event event = native(type, 60);
    event.cdevice.which = which;
    return event;
}

// An event record that already holds something, as the application loop's record does.
Event heldEvent() {
    Event event;
    event.type = EventType::KeyPressed;
    event.timespan = gorv::TimeSpan(5);
    // describe() prints this payload as "key 1 2 3 0x4 1"; the LeavesUntranslated rows expect to
    // find it again.
    event.key = gorv::KeyEvent{1, 2, 3, 4, true};
    return event;
}

class PollEvent : public ::testing::Test {
protected:
    void SetUp() override { gorv::test::discardPendingEvents(); }

    // Discards what the platform queued (and the end-of-poll marker SDL may have left behind),
    // then polls the one native event given.
    bool pollOnly(const SDL_Event& native, Event& event) {
        gorv::test::discardPendingEvents();
        enqueue(native);
        return window.pollEvent(event);
    }

    // The real id of the window, needed where SDL itself makes the event; the hand-built events
    // carry made-up ids such as 2, 3 or 7.
    std::uint32_t windowId() const { return SDL_GetWindowID(window.getNativeHandle()); }

    Window& window = gorv::test::testWindow();
};
using PollEventDeathTest = PollEvent;

// One table row: the event to enqueue and the text that describe() must give afterwards. The name
// becomes part of the test's name, so within a table it must be unique and use only characters
// googletest accepts there.
struct Translation {
    const char* name;
    SDL_Event native;
    const char* expected;
};

// Without this overload googletest would print the raw bytes of the row in its messages.
void PrintTo(const Translation& translation, std::ostream* out) {
    *out << translation.name;
}

class Translates : public PollEvent, public ::testing::WithParamInterface<Translation> {};

// Starting from a record that holds a key payload shows that type, time and payload are all
// replaced. The ASSERT ends the case early, since the text means nothing if no event was
// translated.
TEST_P(Translates, EveryFieldOfTheRow) {
    Event event = heldEvent();
    ASSERT_TRUE(pollOnly(GetParam().native, event));
    EXPECT_EQ(describe(event), GetParam().expected);
}

// Each expected text is the type, the time after "@", the name of the payload and its fields. A
// millisecond counts 10,000 units, so 1234 ms gives 12340000. The count passes through a float:
// the largest Uint32, 4,294,967,295, becomes 4,294,967,296 in the Close row. In the key rows
// 0x2001 is Caps Lock (0x2000) plus left Shift (0x1), and 1073742049 is scancode 225 plus the 2^30
// bit that SDL sets for keys without a character.
INSTANTIATE_TEST_SUITE_P(
    Rows, Translates,
    ::testing::Values(
        Translation{"Quit", native(SDL_QUIT, 1234), "Quit @12340000 none"},
        // Up to 2^23 ms the float plus 0.5 rounds back to the count; 2^23 is a tie, kept even.
        Translation{"QuitJustBelow2To23", native(SDL_QUIT, 8'388'607), "Quit @83886070000 none"},
        Translation{"QuitAt2To23", native(SDL_QUIT, 8'388'608), "Quit @83886080000 none"},
        // 8,388,609 ms becomes the float 8,388,609, plus 0.5 rounds to the even 8,388,610.
        Translation{"Resized", windowEvent(SDL_WINDOWEVENT_RESIZED, 8'388'609, 800, 600),
                    "WindowResized @83886100000 windowResize 7 (800,600)"},
        // 16,777,217 ms is no float: it becomes 16,777,216.
        Translation{"SizeChanged", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 16'777'217, 1, 2),
                    "WindowResized @167772160000 windowResize 7 (1,2)"},
        Translation{"Close", windowEvent(SDL_WINDOWEVENT_CLOSE, 4'294'967'295u),
                    "WindowClosed @42949672960000 windowClose 7"},
        Translation{"KeyDown",
                    keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, 1),
                    "KeyPressed @100000 key 3 97 4 0x2001 1"},
        Translation{"KeyUpWithEveryModifierBit",
                    keyEvent(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0xFFFF, 0),
                    "KeyReleased @100000 key 3 1073742049 225 0xffff 0"},
        Translation{"MouseMotion",
                    [] {
                        // The mouse id 9 and the relative motion 3 are set although the expected
                        // text has neither: just the window id 2 and the position come through.
                        SDL_Event event = native(SDL_MOUSEMOTION, 15);
                        event.motion.windowID = 2;
                        event.motion.which = 9;
                        event.motion.x = -5;
                        event.motion.y = 700;
                        event.motion.xrel = 3;
                        return event;
                    }(),
                    "MouseMoved @150000 mouseMove 2 (-5,700)"},
        Translation{"MouseButtonDownDoubleClick", mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 3, 2),
                    "MouseButtonPressed @200000 mouseButton 2 4 3 (10,-20) 2"},
        Translation{"MouseButtonUpExtraButton", mouseButtonEvent(SDL_MOUSEBUTTONUP, 5, 1),
                    "MouseButtonReleased @200000 mouseButton 2 4 5 (10,-20) 1"},
        Translation{"WheelUpFlippedIsNotUnflipped", wheelEvent(0, 1, SDL_MOUSEWHEEL_FLIPPED),
                    "MouseWheelScrolled @300000 mouseWheel 2 (0,1)"},
        Translation{"WheelLeft", wheelEvent(-1, 0, SDL_MOUSEWHEEL_NORMAL),
                    "MouseWheelScrolled @300000 mouseWheel 2 (-1,0)"},
        Translation{"AxisLeftXMinimum", axisEvent(5, SDL_CONTROLLER_AXIS_LEFTX, -32768),
                    "GamepadAxisMoved @400000 gamepadAxis 5 0 -32768"},
        Translation{"AxisTriggerRightMaximum",
                    axisEvent(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
                    "GamepadAxisMoved @400000 gamepadAxis 5 5 32767"},
        Translation{"GamepadButtonDownA",
                    gamepadButtonEvent(SDL_CONTROLLERBUTTONDOWN, 6, SDL_CONTROLLER_BUTTON_A),
                    "GamepadButtonPressed @500000 gamepadButton 6 0"},
        Translation{"GamepadButtonUpDPadRight",
                    gamepadButtonEvent(SDL_CONTROLLERBUTTONUP, 6, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                    "GamepadButtonReleased @500000 gamepadButton 6 14"},
        Translation{"RemovalOfAGamepadThatIsNotOpen",
                    deviceEvent(SDL_CONTROLLERDEVICEREMOVED, 4242),
                    "GamepadDisconnected @600000 gamepadConnection 4242"}),
    [](const auto& info) { return std::string(info.param.name); });

class LeavesUntranslated : public PollEvent, public ::testing::WithParamInterface<Translation> {};

// A false return does not mean an untouched record here: the time is overwritten, while the type
// and payload keep their old values. In the FocusGained row 99 ms gives @990000 beside the old key
// fields.
TEST_P(LeavesUntranslated, ChangingOnlyTheTime) {
    Event event = heldEvent();
    EXPECT_FALSE(pollOnly(GetParam().native, event));
    EXPECT_EQ(describe(event), GetParam().expected);
    // With a null buffer SDL_PeepEvents counts the queued events of this type without removing
    // them, so 0 proves that the poll took the event out.
    EXPECT_EQ(
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, GetParam().native.type, GetParam().native.type),
        0)
        << "the native event was not consumed";
}

// The last three rows bracket the unmapped buttons: SDL_CONTROLLER_BUTTON_MISC1 is 15, directly
// after DPadRight at 14, and 255 is the largest value the Uint8 field can hold.
INSTANTIATE_TEST_SUITE_P(
    Rows, LeavesUntranslated,
    ::testing::Values(
        Translation{"FocusGained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, 99),
                    "KeyPressed @990000 key 1 2 3 0x4 1"},
        Translation{"Remapped", deviceEvent(SDL_CONTROLLERDEVICEREMAPPED, 0),
                    "KeyPressed @600000 key 1 2 3 0x4 1"},
        Translation{"TextInput", native(SDL_TEXTINPUT, 8), "KeyPressed @80000 key 1 2 3 0x4 1"},
        Translation{"FingerDown", native(SDL_FINGERDOWN, 8), "KeyPressed @80000 key 1 2 3 0x4 1"},
        Translation{"JoystickAxis", native(SDL_JOYAXISMOTION, 8),
                    "KeyPressed @80000 key 1 2 3 0x4 1"},
        // Buttons beyond DPadRight (misc, paddles, touchpad) have no GamepadButton.
        Translation{"GamepadButtonMisc",
                    gamepadButtonEvent(SDL_CONTROLLERBUTTONDOWN, 6, SDL_CONTROLLER_BUTTON_MISC1),
                    "KeyPressed @500000 key 1 2 3 0x4 1"},
        Translation{"GamepadButtonTouchpad",
                    gamepadButtonEvent(SDL_CONTROLLERBUTTONUP, 6, SDL_CONTROLLER_BUTTON_TOUCHPAD),
                    "KeyPressed @500000 key 1 2 3 0x4 1"},
        Translation{"GamepadButton255", gamepadButtonEvent(SDL_CONTROLLERBUTTONDOWN, 6, 255),
                    "KeyPressed @500000 key 1 2 3 0x4 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike an untranslated event, an empty queue leaves even the time alone.
TEST_F(PollEvent, EmptyQueueLeavesTheRecordUntouched) {
    Event event = heldEvent();
    EXPECT_FALSE(window.pollEvent(event));
    EXPECT_EQ(describe(event), describe(heldEvent()));
}

TEST_F(PollEvent, AnUntranslatedEventEndsTheDrainAndLeavesTheRestQueued) {
    enqueue(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, 1));
    enqueue(native(SDL_QUIT, 2));
    Event event;
    // This call consumes the focus event and returns false although the quit event is still
    // waiting. A loop that runs while pollEvent returns true therefore stops here and meets the
    // rest on its next round.
    EXPECT_FALSE(window.pollEvent(event));
    ASSERT_TRUE(window.pollEvent(event));
    EXPECT_EQ(describe(event), "Quit @20000 none");
}

// SDL_CONTROLLER_AXIS_MAX is 6, the first value after TriggerRight at 5. EXPECT_DEATH polls in a
// child process, so the failed assertion does not end the test program.
TEST_F(PollEventDeathTest, AnAxisBeyondTriggerRightStopsAtTheAssertion) {
    EXPECT_DEATH(
        {
            Event event;
            pollOnly(axisEvent(5, SDL_CONTROLLER_AXIS_MAX, 0), event);
        },
        gorv::test::assertionLine("false", "src/System/Window", 50));
}

TEST_F(PollEvent, AGamepadThatCannotBeOpenedIsReportedAndStillDelivered) {
    Event event;
    ::testing::internal::CaptureStderr();
    // No device has index 99, so opening it fails inside the poll; the message goes to stderr and
    // the connection is still reported with that index.
    const bool delivered = pollOnly(deviceEvent(SDL_CONTROLLERDEVICEADDED, 99), event);
    // The captured text is fetched before the ASSERT below, because an early return would leave
    // the capture running and googletest allows just one at a time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Could not open gamepad 99: Couldn't find mapping for device (99)\n");
    ASSERT_TRUE(delivered);
    EXPECT_EQ(describe(event), "GamepadConnected @600000 gamepadConnection 99");
}

TEST_F(PollEvent, VirtualGamepadIsOpenedOnConnectionAndClosedOnRemoval) {
    // Other test windows may hold the keyboard focus; SDL drops gamepad input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Six axes, SDL's full set of controller buttons and no hats. The result is a device index,
    // from which the lasting instance id is read.
    const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const std::string id = std::to_string(instance);

    const std::optional<Event> connected = waitForEvent(window, EventType::GamepadConnected);
    ASSERT_TRUE(connected);
    // The connection event carries the device index, while the axis, button and removal events
    // below carry the instance id. The two numbers need not be equal.
    EXPECT_EQ(connected->gamepadConnection.id, deviceIndex);
    // SDL finds a controller by instance id only while it is open, so a result here shows that
    // polling opened it. The joystick lookup below depends on that as well.
    ASSERT_NE(SDL_GameControllerFromInstanceID(instance), nullptr) << "not opened";
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);

    // The value set here reaches the queue when SDL next updates its joysticks, so the case waits
    // for the event instead of polling once.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -12000);
    const std::optional<Event> moved = waitForEvent(window, EventType::GamepadAxisMoved);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->gamepadAxis.id, instance);
    EXPECT_EQ(moved->gamepadAxis.axis, gorv::GamepadAxis::LeftX);
    EXPECT_EQ(moved->gamepadAxis.value, -12000);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    const std::optional<Event> pressed = waitForEvent(window, EventType::GamepadButtonPressed);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->gamepadButton.id, instance);
    EXPECT_EQ(pressed->gamepadButton.button, gorv::GamepadButton::DPadRight);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_RELEASED);
    const std::optional<Event> released = waitForEvent(window, EventType::GamepadButtonReleased);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->gamepadButton.button, gorv::GamepadButton::DPadRight);

    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
    const std::optional<Event> disconnected = waitForEvent(window, EventType::GamepadDisconnected);
    ASSERT_TRUE(disconnected);
    EXPECT_EQ(disconnected->gamepadConnection.id, instance);
    // The lookup that succeeded after connection must now fail, which shows that handling the
    // removal closed the controller.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(instance), nullptr) << "not closed";
}

TEST_F(PollEvent, DroppedPathIsOwnedByTheRecord) {
    Event event;
    ASSERT_TRUE(pollOnly(dropEvent(SDL_DROPFILE, "/tmp/first drop.png"), event));
    EXPECT_EQ(describe(event), "DropFile @700000 dropFile /tmp/first drop.png");
    // The copy is taken before the next drop overwrites the record. That it still reads the first
    // path afterwards shows that it has a string of its own.
    const Event copy = event;

    ASSERT_TRUE(pollOnly(dropEvent(SDL_DROPFILE, "/home/ünï/second.txt"), event));
    EXPECT_EQ(event.dropFile.path, "/home/ünï/second.txt");
    EXPECT_EQ(copy.dropFile.path, "/tmp/first drop.png");

    // Another payload releases the path's storage.
    ASSERT_TRUE(pollOnly(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, 0), event));
    EXPECT_EQ(describe(event), "KeyPressed @100000 key 3 97 4 0x0 0");
    // Emptying the string would not be enough, since clear() keeps the capacity; matching a new
    // string's capacity shows that the buffer is gone.
    EXPECT_EQ(event.dropFile.path.capacity(), std::string().capacity());
}

// SDL gives the receiver every drop's text to free; under the sanitizer build a text left
// unfreed fails this case at exit.
TEST_F(PollEvent, UntranslatedDropsAreFreed) {
    // The begin and complete notices carry no text and the middle one does, so both a null and an
    // allocated text go through the release.
    for (const SDL_Event& drop :
         {dropEvent(SDL_DROPBEGIN, nullptr), dropEvent(SDL_DROPTEXT, "dropped text"),
          dropEvent(SDL_DROPCOMPLETE, nullptr)}) {
        Event event = heldEvent();
        EXPECT_FALSE(pollOnly(drop, event));
        EXPECT_EQ(describe(event), "KeyPressed @700000 key 1 2 3 0x4 1");
    }
}

// SDL reports one resize made from outside as both SIZE_CHANGED and RESIZED, and pollEvent turns
// each of them into WindowResized.
TEST_F(PollEvent, OneRealResizeGivesTwoWindowResizedEvents) {
    gorv::test::shell("xdotool windowsize " +
                      std::to_string(gorv::test::x11WindowOf(window.getNativeHandle())) +
                      " 700 500");
    const std::string expected = "windowResize " + std::to_string(windowId()) + " (700,500)";
    for (int count = 0; count < 2; ++count) {
        const std::optional<Event> resized = waitForEvent(window, EventType::WindowResized);
        ASSERT_TRUE(resized) << "event " << count;
        // The time of a real event cannot be predicted, so the payload is looked for inside the
        // text instead of comparing the whole.
        EXPECT_NE(describe(*resized).find(expected), std::string::npos) << describe(*resized);
    }
    // Leaves the window at 640x480 rather than at the size this case gave it.
    window.setSize({640, 480});
}

} // namespace
