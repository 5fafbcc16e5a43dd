#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/Window.hpp>
#include <gorv/System/WindowConfig.hpp>

#include "support/Measure.hpp"
#include "support/Quads.hpp"
#include "support/TestTargets.hpp"

// Quads drawn into a 512 by 512 framebuffer object: through RenderTarget::draw one quad a draw,
// beside the same OpenGL calls written out; one draw each beside one batched draw; and the growth
// of both with the number of quads. Every iteration ends with glFinish, so that the driver's
// deferred work (llvmpipe rasterises on its own threads) is in the time. Needs an X server.
namespace {

using gorv::Vertex;
using gorv::bench::QuadVertices;
using gorv::bench::registerQuads;

constexpr glm::ivec2 TargetSize{gorv::bench::TargetSide, gorv::bench::TargetSide};

Vertex vertex(const gorv::bench::Corner& corner) {
    return {{corner.x, corner.y}, gorv::Colors::Coral, {corner.u, corner.v}};
}

std::vector<Vertex> fans(std::size_t quads) {
    return gorv::bench::quadVertices<Vertex>(quads, gorv::bench::FanCorners, vertex);
}

std::vector<Vertex> triangles(std::size_t quads) {
    return gorv::bench::quadVertices<Vertex>(quads, gorv::bench::TriangleCorners, vertex);
}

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

    Scene();

    static Scene& instance() {
        static Scene scene;
        return scene;
    }
    static void finish() { glFinish(); }

    gorv::RenderStates states() {
        gorv::RenderStates states;
        states.shader = &shader;
        states.texture = &texture;
        return states;
    }
};

// The driver compiles what a draw needs at its first use: one draw of each kind warms it up.
Scene::Scene() {
    target.setView(view);
    target.activate();
    const std::vector<Vertex> quad = fans(1);
    target.draw(gorv::PrimitiveType::TriangleFan, quad.data(), QuadVertices, states());
    const std::vector<Vertex> batch = triangles(1);
    target.draw(gorv::PrimitiveType::Triangles, batch.data(),
                static_cast<unsigned int>(batch.size()), states());
    glFinish();
}

void drawOneEach(Scene& s, const std::vector<Vertex>& fans) {
    for (std::size_t first = 0; first < fans.size(); first += QuadVertices)
        s.target.draw(gorv::PrimitiveType::TriangleFan, &fans[first], QuadVertices, s.states());
}

void drawBatched(Scene& s, const std::vector<Vertex>& triangles) {
    s.target.draw(gorv::PrimitiveType::Triangles, triangles.data(),
                  static_cast<unsigned int>(triangles.size()), s.states());
}

GLuint currentName(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

struct Attribute {
    const char* name;
    GLint components;
    std::size_t offset;
};
const Attribute Attributes[] = {{"a_position", 2, offsetof(Vertex, position)},
                                {"a_color", 4, offsetof(Vertex, color)},
                                {"a_texCoords", 2, offsetof(Vertex, texCoords)}};

// The OpenGL calls that RenderTarget::draw makes for one quad, written out, with the same
// look-ups and buffers per draw: what is left is the framework's own overhead.
class DirectGl {
public:
    explicit DirectGl(Scene& s) : m_scene(s) {
        gorv::Shader::bind(&s.shader);
        m_program = currentName(GL_CURRENT_PROGRAM);
        gorv::Texture::bind(&s.texture);
        m_texture = currentName(GL_TEXTURE_BINDING_2D);
        gorv::Shader::bind(nullptr);
    }

    void draw(const Vertex* quad) const {
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, QuadVertices * sizeof(Vertex), nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, QuadVertices * sizeof(Vertex), quad);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

        if (currentName(GL_FRAMEBUFFER_BINDING) != m_scene.target.getHandle())
            glBindFramebuffer(GL_FRAMEBUFFER, m_scene.target.getHandle());
        // Each uniform set under a program switch that is undone afterwards.
        GLuint previous = currentName(GL_CURRENT_PROGRAM);
        glUseProgram(m_program);
        const GLint textureLocation = glGetUniformLocation(m_program, "u_texture");
        glUseProgram(previous);
        previous = currentName(GL_CURRENT_PROGRAM);
        glUseProgram(m_program);
        const glm::mat3 matrix = glm::mat3(1.0f) * m_scene.view.getTransform();
        glUniformMatrix3fv(glGetUniformLocation(m_program, "u_transform"), 1, GL_FALSE,
                           &matrix[0][0]);
        glUseProgram(previous);

        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(textureLocation, 0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        for (const Attribute& a : Attributes) {
            const auto location = static_cast<GLuint>(glGetAttribLocation(m_program, a.name));
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(a.offset));
        }
        glDrawArrays(GL_TRIANGLE_FAN, 0, QuadVertices);
        for (const Attribute& a : Attributes)
            glDisableVertexAttribArray(static_cast<GLuint>(glGetAttribLocation(m_program, a.name)));
        glDisable(GL_BLEND);
        glUseProgram(0);
        glDeleteBuffers(2, buffers);
    }

private:
    Scene& m_scene;
    GLuint m_program = 0;
    GLuint m_texture = 0;
};

void registerAll() {
    const std::size_t frame = gorv::bench::QuadsPerFrame;
    registerQuads<Scene>("quadPerDraw/gorv::RenderTarget::draw", frame,
                         [quads = fans(frame)](Scene& s) { drawOneEach(s, quads); });
    registerQuads<Scene>(
        "quadPerDraw/baseline:the same GL calls", frame, [quads = fans(frame)](Scene& s) {
            static const DirectGl gl(s);
            for (std::size_t first = 0; first < quads.size(); first += QuadVertices)
                gl.draw(&quads[first]);
        });
    const std::size_t many = gorv::bench::BatchedQuads;
    registerQuads<Scene>("quads1000/gorv:one draw each", many,
                         [quads = fans(many)](Scene& s) { drawOneEach(s, quads); });
    registerQuads<Scene>("quads1000/baseline:gorv one batched draw", many,
                         [quads = triangles(many)](Scene& s) { drawBatched(s, quads); });
    // The batched draw again, in the group whose peer is SFML's batch.
    registerQuads<Scene>("quads1000Batched/gorv::RenderTarget::draw triangles", many,
                         [quads = triangles(many)](Scene& s) { drawBatched(s, quads); });
    for (const std::size_t n : gorv::bench::CurveQuads) {
        registerQuads<Scene>("quadsCurve/oneDrawEach/" + std::to_string(n), n,
                             [quads = fans(n)](Scene& s) { drawOneEach(s, quads); });
        registerQuads<Scene>("quadsCurve/batched/" + std::to_string(n), n,
                             [quads = triangles(n)](Scene& s) { drawBatched(s, quads); });
    }
}

const int registered = (registerAll(), 0);

} // namespace
