/*
 * Clears a framebuffer and draws vertices into it through OpenGL shaders. Each draw overload puts
 * the caller's vertices, and indices if given, into a temporary vertex buffer, binds it and passes
 * on to drawCore, which makes the target current, picks texture and shader, sets the blending and
 * issues the OpenGL call. The white texture and the two built-in shaders, made once in the
 * constructor, stand in for what the render states leave null. After a draw, blending is off and
 * no shader is bound, whatever was set before.
 */
#include <GL/glew.h>
#include <cstddef>
#include <cstdint>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/Graphics/VertexBuffer.hpp>

#include "Graphics/EnumTable.hpp"

// Construction, clearing and drawing; the view operations are in RenderTargetViews.cpp.

namespace gorv {

namespace {

constexpr const char* File = "src/Graphics/RenderTarget";

// Indexed by the enumerators.
const GLenum PrimitiveTypes[] = {GL_POINTS,         GL_LINE_STRIP,   GL_LINE_LOOP, GL_LINES,
                                 GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_TRIANGLES};
const GLenum BlendEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
const GLenum BlendFactors[] = {GL_ZERO,      GL_ONE,
                               GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                               GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                               GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                               GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

GLenum getEnum(PrimitiveType type) {
    return priv::tableRow(PrimitiveTypes, type, File, 40);
}

GLenum getEnum(BlendEquation equation) {
    return priv::tableRow(BlendEquations, equation, File, 49);
}

GLenum getEnum(BlendFactor factor) {
    return priv::tableRow(BlendFactors, factor, File, 65);
}

// Describes one shader input: the name it is looked up by and where its values lie inside a
// Vertex.
struct Attribute {
    const char* name;
    GLint components;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
};

// Two, four and two floats of 4 bytes make 32. A field added to Vertex breaks this on purpose,
// since the attribute table has to be extended with it.
static_assert(sizeof(Vertex) == 32, "a vertex is 32 bytes without gaps");
constexpr GLsizei Stride = sizeof(Vertex);

// These names are the contract with callers' shaders too: an attribute declared under another name
// receives no vertex data here.
const Attribute attributes[] = {
    {"a_position", 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
    {"a_color", 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, color)},
    {"a_texCoords", 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, texCoords)},
};

// GLSL for OpenGL ES 2.0. The vertex shader multiplies the row vector (position, 1) by the
// transform, as the framework's matrices are laid out.
const char* const vertexShaderSource = "#version 100\n"
                                       "attribute vec2 a_position;\n"
                                       "attribute vec4 a_color;\n"
                                       "attribute vec2 a_texCoords;\n"
                                       "varying vec4 v_color;\n"
                                       "varying vec2 v_texCoords;\n"
                                       "uniform mat3 u_transform;\n"
                                       "\n"
                                       "void main(void) {\n"
                                       "  v_texCoords = a_texCoords;\n"
                                       "  v_color = a_color;\n"
                                       "  vec3 worldPosition = vec3(a_position, 1);\n"
                                       "  vec3 normalizedPosition = worldPosition * u_transform;\n"
                                       "  gl_Position = vec4(normalizedPosition.xy, 0, 1);\n"
                                       "  gl_PointSize = 1.0;\n"
                                       "}";

// The two fragment shaders differ only in the line that computes the colour.
#define GORV_FRAGMENT_SHADER(colorLine)                                                            \
    "#version 100\n"                                                                               \
    "precision mediump float;\n"                                                                   \
    "varying vec4 v_color;\n"                                                                      \
    "varying vec2 v_texCoords;\n"                                                                  \
    "uniform sampler2D u_texture;\n"                                                               \
    "\n"                                                                                           \
    "void main(void) {\n"                                                                          \
    "  vec4 color = texture2D(u_texture, v_texCoords);\n" colorLine "\n"                           \
    "}\n"

const char* const defaultFragmentShaderSource =
    GORV_FRAGMENT_SHADER("  gl_FragColor = color * v_color;");
// The vertex colour, its alpha scaled by the texture's alpha.
const char* const alphaFragmentShaderSource =
    GORV_FRAGMENT_SHADER("  gl_FragColor = vec4(v_color.xyz, v_color.a * color.a);");

#undef GORV_FRAGMENT_SHADER

// Sampled as 1.0 in every channel, so multiplying by it changes nothing.
const unsigned char WhitePixel[4] = {255, 255, 255, 255};

// The product is formed in unsigned int and has to fit there: with 32-byte vertices, counts up to
// 134217727 do.
constexpr unsigned int bytesOf(unsigned int count, std::size_t size) {
    return count * static_cast<unsigned int>(size);
}

// Colour and alpha each get their own equation and factors. With GL_FUNC_ADD, GL_SRC_ALPHA and
// GL_ONE_MINUS_SRC_ALPHA, a red of 1.0 at alpha 0.25 over a red of 0.5 gives 1.0 x 0.25 + 0.5 x
// 0.75 = 0.625.
void applyBlendMode(const BlendMode& mode) {
    const GLenum colorEquation = getEnum(mode.colorEquation);
    const GLenum alphaEquation = getEnum(mode.alphaEquation);
    glBlendEquationSeparate(colorEquation, alphaEquation);
    const GLenum colorSrc = getEnum(mode.colorSrcFactor);
    const GLenum colorDst = getEnum(mode.colorDstFactor);
    const GLenum alphaSrc = getEnum(mode.alphaSrcFactor);
    const GLenum alphaDst = getEnum(mode.alphaDstFactor);
    glBlendFuncSeparate(colorSrc, colorDst, alphaSrc, alphaDst);
}

// Locations are looked up on every draw: the shader may be any caller's.
void enableAttributes(const Shader& shader) {
    for (const Attribute& attribute : attributes) {
        const int location = shader.getAttributeLocation(attribute.name);
        // The shader has no active attribute of this name, for instance because it ignores texture
        // coordinates. Cast to GLuint, -1 would be an index OpenGL rejects.
        if (location == -1)
            continue;
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // The last argument is an offset into the array buffer bound at this moment, so the vertex
        // buffer must be bound before this function runs.
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.components, attribute.type,
                              attribute.normalized, Stride,
                              reinterpret_cast<const void*>(attribute.offset));
    }
}

// Enabled arrays outlive the draw; one left on could make a later draw read through a stale
// pointer. It needs the same shader as enableAttributes, to find the same locations.
void disableAttributes(const Shader& shader) {
    for (const Attribute& attribute : attributes) {
        const int location = shader.getAttributeLocation(attribute.name);
        if (location != -1)
            glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

} // namespace

// The initial view covers the whole size, from (0, 0). Both built-in shaders share one vertex
// shader, so they take the same attributes and transform.
RenderTarget::RenderTarget(glm::ivec2 size)
    : m_view(Rect<float>{{0.0f, 0.0f}, glm::vec2(size)}),
      m_whiteTexture(Image(glm::uvec2(1, 1), WhitePixel)) {
    m_defaultShader.load(vertexShaderSource, defaultFragmentShaderSource);
    m_alphaShader.load(vertexShaderSource, alphaFragmentShaderSource);
}

// Asks OpenGL for the bound framebuffer on each call, so a binding changed elsewhere is noticed.
// When the handle already matches, activate() is skipped along with anything else it would set.
void RenderTarget::ensureActive() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (getHandle() != static_cast<GLuint>(bound))
        activate();
}

void RenderTarget::clear(const Color& color) {
    ensureActive();
    glClearColor(color.r, color.g, color.b, color.a);
    // Neither the view nor the viewport limits a clear; it fills the whole framebuffer unless a
    // scissor test is enabled.
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::draw(PrimitiveType type, const Vertex* vertices, unsigned int vertexCount,
                        RenderStates states) {
    // Lives until drawCore has returned, so the data is handed over anew on every call. It must be
    // bound first, because drawCore sets attribute offsets relative to the bound buffer.
    VertexBuffer buffer;
    buffer.buffer(VertexBuffer::Type::Array, bytesOf(vertexCount, sizeof(Vertex)), vertices);
    VertexBuffer::bind(&buffer);
    drawCore(type, vertexCount, nullptr, 0, states);
}

// Indices are 16 bits wide, so one call can reach vertices 0 to 65535. A quad of two triangles
// takes 4 vertices (128 bytes) and 6 indices (12 bytes).
void RenderTarget::draw(PrimitiveType type, const Vertex* vertices, unsigned int vertexCount,
                        const unsigned short* indices, unsigned int indexCount,
                        RenderStates states) {
    VertexBuffer buffer;
    buffer.buffer(VertexBuffer::Type::Array, bytesOf(vertexCount, sizeof(Vertex)), vertices);
    buffer.buffer(VertexBuffer::Type::Element, bytesOf(indexCount, sizeof(unsigned short)),
                  indices);
    VertexBuffer::bind(&buffer);
    drawCore(type, vertexCount, indices, indexCount, states);
}

// Expects the vertex buffer to be bound already. The indices pointer only tells an indexed draw
// from a plain one; its contents are not read here.
void RenderTarget::drawCore(PrimitiveType type, unsigned int vertexCount,
                            const unsigned short* indices, unsigned int indexCount,
                            RenderStates states) {
    ensureActive();
    // With the white pixel, either built-in fragment shader yields the plain vertex colour, so
    // untextured shapes need no shader of their own.
    const Texture& texture = states.texture ? *states.texture : m_whiteTexture;
    Shader* shader = states.shader;
    // A caller's shader is used as it is, even with an alpha texture. Otherwise such a texture
    // lends only its alpha: 0.5 in the texture and 0.5 in the vertex give 0.25.
    if (shader == nullptr)
        shader = texture.getFormat() == Texture::Format::Alpha ? &m_alphaShader : &m_defaultShader;
    shader->setUniform("u_texture", texture);
    // The shader puts the position to the left of the matrix, so the left factor acts first: the
    // states' transform, then the view's.
    shader->setUniform("u_transform", states.transform * m_view.getTransform());

    glEnable(GL_BLEND);
    applyBlendMode(states.blendMode);
    Shader::bind(shader);
    enableAttributes(*shader);
    const GLenum mode = getEnum(type);
    // The null pointer passed to glDrawElements means offset 0 in the bound element buffer. The
    // indexed overload called with null indices ends in glDrawArrays and draws the vertices in
    // order.
    if (indices != nullptr)
        glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount));
    // Has to come while `shader` is still the one whose attributes were enabled above.
    disableAttributes(*shader);
    glDisable(GL_BLEND);
    Shader::bind(nullptr);
}

} // namespace gorv
