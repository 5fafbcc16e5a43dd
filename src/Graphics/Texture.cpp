#include <GL/glew.h>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gorv/Graphics/Image.hpp>
#include <gorv/Graphics/Texture.hpp>
#include <gorv/System/Assert.hpp>

#include "Graphics/EnumTable.hpp"
#include "Graphics/PixelReadback.hpp"
#include "Graphics/PixelStore.hpp"

namespace gorv {

namespace {

constexpr const char* File = "src/Graphics/Texture";
constexpr unsigned PixelFormatLine = 23;
constexpr unsigned UnpackAlignmentLine = 43;

struct FormatRow {
    GLenum pixelFormat;
    // Of two-dimensional storage made from raw pixels.
    GLint internalFormat;
    GLint unpackAlignment;
};

const FormatRow Formats[] = {
    {GL_RGBA, GL_RGBA, 4}, // Rgba
    {GL_RGB, GL_RGB, 1},   // Rgb
    {GL_RED, GL_R8, 1},    // Alpha
};

GLenum pixelFormatOf(Texture::Format format) {
    return priv::tableRow(Formats, format, File, PixelFormatLine).pixelFormat;
}

GLenum targetOf(Texture::Type type) {
    return type == Texture::Type::Texture2D ? GL_TEXTURE_2D : GL_TEXTURE_1D;
}

Texture::Format formatOfChannels(int channels) {
    switch (channels) {
    case 4:
        return Texture::Format::Rgba;
    case 3:
        return Texture::Format::Rgb;
    case 1:
        return Texture::Format::Alpha;
    default:
        GORV_ASSERT(false, File, 33);
    }
}

// Storage for the bound texture of the type; a one-dimensional one takes the width alone. Rows
// are read packed with the alignment given, which stays set afterwards only when `after` says so;
// the rest of the caller's unpack state always comes back. With no pixels, the unpack state still
// matters: no bound pixel buffer may stand in for the null pointer.
void allocate(Texture::Type type, GLint internalFormat, glm::ivec2 size, GLenum pixelFormat,
              const void* pixels, int alignment = 1,
              priv::PixelStore::Alignment after = priv::PixelStore::Alignment::Restored) {
    const priv::PixelStore store(priv::PixelStore::Direction::Unpack, alignment, after);
    if (type == Texture::Type::Texture2D)
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, pixelFormat,
                     GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage1D(GL_TEXTURE_1D, 0, internalFormat, size.x, 0, pixelFormat, GL_UNSIGNED_BYTE,
                     pixels);
}

// Uploads into the rectangle of the bound texture of the type; a one-dimensional one takes the
// columns alone.
void upload(Texture::Type type, const Rect<int>& rect, GLenum pixelFormat, const void* pixels) {
    const priv::PixelStore store(priv::PixelStore::Direction::Unpack, 1,
                                 priv::PixelStore::Alignment::Restored);
    const glm::ivec2 size = rect.max - rect.min;
    if (type == Texture::Type::Texture2D)
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.min.x, rect.min.y, size.x, size.y, pixelFormat,
                        GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage1D(GL_TEXTURE_1D, 0, rect.min.x, size.x, pixelFormat, GL_UNSIGNED_BYTE,
                        pixels);
}

// Whether the bound texture of the type has level-0 storage of the size now. A driver that
// refuses it (beyond GL_MAX_TEXTURE_SIZE, out of memory) leaves the level as it was. A size below
// 1 asks for no storage; OpenGL ignores a negative one as an invalid value.
bool hasStorage(Texture::Type type, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
        return true;
    const GLenum target = targetOf(type);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    return width == size.x && height == (type == Texture::Type::Texture2D ? size.y : 1);
}

void throwUnlessStored(Texture::Type type, glm::ivec2 size) {
    if (hasStorage(type, size))
        return;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    throw std::runtime_error("Texture storage of " + std::to_string(size.x) + "x" +
                             std::to_string(size.y) + " pixels refused (the limit is " +
                             std::to_string(limit) + " pixels a side)");
}

void attachToBoundFramebuffer(Texture::Type type, GLuint texture) {
    if (type == Texture::Type::Texture2D)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    else
        glFramebufferTexture1D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_1D, texture, 0);
}

} // namespace

// Every other constructor delegates to this one, which names the texture: once it has run, the
// destructor deletes the name also when the rest of the construction throws.
Texture::Texture(Type type, Format format) : m_type(type), m_format(format) {
    glGenTextures(1, &m_handle);
}

Texture::Texture(Format format, glm::ivec2 size, const void* pixels)
    : Texture(Type::Texture2D, format) {
    m_size = size;
    createTwoDimensional(pixels);
}

Texture::Texture(const Image& image)
    : Texture(Type::Texture2D, formatOfChannels(image.getChannelCount())) {
    m_size = image.getSize();
    createTwoDimensional(image.getPixelsPtr());
}

Texture::Texture(Format format, int width, const void* pixels) : Texture(Type::Texture1D, format) {
    m_size = {width, 1};
    bind(this);
    const GLenum pixelFormat = pixelFormatOf(m_format);
    allocate(m_type, static_cast<GLint>(pixelFormat), m_size, pixelFormat, pixels);
    throwUnlessStored(m_type, m_size);
    updateFilters();
}

Texture::Texture(glm::ivec2 size) : Texture(Format::Rgba, size, nullptr) {}

Texture::Texture(const std::filesystem::path& path) : Texture(Type::Texture2D, Format::Rgba) {
    load(path);
}

Texture::~Texture() {
    glDeleteTextures(1, &m_handle);
}

void Texture::createTwoDimensional(const void* pixels) {
    const FormatRow& format = priv::tableRow(Formats, m_format, File, PixelFormatLine);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    // The format's alignment stays set.
    allocate(m_type, format.internalFormat, m_size, format.pixelFormat, pixels,
             priv::tableRow(Formats, m_format, File, UnpackAlignmentLine).unpackAlignment,
             priv::PixelStore::Alignment::Kept);
    throwUnlessStored(m_type, m_size);
    updateFilters();
}

void Texture::setSmooth(bool smooth) {
    if (smooth == m_smooth)
        return;
    m_smooth = smooth;
    if (m_handle != 0) {
        glBindTexture(targetOf(m_type), m_handle);
        updateFilters();
    }
}

void Texture::loadFromMemory(glm::ivec2 size, const void* pixels) {
    m_size = size;
    glBindTexture(targetOf(m_type), m_handle);
    upload(m_type, {{0, 0}, size}, pixelFormatOf(m_format), pixels);
    updateFilters();
}

void Texture::loadFromStream(std::istream& stream) {
    Image image;
    // A failed decode has reported itself and leaves the image empty, with no channels.
    image.load(stream);
    const Format format = image.getChannelCount() == 4 ? Format::Rgba : Format::Rgb;
    glBindTexture(targetOf(m_type), m_handle);
    const GLenum pixelFormat = pixelFormatOf(format);
    const glm::ivec2 size(image.getSize());
    allocate(m_type, static_cast<GLint>(pixelFormat), size, pixelFormat, nullptr);
    // A refused storage leaves the texture as it was.
    throwUnlessStored(m_type, size);
    m_format = format;
    loadFromMemory(size, image.getPixelsPtr());
}

void Texture::load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios_base::binary);
    loadFromStream(file);
}

void Texture::bind(const Texture* texture) {
    if (texture != nullptr && texture->m_handle != 0) {
        glBindTexture(targetOf(texture->m_type), texture->m_handle);
        return;
    }
    glBindTexture(GL_TEXTURE_1D, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::updateFilters() {
    const GLint filter = m_smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(targetOf(m_type), GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(targetOf(m_type), GL_TEXTURE_MIN_FILTER, filter);
}

Rect<float> Texture::computeTextureCoords(const Rect<int>& rect) const {
    const glm::vec2 size(m_size);
    return {glm::vec2(rect.min) / size, glm::vec2(rect.max) / size};
}

// The assertion messages carry fixed line numbers, so they read the same wherever this code
// moves.
void Texture::update(const unsigned char* pixels, const Rect<int>& rect) {
    GORV_ASSERT(0 <= rect.min.x, File, 168);
    GORV_ASSERT(0 <= rect.min.y, File, 169);
    GORV_ASSERT(rect.max.x <= m_size.x, File, 170);
    GORV_ASSERT(rect.max.y <= m_size.y, File, 171);
    if (m_handle == 0 || pixels == nullptr)
        return;
    const GLenum target = targetOf(m_type);
    glBindTexture(target, m_handle);
    // One byte per pixel whatever the format; OpenGL widens it to the texture's channels.
    upload(m_type, rect, GL_RED, pixels);
    updateFilters();
    if (m_format == Format::Alpha)
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

Image Texture::copyToImage() const {
    if (m_handle == 0)
        return Image();
    std::vector<unsigned char> pixels = priv::rgbaBuffer(m_size);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attachToBoundFramebuffer(m_type, m_handle);
    GORV_ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE, File, 211);
    priv::readRgbaPixels(m_size, pixels, priv::PixelStore::Alignment::Kept);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return Image(glm::uvec2(m_size), pixels.data());
}

} // namespace gorv
