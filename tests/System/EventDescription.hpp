/*
 * Turns an event into text in two layers: a table gives the name of its type, then a switch on the
 * type passes the matching payload to an overload that writes a label and the values. The timed
 * form is built from the untimed one by inserting the ticks after the name, so the two cannot
 * drift apart. One stream is handed down through the calls, so an overload that changes the number
 * format has to put it back.
 */
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include <gorv/System/Event.hpp>

// One line per event with every field, so that a test compares whole events and a failure
// shows what differs.
namespace gorv::test {

// Has to stand before the overloads that stream a position, offset or size, since they find it by
// ordinary lookup in this namespace. A size of 640 by 480 gives "(640,480)".
inline std::ostream& operator<<(std::ostream& out, const glm::ivec2& v) {
    return out << '(' << v.x << ',' << v.y << ')';
}

// The hexadecimal setting stays on the stream until it is changed, so std::dec must come before
// the repeat field and whatever the caller writes next. Modifiers of 4097 read as "0x1001".
inline void describePayload(std::ostream& out, const KeyEvent& e) {
    out << "key " << e.windowId << ' ' << e.keycode << ' ' << e.scancode << " 0x" << std::hex
        << e.modifiers << std::dec << ' ' << e.repeat;
}
inline void describePayload(std::ostream& out, const MouseMoveEvent& e) {
    out << "mouseMove " << e.windowId << ' ' << e.pos;
}
// The button and click count are widened to int because a byte-sized integer would be streamed as
// a character: button 1 has to read "1", not a control character. The braces also make the
// compiler refuse a narrowing conversion.
inline void describePayload(std::ostream& out, const MouseButtonEvent& e) {
    out << "mouseButton " << e.windowId << ' ' << e.id << ' ' << int{e.button} << ' ' << e.pos
        << ' ' << int{e.clicks};
}
inline void describePayload(std::ostream& out, const MouseWheelEvent& e) {
    out << "mouseWheel " << e.windowId << ' ' << e.offset;
}
inline void describePayload(std::ostream& out, const WindowResizeEvent& e) {
    out << "windowResize " << e.windowId << ' ' << e.size;
}
inline void describePayload(std::ostream& out, const WindowCloseEvent& e) {
    out << "windowClose " << e.windowId;
}
inline void describePayload(std::ostream& out, const DropFileEvent& e) {
    out << "dropFile " << e.path;
}
// The axis is written as its enumerator's number, so a failure has to be read against the order of
// the enumeration.
inline void describePayload(std::ostream& out, const GamepadAxisEvent& e) {
    out << "gamepadAxis " << e.id << ' ' << static_cast<int>(e.axis) << ' ' << e.value;
}
inline void describePayload(std::ostream& out, const GamepadButtonEvent& e) {
    out << "gamepadButton " << e.id << ' ' << static_cast<int>(e.button);
}
inline void describePayload(std::ostream& out, const GamepadConnectionEvent& e) {
    out << "gamepadConnection " << e.id;
}

// The enumerator's value is used directly as the index, without a bounds check. The table must
// therefore list the names in the order of EventType, counted from zero, and a new enumerator
// needs its name at the same position. Names must not contain a space, because describe() takes
// the first space as the end of the name.
inline const char* nameOf(EventType type) {
    static const char* const names[] = {"Quit",
                                        "DropFile",
                                        "WindowResized",
                                        "WindowClosed",
                                        "KeyPressed",
                                        "KeyReleased",
                                        "MouseMoved",
                                        "MouseButtonPressed",
                                        "MouseButtonReleased",
                                        "MouseWheelScrolled",
                                        "GamepadAxisMoved",
                                        "GamepadButtonPressed",
                                        "GamepadButtonReleased",
                                        "GamepadConnected",
                                        "GamepadDisconnected",
                                        "GamepadMappingUpdated"};
    return names[static_cast<std::size_t>(type)];
}

// The payload member that goes with the event's type.
inline void describePayload(std::ostream& out, const Event& event) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a type added later. Pressed and released, or connected and disconnected, share a payload;
    // the type name in front tells them apart.
    switch (event.type) {
    case EventType::DropFile:
        return describePayload(out, event.dropFile);
    case EventType::WindowResized:
        return describePayload(out, event.windowResize);
    case EventType::WindowClosed:
        return describePayload(out, event.windowClose);
    case EventType::KeyPressed:
    case EventType::KeyReleased:
        return describePayload(out, event.key);
    case EventType::MouseMoved:
        return describePayload(out, event.mouseMove);
    case EventType::MouseButtonPressed:
    case EventType::MouseButtonReleased:
        return describePayload(out, event.mouseButton);
    case EventType::MouseWheelScrolled:
        return describePayload(out, event.mouseWheel);
    case EventType::GamepadAxisMoved:
        return describePayload(out, event.gamepadAxis);
    case EventType::GamepadButtonPressed:
    case EventType::GamepadButtonReleased:
        return describePayload(out, event.gamepadButton);
    case EventType::GamepadConnected:
    case EventType::GamepadDisconnected:
        return describePayload(out, event.gamepadConnection);
    // These two types have no payload to print and fall through to "none", which keeps the text in
    // the same shape as for other events.
    case EventType::Quit:
    case EventType::GamepadMappingUpdated:
        break;
    }
    out << "none";
}

// "TYPE PAYLOAD FIELDS...", for events whose time the platform chose.
inline std::string describeUntimed(const Event& event) {
    std::ostringstream out;
    out << nameOf(event.type) << ' ';
    describePayload(out, event);
    return out.str();
}

// "TYPE @TICKS PAYLOAD FIELDS...".
inline std::string describe(const Event& event) {
    const std::string untimed = describeUntimed(event);
    // The first space ends the type name, and later ones, such as those in a dropped path, do not
    // matter. The second substr starts at that space and so brings its own separator:
    // "WindowClosed windowClose 7" with 700000 ticks becomes "WindowClosed @700000 windowClose 7".
    const std::size_t typeEnd = untimed.find(' ');
    return untimed.substr(0, typeEnd) + " @" + std::to_string(event.timespan.getTicks()) +
           untimed.substr(typeEnd);
}

} // namespace gorv::test
