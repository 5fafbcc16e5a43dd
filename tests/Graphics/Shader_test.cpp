/*
 * Checks that a shader compiles and links its sources, reports failures on standard error, finds
 * names, writes uniforms and attributes, and assigns texture units when bound. Results are read
 * from OpenGL itself: the helpers get the program's name by binding the shader and then query that
 * program directly. Because they change the current program, tests that check it do so before
 * calling them or bind again afterwards. The failure cases compile the same sources by hand to
 * learn the driver's own log, since its wording can't be written down here.
 */
#include <GL/glew.h>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/Shader.hpp>
#include <gorv/Graphics/Texture.hpp>

#include "support/GlTest.hpp"
#include "support/Stderr.hpp"

namespace {

using gorv::Shader;
using gorv::Texture;
using gorv::test::glInteger;
using gorv::test::GlTest;
using gorv::test::stderrOf;

static_assert(!std::is_copy_constructible_v<Shader> && !std::is_copy_assignable_v<Shader>);

const char* const PlainVertex = "#version 100\n"
                                "attribute vec2 a_position;\n"
                                "void main(void) { gl_Position = vec4(a_position, 0, 1); }\n";
const char* const PlainFragment = "#version 100\n"
                                  "precision mediump float;\n"
                                  "uniform vec4 u_color;\n"
                                  "void main(void) { gl_FragColor = u_color; }\n";
const char* const BrokenVertex = "#version 100\n"
                                 "void main(void) { gl_Position = undeclared; }\n";
// Compiles, but reads a varying that no vertex shader writes: the link fails.
const char* const UnlinkableFragment = "#version 100\n"
                                       "precision mediump float;\n"
                                       "varying vec4 v_missing;\n"
                                       "void main(void) { gl_FragColor = v_missing; }\n";

// One active uniform of each type that a setter writes.
const char* const UniformsVertex =
    "#version 100\n"
    "attribute vec2 a_position;\n"
    "attribute vec2 a_offset;\n"
    "uniform mat3 u_mat3;\n"
    "uniform mat4 u_mat4;\n"
    "uniform vec2 u_vec2;\n"
    "uniform float u_floats[3];\n"
    "uniform vec2 u_vec2s[2];\n"
    "void main(void) {\n"
    "  vec3 p = vec3(a_position + a_offset, 1) * u_mat3;\n"
    "  float z = u_floats[0] + u_floats[1] + u_floats[2];\n"
    "  gl_Position = u_mat4 * vec4(p.xy + u_vec2 + u_vec2s[0] + u_vec2s[1], z, 1);\n"
    "}\n";
// Each uniform feeds into the output, because the linker may drop one that has no effect, and its
// location would then be -1.
const char* const UniformsFragment =
    "#version 100\n"
    "precision mediump float;\n"
    "uniform int u_int;\n"
    "uniform float u_float;\n"
    "uniform vec3 u_vec3;\n"
    "uniform vec4 u_vec4;\n"
    "uniform vec3 u_rgb;\n"
    "uniform vec4 u_rgba;\n"
    "uniform vec3 u_vec3s[2];\n"
    "uniform vec3 u_colors[3];\n"
    "void main(void) {\n"
    "  vec3 sum = u_vec3 + u_rgb + u_vec3s[0] + u_vec3s[1] + u_colors[0] + u_colors[1] + "
    "u_colors[2];\n"
    "  gl_FragColor = vec4(sum, float(u_int) + u_float) + u_vec4 + u_rgba;\n"
    "}\n";

// Both samplers are read, so both stay active. No varying is declared, which lets it link with
// PlainVertex.
const char* const TwoSamplersFragment =
    "#version 100\n"
    "precision mediump float;\n"
    "uniform sampler2D u_first;\n"
    "uniform sampler2D u_second;\n"
    "void main(void) {\n"
    "  gl_FragColor = texture2D(u_first, vec2(0)) + texture2D(u_second, vec2(0));\n"
    "}\n";

// The shader's program name, seen through the current program while it is bound.
GLuint programOf(const Shader& shader) {
    Shader::bind(&shader);
    const auto program = static_cast<GLuint>(glInteger(GL_CURRENT_PROGRAM));
    // Leaves no program current, whatever was current before. Binding a shader that has texture
    // records also sets texture units again.
    Shader::bind(nullptr);
    return program;
}

GLuint textureNameOf(const Texture& texture) {
    const GLint unit = glInteger(GL_ACTIVE_TEXTURE);
    // Works on unit 7, away from the units the tests look at, and then makes the former unit
    // active again. A caller can therefore compare this name with the binding on the active unit
    // in a single expression, whichever side is evaluated first.
    glActiveTexture(GL_TEXTURE7);
    Texture::bind(&texture);
    const auto name = static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_2D));
    glActiveTexture(static_cast<GLenum>(unit));
    return name;
}

template <std::size_t Size>
std::array<float, Size> uniformOf(const Shader& shader, const char* name) {
    // OpenGL writes as many floats as the uniform has components, so Size must be at least that
    // many; what it doesn't write stays 0. A matrix arrives column by column, and an array name
    // without an index gives the first element.
    std::array<float, Size> values{};
    glGetUniformfv(programOf(shader), shader.getUniformLocation(name), values.data());
    return values;
}

// The log that OpenGL itself gives for the stage.
std::string compileLogOf(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    std::vector<char> log(4096);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    return log.data();
}

std::string linkLogOf(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertexSource},
                                       std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and goes away together with the
        // program, so the link below can still use it.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    std::vector<char> log(4096);
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteProgram(program);
    return log.data();
}

// The name OpenGL gives the next program object; Mesa counts names up without reuse.
GLuint nextProgramName() {
    const GLuint probe = glCreateProgram();
    glDeleteProgram(probe);
    // Programs and shader objects draw on the same names in OpenGL, so the guess holds only if the
    // next object created is the program itself and nothing else is created in between.
    return probe + 1;
}

class ShaderTest : public GlTest {};

TEST_F(ShaderTest, WithoutSourcesHoldsNoProgram) {
    const Shader shader(nullptr, nullptr);
    EXPECT_EQ(shader.getUniformLocation("u_color"), -1);
    const Shader other(PlainVertex, PlainFragment);
    // Binds a real program first, so that the 0 found below must come from binding the empty
    // shader.
    Shader::bind(&other);
    Shader::bind(&shader);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
}

TEST_F(ShaderTest, FromAVertexSourceAloneLinksAProgram) {
    const Shader shader(PlainVertex, nullptr);
    EXPECT_NE(programOf(shader), 0u);
    EXPECT_EQ(shader.getAttributeLocation("a_position"), 0);
    EXPECT_EQ(shader.getAttributeLocation("a_missing"), -1);
}

TEST_F(ShaderTest, AStageThatFailsToCompileWritesBothLogsAndThrows) {
    const std::string compileLog = compileLogOf(GL_VERTEX_SHADER, BrokenVertex);
    ASSERT_FALSE(compileLog.empty());
    // A failed stage doesn't stop the load: the compile log is written, the link is still tried
    // and fails, and its log follows. The exception speaks only of the link, so the compile error
    // is found on standard error alone.
    const std::string heading = "Error while compiling Vertexshader:\n" + compileLog + "\n";
    std::string message;
    const std::string errors = stderrOf([&] {
        try {
            Shader shader(BrokenVertex, PlainFragment);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    });
    EXPECT_EQ(message, "Error while linking program");
    ASSERT_EQ(errors.substr(0, heading.size()), heading) << errors;
    const std::string link = errors.substr(heading.size());
    EXPECT_EQ(link.rfind("Error while linking program:\n", 0), 0u) << link;
    // The string compared with is the heading and the closing line feed around an empty log, so a
    // greater length means that OpenGL's link log is there too.
    EXPECT_GT(link.size(), std::string("Error while linking program:\n\n").size()) << link;
    EXPECT_EQ(link.back(), '\n');
}

TEST_F(ShaderTest, AFailedLinkWritesTheLinkLogAndDeletesTheProgram) {
    const std::string log = linkLogOf(PlainVertex, UnlinkableFragment);
    ASSERT_FALSE(log.empty());
    // Has to come after linkLogOf, which uses up names for its own objects.
    const GLuint failedName = nextProgramName();
    const std::string errors = stderrOf(
        [&] { EXPECT_THROW(Shader(PlainVertex, UnlinkableFragment), std::runtime_error); });
    EXPECT_EQ(errors, "Error while linking program:\n" + log + "\n");
    EXPECT_FALSE(glIsProgram(failedName));

    // The same look-out finds a program that linked.
    const GLuint linkedName = nextProgramName();
    const Shader linked(PlainVertex, PlainFragment);
    EXPECT_TRUE(glIsProgram(linkedName));
}

TEST_F(ShaderTest, LoadThatFailsKeepsTheProgramHeld) {
    Shader shader(PlainVertex, PlainFragment);
    const GLuint program = programOf(shader);
    stderrOf([&] { EXPECT_THROW(shader.load(BrokenVertex, nullptr), std::runtime_error); });
    EXPECT_EQ(programOf(shader), program);
    // Loading without sources isn't an error and also leaves the held program in place.
    shader.load(nullptr, nullptr);
    EXPECT_EQ(programOf(shader), program);
}

TEST_F(ShaderTest, LoadOverAProgramDeletesItAndItsTextureRecords) {
    Shader shader(PlainVertex, TwoSamplersFragment);
    const Texture texture(glm::ivec2(1, 1));
    shader.setUniform("u_first", texture);
    const GLuint old = programOf(shader);

    shader.load(PlainVertex, TwoSamplersFragment);
    // OpenGL keeps a deleted program alive for as long as it is current. programOf has left none
    // current, so the old name must be gone at once.
    EXPECT_FALSE(glIsProgram(old));
    // A texture record that outlived the load would make bind select that record's unit. Unit 5
    // staying active shows that no record is left.
    glActiveTexture(GL_TEXTURE5);
    Shader::bind(&shader);
    EXPECT_NE(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(old));
    EXPECT_NE(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE5);
}

TEST_F(ShaderTest, EverySetterWritesItsUniform) {
    Shader shader(UniformsVertex, UniformsFragment);
    shader.setUniform("u_int", 7);
    shader.setUniform("u_float", 0.5f);
    shader.setUniform("u_vec2", glm::vec2(1, 2));
    shader.setUniform("u_vec3", glm::vec3(3, 4, 5));
    shader.setUniform("u_vec4", glm::vec4(6, 7, 8, 9));
    glm::mat3 mat3;
    // Each element gets a different number in memory order, so a transposed or shifted upload
    // would show when the matrix is read back.
    for (int i = 0; i < 9; ++i)
        glm::value_ptr(mat3)[i] = static_cast<float>(i + 1);
    shader.setUniform("u_mat3", mat3);
    glm::mat4 mat4;
    for (int i = 0; i < 16; ++i)
        glm::value_ptr(mat4)[i] = static_cast<float>(i + 10);
    shader.setUniform("u_mat4", mat4);
    const float floats[3] = {0.25f, 0.5f, 0.75f};
    shader.setUniformArray("u_floats", floats, 3);
    const glm::vec2 vec2s[2] = {{1, 2}, {3, 4}};
    shader.setUniformArray("u_vec2s", vec2s, 2);
    const glm::vec3 vec3s[2] = {{1, 2, 3}, {4, 5, 6}};
    shader.setUniformArray("u_vec3s", vec3s, 2);
    shader.setUniform3("u_rgb", gorv::Color(0.1f, 0.2f, 0.3f, 0.4f));
    shader.setUniform4("u_rgba", gorv::Color(0.5f, 0.6f, 0.7f, 0.8f));
    const gorv::Color colors[3] = {
        {0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}, {0.7f, 0.8f, 0.9f, 1.0f}};
    shader.setUniformArray3("u_colors", colors, 3);

    GLint intValue = -1;
    glGetUniformiv(programOf(shader), shader.getUniformLocation("u_int"), &intValue);
    EXPECT_EQ(intValue, 7);
    EXPECT_EQ(uniformOf<1>(shader, "u_float"), (std::array<float, 1>{0.5f}));
    EXPECT_EQ(uniformOf<2>(shader, "u_vec2"), (std::array<float, 2>{1, 2}));
    EXPECT_EQ(uniformOf<3>(shader, "u_vec3"), (std::array<float, 3>{3, 4, 5}));
    EXPECT_EQ(uniformOf<4>(shader, "u_vec4"), (std::array<float, 4>{6, 7, 8, 9}));
    EXPECT_EQ(uniformOf<9>(shader, "u_mat3"), (std::array<float, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(
        uniformOf<16>(shader, "u_mat4"),
        (std::array<float, 16>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
    // Reading the last element shows that the whole count was written and not just the first
    // element.
    EXPECT_EQ(uniformOf<1>(shader, "u_floats[2]"), (std::array<float, 1>{0.75f}));
    EXPECT_EQ(uniformOf<2>(shader, "u_vec2s[1]"), (std::array<float, 2>{3, 4}));
    EXPECT_EQ(uniformOf<3>(shader, "u_vec3s[1]"), (std::array<float, 3>{4, 5, 6}));
    // The uniform has three components, so the fourth value is the 0 that uniformOf started with
    // and not the colour's alpha of 0.4.
    EXPECT_EQ(uniformOf<4>(shader, "u_rgb"), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.0f}));
    EXPECT_EQ(uniformOf<4>(shader, "u_rgba"), (std::array<float, 4>{0.5f, 0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(uniformOf<3>(shader, "u_colors[0]"), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(uniformOf<3>(shader, "u_colors[2]"), (std::array<float, 3>{0.7f, 0.8f, 0.9f}));
}

TEST_F(ShaderTest, ArraySettersWithACountOfZeroChangeNothing) {
    Shader shader(UniformsVertex, UniformsFragment);
    const gorv::Color red = gorv::Colors::Red;
    shader.setUniformArray3("u_colors", &red, 1);
    shader.setUniformArray3("u_colors", nullptr, 0);
    // The cast picks the float version, since a bare nullptr would fit the vec2 and vec3 versions
    // equally well. With a count of 0 the pointer has nothing to point at.
    shader.setUniformArray("u_floats", static_cast<const float*>(nullptr), 0);
    EXPECT_EQ(uniformOf<3>(shader, "u_colors[0]"), (std::array<float, 3>{1, 0, 0}));
}

TEST_F(ShaderTest, SetAttributeSetsTheConstantValueOfTheAttribute) {
    const Shader shader(UniformsVertex, UniformsFragment);
    shader.setAttribute("a_offset", glm::vec2(3, 4));
    // The query writes four floats, however many the attribute was given.
    float value[4] = {};
    glGetVertexAttribfv(static_cast<GLuint>(shader.getAttributeLocation("a_offset")),
                        GL_CURRENT_VERTEX_ATTRIB, value);
    EXPECT_EQ(value[0], 3.0f);
    EXPECT_EQ(value[1], 4.0f);
}

// The view's own characters are looked up, not the text that follows them in memory.
TEST_F(ShaderTest, ANameIsTheViewsCharacters) {
    const Shader shader(UniformsVertex, UniformsFragment);
    const std::string_view longer = "u_floatXYZ";
    // The shortened view isn't followed by a null character but by XYZ, so passing its pointer on
    // as a C string would look for u_floatXYZ and give -1. The next check rules out that both
    // sides are -1.
    EXPECT_EQ(shader.getUniformLocation(longer.substr(0, 7)), shader.getUniformLocation("u_float"));
    EXPECT_NE(shader.getUniformLocation("u_float"), -1);
    const std::string longName(80, 'x');
    EXPECT_EQ(shader.getUniformLocation(longName), -1);
}

// The values serve as indices into the array of shaders in the test and into the names in nameOf,
// so the order must stay the same in all three places.
enum class Current { None, Other, Own };
class ShaderSetterRestores : public GlTest, public ::testing::WithParamInterface<Current> {};

TEST_P(ShaderSetterRestores, TheProgramThatWasCurrent) {
    const Shader shader(PlainVertex, PlainFragment);
    const Shader other(PlainVertex, PlainFragment);
    const Shader* current[] = {nullptr, &other, &shader};
    Shader::bind(current[static_cast<int>(GetParam())]);
    const GLint before = glInteger(GL_CURRENT_PROGRAM);

    // OpenGL writes a uniform to the current program, so the setter has to work with its own
    // program and put the former one back. In the Own case the shader was already current and must
    // stay so.
    shader.setUniform4("u_color", gorv::Colors::Lime);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), before);
    shader.getUniformLocation("u_color");
    shader.getAttributeLocation("a_position");
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), before);
    // Comes last because uniformOf leaves no program current.
    EXPECT_EQ(uniformOf<4>(shader, "u_color"), (std::array<float, 4>{0, 1, 0, 1}));
}

std::string nameOf(const ::testing::TestParamInfo<Current>& info) {
    const char* const names[] = {"None", "Other", "Own"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WhenCurrentIs, ShaderSetterRestores,
                         ::testing::Values(Current::None, Current::Other, Current::Own), nameOf);

TEST_F(ShaderTest, BindGivesTextureUnitsInAscendingLocationOrder) {
    Shader shader(PlainVertex, TwoSamplersFragment);
    const int first = shader.getUniformLocation("u_first");
    const int second = shader.getUniformLocation("u_second");
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    // The linker decides the locations, so the test finds out which sampler has the lower one
    // instead of assuming the order of declaration.
    const char* lower = first < second ? "u_first" : "u_second";
    const char* higher = first < second ? "u_second" : "u_first";
    const Texture lowerTexture(glm::ivec2(1, 1));
    const Texture higherTexture(glm::ivec2(1, 1));
    const Texture replaced(glm::ivec2(1, 1));
    // The higher location is set first and set twice. If units followed the order of the calls, it
    // would get unit 0, and if the first record were kept, the replaced texture would appear
    // there.
    shader.setUniform(higher, replaced);
    shader.setUniform(higher, higherTexture);
    shader.setUniform(lower, lowerTexture);
    // The name has no location, so it must not add a record; one at -1 would sort first and push
    // both samplers up a unit.
    shader.setUniform("u_missing", replaced);

    Shader::bind(&shader);
    // With two records, bind ends on the second unit and leaves that one active.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    GLint lowerUnit = -1, higherUnit = -1;
    glGetUniformiv(programOf(shader), shader.getUniformLocation(lower), &lowerUnit);
    glGetUniformiv(programOf(shader), shader.getUniformLocation(higher), &higherUnit);
    EXPECT_EQ(lowerUnit, 0);
    EXPECT_EQ(higherUnit, 1);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textureNameOf(lowerTexture)));
    glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textureNameOf(higherTexture)));
}

TEST_F(ShaderTest, BindWithoutRecordsLeavesTheActiveUnit) {
    const Shader shader(PlainVertex, PlainFragment);
    const GLuint program = programOf(shader);
    // Unit 3 is one that a bind counting up from 0 would not arrive at here, so finding it still
    // active shows that bind left it alone.
    glActiveTexture(GL_TEXTURE3);
    Shader::bind(&shader);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
}

TEST_F(ShaderTest, BindOfNullMakesNoProgramCurrentAndLeavesTheTextures) {
    Shader shader(PlainVertex, TwoSamplersFragment);
    const Texture texture(glm::ivec2(1, 1));
    shader.setUniform("u_first", texture);
    Shader::bind(&shader);
    const GLint unit = glInteger(GL_ACTIVE_TEXTURE);
    const GLint bound = glInteger(GL_TEXTURE_BINDING_2D);

    Shader::bind(nullptr);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), unit);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), bound);
    // Makes sure a texture really was bound; otherwise the comparison above could hold with 0 on
    // both sides.
    EXPECT_NE(bound, 0);
}

} // namespace
