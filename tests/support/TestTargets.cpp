/*
 * Two render targets that count their activations: one forwards to a Window, the other binds a
 * framebuffer object that it creates and deletes itself. The Window is held by reference and must
 * outlive its target, and the framebuffer target needs a current OpenGL context from construction
 * to destruction.
 */
#include "support/TestTargets.hpp"

#include <GL/glew.h>
#include <stdexcept>

namespace gorv::test {

WindowTarget::WindowTarget(Window& window)
    : RenderTarget(window.getFramebufferSize()), m_window(window) {}

void WindowTarget::activate() {
    ++activations;
    m_window.activate();
}

FramebufferTarget::FramebufferTarget(glm::ivec2 size) : RenderTarget(size), m_size(size) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    // The check applies to the bound framebuffer, so it comes before the caller's binding is
    // restored.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("incomplete test framebuffer");
}

FramebufferTarget::~FramebufferTarget() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
}

void FramebufferTarget::activate() {
    ++activations;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

} // namespace gorv::test
