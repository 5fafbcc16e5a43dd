#pragma once

#include <glm/vec2.hpp>

#include <gorv/Graphics/RenderTarget.hpp>

struct SDL_Window;

namespace gorv::test {

// What the window gives the framework, until tests can use gorv::Window: a real SDL window on
// the X server with a desktop compatibility 3.3 context made current, GLEW's entry points and
// one bound vertex array object.
class GlContext {
public:
    explicit GlContext(glm::ivec2 size);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context current if it is not.
    void makeCurrent();
    glm::ivec2 getDrawableSize() const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    unsigned int m_vertexArray = 0;
};

// A render target over the window's default framebuffer, as the application's window is.
class WindowTarget : public RenderTarget {
public:
    explicit WindowTarget(GlContext& context);
    void activate() override;
    glm::ivec2 getSize() const override;
    unsigned int getHandle() const override { return 0; }
    // How often the target was activated.
    int activations = 0;

private:
    GlContext& m_context;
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
