#pragma once

#include <glm/vec2.hpp>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/Window.hpp>

namespace gorv::test {

// A render target over the window's default framebuffer, as the application's window is.
class WindowTarget : public RenderTarget {
public:
    explicit WindowTarget(Window& window);
    void activate() override;
    glm::ivec2 getSize() const override { return m_window.getFramebufferSize(); }
    unsigned int getHandle() const override { return 0; }
    // How often the target was activated.
    int activations = 0;

private:
    Window& m_window;
};

// A render target over a framebuffer object of its own with an RGBA colour renderbuffer.
class FramebufferTarget : public RenderTarget {
public:
    explicit FramebufferTarget(glm::ivec2 size);
    ~FramebufferTarget() override;
    void activate() override;
    glm::ivec2 getSize() const override { return m_size; }
    unsigned int getHandle() const override { return m_framebuffer; }
    int activations = 0;

private:
    glm::ivec2 m_size;
    unsigned int m_framebuffer = 0;
    unsigned int m_colorBuffer = 0;
};

} // namespace gorv::test
