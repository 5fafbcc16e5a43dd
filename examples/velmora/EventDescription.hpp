#pragma once

#include <iosfwd>

namespace gorv {
struct Event;
}

namespace velmora {

// Writes the text that the "Tools" window shows for an event: a "timespan: " line with the
// event's time in milliseconds, then its type and fields, one per line. Only the description of
// a mouse motion ends with a newline. When SDL has no name for a gamepad button or axis, the
// stream goes into its bad state and the text ends after "button: " or "axis: ".
void describeEvent(std::ostream& out, const gorv::Event& event);

} // namespace velmora
