#pragma once

namespace gorv {

// The mark a message box shows; any other value gives a box without one.
enum class MessageBoxType {
    Error,
    Warning,
    Information,
};

} // namespace gorv
