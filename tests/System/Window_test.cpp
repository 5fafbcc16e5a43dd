/*
 * Checks gorv's Window against a live X server by comparing its getters with what SDL, OpenGL,
 * ImGui and the server itself report. The fixture tests borrow one window by reference from
 * testWindow(), so those that change its title, size or visibility set them back before they end.
 * The server applies changes in its own time, so its view of a change is mostly polled through
 * eventually(), while the getters are checked at once. The lifecycle and failure cases build
 * windows of their own in child processes, where environment variables and the end of SDL cannot
 * reach other tests.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stdexcept>
#include <type_traits>

#include <gorv/System/Window.hpp>

#include "System/SystemStartup.hpp"
#include "TestWindow.hpp"
#include "XServer.hpp"
#include "support/Assertion.hpp"

namespace {

using gorv::Window;
using gorv::test::eventually;
using gorv::test::inFreshProcess;
using gorv::test::shell;
using gorv::test::StandInWindowManager;
using gorv::test::testWindow;
using gorv::test::x11WindowOf;
using gorv::test::XWindowInfo;
using gorv::test::xWindowInfo;

// Destroying a Window shuts SDL down, as the lifecycle cases below show, so a copy going out of
// scope would end SDL under the original.
static_assert(!std::is_copy_constructible_v<Window>);
static_assert(!std::is_copy_assignable_v<Window>);

class WindowTest : public ::testing::Test {
protected:
    // dpiScale is static and outlives the test: a value left behind would scale the sizes set by
    // the next one. TearDown also runs when the test body has failed.
    void TearDown() override { Window::dpiScale = 1.0f; }

    Window& window = testWindow();
};

TEST_F(WindowTest, InitCreatesTheConfiguredWindowCentredWithAllItsParts) {
    EXPECT_EQ(window.getTitle(), "gorv test");
    EXPECT_EQ(window.getSize(), glm::ivec2(640, 480));
    EXPECT_EQ(window.getFramebufferSize(), glm::ivec2(640, 480));
    EXPECT_TRUE(window.isWindowResizable());
    EXPECT_TRUE(window.isDecorated());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_FALSE(window.isVerticalSyncEnabled());
    EXPECT_EQ(Window::dpiScale, 1.0f);

    const XWindowInfo shown = xWindowInfo(window.getNativeHandle());
    // The expected corner assumes a 1280 by 1024 screen: (320, 272).
    EXPECT_EQ(shown.position, glm::ivec2((1280 - 640) / 2, (1024 - 480) / 2));
    EXPECT_EQ(shown.size, glm::ivec2(640, 480));
    EXPECT_TRUE(shown.viewable);

    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    // Binding 0 means that no vertex array is bound, so any other value shows that init created
    // one and left it bound.
    GLint vertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_NE(vertexArray, 0);
    EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
}

// The rendering layer needs desktop features on this context: a compatibility profile with
// one-dimensional textures.
TEST_F(WindowTest, ContextIsADesktopCompatibilityContextWithOneDimensionalTextures) {
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_1D, texture);
    const unsigned char pixel[4] = {1, 2, 3, 4};
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA8, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL keeps an error flag until it is read, so this one check covers all the texture calls
    // above.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    glDeleteTextures(1, &texture);
}

TEST_F(WindowTest, ImGuiBackendsDrawAWindow) {
    // White makes the untouched part of the frame easy to tell from the dark ImGui window.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gorv::test::runImGuiFrame([] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("Drawn");
        ImGui::End();
    });
    auto pixelAt = [](int x, int yFromTop) {
        unsigned char rgba[4] = {};
        // OpenGL counts rows from the bottom while ImGui counts from the top: yFromTop 60 reads
        // row 480 - 1 - 60 = 419.
        glReadPixels(x, 480 - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return glm::ivec3(rgba[0], rgba[1], rgba[2]);
    };
    // (100, 60) lies inside the 200 by 100 ImGui window and below its title bar. Upper bounds
    // instead of exact values leave room for a body blended with the white behind it.
    const glm::ivec3 body = pixelAt(100, 60);
    EXPECT_LT(body.r, 60);
    EXPECT_LT(body.g, 60);
    EXPECT_LT(body.b, 60);
    // This point lies outside the ImGui window, so it must still hold the clear colour.
    EXPECT_EQ(pixelAt(400, 300), glm::ivec3(255, 255, 255));
}

TEST_F(WindowTest, ActivateMakesTheContextCurrentAndBindsTheDefaultFramebuffer) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // The first pass keeps the context current and the second releases it, so activate() must
    // reset the framebuffer binding in both situations. The binding belongs to the context and
    // survives its release.
    for (const bool releaseContextFirst : {false, true}) {
        // The bind has to precede the release, because GL calls need a current context.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (releaseContextFirst)
            SDL_GL_MakeCurrent(window.getNativeHandle(), nullptr);
        window.activate();
        EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
        // Starting from -1 makes the check fail if the query writes nothing.
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0) << "context released first: " << releaseContextFirst;
    }
    glDeleteFramebuffers(1, &framebuffer);
}

TEST_F(WindowTest, TitleReachesTheXServer) {
    window.setTitle("Velmora");
    EXPECT_EQ(window.getTitle(), "Velmora");
    // xdotool ends the name with a newline, hence the one in the expected text.
    EXPECT_EQ(
        shell("xdotool getwindowname " + std::to_string(x11WindowOf(window.getNativeHandle()))),
        "Velmora\n");
    // The first test expects this title, so it has to be back if the tests run in another order or
    // repeatedly.
    window.setTitle("gorv test");
}

TEST_F(WindowTest, ResizableDecoratedAndVisibleFollowTheirSetters) {
    window.setWindowResizable(false);
    EXPECT_FALSE(window.isWindowResizable());
    window.setWindowResizable(true);
    EXPECT_TRUE(window.isWindowResizable());

    window.setDecorated(false);
    EXPECT_FALSE(window.isDecorated());
    window.setDecorated(true);
    EXPECT_TRUE(window.isDecorated());

    window.setVisible(false);
    EXPECT_FALSE(window.isVisible());
    // The getter answers at once, but the server unmaps the window in its own time, so only the
    // server's view is polled.
    EXPECT_TRUE(eventually([&] { return !xWindowInfo(window.getNativeHandle()).viewable; }));
    window.setVisible(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(eventually([&] { return xWindowInfo(window.getNativeHandle()).viewable; }));
}

TEST_F(WindowTest, MaximizeAndRestoreAskTheWindowManager) {
    const unsigned long xWindow = x11WindowOf(window.getNativeHandle());
    StandInWindowManager manager;
    long request[2] = {};
    window.maximize();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(manager.waitForRequest(xWindow, "_NET_WM_STATE", &request));
    EXPECT_EQ(request[0], 1); // _NET_WM_STATE_ADD
    EXPECT_EQ(request[1], manager.atom("_NET_WM_STATE_MAXIMIZED_VERT"));
    window.restore();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_TRUE(manager.waitForRequest(xWindow, "_NET_WM_STATE", &request));
    EXPECT_EQ(request[0], 0); // _NET_WM_STATE_REMOVE
    EXPECT_EQ(request[1], manager.atom("_NET_WM_STATE_MAXIMIZED_VERT"));
}

TEST_F(WindowTest, MinimizeAsksTheWindowManagerToIconifyAndRestoreToActivate) {
    const unsigned long xWindow = x11WindowOf(window.getNativeHandle());
    StandInWindowManager manager;
    long request[2] = {};
    window.minimize();
    EXPECT_TRUE(manager.waitForRequest(xWindow, "WM_CHANGE_STATE", &request));
    EXPECT_EQ(request[0], 3); // IconicState
    manager.setHidden(xWindow, true);
    EXPECT_TRUE(eventually([&] { return window.isMinimized(); }));

    window.restore();
    // Only the arrival of the request matters here, so no data words are collected.
    EXPECT_TRUE(manager.waitForRequest(xWindow, "_NET_ACTIVE_WINDOW"));
    manager.setHidden(xWindow, false);
    EXPECT_TRUE(eventually([&] { return !window.isMinimized(); }));
}

TEST_F(WindowTest, PositionIsNotScaled) {
    // With a scale of 2, a position that was scaled like a size would come out as (400, 300).
    Window::dpiScale = 2.0f;
    window.setPosition({200, 150});
    EXPECT_EQ(window.getPosition(), glm::ivec2(200, 150));
    EXPECT_TRUE(eventually(
        [&] { return xWindowInfo(window.getNativeHandle()).position == glm::ivec2(200, 150); }));
}

TEST_F(WindowTest, BrightnessRoundTrips) {
    // 0.5 and 1 are exact in binary floating point, so they can be compared for equality. Ending
    // on 1 leaves normal brightness behind.
    window.setBrightness(0.5f);
    EXPECT_EQ(window.getBrightness(), 0.5f);
    window.setBrightness(1.0f);
    EXPECT_EQ(window.getBrightness(), 1.0f);
}

// One row for SetSize: `requested` goes into setSize(), and `native` is the size expected from
// both getSize() and the server.
struct ScaleCase {
    float dpiScale;
    glm::ivec2 requested;
    glm::ivec2 native;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase.
void PrintTo(const ScaleCase& scale, std::ostream* out) {
    *out << scale.dpiScale << " x (" << scale.requested.x << ", " << scale.requested.y << ")";
}

// WindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetSize : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SetSize, ScalesByDpiScaleAndTruncates) {
    Window::dpiScale = GetParam().dpiScale;
    window.setSize(GetParam().requested);
    EXPECT_EQ(window.getSize(), GetParam().native);
    EXPECT_TRUE(eventually(
        [&] { return xWindowInfo(window.getNativeHandle()).size == GetParam().native; }));
    // The scale goes back first: at 2, setSize({640, 480}) would leave a window of 1280 by 960.
    Window::dpiScale = 1.0f;
    window.setSize({640, 480});
}

INSTANTIATE_TEST_SUITE_P(Scales, SetSize,
                         ::testing::Values(ScaleCase{1.0f, {800, 600}, {800, 600}},
                                           ScaleCase{2.0f, {640, 480}, {1280, 960}},
                                           ScaleCase{1.5f, {101, 99}, {151, 148}}));

// Each of these cases needs a process of its own: the window's destructor ends SDL for good.
TEST(WindowLifecycleDeathTest, GetFramebufferSizeBeforeInitStopsAtTheAssertion) {
    // EXPECT_DEATH runs the statement in a child process, which must die with output that matches
    // the pattern.
    EXPECT_DEATH(Window().getFramebufferSize(),
                 gorv::test::assertionLine("m_window", "src/System/Window", 309));
}

TEST(WindowLifecycleDeathTest, GetSizeBeforeInitMakesNoCheck) {
    inFreshProcess([] { EXPECT_EQ(Window().getSize(), glm::ivec2(0, 0)); });
}

TEST(WindowLifecycleDeathTest, DestroyingANeverInitialisedWindowOnlyShutsSdlDown) {
    inFreshProcess([] {
        // SDL is started first, so that finding it ended below is the destructor's doing.
        gorv::priv::SdlSystem::ensureInit();
        { Window window; }
        // With 0 as argument SDL_WasInit returns the mask of all running subsystems, so 0 means
        // that none is left.
        EXPECT_EQ(SDL_WasInit(0), 0u);
        EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    });
}

TEST(WindowLifecycleDeathTest, DestroyingAnInitialisedWindowReleasesEverythingAndEndsSdl) {
    inFreshProcess([] {
        // A value other than 1 shows that init() resets the scale.
        Window::dpiScale = 3.0f;
        {
            Window window;
            window.init(gorv::WindowConfig{"short-lived", {320, 200}, false, false, false});
            EXPECT_EQ(Window::dpiScale, 1.0f);
            EXPECT_FALSE(window.isWindowResizable());
        }
        EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
        EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
        EXPECT_EQ(SDL_WasInit(0), 0u);
    });
}

// An EGL context on X11, which GLEW (built for GLX here) cannot load: init stops after the
// context was made current and its swap interval set.
TEST(WindowLifecycleDeathTest, VerticalSyncFollowsTheSwapInterval) {
    inFreshProcess([] {
        // This must be set before init(), which is where SDL starts its video driver and creates
        // the context.
        setenv("SDL_VIDEO_X11_FORCE_EGL", "1", 1);
        Window window;
        EXPECT_THROW(window.init(gorv::WindowConfig{"egl", {320, 200}, true, false, false}),
                     std::runtime_error);
        // The failed init() leaves the window and its current context in place, so the swap
        // interval can still be read and changed.
        EXPECT_TRUE(window.isVerticalSyncEnabled());
        window.setVerticalSyncEnabled(false);
        EXPECT_FALSE(window.isVerticalSyncEnabled());
        EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
        window.setVerticalSyncEnabled(true);
        EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
    });
}

// One way to make init() fail. A null `variable` leaves the environment alone, `message` is the
// whole text of the exception, and the two flags tell how far init() got before it threw.
struct InitFailure {
    const char* name;
    const char* variable;
    const char* value;
    glm::ivec2 size;
    const char* message;
    bool windowCreated;
    bool contextCreated;
};

void PrintTo(const InitFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class InitFailureDeathTest : public ::testing::TestWithParam<InitFailure> {};

TEST_P(InitFailureDeathTest, ThrowsAndKeepsWhatWasCreated) {
    inFreshProcess([] {
        const InitFailure& failure = GetParam();
        if (failure.variable != nullptr)
            setenv(failure.variable, failure.value, 1);
        {
            // The inner block destroys the window before the last check, which shows that the
            // destructor also ends SDL after a failed init().
            Window window;
            try {
                window.init(gorv::WindowConfig{"failing", failure.size, false, false, true});
                // Without this, an init() that succeeds would skip the handler and its message
                // check.
                ADD_FAILURE() << "init did not throw";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), failure.message);
            }
            EXPECT_EQ(window.getNativeHandle() != nullptr, failure.windowCreated);
            EXPECT_EQ(SDL_GL_GetCurrentContext() != nullptr, failure.contextCreated);
            // No row gets as far as ImGui, so this holds for all of them.
            EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
        }
        EXPECT_EQ(SDL_WasInit(0), 0u);
    });
}

// The rows follow the stages of init(): SDL, window, context, GLEW. The flags therefore go from
// false, false through true, false to true, true. Each name becomes part of a test name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Provoked, InitFailureDeathTest,
    ::testing::Values(
        InitFailure{"SdlStart",
                    "SDL_VIDEODRIVER",
                    "nonexistent",
                    {640, 480},
                    "Error when initializing SDL (error=nonexistent not available)",
                    false,
                    false},
        InitFailure{"NoOpenGlInTheVideoDriver",
                    "SDL_VIDEODRIVER",
                    "dummy",
                    {640, 480},
                    "Error when creating SDL Window (error=OpenGL support is either not "
                    "configured in SDL or not available in current SDL video driver (dummy) or "
                    "platform)",
                    false,
                    false},
        InitFailure{"WindowTooLarge",
                    nullptr,
                    nullptr,
                    {20000, 480},
                    "Error when creating SDL Window (error=Window is too large.)",
                    false,
                    false},
        InitFailure{"ContextVersionUnavailable",
                    "MESA_GL_VERSION_OVERRIDE",
                    "3.0",
                    {640, 480},
                    "Error when creating GL context (error=Could not create GL context: "
                    "GLXBadFBConfig)",
                    true,
                    false},
        InitFailure{"GlewCannotLoadAnEglContext",
                    "SDL_VIDEO_X11_FORCE_EGL",
                    "1",
                    {640, 480},
                    "Error when initializing glew Unknown error",
                    true,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
