#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include <gorv/System/WindowConfig.hpp>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace gorv {

struct Event;

// The application's one native window with its OpenGL context, one vertex array object that
// stays bound for the window's whole life, and the Dear ImGui context with its SDL2 and
// OpenGL 3 backends. Empty until init; destroying it shuts SDL down for the rest of the process.
// Every operation but init and the destructor needs a window on which init succeeded; only
// getFramebufferSize checks it.
class Window {
public:
    // Drawable width over window width, measured by the latest init; setSize multiplies by it.
    static inline float dpiScale = 1.0f;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL if needed and creates the window, its context, the vertex array object and
    // Dear ImGui. Throws std::runtime_error; what was created before the failure stays in the
    // window and is released by the destructor. Called once per window.
    void init(const WindowConfig& config);

    // Takes the next native event and, when it reaches the application and has a translation,
    // fills `event` and returns true. False when the queue is empty (`event` untouched), when
    // Dear ImGui keeps the event (untouched), or when it has no translation (only the time set).
    bool pollEvent(Event& event);

    // Presents the back buffer.
    void display();
    // Makes the window's context current if it is not, then binds framebuffer 0.
    void activate();
    // The drawable size in pixels; asserts that the window was initialised.
    glm::ivec2 getFramebufferSize() const;
    // For Dear ImGui's SDL2 backend in the application loop; null before init.
    SDL_Window* getNativeHandle() const { return m_window; }

    void setVerticalSyncEnabled(bool enabled);
    // True for adaptive sync too.
    bool isVerticalSyncEnabled() const;
    void setTitle(const std::string& title);
    std::string getTitle() const;
    // Desktop full screen, whereas init uses exclusive full screen.
    void setFullscreen(bool fullscreen);
    // True in exclusive and in desktop full screen.
    bool isFullscreen() const;
    void setWindowResizable(bool resizable);
    bool isWindowResizable() const;
    // The drawable size in pixels, unchecked.
    glm::ivec2 getSize() const;
    // Sets the native size to `size` times dpiScale, truncated.
    void setSize(const glm::ivec2& size);
    glm::ivec2 getPosition() const;
    void setPosition(const glm::ivec2& position);
    float getBrightness() const;
    void setBrightness(float brightness);
    bool isMinimized() const;
    void minimize();
    bool isMaximized() const;
    void maximize();
    void restore();
    bool isVisible() const;
    void setVisible(bool visible);
    bool isDecorated() const;
    void setDecorated(bool decorated);

private:
    bool hasAnyFlag(std::uint32_t flags) const;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_glContext = nullptr;
    std::uint32_t m_vao = 0;
    // Set once init has started both Dear ImGui backends.
    bool m_imGuiStarted = false;
};

} // namespace gorv
