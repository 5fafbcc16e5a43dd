#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include <gorv/System/TimeSpan.hpp>

namespace gorv {

enum class EventType : std::uint32_t {
    Quit,
    DropFile,
    WindowResized,
    WindowClosed,
    KeyPressed,
    KeyReleased,
    MouseMoved,
    MouseButtonPressed,
    MouseButtonReleased,
    MouseWheelScrolled,
    GamepadAxisMoved,
    GamepadButtonPressed,
    GamepadButtonReleased,
    GamepadConnected,
    GamepadDisconnected,
    // Never produced.
    GamepadMappingUpdated,
};

// SDL's game-controller button numbers 0 to 14. The platform's further buttons (15 and up: a
// miscellaneous button, paddles, the touchpad) have no enumerator: events for them are withheld
// by Window::pollEvent like an untranslated event.
enum class GamepadButton : std::uint32_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};

// SDL's game-controller axis numbers 0 to 5.
enum class GamepadAxis : std::uint32_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
};

// Key codes, scan codes and the modifier mask are SDL's own values.
struct KeyEvent {
    std::uint32_t windowId;
    std::int32_t keycode;
    std::int32_t scancode;
    std::uint32_t modifiers;
    bool repeat;
};

struct MouseMoveEvent {
    std::uint32_t windowId;
    glm::ivec2 pos;
};

struct MouseButtonEvent {
    std::uint32_t windowId;
    std::uint32_t id;
    // 1 left, 2 middle, 3 right, 4 and 5 the extra buttons.
    std::uint8_t button;
    glm::ivec2 pos;
    // 1 for a single click, 2 for a double click, and so on.
    std::uint8_t clicks;
};

// The wheel movement as the platform reports it; a "flipped" direction is not applied.
struct MouseWheelEvent {
    std::uint32_t windowId;
    glm::ivec2 offset;
};

// The new size in window units.
struct WindowResizeEvent {
    std::uint32_t windowId;
    glm::ivec2 size;
};

struct WindowCloseEvent {
    std::uint32_t windowId;
};

struct DropFileEvent {
    std::string path;
};

struct GamepadAxisEvent {
    std::int32_t id;
    GamepadAxis axis;
    // -32768 to 32767; triggers 0 to 32767.
    std::int16_t value;
};

struct GamepadButtonEvent {
    std::int32_t id;
    GamepadButton button;
};

// The device index for GamepadConnected, the gamepad's instance id for GamepadDisconnected.
struct GamepadConnectionEvent {
    std::int32_t id;
};

// One input event: its type, its time and the payload member that goes with the type.
// A value: it owns a dropped file's path, which copying copies and destroying releases;
// Window::pollEvent releases it when it fills another payload. The member for each type:
//   Quit, GamepadMappingUpdated              none
//   DropFile                                 dropFile
//   WindowResized                            windowResize
//   WindowClosed                             windowClose
//   KeyPressed, KeyReleased                  key
//   MouseMoved                               mouseMove
//   MouseButtonPressed, MouseButtonReleased  mouseButton
//   MouseWheelScrolled                       mouseWheel
//   GamepadAxisMoved                         gamepadAxis
//   GamepadButtonPressed, ...Released        gamepadButton
//   GamepadConnected, GamepadDisconnected    gamepadConnection
// The records other than dropFile share their storage, so a member that does not go with
// `type` holds stale values. A default-constructed event has a zero time and the type Quit.
struct Event {
    EventType type = EventType::Quit;
    // The native timestamp: whole milliseconds since SDL started.
    TimeSpan timespan;
    union {
        KeyEvent key{};
        MouseMoveEvent mouseMove;
        MouseButtonEvent mouseButton;
        MouseWheelEvent mouseWheel;
        WindowResizeEvent windowResize;
        WindowCloseEvent windowClose;
        GamepadAxisEvent gamepadAxis;
        GamepadButtonEvent gamepadButton;
        GamepadConnectionEvent gamepadConnection;
    };
    DropFileEvent dropFile;
};

} // namespace gorv
