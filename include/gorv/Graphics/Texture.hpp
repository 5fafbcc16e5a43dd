#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>

#include <gorv/Graphics/Rect.hpp>

namespace gorv {

class Image;

// One OpenGL texture object, one- or two-dimensional, with its pixel format, its size in pixels
// and its filtering: nearest, or linear when smooth. No mipmaps, OpenGL's default wrap mode.
// Every operation needs the window's OpenGL context, from construction to destruction. Storage
// that the driver refuses (beyond GL_MAX_TEXTURE_SIZE, out of memory) throws std::runtime_error
// naming the size and the limit: a constructor then leaves no texture object behind, and
// loadFromStream leaves the texture as it was.
class Texture {
public:
    enum class Type { Texture1D = 0, Texture2D = 1 };
    // Alpha is one 8-bit channel; it is sampled as alpha once update has run.
    enum class Format { Rgba = 0, Rgb = 1, Alpha = 2 };

    // A name only: no storage, no filters.
    Texture(Type type, Format format);
    // Two-dimensional storage of the size; null pixels give storage without contents.
    Texture(Format format, glm::ivec2 size, const void* pixels);
    // An image of 4, 3 or 1 channels becomes Rgba, Rgb or Alpha.
    explicit Texture(const Image& image);
    Texture(Format format, int width, const void* pixels);
    // Rgba storage without contents.
    explicit Texture(glm::ivec2 size);
    // See load. Rgba and size (0, 0) until the file is read.
    explicit Texture(const std::filesystem::path& path);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Format getFormat() const { return m_format; }

    void setSmooth(bool smooth);
    bool isSmooth() const { return m_smooth; }

    // Replaces the image in existing storage at least that large, in the texture's format. Rows
    // are read with the unpack alignment in force.
    void loadFromMemory(glm::ivec2 size, const void* pixels);
    // Decodes an image, makes storage of its size and uploads it: Rgba, or Rgb with size (0, 0)
    // when the decode fails. A stream that cannot be read throws std::length_error.
    void loadFromStream(std::istream& stream);
    // loadFromStream with the file, opened in binary mode.
    void load(const std::filesystem::path& path);

    // Binds the texture to its target on the active texture unit; null unbinds both targets.
    static void bind(const Texture* texture);

    // Applies the filters to the texture bound to this texture's target, which need not be it.
    void updateFilters();

    // The rectangle in pixels as fractions of the texture's width and height.
    Rect<float> computeTextureCoords(const Rect<int>& rect) const;

    // Uploads one byte per pixel into the rectangle: the red channel, and for Alpha the alpha
    // that sampling reads. Rows are read with the unpack alignment in force. The rectangle must
    // lie within the texture.
    void update(const unsigned char* pixels, const Rect<int>& rect);

    // The texture as RGBA, row 0 first. Empty when the texture has no name.
    Image copyToImage() const;

private:
    void createTwoDimensional(const void* pixels);

    Type m_type;
    Format m_format;
    glm::ivec2 m_size{0, 0};
    bool m_smooth = false;
    unsigned int m_handle = 0;
};

} // namespace gorv
