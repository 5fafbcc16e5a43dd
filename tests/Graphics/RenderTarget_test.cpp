/*
 * Draws into small framebuffers and the test window and reads single pixels back to check
 * clearing, shaders, transforms, textures, filtering and blending, along with the OpenGL state
 * that a draw leaves behind. The fixture starts each test on a black 64 by 64 target whose world
 * units are pixels, so a vertex at (16, 16) lies on the corner of pixel (16, 16). Draws mostly go
 * through a four-corner quad drawn as a fan, with the case's own render states. The last table
 * spoils one or more enumerators and expects the draw to stop at a given assertion.
 */
#include <GL/glew.h>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include <gorv/Graphics/RenderTarget.hpp>

#include "support/Assertion.hpp"
#include "support/GlTest.hpp"

namespace {

using gorv::BlendEquation;
using gorv::BlendFactor;
using gorv::BlendMode;
using gorv::Color;
using gorv::PrimitiveType;
using gorv::Rect;
using gorv::RenderStates;
using gorv::Vertex;
using gorv::test::FramebufferTarget;
using gorv::test::glInteger;
using gorv::test::GlTest;
using gorv::test::isNear;
using gorv::test::pixelAt;
using gorv::test::Rgba;
using gorv::test::WindowTarget;
namespace Colors = gorv::Colors;

static_assert(std::is_abstract_v<gorv::RenderTarget>);
static_assert(!std::is_copy_constructible_v<gorv::RenderTarget>);
// Vertices go to the target as a plain pointer and a count, so their size is also the distance
// from one vertex to the next. A new field or padding would change it and fail here.
static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 32);
static_assert(std::is_trivially_copyable_v<RenderStates>);
// Six settings of four bytes each, with no padding between them.
static_assert(std::is_trivially_copyable_v<BlendMode> && sizeof(BlendMode) == 24);

constexpr glm::ivec2 TargetSize{64, 64};
const Rgba Black{0, 0, 0, 255};

// The view over the whole target, with the OpenGL viewport over it too.
template <typename Target> void viewWhole(Target& target) {
    const glm::vec2 size(target.getSize());
    target.setView(gorv::View(Rect<float>{{0.0f, 0.0f}, size}));
}

// Corners from the top-left clockwise, for a triangle fan.
std::vector<Vertex> quad(const Rect<float>& r, const Color& color) {
    // The fan makes the triangles 0-1-2 and 0-2-3, which share the diagonal from top left to
    // bottom right. Other tests rely on this order: corners 1 and 2 are the right-hand side. The
    // texture's origin goes to the top-left corner.
    return {{r.min, color, {0.0f, 0.0f}},
            {{r.max.x, r.min.y}, color, {1.0f, 0.0f}},
            {r.max, color, {1.0f, 1.0f}},
            {{r.min.x, r.max.y}, color, {0.0f, 1.0f}}};
}

void drawFan(gorv::RenderTarget& target, const std::vector<Vertex>& vertices,
             RenderStates states = {}) {
    target.draw(PrimitiveType::TriangleFan, vertices.data(),
                static_cast<unsigned int>(vertices.size()), states);
}

class RenderTargetTest : public GlTest {
protected:
    void SetUp() override {
        // The view comes before any draw because it makes world units equal pixels. The clear
        // gives the pixels a known value, which the tests later expect wherever nothing was drawn.
        viewWhole(target);
        target.clear(Colors::Black);
    }
    FramebufferTarget target{TargetSize};
};

std::string joined(std::initializer_list<const char*> lines, const char* separator) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + separator;
    return text;
}

// The sources of every shader stage attached to a program, the target's two among them.
std::vector<std::string> attachedSources() {
    std::vector<std::string> sources;
    // OpenGL has no call that lists programs, so the low names are probed one by one. Shader
    // objects share the same range of names, and glIsProgram skips those as well as unused names.
    for (GLuint program = 1; program < 1000; ++program) {
        if (!glIsProgram(program))
            continue;
        GLuint shaders[2] = {};
        GLsizei count = 0;
        glGetAttachedShaders(program, 2, &count, shaders);
        for (GLsizei i = 0; i < count; ++i) {
            // OpenGL ends the text with a null character, and the string is built up to it. A
            // source of 4096 characters or more would come back cut short and match nothing.
            std::vector<char> source(4096);
            glGetShaderSource(shaders[i], static_cast<GLsizei>(source.size()), nullptr,
                              source.data());
            sources.emplace_back(source.data());
        }
    }
    return sources;
}

TEST_F(RenderTargetTest, BuiltInShadersAreTheGlslEsTextsLineByLine) {
    std::string vertex = joined(
        {"#version 100", "attribute vec2 a_position;", "attribute vec4 a_color;",
         "attribute vec2 a_texCoords;", "varying vec4 v_color;", "varying vec2 v_texCoords;",
         "uniform mat3 u_transform;", "", "void main(void) {", "  v_texCoords = a_texCoords;",
         "  v_color = a_color;", "  vec3 worldPosition = vec3(a_position, 1);",
         "  vec3 normalizedPosition = worldPosition * u_transform;",
         "  gl_Position = vec4(normalizedPosition.xy, 0, 1);", "  gl_PointSize = 1.0;", "}"},
        "\n");
    vertex.pop_back(); // no line feed after the last line
    // The two fragment shaders differ in a single line. Unlike the vertex text, they keep the line
    // feed that joined puts after the last line.
    const auto fragment = [](const char* colorLine) {
        return joined({"#version 100", "precision mediump float;", "varying vec4 v_color;",
                       "varying vec2 v_texCoords;", "uniform sampler2D u_texture;", "",
                       "void main(void) {", "  vec4 color = texture2D(u_texture, v_texCoords);",
                       colorLine, "}"},
                      "\n");
    };
    using ::testing::Contains;
    const std::vector<std::string> sources = attachedSources();
    // Twice, because the default and the alpha program each have a vertex stage with this same
    // text. Another live program with that text would break the count.
    EXPECT_THAT(sources, Contains(vertex).Times(2));
    EXPECT_THAT(sources, Contains(fragment("  gl_FragColor = color * v_color;")));
    EXPECT_THAT(sources,
                Contains(fragment("  gl_FragColor = vec4(v_color.xyz, v_color.a * color.a);")));
}

TEST_F(RenderTargetTest, ClearsBothKindsOfTargetToExactColours) {
    WindowTarget window(GlTest::window());
    for (const Color& color : {Colors::LightBlue, Colors::Coral, Colors::Transparent}) {
        window.clear(color);
        target.clear(color);
        // The window's framebuffer has no alpha channel, which reads as 255.
        Rgba opaque = gorv::test::bytesOf(color);
        opaque[3] = 255;
        EXPECT_EQ(pixelAt(window, 320, 240), opaque);
        EXPECT_EQ(pixelAt(target, 10, 50), gorv::test::bytesOf(color));
    }
    // Ties bytesOf to literal numbers, since the loop above takes its expected values from it.
    EXPECT_EQ(gorv::test::bytesOf(Colors::LightBlue), (Rgba{173, 216, 230, 255}));
}

// The target has to compare with the framebuffer that OpenGL reports as bound. The first clear
// finds its own framebuffer bound and must not activate again. Then framebuffer 0 is bound behind
// the target's back, so the next clear must activate exactly once; otherwise the blue would land
// in the window, which the last line checks is still white.
TEST_F(RenderTargetTest, ActivatesOnlyWhenAnotherFramebufferIsBound) {
    WindowTarget window(GlTest::window());
    window.clear(Colors::White);
    target.activate();
    const int activations = target.activations;
    target.clear(Colors::Red);
    EXPECT_EQ(target.activations, activations);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.clear(Colors::Blue);
    EXPECT_EQ(target.activations, activations + 1);
    EXPECT_EQ(pixelAt(target, 0, 0), gorv::test::bytesOf(Colors::Blue));
    EXPECT_EQ(pixelAt(window, 0, 0), gorv::test::bytesOf(Colors::White));
}

TEST_F(RenderTargetTest, DrawsATriangleInItsVertexColourThroughTheDefaultShader) {
    // The slanted edge runs along x + y = 64. The centre of pixel (10, 10) sums to 21 and is
    // inside, that of (50, 50) sums to 101 and is outside.
    const Vertex triangle[] = {
        {{0, 0}, Colors::Red}, {{64, 0}, Colors::Red}, {{0, 64}, Colors::Red}};
    target.draw(PrimitiveType::Triangles, triangle, 3, {});
    EXPECT_EQ(pixelAt(target, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(target, 50, 50), Black);
}

TEST_F(RenderTargetTest, InterpolatesTheVertexColours) {
    std::vector<Vertex> gradient = quad({{0, 0}, {64, 64}}, Colors::Black);
    gradient[1].color = gradient[2].color = Colors::White;
    drawFan(target, gradient);
    for (int x : {0, 16, 40, 63}) {
        // Colour is sampled at the pixel's centre, and the last 0.5 rounds to the nearest byte.
        // For x = 16 that is 16.5 / 64 * 255 = 65.74, which becomes 66.
        const int grey = static_cast<int>((static_cast<float>(x) + 0.5f) / 64.0f * 255.0f + 0.5f);
        EXPECT_TRUE(isNear(pixelAt(target, x, 30), {grey, grey, grey, 255})) << x;
    }
}

TEST_F(RenderTargetTest, AnIndexedQuadFillsItsSquare) {
    const std::vector<Vertex> corners = quad({{16, 16}, {48, 48}}, Colors::Lime);
    // Both triangles use the diagonal 0-2, and the point (30, 33) lies close to it, so a gap along
    // the seam would show. A square from 16 to 48 covers pixels 16 to 47, since a pixel counts
    // when its centre is inside.
    const unsigned short indices[] = {0, 1, 2, 0, 2, 3};
    target.draw(PrimitiveType::Triangles, corners.data(), 4, indices, 6, {});
    for (glm::ivec2 inside : {glm::ivec2(16, 16), glm::ivec2(47, 16), glm::ivec2(16, 47),
                              glm::ivec2(47, 47), glm::ivec2(30, 33)})
        EXPECT_EQ(pixelAt(target, inside.x, inside.y), (Rgba{0, 255, 0, 255}));
    for (glm::ivec2 outside : {glm::ivec2(15, 16), glm::ivec2(48, 47), glm::ivec2(30, 49)})
        EXPECT_EQ(pixelAt(target, outside.x, outside.y), Black);
}

TEST_F(RenderTargetTest, AppliesTheDrawsTransformBeforeTheView) {
    RenderStates states;
    states.transform[0][2] = 20.0f; // m2: x' = x + 20 for the row vector (x, y, 1)
    // The square should move from pixels 0-7 to 20-27. Applied after the view, the same 20 would
    // be added to normalized coordinates, where the visible range is only -1 to 1, and nothing
    // would appear.
    drawFan(target, quad({{0, 0}, {8, 8}}, Colors::Red), states);
    EXPECT_EQ(pixelAt(target, 4, 4), Black);
    EXPECT_EQ(pixelAt(target, 24, 4), (Rgba{255, 0, 0, 255}));
}

// With the view over the whole target, world (0, 0) is the top-left corner and (width, height)
// the bottom-right one, on the window's own framebuffer.
TEST_F(RenderTargetTest, TheWholeViewPutsTheOriginTopLeftAndTheSizeBottomRight) {
    WindowTarget window(GlTest::window());
    viewWhole(window);
    window.clear(Colors::Black);
    const float w = static_cast<float>(window.getSize().x);
    const float h = static_cast<float>(window.getSize().y);
    // Two triangles with legs of two pixels sit in opposite corners. The centre of pixel (0, 0) is
    // inside the first, while (3, 3) is already outside, so even a shift of a few pixels fails.
    // The far pixel (639, 479) relies on a window of 640 by 480.
    const Vertex corners[] = {{{0, 0}, Colors::Red},      {{2, 0}, Colors::Red},
                              {{0, 2}, Colors::Red},      {{w, h}, Colors::Lime},
                              {{w - 2, h}, Colors::Lime}, {{w, h - 2}, Colors::Lime}};
    window.draw(PrimitiveType::Triangles, corners, 6, {});
    EXPECT_EQ(pixelAt(window, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(window, 639, 479), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(window, 3, 3), Black);
    EXPECT_EQ(pixelAt(window, 636, 476), Black);
}

TEST_F(RenderTargetTest, AnAlphaTextureDrawsThroughTheAlphaShader) {
    // Created without pixels, so its one texel has no value to rely on until the update below
    // writes it.
    gorv::Texture alpha(gorv::Texture::Format::Alpha, {1, 1}, nullptr);
    const unsigned char half = 128;
    alpha.update(&half, {{0, 0}, {1, 1}});
    RenderStates states;
    states.texture = &alpha;
    drawFan(target, quad({{0, 0}, {64, 64}}, Colors::White), states);
    // White at alpha 128/255 over black; the default shader would give red alone.
    EXPECT_TRUE(isNear(pixelAt(target, 32, 32), {128, 128, 128, 255}));
}

// The built-in shader multiplies the texture by the vertex colour, which defaults to black.
TEST_F(RenderTargetTest, ATexturedQuadShowsTheTextureOnlyWithWhiteVertices) {
    const unsigned char orange[4] = {255, 128, 0, 255};
    const gorv::Texture texture(gorv::Image(glm::uvec2(1, 1), orange));
    RenderStates states;
    states.texture = &texture;
    drawFan(target, quad({{0, 0}, {32, 64}}, Vertex{}.color), states);
    drawFan(target, quad({{32, 0}, {64, 64}}, Colors::White), states);
    EXPECT_EQ(pixelAt(target, 16, 32), Black);
    EXPECT_EQ(pixelAt(target, 48, 32), (Rgba{255, 128, 0, 255}));
}

TEST_F(RenderTargetTest, ACallersShaderGetsTheTransformAndNoColour) {
    // Declares only the position and the transform, so the draw has to cope with a shader that has
    // no colour, texture coordinates or sampler. The vector stands left of the matrix, as in the
    // built-in shader. The two black pixels checked below show that the quad was placed by
    // u_transform and doesn't just fill the target.
    gorv::Shader green("#version 100\n"
                       "attribute vec2 a_position;\n"
                       "uniform mat3 u_transform;\n"
                       "void main(void) {\n"
                       "  gl_Position = vec4((vec3(a_position, 1) * u_transform).xy, 0, 1);\n"
                       "}\n",
                       "#version 100\n"
                       "precision mediump float;\n"
                       "void main(void) { gl_FragColor = vec4(0, 1, 0, 1); }\n");
    RenderStates states;
    states.shader = &green;
    drawFan(target, quad({{16, 16}, {32, 32}}, Colors::Red), states);
    EXPECT_EQ(pixelAt(target, 20, 20), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(target, 8, 8), Black);
    EXPECT_EQ(pixelAt(target, 40, 40), Black);
}

// Even a draw of no vertices applies its blend settings, and these stay in OpenGL afterwards,
// while blending itself is switched off and no program stays current. Only the colour equation and
// the alpha destination factor are changed, so the other queries show that colour and alpha are
// set separately and keep their defaults.
TEST_F(RenderTargetTest, LeavesBlendingOffNoProgramAndTheBlendSettingsOfTheDraw) {
    RenderStates states;
    states.blendMode.colorEquation = BlendEquation::ReverseSubtract;
    states.blendMode.alphaDstFactor = BlendFactor::DstAlpha;
    // C++ has no arrays of length zero, so one unused element provides the pointer and the count
    // of 0 keeps it from being drawn.
    const Vertex none[1] = {};
    target.draw(PrimitiveType::Triangles, none, 0, states);
    EXPECT_EQ(pixelAt(target, 0, 0), Black);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(glInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_REVERSE_SUBTRACT);
    EXPECT_EQ(glInteger(GL_BLEND_EQUATION_ALPHA), GL_FUNC_ADD);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_ALPHA), GL_DST_ALPHA);

    const unsigned short noIndices[1] = {};
    target.draw(PrimitiveType::Triangles, none, 0, noIndices, 0, {});
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    Rgba expected;
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}
class RenderTargetBlend : public RenderTargetTest,
                          public ::testing::WithParamInterface<BlendCase> {};

constexpr BlendMode sameForBoth(BlendFactor source, BlendFactor destination,
                                BlendEquation equation) {
    return {source, destination, equation, source, destination, equation};
}

// The source (60, 40, 200, 128) over the destination (100, 150, 50, 255).
TEST_P(RenderTargetBlend, MixesTheSourceIntoTheDestination) {
    // Each case needs this destination, because the expected bytes are worked out from it and the
    // source colour.
    target.clear(Color(100, 150, 50, 255));
    RenderStates states;
    states.blendMode = GetParam().mode;
    drawFan(target, quad({{0, 0}, {64, 64}}, Color(60, 40, 200, 128)), states);
    EXPECT_TRUE(isNear(pixelAt(target, 32, 32), GetParam().expected));
}

// Default blending weighs red as 60 * 128/255 + 100 * 127/255 = 80, but takes the source alpha in
// full: 128 + 127 = 255. Results are clamped to 0 to 255, so Add turns an alpha of 383 into 255,
// and Subtract turns 60 - 100 into 0. ReverseSubtract takes the source from the destination, 100 -
// 60 = 40. Multiply gives 60 * 100/255 = 23.5 for red, which is where the tolerance of isNear is
// needed.
INSTANTIATE_TEST_SUITE_P(
    Modes, RenderTargetBlend,
    ::testing::Values(
        BlendCase{"DefaultAlphaBlending", BlendMode{}, {80, 95, 125, 255}},
        BlendCase{"Replace",
                  sameForBoth(BlendFactor::One, BlendFactor::Zero, BlendEquation::Add),
                  {60, 40, 200, 128}},
        BlendCase{"Add",
                  sameForBoth(BlendFactor::One, BlendFactor::One, BlendEquation::Add),
                  {160, 190, 250, 255}},
        BlendCase{"Subtract",
                  sameForBoth(BlendFactor::One, BlendFactor::One, BlendEquation::Subtract),
                  {0, 0, 150, 0}},
        BlendCase{"ReverseSubtract",
                  sameForBoth(BlendFactor::One, BlendFactor::One, BlendEquation::ReverseSubtract),
                  {40, 110, 0, 127}},
        BlendCase{"Multiply",
                  sameForBoth(BlendFactor::DstColor, BlendFactor::Zero, BlendEquation::Add),
                  {24, 24, 39, 128}},
        BlendCase{"KeepDestination",
                  sameForBoth(BlendFactor::Zero, BlendFactor::One, BlendEquation::Add),
                  {100, 150, 50, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// A black and a white texel stretched over the target's width.
TEST_F(RenderTargetTest, NearestAndLinearFilteringShowInTheSampledPixels) {
    const unsigned char texels[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    gorv::Texture texture(gorv::Texture::Format::Rgba, {2, 1}, texels);
    RenderStates states;
    states.texture = &texture;
    const std::vector<Vertex> whole = quad({{0, 0}, {64, 64}}, Colors::White);
    drawFan(target, whole, states);
    // Without smoothing the change is sharp: the centre of pixel 31 has u = 0.492, in the black
    // texel, and that of pixel 32 has u = 0.508, in the white one.
    EXPECT_EQ(pixelAt(target, 31, 10), Black);
    EXPECT_EQ(pixelAt(target, 32, 10), (Rgba{255, 255, 255, 255}));

    texture.setSmooth(true);
    drawFan(target, whole, states);
    // Linear weights at the pixel centre u = (x + 0.5) / 64 between texel centres; OpenGL's
    // default wrap mode repeats, so the edges blend with the texel on the other side.
    for (int x : {8, 31, 32, 56}) {
        // Position counted in texels, with 0 at the black centre and 1 at the white one. For x = 8
        // it is -0.234, so the left neighbour is texel -1, which repeats the white one, with a
        // weight of 0.234 and a grey of 60. For x = 56 it is 1.266, which leaves white a weight of
        // 0.734 and a grey of 187.
        const float texel = (static_cast<float>(x) + 0.5f) / 64.0f * 2.0f - 0.5f;
        const float left = std::floor(texel);
        const float towardsRight = texel - left;
        // Adding 2 keeps the argument from going negative, since fmod(-1, 2) is -1 and would not
        // equal 1.
        const bool leftIsWhite = std::fmod(left + 2.0f, 2.0f) == 1.0f;
        const float white = leftIsWhite ? 1.0f - towardsRight : towardsRight;
        const int grey = static_cast<int>(white * 255.0f + 0.5f);
        EXPECT_TRUE(isNear(pixelAt(target, x, 10), {grey, grey, grey, 255}, 2)) << x;
    }
}

// spoil puts wrong values into otherwise valid states or into the primitive type, and line is
// where the assertion is expected to fail in the render target's source. Moving those assertions
// to other lines there means changing the numbers in the table below.
struct EnumCase {
    const char* name;
    std::function<void(RenderStates&, PrimitiveType&)> spoil;
    unsigned line;
};
void PrintTo(const EnumCase& c, std::ostream* os) {
    *os << c.name;
}
class RenderTargetDeathTest : public RenderTargetTest,
                              public ::testing::WithParamInterface<EnumCase> {};

TEST_P(RenderTargetDeathTest, AnEnumeratorOutsideItsTableStopsTheDraw) {
    RenderStates states;
    PrimitiveType type = PrimitiveType::Triangles;
    GetParam().spoil(states, type);
    const std::vector<Vertex> vertices = quad({{0, 0}, {8, 8}}, Colors::Red);
    // The draw runs in a child process, so its abort doesn't end the test program, and the message
    // it prints is matched against the file and line. GoogleTest runs suites whose names end in
    // DeathTest before the others.
    EXPECT_DEATH(target.draw(type, vertices.data(), 3, states),
                 gorv::test::assertionLine("false", "src/Graphics/RenderTarget", GetParam().line));
}

// The cast lets a number through that no enumerator has, which is how such a value can reach the
// lookup tables at all.
template <typename Enum> Enum outside(int value) {
    return static_cast<Enum>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RenderTargetDeathTest,
    ::testing::Values(
        EnumCase{"BlendFactorTen",
                 [](RenderStates& s, PrimitiveType&) {
                     s.blendMode.colorDstFactor = outside<BlendFactor>(10);
                 },
                 65},
        EnumCase{"NegativeBlendFactor",
                 [](RenderStates& s, PrimitiveType&) {
                     s.blendMode.alphaSrcFactor = outside<BlendFactor>(-1);
                 },
                 65},
        EnumCase{"BlendEquationThree",
                 [](RenderStates& s, PrimitiveType&) {
                     s.blendMode.colorEquation = outside<BlendEquation>(3);
                 },
                 49},
        EnumCase{"NegativeBlendEquation",
                 [](RenderStates& s, PrimitiveType&) {
                     s.blendMode.alphaEquation = outside<BlendEquation>(-1);
                 },
                 49},
        EnumCase{"PrimitiveTypeSeven",
                 [](RenderStates&, PrimitiveType& t) { t = outside<PrimitiveType>(7); }, 40},
        EnumCase{"NegativePrimitiveType",
                 [](RenderStates&, PrimitiveType& t) { t = outside<PrimitiveType>(-1); }, 40},
        // The equations are looked up before the factors, the factors before the primitive.
        EnumCase{"EquationBeforeFactor",
                 [](RenderStates& s, PrimitiveType& t) {
                     // All three kinds are wrong at once, and only the first lookup to fail can
                     // report. The expected line is the one for equations, although the equation
                     // spoiled here belongs to alpha and the factor to colour, so both equations
                     // must come before any factor.
                     s.blendMode.colorSrcFactor = outside<BlendFactor>(10);
                     s.blendMode.alphaEquation = outside<BlendEquation>(3);
                     t = outside<PrimitiveType>(7);
                 },
                 49},
        EnumCase{"FactorBeforePrimitive",
                 [](RenderStates& s, PrimitiveType& t) {
                     s.blendMode.alphaDstFactor = outside<BlendFactor>(10);
                     t = outside<PrimitiveType>(7);
                 },
                 65}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
