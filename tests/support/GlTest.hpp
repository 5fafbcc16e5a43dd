#pragma once

#include <GL/glew.h>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/Window.hpp>
#include <gorv/System/WindowConfig.hpp>

#include "support/GlLibraries.hpp"
#include "support/TestTargets.hpp"

namespace gorv::test {

using Rgba = std::array<int, 4>;

// One integer of OpenGL state, -1 when OpenGL writes none.
inline GLint glInteger(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The pixel at (x, y) counted from the target's top-left corner, read from its framebuffer.
inline Rgba pixelAt(RenderTarget& target, int x, int y) {
    target.ensureActive();
    unsigned char pixel[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, target.getSize().y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Every channel within tolerance: llvmpipe may round interpolated and blended colours either way.
inline ::testing::AssertionResult isNear(const Rgba& actual, const Rgba& expected,
                                         int tolerance = 1) {
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
                   << ::testing::PrintToString(expected);
    return ::testing::AssertionSuccess();
}

// The 8-bit channels that a clear to the colour stores.
inline Rgba bytesOf(const Color& color) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The process's window, 640 by 480, opened by the first test that needs it and closed at exit:
// SDL starts only once per process. Its context, entry points and vertex array object are what
// every drawing test runs on.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window(); }
    static Window& window() {
        static const std::unique_ptr<Window> instance = [] {
            pinGlLibraries();
            auto created = std::make_unique<Window>();
            created->init(WindowConfig{"gorv drawing test", {640, 480}, false, false, false});
            return created;
        }();
        return *instance;
    }
};

} // namespace gorv::test
