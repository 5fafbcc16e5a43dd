/*
 * Turns an event into readable text on a stream. The time is written first, then a switch on the
 * event's type writes the type's name and passes the matching part of the event to a formatter for
 * that kind of data. Gamepad buttons and axes get their names from SDL, and a name SDL lacks is
 * signalled through the stream's state rather than a return value, so the caller's stream carries
 * the result as well as the text.
 */
#include "EventDescription.hpp"

#include <SDL.h>
#include <array>
#include <ostream>

#include <gorv/System/Assert.hpp>
#include <gorv/System/Event.hpp>

namespace velmora {

namespace {

// Indexed by the numeric value of gorv::GamepadButton, so the order here must match that
// enumeration: value 0 gives SDL's A, value 4 gives BACK and value 14 gives DPAD_RIGHT. An entry
// moved or inserted in the middle would give the later buttons wrong names without any compile
// error.
constexpr std::array<SDL_GameControllerButton, 15> g_sdlButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// One row of the modifier table: the SDL mask to test and the exact text to write when it is set,
// including any separating blank.
struct ModifierName {
    std::uint32_t bit;
    const char* name;
};

// Tested and written in this order; the first six names end with a blank, the others do not.
constexpr std::array<ModifierName, 11> g_modifierNames = {{
    {KMOD_LGUI, "LeftGui "},
    {KMOD_RGUI, "RightGui "},
    {KMOD_LCTRL, "LeftControl "},
    {KMOD_RCTRL, "RightControl "},
    {KMOD_LSHIFT, "LeftShift "},
    {KMOD_RSHIFT, "RightShift "},
    {KMOD_LALT, "LeftAlt"},
    {KMOD_RALT, "RightAlt"},
    {KMOD_CAPS, "Caps"},
    {KMOD_MODE, "Mode"},
    {KMOD_NUM, "Num"},
}};

// Valid values are 0 to 14. The conversion to std::size_t turns a negative value into a huge one,
// so the single comparison covers both ends of the range.
SDL_GameControllerButton toSdlButton(gorv::GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= g_sdlButtons.size())
        GORV_ASSERT(false, "examples/velmora", 27);
    return g_sdlButtons[index];
}

// A name that SDL does not know puts the stream in its bad state, as inserting a null text
// would, without inserting one; a bad stream ignores everything inserted after it.
std::ostream& writeName(std::ostream& out, const char* name) {
    if (name == nullptr)
        out.setstate(std::ios::badbit);
    else
        out << name;
    return out;
}

// These operators take gorv types but live in this unnamed namespace, where argument-dependent
// lookup does not search. Ordinary lookup finds them, so they have to be declared before
// describeType uses them.
std::ostream& operator<<(std::ostream& out, const gorv::KeyEvent& key) {
    out << "keycode: " << key.keycode << '\n' << "scancode: " << key.scancode << '\n';
    out << "modifiers: ";
    // Several names can be written for one event, in table order and not in the order the keys
    // went down: left shift held with left control gives "LeftControl LeftShift ". With no bit set
    // the line stays empty after its label.
    for (const ModifierName& modifier : g_modifierNames) {
        if ((key.modifiers & modifier.bit) != 0)
            out << modifier.name;
    }
    return out << '\n' << "repeat: " << (key.repeat ? "yes" : "no");
}

std::ostream& operator<<(std::ostream& out, const gorv::MouseButtonEvent& mouse) {
    // A byte-sized integer would be inserted as a character, so button and clicks are converted to
    // unsigned to appear as numbers; the braces also make the compiler reject a narrowing
    // conversion.
    return out << "windowId: " << mouse.windowId << '\n'
               << "id: " << mouse.id << '\n'
               << "button: " << unsigned{mouse.button} << '\n'
               << "pos: "
               << "x=" << mouse.pos.x << ',' << mouse.pos.y << '\n'
               << "clicks: " << unsigned{mouse.clicks};
}

std::ostream& operator<<(std::ostream& out, const gorv::GamepadButtonEvent& gamepad) {
    out << "id: " << gamepad.id << '\n' << "button: ";
    return writeName(out, SDL_GameControllerGetStringForButton(toSdlButton(gamepad.button)));
}

void describeMouseMove(std::ostream& out, const gorv::MouseMoveEvent& move) {
    out << "windowId: " << move.windowId << '\n'
        << "pos: "
        << "x=" << move.pos.x << ',' << move.pos.y << '\n';
}

void describeGamepadAxis(std::ostream& out, const gorv::GamepadAxisEvent& axis) {
    out << "id: " << axis.id << '\n' << "axis: ";
    // Unlike buttons, axes have no table: the number is cast straight to SDL's enumeration, so the
    // event must carry SDL's own axis numbering.
    const auto sdlAxis = static_cast<SDL_GameControllerAxis>(axis.axis);
    // If SDL has no name for the axis, the stream is already bad when the value is inserted, so
    // the value is dropped too.
    writeName(out, SDL_GameControllerGetStringForAxis(sdlAxis)) << '\n' << "value: " << axis.value;
}

// The type decides which part of the event is read, and pressed and released variants share one
// part. There is no default case, so a type not listed writes nothing and leaves only the time
// line in the description.
void describeType(std::ostream& out, const gorv::Event& event) {
    using gorv::EventType;
    switch (event.type) {
    case EventType::Quit:
        out << "type: Quit";
        break;
    case EventType::DropFile:
        out << "type: DropFile";
        break;
    case EventType::WindowResized:
        out << "type: WindowResized";
        break;
    case EventType::WindowClosed:
        out << "type: WindowClosed";
        break;
    case EventType::KeyPressed:
        out << "type: KeyPressed " << '\n' << event.key;
        break;
    case EventType::KeyReleased:
        out << "type: KeyReleased " << '\n' << event.key;
        break;
    case EventType::MouseMoved:
        out << "type: MouseMoved" << '\n';
        describeMouseMove(out, event.mouseMove);
        break;
    case EventType::MouseButtonPressed:
        out << "type: MouseButtonPressed" << '\n' << event.mouseButton;
        break;
    case EventType::MouseButtonReleased:
        out << "type: MouseButtonReleased" << '\n' << event.mouseButton;
        break;
    case EventType::MouseWheelScrolled:
        out << "type: MouseWheelScrolled";
        break;
    case EventType::GamepadAxisMoved:
        out << "type: GamepadAxisMoved " << '\n';
        describeGamepadAxis(out, event.gamepadAxis);
        break;
    case EventType::GamepadButtonPressed:
        out << "type: GamepadButtonPressed" << '\n' << event.gamepadButton;
        break;
    case EventType::GamepadButtonReleased:
        out << "type: GamepadButtonReleased" << '\n' << event.gamepadButton;
        break;
    case EventType::GamepadConnected:
        out << "type: GamepadConnected" << '\n' << event.gamepadConnection.id;
        break;
    case EventType::GamepadDisconnected:
        out << "type: GamepadDisconnected" << '\n' << event.gamepadConnection.id;
        break;
    case EventType::GamepadMappingUpdated:
        out << "type: GamepadMappingUpdated";
        break;
    }
}

} // namespace

void describeEvent(std::ostream& out, const gorv::Event& event) {
    out << "timespan: " << event.timespan.getTotalMilliseconds() << '\n';
    describeType(out, event);
}

} // namespace velmora
