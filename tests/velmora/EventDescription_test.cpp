/*
 * Checks, character for character, the text that velmora::describeEvent writes to a stream. The
 * eventOf overloads build an event from a type, a time and at most one payload, and describe turns
 * it into a string. Two parameterised suites compare such strings with literals, one by event type
 * and one by modifier mask. The remaining tests walk through the gamepad button and axis names,
 * then step one past the end of each list, where an axis spoils the stream and a button ends the
 * process.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sstream>

#include <gorv/System/Event.hpp>

#include "EventDescription.hpp"
#include "support/Assertion.hpp"

namespace {

using gorv::Event;
using gorv::EventType;

// One millisecond is 10'000 ticks, so the default of 12'340'000 is what the expected texts show as
// "timespan: 1234". Changing it means changing those texts too.
Event eventOf(EventType type, std::int64_t ticks = 12'340'000) {
    Event event;
    event.type = type;
    event.timespan = gorv::TimeSpan(ticks);
    return event;
}

// Fills the payload member given, as any caller of the event's public members does.
template <typename Record>
Event eventOf(EventType type, Record Event::*member, const Record& record) {
    // The event keeps the default time. Nothing ties the member to the type, so the caller has to
    // pair them, as &Event::key with KeyPressed.
    Event event = eventOf(type);
    event.*member = record;
    return event;
}

std::string describe(const Event& event) {
    // A new stream for each call starts with default formatting and no error state. The expected
    // times rest on its six significant digits: 1'234'567 ticks are 123.4567 ms and print as
    // 123.457, while 15'000'000'000 ticks are 1'500'000 ms, which needs a seventh digit and so
    // prints as 1.5e+06.
    std::ostringstream out;
    velmora::describeEvent(out, event);
    return out.str();
}

// The name becomes the end of the GoogleTest test name, so it must be unique in the suite and hold
// only letters, digits and underscores. The text is the complete output, including trailing spaces
// and newlines.
struct DescriptionCase {
    const char* name;
    Event event;
    const char* text;
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, IsTheExactText) {
    EXPECT_EQ(describe(GetParam().event), GetParam().text);
}

// The text shows these values as keycode 97, scancode 4, no modifiers and no repeat. The leading 7
// appears nowhere in it.
const gorv::KeyEvent plainKey{7, 97, 4, 0, false};

// Uneven spacing is part of the expected text: the key types and GamepadAxisMoved have a space
// before the newline, and MouseMoved ends in a newline. Dropped files, window events and the wheel
// show no payload even though one is filled in. Extreme values such as 4294967295, 255 and -32768
// must come out as plain digits. The keycode 1073742049 is SDL's left shift: scancode 225 plus the
// flag 1073741824 (bit 30) that marks keys without a character.
INSTANTIATE_TEST_SUITE_P(
    EveryType, Description,
    ::testing::Values(
        DescriptionCase{"Quit", eventOf(EventType::Quit), "timespan: 1234\ntype: Quit"},
        DescriptionCase{
            "DropFile",
            eventOf(EventType::DropFile, &Event::dropFile, gorv::DropFileEvent{"/tmp/a"}),
            "timespan: 1234\ntype: DropFile"},
        DescriptionCase{"WindowResized",
                        eventOf(EventType::WindowResized, &Event::windowResize,
                                gorv::WindowResizeEvent{1, {5, 6}}),
                        "timespan: 1234\ntype: WindowResized"},
        DescriptionCase{
            "WindowClosed",
            eventOf(EventType::WindowClosed, &Event::windowClose, gorv::WindowCloseEvent{1}),
            "timespan: 1234\ntype: WindowClosed"},
        DescriptionCase{"KeyPressed", eventOf(EventType::KeyPressed, &Event::key, plainKey),
                        "timespan: 1234\ntype: KeyPressed \nkeycode: 97\nscancode: 4\n"
                        "modifiers: \nrepeat: no"},
        DescriptionCase{"KeyReleasedRepeating",
                        eventOf(EventType::KeyReleased, &Event::key,
                                gorv::KeyEvent{7, 1073742049, 225, KMOD_LSHIFT, true}),
                        "timespan: 1234\ntype: KeyReleased \nkeycode: 1073742049\nscancode: 225\n"
                        "modifiers: LeftShift \nrepeat: yes"},
        DescriptionCase{
            "MouseMoved",
            eventOf(EventType::MouseMoved, &Event::mouseMove, gorv::MouseMoveEvent{3, {-4, 250}}),
            "timespan: 1234\ntype: MouseMoved\nwindowId: 3\npos: x=-4,250\n"},
        DescriptionCase{"MouseButtonPressed",
                        eventOf(EventType::MouseButtonPressed, &Event::mouseButton,
                                gorv::MouseButtonEvent{3, 0, 1, {10, 20}, 2}),
                        "timespan: 1234\ntype: MouseButtonPressed\nwindowId: 3\nid: 0\n"
                        "button: 1\npos: x=10,20\nclicks: 2"},
        DescriptionCase{"MouseButtonReleased",
                        eventOf(EventType::MouseButtonReleased, &Event::mouseButton,
                                gorv::MouseButtonEvent{3, 4294967295u, 255, {0, 0}, 255}),
                        "timespan: 1234\ntype: MouseButtonReleased\nwindowId: 3\n"
                        "id: 4294967295\nbutton: 255\npos: x=0,0\nclicks: 255"},
        DescriptionCase{"MouseWheelScrolled",
                        eventOf(EventType::MouseWheelScrolled, &Event::mouseWheel,
                                gorv::MouseWheelEvent{3, {0, -1}}),
                        "timespan: 1234\ntype: MouseWheelScrolled"},
        DescriptionCase{"GamepadAxisMoved",
                        eventOf(EventType::GamepadAxisMoved, &Event::gamepadAxis,
                                gorv::GamepadAxisEvent{2, gorv::GamepadAxis::TriggerLeft, -32768}),
                        "timespan: 1234\ntype: GamepadAxisMoved \nid: 2\naxis: lefttrigger\n"
                        "value: -32768"},
        DescriptionCase{"GamepadButtonPressed",
                        eventOf(EventType::GamepadButtonPressed, &Event::gamepadButton,
                                gorv::GamepadButtonEvent{-1, gorv::GamepadButton::A}),
                        "timespan: 1234\ntype: GamepadButtonPressed\nid: -1\nbutton: a"},
        DescriptionCase{"GamepadButtonReleased",
                        eventOf(EventType::GamepadButtonReleased, &Event::gamepadButton,
                                gorv::GamepadButtonEvent{0, gorv::GamepadButton::DPadRight}),
                        "timespan: 1234\ntype: GamepadButtonReleased\nid: 0\nbutton: dpright"},
        DescriptionCase{"GamepadConnected",
                        eventOf(EventType::GamepadConnected, &Event::gamepadConnection,
                                gorv::GamepadConnectionEvent{0}),
                        "timespan: 1234\ntype: GamepadConnected\n0"},
        DescriptionCase{"GamepadDisconnected",
                        eventOf(EventType::GamepadDisconnected, &Event::gamepadConnection,
                                gorv::GamepadConnectionEvent{-7}),
                        "timespan: 1234\ntype: GamepadDisconnected\n-7"},
        DescriptionCase{"GamepadMappingUpdated", eventOf(EventType::GamepadMappingUpdated),
                        "timespan: 1234\ntype: GamepadMappingUpdated"},
        DescriptionCase{"UnknownTypeIsTheTimeAlone", eventOf(static_cast<EventType>(16)),
                        "timespan: 1234\n"},
        DescriptionCase{"TimeOfAMillionMillisecondsInExponentNotation",
                        eventOf(EventType::Quit, 15'000'000'000), "timespan: 1.5e+06\ntype: Quit"},
        DescriptionCase{"SixSignificantDigits", eventOf(EventType::Quit, 1'234'567),
                        "timespan: 123.457\ntype: Quit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names are the exact text between "modifiers: " and the next newline. Gui, Control and Shift
// names carry a trailing space, while Alt, Caps, Mode and Num names do not.
struct ModifierCase {
    std::uint16_t modifiers;
    const char* names;
};

class ModifierNames : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(ModifierNames, AreWrittenInTheirFixedOrder) {
    gorv::KeyEvent key = plainKey;
    key.modifiers = GetParam().modifiers;
    const std::string text = describe(eventOf(EventType::KeyPressed, &Event::key, key));
    const std::string expected = std::string("modifiers: ") + GetParam().names + "\nrepeat: no";
    // Comparing from the label to the end of the text also catches anything written after the
    // repeat line. If the label were missing, substr would throw and GoogleTest would report the
    // test as failed.
    EXPECT_EQ(text.substr(text.find("modifiers: ")), expected);
}

// The order is the writer's own, not that of the bits: Gui comes before Shift, although SDL gives
// Shift the lowest bits. Scroll lock has no name, so it yields an empty list alone and adds
// nothing to 0xFFFF, where all sixteen bits are set.
INSTANTIATE_TEST_SUITE_P(
    Bits, ModifierNames,
    ::testing::Values(ModifierCase{KMOD_LALT | KMOD_RALT, "LeftAltRightAlt"},
                      ModifierCase{KMOD_CAPS | KMOD_LSHIFT, "LeftShift Caps"},
                      ModifierCase{KMOD_SCROLL, ""},
                      ModifierCase{0xFFFF, "LeftGui RightGui LeftControl RightControl LeftShift "
                                           "RightShift LeftAltRightAltCapsModeNum"}));

TEST(GamepadNames, ComeFromSdlForEveryButtonAndAxis) {
    const char* buttons[] = {"a",
                             "b",
                             "x",
                             "y",
                             "back",
                             "guide",
                             "start",
                             "leftstick",
                             "rightstick",
                             "leftshoulder",
                             "rightshoulder",
                             "dpup",
                             "dpdown",
                             "dpleft",
                             "dpright"};
    // The index serves as the enumerator's value, so the array must stay in enumerator order, from
    // 0 for "a" to 14 for "dpright".
    for (std::uint32_t i = 0; i < 15; ++i) {
        const auto button = static_cast<gorv::GamepadButton>(i);
        EXPECT_EQ(describe(eventOf(EventType::GamepadButtonPressed, &Event::gamepadButton,
                                   gorv::GamepadButtonEvent{1, button})),
                  std::string("timespan: 1234\ntype: GamepadButtonPressed\nid: 1\nbutton: ") +
                      buttons[i]);
    }
    const char* axes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    // The same pairing holds for the axes, 0 to 5; index 4, for example, has to print
    // "lefttrigger".
    for (std::uint32_t i = 0; i < 6; ++i) {
        const auto axis = static_cast<gorv::GamepadAxis>(i);
        EXPECT_EQ(describe(eventOf(EventType::GamepadAxisMoved, &Event::gamepadAxis,
                                   gorv::GamepadAxisEvent{1, axis, 5})),
                  std::string("timespan: 1234\ntype: GamepadAxisMoved \nid: 1\naxis: ") + axes[i] +
                      "\nvalue: 5");
    }
}

// Axis 6 is one past "righttrigger". Once the stream is bad, later insertions write nothing, so
// the text stops after "axis: " and the value 5 never appears.
TEST(GamepadNames, AnAxisSdlCannotNameEndsTheTextInABadStream) {
    std::ostringstream out;
    velmora::describeEvent(out, eventOf(EventType::GamepadAxisMoved, &Event::gamepadAxis,
                                        gorv::GamepadAxisEvent{1, gorv::GamepadAxis(6), 5}));
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(out.str(), "timespan: 1234\ntype: GamepadAxisMoved \nid: 1\naxis: ");
}

// Button 15 is one past "dpright". GoogleTest runs suites whose names end in DeathTest before the
// others.
TEST(GamepadNamesDeathTest, AButtonBeyondTheEnumeratorsStopsTheProgram) {
    const Event event = eventOf(EventType::GamepadButtonPressed, &Event::gamepadButton,
                                gorv::GamepadButtonEvent{1, gorv::GamepadButton(15)});
    // The pattern covers the whole assertion line, including its line number 27, so moving that
    // assertion in the source means updating the number here.
    EXPECT_DEATH(describe(event), gorv::test::assertionLine("false", "examples/velmora", 27));
}

} // namespace
