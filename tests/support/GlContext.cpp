/*
 * Opens a real SDL window with a current OpenGL 3.3 compatibility context and provides two render
 * targets that count their activations, one over that window and one over an offscreen
 * framebuffer. The context object comes first, because the targets' OpenGL calls need its current
 * context and the entry points GLEW loads. It must also go last: the window target keeps a
 * reference to it, and the framebuffer target's destructor still deletes OpenGL names.
 */
#include "support/GlContext.hpp"

#include <GL/glew.h>
#include <SDL.h>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

#include "System/SdlSystem.hpp"

namespace gorv::test {

namespace {

// SDL unloads the OpenGL libraries it loaded (the GLX or EGL driver when the window goes, Mesa's
// software driver when its X display closes) before the leak check at exit, which then can no
// longer name their allocations to suppress them. Kept loaded for the whole process, they match
// tests/lsan.supp. A library that is missing is simply not pinned.
void pinGlLibraries() {
    for (const char* library : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0",
                                "libEGL_mesa.so.0", "libEGL.so.1"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

[[noreturn]] void fail(const std::string& what) {
    // SDL_GetError returns the latest error text, so this has to run straight after the failing
    // SDL call, before another one replaces it.
    throw std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

GlContext::GlContext(glm::ivec2 size) {
    pinGlLibraries();
    priv::SdlSystem::ensureInit();
    // SDL reads these attributes while it creates the window and the context, so setting them any
    // later would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    m_window = SDL_CreateWindow("gorv test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr)
        fail("SDL_CreateWindow");
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr)
        fail("SDL_GL_CreateContext");
    SDL_GL_MakeCurrent(m_window, m_context);
    // GLEW looks up the entry points through the current context, so this must follow
    // SDL_GL_MakeCurrent and precede the first call to a loaded function, glGenVertexArrays.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        throw std::runtime_error("glewInit");
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
}

GlContext::~GlContext() {
    // Teardown reverses the set-up: the vertex array goes while its context exists, the context
    // before its window, and SDL last.
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &m_vertexArray);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void GlContext::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_window, m_context);
}

glm::ivec2 GlContext::getDrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

WindowTarget::WindowTarget(GlContext& context)
    : RenderTarget(context.getDrawableSize()), m_context(context) {}

void WindowTarget::activate() {
    ++activations;
    m_context.makeCurrent();
    // The binding belongs to whichever context is current, hence makeCurrent first. Name 0 is the
    // window's own framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::ivec2 WindowTarget::getSize() const {
    return m_context.getDrawableSize();
}

FramebufferTarget::FramebufferTarget(glm::ivec2 size) : RenderTarget(size), m_size(size) {
    // The caller's framebuffer binding is put back before the status is tested, so it is restored
    // even when the constructor throws.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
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
