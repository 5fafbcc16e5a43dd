#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace gorv {

// The settings a window is created with; read only by Window::init.
struct WindowConfig {
    std::string title;
    // In the native window's units; on a high-DPI display the drawable can have more pixels.
    glm::ivec2 size{0, 0};
    bool verticalSync = false;
    // Exclusive full screen.
    bool fullscreen = false;
    bool resizable = false;
};

} // namespace gorv
