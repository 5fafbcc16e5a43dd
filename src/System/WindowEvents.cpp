#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

#include <gorv/System/Assert.hpp>
#include <gorv/System/Event.hpp>
#include <gorv/System/Window.hpp>

namespace gorv {

namespace {

constexpr GamepadButton g_gamepadButtons[] = {
    GamepadButton::A,
    GamepadButton::B,
    GamepadButton::X,
    GamepadButton::Y,
    GamepadButton::Back,
    GamepadButton::Guide,
    GamepadButton::Start,
    GamepadButton::LeftStick,
    GamepadButton::RightStick,
    GamepadButton::LeftShoulder,
    GamepadButton::RightShoulder,
    GamepadButton::DPadUp,
    GamepadButton::DPadDown,
    GamepadButton::DPadLeft,
    GamepadButton::DPadRight,
};

constexpr GamepadAxis g_gamepadAxes[] = {
    GamepadAxis::LeftX,  GamepadAxis::LeftY,       GamepadAxis::RightX,
    GamepadAxis::RightY, GamepadAxis::TriggerLeft, GamepadAxis::TriggerRight,
};

struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};
using SdlText = std::unique_ptr<char, SdlFree>;

// A quit request and the window's resize and close requests reach the application whatever
// Dear ImGui wants: the window can be closed while the pointer is over an ImGui window or an
// ImGui text field has the keyboard.
bool bypassesImGuiCapture(const SDL_Event& native) {
    if (native.type == SDL_QUIT)
        return true;
    if (native.type != SDL_WINDOWEVENT)
        return false;
    switch (native.window.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_CLOSE:
        return true;
    default:
        return false;
    }
}

// What Dear ImGui decided at its latest frame.
bool imGuiCaptures() {
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantTextInput || io.WantCaptureMouse;
}

GamepadAxis toGamepadAxis(std::uint8_t axis) {
    if (axis < std::size(g_gamepadAxes))
        return g_gamepadAxes[axis];
    GORV_ASSERT(false, "src/System/Window", 50);
}

// The gamepad stays open in SDL until its removal; the event is delivered even if it fails.
// Rare work is kept out of line, off the path that every event takes.
[[gnu::noinline]] void openGamepad(std::int32_t deviceIndex) {
    if (SDL_GameControllerOpen(deviceIndex) != nullptr)
        return;
    std::ostringstream message;
    message.imbue(std::locale::classic());
    message << "Could not open gamepad " << deviceIndex << ": " << SDL_GetError() << "\n";
    std::cerr << message.str();
}

[[gnu::noinline]] void closeGamepad(SDL_JoystickID instanceId) {
    if (SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(instanceId))
        SDL_GameControllerClose(gamepad);
}

// Swapping with an empty string frees the path's storage without allocating.
[[gnu::noinline]] void releaseHeldPath(std::string& path) {
    std::string().swap(path);
}

void releasePath(Event& event) {
    if (!event.dropFile.path.empty())
        releaseHeldPath(event.dropFile.path);
}

bool deliver(Event& event, EventType type) {
    event.type = type;
    releasePath(event);
    return true;
}

// Fills one of the records that share the payload's storage.
template <typename Record>
bool deliver(Event& event, EventType type, Record Event::*member, const Record& record) {
    event.*member = record;
    return deliver(event, type);
}

// Into the path the event holds: no allocation once its capacity fits.
bool deliverDrop(Event& event, const char* path) {
    event.type = EventType::DropFile;
    event.dropFile.path.assign(path);
    return true;
}

bool translateWindowEvent(const SDL_WindowEvent& native, Event& event) {
    switch (native.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return deliver(event, EventType::WindowResized, &Event::windowResize,
                       WindowResizeEvent{native.windowID, {native.data1, native.data2}});
    case SDL_WINDOWEVENT_CLOSE:
        return deliver(event, EventType::WindowClosed, &Event::windowClose,
                       WindowCloseEvent{native.windowID});
    default:
        return false;
    }
}

KeyEvent toKeyEvent(const SDL_KeyboardEvent& native) {
    return KeyEvent{native.windowID, native.keysym.sym, native.keysym.scancode, native.keysym.mod,
                    native.repeat != 0};
}

MouseButtonEvent toMouseButtonEvent(const SDL_MouseButtonEvent& native) {
    return MouseButtonEvent{
        native.windowID, native.which, native.button, {native.x, native.y}, native.clicks};
}

// The platform's buttons beyond the 15 enumerators have no translation.
bool translateGamepadButton(const SDL_ControllerButtonEvent& native, EventType type, Event& event) {
    if (native.button >= std::size(g_gamepadButtons))
        return false;
    return deliver(event, type, &Event::gamepadButton,
                   GamepadButtonEvent{native.which, g_gamepadButtons[native.button]});
}

bool isDropEvent(const SDL_Event& native) {
    switch (native.type) {
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
        return true;
    default:
        return false;
    }
}

// SDL hands the text of every drop over to the receiver, which frees it whether or not the
// event is passed on. Kept out of line, off the path that every event takes.
[[gnu::noinline]] bool translateDrop(const SDL_Event& native, Event& event) {
    const SdlText dropText(native.drop.file);
    return native.type == SDL_DROPFILE && deliverDrop(event, dropText.get());
}

// One row for each native type the framework knows.
bool translate(const SDL_Event& native, Event& event) {
    switch (native.type) {
    case SDL_QUIT:
        return deliver(event, EventType::Quit);
    case SDL_WINDOWEVENT:
        return translateWindowEvent(native.window, event);
    case SDL_KEYDOWN:
        return deliver(event, EventType::KeyPressed, &Event::key, toKeyEvent(native.key));
    case SDL_KEYUP:
        return deliver(event, EventType::KeyReleased, &Event::key, toKeyEvent(native.key));
    case SDL_MOUSEMOTION:
        return deliver(event, EventType::MouseMoved, &Event::mouseMove,
                       MouseMoveEvent{native.motion.windowID, {native.motion.x, native.motion.y}});
    case SDL_MOUSEBUTTONDOWN:
        return deliver(event, EventType::MouseButtonPressed, &Event::mouseButton,
                       toMouseButtonEvent(native.button));
    case SDL_MOUSEBUTTONUP:
        return deliver(event, EventType::MouseButtonReleased, &Event::mouseButton,
                       toMouseButtonEvent(native.button));
    case SDL_MOUSEWHEEL:
        return deliver(event, EventType::MouseWheelScrolled, &Event::mouseWheel,
                       MouseWheelEvent{native.wheel.windowID, {native.wheel.x, native.wheel.y}});
    case SDL_CONTROLLERAXISMOTION:
        return deliver(event, EventType::GamepadAxisMoved, &Event::gamepadAxis,
                       GamepadAxisEvent{native.caxis.which, toGamepadAxis(native.caxis.axis),
                                        native.caxis.value});
    case SDL_CONTROLLERBUTTONDOWN:
        return translateGamepadButton(native.cbutton, EventType::GamepadButtonPressed, event);
    case SDL_CONTROLLERBUTTONUP:
        return translateGamepadButton(native.cbutton, EventType::GamepadButtonReleased, event);
    case SDL_CONTROLLERDEVICEADDED:
        deliver(event, EventType::GamepadConnected, &Event::gamepadConnection,
                GamepadConnectionEvent{native.cdevice.which});
        openGamepad(native.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        deliver(event, EventType::GamepadDisconnected, &Event::gamepadConnection,
                GamepadConnectionEvent{native.cdevice.which});
        closeGamepad(native.cdevice.which);
        return true;
    default:
        return isDropEvent(native) && translateDrop(native, event);
    }
}

// TimeSpan::fromMilliseconds of the count as a float, which no 32-bit count can overflow. Up to
// 2^23 ms, the first 2 hours 20 minutes, the float and its rounding give back the count itself,
// so the common case skips the conversion.
TimeSpan eventTime(Uint32 milliseconds) {
    constexpr std::int64_t TicksPerMillisecond = 10'000;
    if (milliseconds <= (1u << 23))
        return TimeSpan(std::int64_t{milliseconds} * TicksPerMillisecond);
    return TimeSpan::fromMilliseconds(static_cast<float>(milliseconds));
}

// An event Dear ImGui keeps is gone; a drop's text is freed all the same.
[[gnu::noinline]] bool keepFromApplication(const SDL_Event& native) {
    if (isDropEvent(native))
        SDL_free(native.drop.file);
    return false;
}

} // namespace

bool Window::pollEvent(Event& event) {
    SDL_Event native;
    if (SDL_PollEvent(&native) == 0)
        return false;
    // Dear ImGui sees every event first, and keeps it from the application while it uses the
    // mouse or text input. The time is set whether or not the event has a translation.
    ImGui_ImplSDL2_ProcessEvent(&native);
    if (imGuiCaptures() && !bypassesImGuiCapture(native))
        return keepFromApplication(native);
    event.timespan = eventTime(native.common.timestamp);
    return translate(native, event);
}

} // namespace gorv
