/*
 * Owns an SDL window, its OpenGL context and the Dear ImGui backends attached to them, and
 * forwards window properties to SDL. init() has to come before the other methods. It builds SDL,
 * window, context, GL functions, vertex array and Dear ImGui in that order, since later steps rely
 * on earlier ones, and the destructor releases them in reverse.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include <gorv/System/Assert.hpp>
#include <gorv/System/Window.hpp>

#include "System/SystemStartup.hpp"

namespace gorv {

namespace {

// The address of m_vao goes to glGenVertexArrays and glDeleteVertexArrays as a GLuint pointer, so
// the types must be identical, not merely equal in size.
static_assert(std::is_same_v<GLuint, std::uint32_t>, "m_vao holds an OpenGL name");

// The context the window asks for. On AmigaOS 4 the driver offers OpenGL ES 2.0 only and gl4es
// carries the framework's desktop calls to it. Elsewhere a desktop compatibility context has
// everything the rendering layer uses (vertex array objects, one-dimensional textures, the red
// format with an alpha swizzle, "#version 100" shaders), which an ES request on Mesa has not.
struct ContextRequest {
    int profile;
    int major;
    int minor;
    // The version line Dear ImGui puts at the head of its shaders. The requested context must
    // accept it, so it changes together with the version: OpenGL 3.3 goes with "#version 330".
    const char* imGuiShaderVersion;
};

#ifdef __amigaos4__
constexpr ContextRequest g_contextRequest{SDL_GL_CONTEXT_PROFILE_ES, 2, 0, "#version 100"};
#else
constexpr ContextRequest g_contextRequest{SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 3, 3,
                                          "#version 330"};
#endif

// SDL reads these attributes while creating the window and the context, so they must be set before
// both. They also replace the core 3.0 request made by ensureInit(), which is why init() calls
// this second.
void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, g_contextRequest.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, g_contextRequest.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, g_contextRequest.minor);
}

std::uint32_t windowFlags(const WindowConfig& config) {
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    return flags;
}

[[noreturn]] void throwSdlError(const char* what) {
    std::ostringstream message;
    message << what << " (error=" << SDL_GetError() << ")";
    throw std::runtime_error(message.str());
}

// Drawable pixels per window unit, taken from the widths alone: a window 1024 units wide with a
// drawable of 2048 pixels gives 2.0.
float measureDpiScale(SDL_Window* window) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    return static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
}

// Needs a current OpenGL context, because GLEW resolves the functions against it.
void loadGlEntryPoints() {
    // Makes GLEW load functions even where the driver does not advertise their extension; it has
    // an effect only if set before glewInit().
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    if (result != GLEW_OK) {
        std::ostringstream message;
        message << "Error when initializing glew "
                << reinterpret_cast<const char*>(glewGetErrorString(result));
        throw std::runtime_error(message.str());
    }
}

int truncatedScale(int length) {
    // The cast drops the fraction: 101 at a scale of 1.5 is 151.5 and becomes 151.
    return static_cast<int>(static_cast<float>(length) * Window::dpiScale);
}

} // namespace

Window::~Window() {
    // The flag is set as the last step of init(), so a failed init() skips these calls. They
    // precede the deletion of the context because the OpenGL backend frees its GL objects through
    // it.
    if (m_imGuiStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (m_glContext != nullptr) {
        // A zero name means that init() stopped before generating one, possibly before the GL
        // functions were loaded, so none may be called here.
        if (m_vao != 0) {
            glBindVertexArray(0);
            glDeleteVertexArrays(1, &m_vao);
        }
        SDL_GL_DeleteContext(m_glContext);
    }
    if (m_window != nullptr)
        SDL_DestroyWindow(m_window);
    // Ends SDL for the whole process, so other users of SDL must be finished before the window is
    // destroyed. This runs even if init() never did.
    SDL_Quit();
}

void Window::init(const WindowConfig& config) {
    priv::SdlSystem::ensureInit();
    requestContext();

    // Each handle is stored before it is tested, so that the destructor releases whatever a
    // failed init created.
    m_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.size.x, config.size.y, windowFlags(config));
    if (m_window == nullptr)
        throwSdlError("Error when creating SDL Window");
    m_glContext = SDL_GL_CreateContext(m_window);
    if (m_glContext == nullptr)
        throwSdlError("Error when creating GL context");
    SDL_GL_MakeCurrent(m_window, m_glContext);
    // The swap interval belongs to the current context, so it can be set only once the context is
    // current.
    SDL_GL_SetSwapInterval(config.verticalSync ? 1 : 0);
    dpiScale = measureDpiScale(m_window);

    loadGlEntryPoints();
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);

    // Checks that the Dear ImGui headers compiled in here agree with the linked library on version
    // and structure sizes.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_glContext);
    ImGui_ImplOpenGL3_Init(g_contextRequest.imGuiShaderVersion);
    m_imGuiStarted = true;
}

void Window::display() {
    SDL_GL_SwapWindow(m_window);
}

void Window::activate() {
    // The switch is skipped when the context is already current. Framebuffer 0, the window's own,
    // is bound in either case, since rendering to a texture may have left another one bound.
    if (SDL_GL_GetCurrentContext() != m_glContext)
        SDL_GL_MakeCurrent(m_window, m_glContext);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::ivec2 Window::getFramebufferSize() const {
    // RenderWindow comes through here when it is constructed, so a window without init() stops at
    // this point. The path and number are fixed text that the death test in Application_test.cpp
    // expects unchanged.
    GORV_ASSERT(m_window, "src/System/Window", 309);
    return getSize();
}

void Window::setVerticalSyncEnabled(bool enabled) {
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

bool Window::isVerticalSyncEnabled() const {
    // SDL reports -1 for adaptive synchronisation, which counts as enabled too.
    return SDL_GL_GetSwapInterval() != 0;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(m_window, title.c_str());
}

std::string Window::getTitle() const {
    return SDL_GetWindowTitle(m_window);
}

void Window::setFullscreen(bool fullscreen) {
    // This fullscreen keeps the desktop's resolution, whereas the fullscreen flag of WindowConfig
    // asks for a real display mode.
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::isFullscreen() const {
    // SDL's desktop fullscreen value includes the plain fullscreen bit, so testing for any common
    // bit recognises both kinds.
    return hasAnyFlag(SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setWindowResizable(bool resizable) {
    SDL_SetWindowResizable(m_window, resizable ? SDL_TRUE : SDL_FALSE);
}

bool Window::isWindowResizable() const {
    return hasAnyFlag(SDL_WINDOW_RESIZABLE);
}

glm::ivec2 Window::getSize() const {
    glm::ivec2 size{0, 0};
    // Measured in pixels, which on a high-DPI display can exceed the window units given to init().
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

void Window::setSize(const glm::ivec2& size) {
    SDL_SetWindowSize(m_window, truncatedScale(size.x), truncatedScale(size.y));
}

glm::ivec2 Window::getPosition() const {
    glm::ivec2 position{0, 0};
    SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

void Window::setPosition(const glm::ivec2& position) {
    SDL_SetWindowPosition(m_window, position.x, position.y);
}

float Window::getBrightness() const {
    return SDL_GetWindowBrightness(m_window);
}

void Window::setBrightness(float brightness) {
    SDL_SetWindowBrightness(m_window, brightness);
}

bool Window::isMinimized() const {
    return hasAnyFlag(SDL_WINDOW_MINIMIZED);
}

void Window::minimize() {
    SDL_MinimizeWindow(m_window);
}

bool Window::isMaximized() const {
    return hasAnyFlag(SDL_WINDOW_MAXIMIZED);
}

void Window::maximize() {
    SDL_MaximizeWindow(m_window);
}

void Window::restore() {
    SDL_RestoreWindow(m_window);
}

bool Window::isVisible() const {
    return hasAnyFlag(SDL_WINDOW_SHOWN);
}

void Window::setVisible(bool visible) {
    if (visible)
        SDL_ShowWindow(m_window);
    else
        SDL_HideWindow(m_window);
}

bool Window::isDecorated() const {
    return !hasAnyFlag(SDL_WINDOW_BORDERLESS);
}

void Window::setDecorated(bool decorated) {
    SDL_SetWindowBordered(m_window, decorated ? SDL_TRUE : SDL_FALSE);
}

bool Window::hasAnyFlag(std::uint32_t flags) const {
    return (SDL_GetWindowFlags(m_window) & flags) != 0;
}

} // namespace gorv
