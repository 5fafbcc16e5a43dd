#include <GL/glew.h>
#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/Shader.hpp>
#include <gorv/Graphics/Texture.hpp>
#include <gorv/System/Assert.hpp>

namespace gorv {

namespace {

struct Stage {
    GLenum type;
    // In the compile failure's heading.
    const char* word;
};

const Stage Stages[] = {
    {GL_VERTEX_SHADER, "Vertex"},     // Shader::Type::Vertex
    {GL_FRAGMENT_SHADER, "Fragment"}, // Shader::Type::Fragment
};

// Makes a program current for one setter and restores the one that was, also when an exception
// passes. Calls glUseProgram only when the two differ.
class ScopedProgramUse {
public:
    explicit ScopedProgramUse(GLuint program) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_previous);
        if (program != static_cast<GLuint>(m_previous)) {
            glUseProgram(program);
            m_switched = true;
        }
    }
    ~ScopedProgramUse() {
        if (m_switched)
            glUseProgram(static_cast<GLuint>(m_previous));
    }
    ScopedProgramUse(const ScopedProgramUse&) = delete;
    ScopedProgramUse& operator=(const ScopedProgramUse&) = delete;

private:
    GLint m_previous = 0;
    bool m_switched = false;
};

// OpenGL reads names as NUL-terminated text; this copy ends where the view ends, so a view that
// is no whole string is neither read past nor taken for a longer name. Names that fit stay on
// the stack.
class NameText {
public:
    explicit NameText(std::string_view name) {
        if (name.size() < m_short.size()) {
            *std::copy(name.begin(), name.end(), m_short.begin()) = '\0';
            m_text = m_short.data();
        } else {
            m_long.assign(name);
            m_text = m_long.c_str();
        }
    }
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;

    const char* get() const { return m_text; }

private:
    std::array<char, 64> m_short;
    std::string m_long;
    const char* m_text;
};

// Runs call with the uniform's location while the program is current.
template <typename Call> void withUniform(GLuint program, std::string_view name, Call call) {
    const ScopedProgramUse use(program);
    call(glGetUniformLocation(program, NameText(name).get()));
}

// The info log of a shader or program: a buffer of the length OpenGL reports, which counts the
// terminating NUL, and the text up to the first NUL.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 0)));
    getLog(object, length, nullptr, buffer.data());
    return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

// The shader's name, also when it failed to compile: the link then fails and reports.
GLuint compileShader(Shader::Type type, const char* source) {
    const Stage& stage = Stages[static_cast<int>(type)];
    const GLuint shader = glCreateShader(stage.type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0)
        std::cerr << "Error while compiling " << stage.word << "shader:\n"
                  << infoLog(shader, glGetShaderiv, glGetShaderInfoLog) << "\n";
    return shader;
}

// The stage lives on as an attachment and goes with the program.
void attachStage(GLuint program, Shader::Type type, const char* source) {
    if (source == nullptr)
        return;
    const GLuint shader = compileShader(type, source);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint compile(const char* vertexShaderCode, const char* fragmentShaderCode) {
    GORV_ASSERT(vertexShaderCode != nullptr || fragmentShaderCode != nullptr, "src/Graphics/Shader",
                32);
    const GLuint program = glCreateProgram();
    attachStage(program, Shader::Type::Vertex, vertexShaderCode);
    attachStage(program, Shader::Type::Fragment, fragmentShaderCode);
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0)
        return program;
    std::cerr << "Error while linking program:\n"
              << infoLog(program, glGetProgramiv, glGetProgramInfoLog) << "\n";
    glDeleteProgram(program);
    throw std::runtime_error("Error while linking program");
}

} // namespace

Shader::Shader(const char* vertexShaderCode, const char* fragmentShaderCode) {
    load(vertexShaderCode, fragmentShaderCode);
}

Shader::~Shader() {
    // OpenGL defers deleting a program that is still current.
    if (m_program != 0)
        glDeleteProgram(m_program);
}

void Shader::load(const char* vertexShaderCode, const char* fragmentShaderCode) {
    if (vertexShaderCode == nullptr && fragmentShaderCode == nullptr)
        return;
    const GLuint program = compile(vertexShaderCode, fragmentShaderCode);
    // The records' locations belong to the program they were looked up in.
    if (m_program != 0)
        glDeleteProgram(m_program);
    m_program = program;
    m_textures.clear();
}

void Shader::setUniform(std::string_view name, int value) const {
    withUniform(m_program, name, [&](GLint location) { glUniform1i(location, value); });
}

void Shader::setUniform(std::string_view name, float value) const {
    withUniform(m_program, name, [&](GLint location) { glUniform1f(location, value); });
}

void Shader::setUniform(std::string_view name, glm::vec2 value) const {
    withUniform(m_program, name, [&](GLint location) { glUniform2f(location, value.x, value.y); });
}

void Shader::setUniform(std::string_view name, glm::vec3 value) const {
    withUniform(m_program, name,
                [&](GLint location) { glUniform3f(location, value.x, value.y, value.z); });
}

void Shader::setUniform(std::string_view name, glm::vec4 value) const {
    withUniform(m_program, name,
                [&](GLint location) { glUniform4f(location, value.x, value.y, value.z, value.w); });
}

void Shader::setUniform(std::string_view name, const glm::mat3& value) const {
    withUniform(m_program, name, [&](GLint location) {
        glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
    });
}

void Shader::setUniform(std::string_view name, const glm::mat4& value) const {
    withUniform(m_program, name, [&](GLint location) {
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
    });
}

void Shader::setUniformArray(std::string_view name, const float* values, unsigned count) const {
    withUniform(m_program, name, [&](GLint location) {
        glUniform1fv(location, static_cast<GLsizei>(count), values);
    });
}

void Shader::setUniformArray(std::string_view name, const glm::vec2* values, unsigned count) const {
    withUniform(m_program, name, [&](GLint location) {
        glUniform2fv(location, static_cast<GLsizei>(count),
                     reinterpret_cast<const GLfloat*>(values));
    });
}

void Shader::setUniformArray(std::string_view name, const glm::vec3* values, unsigned count) const {
    withUniform(m_program, name, [&](GLint location) {
        glUniform3fv(location, static_cast<GLsizei>(count),
                     reinterpret_cast<const GLfloat*>(values));
    });
}

void Shader::setUniform3(std::string_view name, const Color& color) const {
    withUniform(m_program, name,
                [&](GLint location) { glUniform3f(location, color.r, color.g, color.b); });
}

void Shader::setUniform4(std::string_view name, const Color& color) const {
    withUniform(m_program, name,
                [&](GLint location) { glUniform4f(location, color.r, color.g, color.b, color.a); });
}

void Shader::setUniformArray3(std::string_view name, const Color* colors, unsigned count) const {
    withUniform(m_program, name, [&](GLint location) {
        std::vector<float> rgb(std::size_t{count} * 3);
        for (std::size_t i = 0; i < count; ++i) {
            rgb[3 * i] = colors[i].r;
            rgb[3 * i + 1] = colors[i].g;
            rgb[3 * i + 2] = colors[i].b;
        }
        glUniform3fv(location, static_cast<GLsizei>(count), rgb.data());
    });
}

void Shader::setAttribute(std::string_view name, const glm::vec2& value) const {
    const ScopedProgramUse use(m_program);
    // -1 becomes an index that OpenGL rejects without changing any attribute.
    glVertexAttrib2f(static_cast<GLuint>(getAttributeLocation(name)), value.x, value.y);
}

void Shader::setUniform(std::string_view name, const Texture& texture) {
    withUniform(m_program, name, [&](GLint location) {
        if (location != -1)
            m_textures[location] = &texture;
    });
}

void Shader::bind(const Shader* shader) {
    if (shader == nullptr || shader->m_program == 0) {
        glUseProgram(0);
        return;
    }
    glUseProgram(shader->m_program);
    GLint unit = 0;
    for (const auto& [location, texture] : shader->m_textures) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glUniform1i(location, unit);
        Texture::bind(texture);
        ++unit;
    }
}

int Shader::getUniformLocation(std::string_view name) const {
    return glGetUniformLocation(m_program, NameText(name).get());
}

int Shader::getAttributeLocation(std::string_view name) const {
    return glGetAttribLocation(m_program, NameText(name).get());
}

} // namespace gorv
