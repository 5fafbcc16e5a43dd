#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <variant>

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

// One input event. A value: it owns a dropped file's path, which copying copies and filling
// the payload with another record releases. The payload record that goes with each type:
//   Quit, GamepadMappingUpdated              none (std::monostate)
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
// The accessors throw std::bad_variant_access when the payload holds another record.
struct Event {
    using Payload =
        std::variant<std::monostate, KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent,
                     WindowResizeEvent, WindowCloseEvent, DropFileEvent, GamepadAxisEvent,
                     GamepadButtonEvent, GamepadConnectionEvent>;

    EventType type = EventType::Quit;
    // The native timestamp: whole milliseconds since SDL started.
    TimeSpan timespan;
    Payload payload;

    const KeyEvent& key() const { return std::get<KeyEvent>(payload); }
    const MouseMoveEvent& mouseMove() const { return std::get<MouseMoveEvent>(payload); }
    const MouseButtonEvent& mouseButton() const { return std::get<MouseButtonEvent>(payload); }
    const MouseWheelEvent& mouseWheel() const { return std::get<MouseWheelEvent>(payload); }
    const WindowResizeEvent& windowResize() const { return std::get<WindowResizeEvent>(payload); }
    const WindowCloseEvent& windowClose() const { return std::get<WindowCloseEvent>(payload); }
    const DropFileEvent& dropFile() const { return std::get<DropFileEvent>(payload); }
    const GamepadAxisEvent& gamepadAxis() const { return std::get<GamepadAxisEvent>(payload); }
    const GamepadButtonEvent& gamepadButton() const {
        return std::get<GamepadButtonEvent>(payload);
    }
    const GamepadConnectionEvent& gamepadConnection() const {
        return std::get<GamepadConnectionEvent>(payload);
    }
};

} // namespace gorv
