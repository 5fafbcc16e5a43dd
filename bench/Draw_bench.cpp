#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <vector>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/Window.hpp>
#include <gorv/System/WindowConfig.hpp>

#include "support/TestTargets.hpp"

// Run under an X server: xvfb-run -a build/bench/bench/gorv_draw_bench

namespace {

using gorv::Vertex;

constexpr glm::ivec2 TargetSize{512, 512};
constexpr float QuadSize = 4.0f;

// The built-in default shader's work, written compactly.
const char* const VertexSource =
    "#version 100\n"
    "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoords;\n"
    "varying vec4 v_color; varying vec2 v_texCoords; uniform mat3 u_transform;\n"
    "void main(void) {\n"
    "  v_texCoords = a_texCoords; v_color = a_color;\n"
    "  gl_Position = vec4((vec3(a_position, 1) * u_transform).xy, 0, 1);\n"
    "}\n";
const char* const FragmentSource =
    "#version 100\n"
    "precision mediump float; varying vec4 v_color; varying vec2 v_texCoords;\n"
    "uniform sampler2D u_texture;\n"
    "void main(void) { gl_FragColor = texture2D(u_texture, v_texCoords) * v_color; }\n";

std::unique_ptr<gorv::Window> openWindow() {
    auto window = std::make_unique<gorv::Window>();
    window->init(gorv::WindowConfig{"gorv draw bench", {64, 64}});
    return window;
}

// The window's context, a framebuffer object to draw into with the view over it, and the shader
// and texture that every variant draws with, so that all of them run the same program.
struct Scene {
    std::unique_ptr<gorv::Window> window = openWindow();
    gorv::test::FramebufferTarget target{TargetSize};
    gorv::Shader shader{VertexSource, FragmentSource};
    gorv::Texture texture{glm::ivec2(1, 1)};
    gorv::View view{gorv::Rect<float>{{0.0f, 0.0f}, glm::vec2(TargetSize)}};

    Scene() {
        target.setView(view);
        target.activate();
    }

    gorv::RenderStates states() {
        gorv::RenderStates states;
        states.shader = &shader;
        states.texture = &texture;
        return states;
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

// The four corners of quad number i, spread over the target, as a triangle fan.
void appendQuad(std::vector<Vertex>& vertices, int i) {
    const float x = static_cast<float>(i * 7 % 500);
    const float y = static_cast<float>(i * 13 % 500);
    const gorv::Color color = gorv::Colors::Coral;
    vertices.push_back({{x, y}, color, {0, 0}});
    vertices.push_back({{x + QuadSize, y}, color, {1, 0}});
    vertices.push_back({{x + QuadSize, y + QuadSize}, color, {1, 1}});
    vertices.push_back({{x, y + QuadSize}, color, {0, 1}});
}

GLuint currentName(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

// One 4-vertex draw through RenderTarget::draw: its own buffers, uniforms, blending, attributes.
void renderTargetDraw(benchmark::State& state) {
    Scene& s = scene();
    std::vector<Vertex> quad;
    appendQuad(quad, 1);
    for (auto _ : state)
        s.target.draw(gorv::PrimitiveType::TriangleFan, quad.data(), 4, s.states());
    glFinish();
}
BENCHMARK(renderTargetDraw);

struct Attribute {
    const char* name;
    GLint components;
    std::size_t offset;
};
const Attribute Attributes[] = {{"a_position", 2, offsetof(Vertex, position)},
                                {"a_color", 4, offsetof(Vertex, color)},
                                {"a_texCoords", 2, offsetof(Vertex, texCoords)}};

// The OpenGL calls that RenderTarget::draw makes, written out, with the same look-ups and
// buffers per draw: what is left is the framework's own overhead.
void directGlDraw(benchmark::State& state) {
    Scene& s = scene();
    gorv::Shader::bind(&s.shader);
    const GLuint program = currentName(GL_CURRENT_PROGRAM);
    gorv::Texture::bind(&s.texture);
    const GLuint texture = currentName(GL_TEXTURE_BINDING_2D);
    gorv::Shader::bind(nullptr);
    const GLuint framebuffer = s.target.getHandle();
    std::vector<Vertex> quad;
    appendQuad(quad, 1);
    const glm::mat3 transform(1.0f);

    for (auto _ : state) {
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vertex), nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, 4 * sizeof(Vertex), quad.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

        if (currentName(GL_FRAMEBUFFER_BINDING) != framebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Each uniform set under a program switch that is undone afterwards.
        GLuint previous = currentName(GL_CURRENT_PROGRAM);
        glUseProgram(program);
        const GLint textureLocation = glGetUniformLocation(program, "u_texture");
        glUseProgram(previous);
        previous = currentName(GL_CURRENT_PROGRAM);
        glUseProgram(program);
        const glm::mat3 matrix = transform * s.view.getTransform();
        glUniformMatrix3fv(glGetUniformLocation(program, "u_transform"), 1, GL_FALSE,
                           &matrix[0][0]);
        glUseProgram(previous);

        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(textureLocation, 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        for (const Attribute& a : Attributes) {
            const auto location = static_cast<GLuint>(glGetAttribLocation(program, a.name));
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(a.offset));
        }
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        for (const Attribute& a : Attributes)
            glDisableVertexAttribArray(static_cast<GLuint>(glGetAttribLocation(program, a.name)));
        glDisable(GL_BLEND);
        glUseProgram(0);
        glDeleteBuffers(2, buffers);
    }
    glFinish();
}
BENCHMARK(directGlDraw);

// Quads drawn one RenderTarget::draw each, against the same quads in one indexed upload and
// draw: the per-draw buffers and state are what the first pays for every quad.
void quadsOneDrawEach(benchmark::State& state) {
    Scene& s = scene();
    const auto quads = static_cast<int>(state.range(0));
    std::vector<Vertex> vertices;
    for (int i = 0; i < quads; ++i)
        appendQuad(vertices, i);
    for (auto _ : state)
        for (int i = 0; i < quads; ++i)
            s.target.draw(gorv::PrimitiveType::TriangleFan, &vertices[4 * i], 4, s.states());
    glFinish();
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(quadsOneDrawEach)->Arg(64)->Arg(1024);

void quadsInOneBatch(benchmark::State& state) {
    Scene& s = scene();
    const auto quads = static_cast<int>(state.range(0));
    std::vector<Vertex> vertices;
    std::vector<unsigned short> indices;
    for (int i = 0; i < quads; ++i) {
        appendQuad(vertices, i);
        const auto first = static_cast<unsigned short>(4 * i);
        for (unsigned short corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<unsigned short>(first + corner));
    }
    for (auto _ : state)
        s.target.draw(gorv::PrimitiveType::Triangles, vertices.data(),
                      static_cast<unsigned int>(vertices.size()), indices.data(),
                      static_cast<unsigned int>(indices.size()), s.states());
    glFinish();
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(quadsInOneBatch)->Arg(64)->Arg(1024);

} // namespace
