#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string_view>

namespace gorv {

struct Color;
class Texture;

// One OpenGL program built from GLSL text, with typed uniform setters and a record of the
// texture of each sampler uniform, which bind hands to consecutive texture units. Every setter
// leaves the current program as it found it. A name that is no active uniform of the program is
// ignored. Every operation needs the window's OpenGL context.
class Shader {
public:
    // The stage of one source text.
    enum class Type { Vertex = 0, Fragment = 1 };

    // Holds no program.
    Shader() = default;
    // See load.
    Shader(const char* vertexShaderCode, const char* fragmentShaderCode);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Builds a program from the stages whose sources are not null; with both null nothing
    // happens. A stage that fails to compile writes its log to std::cerr; a program that fails
    // to link writes its log and throws std::runtime_error, and the shader keeps what it held.
    // A new program replaces the one held, which is deleted with its texture records.
    void load(const char* vertexShaderCode, const char* fragmentShaderCode);

    void setUniform(std::string_view name, int value) const;
    void setUniform(std::string_view name, float value) const;
    void setUniform(std::string_view name, glm::vec2 value) const;
    void setUniform(std::string_view name, glm::vec3 value) const;
    void setUniform(std::string_view name, glm::vec4 value) const;
    void setUniform(std::string_view name, const glm::mat3& value) const;
    void setUniform(std::string_view name, const glm::mat4& value) const;
    void setUniformArray(std::string_view name, const float* values, unsigned count) const;
    void setUniformArray(std::string_view name, const glm::vec2* values, unsigned count) const;
    void setUniformArray(std::string_view name, const glm::vec3* values, unsigned count) const;
    // Red, green and blue; alpha is dropped.
    void setUniform3(std::string_view name, const Color& color) const;
    void setUniform4(std::string_view name, const Color& color) const;
    // Red, green and blue of each colour.
    void setUniformArray3(std::string_view name, const Color* colors, unsigned count) const;
    // The constant value of a vertex attribute that no array feeds.
    void setAttribute(std::string_view name, const glm::vec2& value) const;

    // Records the texture for the sampler; bind hands it to a unit. The texture must outlive
    // every bind with this record.
    void setUniform(std::string_view name, const Texture& texture);

    // Makes the program current and binds the recorded textures to units 0, 1, 2 ... in
    // ascending order of their uniform locations, pointing each sampler at its unit; the last
    // unit stays active. Null, or a shader without a program, makes no program current.
    static void bind(const Shader* shader);

    // -1 when the program has no active uniform or attribute of that name.
    int getUniformLocation(std::string_view name) const;
    int getAttributeLocation(std::string_view name) const;

private:
    unsigned int m_program = 0;
    std::map<int, const Texture*> m_textures;
};

} // namespace gorv
