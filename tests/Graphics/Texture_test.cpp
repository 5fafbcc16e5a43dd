/*
 * Checks Texture against a live GL context: textures are built from raw pixels, images, files or a
 * bare size, then read back with copyToImage or examined through GL state queries. The query
 * helpers ask about whatever texture is bound, so many tests depend on construction or setSmooth
 * leaving its texture bound, and on the order in which textures are declared. OtherTexture
 * occupies a target to show whether a call took it over. The death tests expect an assertion
 * inside Texture to end a child process, and the closing tests ask for one pixel more than the
 * driver allows.
 */
#include <GL/glew.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gorv/Graphics/Image.hpp>
#include <gorv/Graphics/Texture.hpp>

#include "Graphics/Geometry.hpp"
#include "Graphics/ImageTesting.hpp"
#include "support/Assertion.hpp"
#include "support/GlTest.hpp"
#include "support/ScratchFolder.hpp"

namespace {

using gorv::Image;
using gorv::Rect;
using gorv::Texture;
using gorv::test::Bytes;
using gorv::test::FramebufferTarget;
using gorv::test::glInteger;
using gorv::test::GlTest;
using gorv::test::pixelsOf;
using gorv::test::ScratchFolder;
using gorv::test::stderrOf;
using Format = Texture::Format;

// Checked at compile time. Helpers such as zeros() can still return a Texture by value, because
// the returned temporary is constructed directly in the caller's variable.
static_assert(!std::is_copy_constructible_v<Texture> && !std::is_copy_assignable_v<Texture>);

// Names the source whose assertion has to fire in the death tests; assertionLine combines it with
// the asserted expression.
const std::string TextureFile = "src/Graphics/Texture";

// GL leaves the output untouched when a query fails, so the initial -1 survives and matches no
// enum a test expects. The texture to examine must already be bound to target.
GLint parameterOfBound(GLenum target, GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// Reads mipmap level 0. Starting from -1 keeps a failed query apart from a width of 0, which some
// tests expect for a texture without storage.
GLint levelParameterOfBound(GLenum target, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(target, 0, name, &value);
    return value;
}

// A texture object of the test's own, to see whether a call rebinds a target.
class OtherTexture {
public:
    // Binding happens at once, so the place of the declaration matters: declared after a Texture
    // it takes the target away, declared before one it shows whether the Texture's constructor
    // binds.
    explicit OtherTexture(GLenum target) : m_target(target) {
        glGenTextures(1, &m_name);
        glBindTexture(m_target, m_name);
    }
    // Deleting a bound texture makes GL fall back to binding 0 on that target.
    ~OtherTexture() { glDeleteTextures(1, &m_name); }
    bool isBound() const { return glInteger(bindingOf(m_target)) == static_cast<GLint>(m_name); }
    // Knows two targets only: whatever is not GL_TEXTURE_2D is treated as one-dimensional.
    static GLenum bindingOf(GLenum target) {
        return target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_1D;
    }

private:
    GLenum m_target;
    GLuint m_name = 0;
};

class TextureTest : public GlTest {};

struct RawCase {
    // Becomes the last part of the test name, so it has to be unique within the suite and made of
    // letters and digits.
    const char* name;
    Format format;
    glm::ivec2 size;
    Bytes pixels;
    Bytes rgba;
};
// GoogleTest finds this overload through the namespace of RawCase, so both must stay in the same
// one. Without it a failure would print the struct as raw bytes.
void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}
class TextureFromRawPixels : public GlTest, public ::testing::WithParamInterface<RawCase> {};

// Rows of 9 and 3 bytes are read packed: the constructor sets the unpack alignment to 1 for them.
TEST_P(TextureFromRawPixels, ReadsBackAsRgbaRowZeroFirstWithNearestFiltering) {
    const RawCase& c = GetParam();
    const Texture texture(c.format, c.size, c.pixels.data());
    EXPECT_EQ(texture.getFormat(), c.format);
    EXPECT_FALSE(texture.isSmooth());
    // No bind is needed here, since the constructor leaves the new texture bound. GL's own default
    // minifying filter expects mipmaps, so GL_NEAREST shows that the constructor set it.
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    const Image image = texture.copyToImage();
    EXPECT_EQ(image.getSize(), glm::uvec2(c.size));
    EXPECT_EQ(pixelsOf(image), c.rgba);
}

// With GL's default alignment of 4, the 9-byte Rgb rows would be padded to 12, and the second row
// would start at 13 instead of 10. An Alpha byte is read back in the red channel with opaque
// alpha, so 10 becomes 10, 0, 0, 255.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextureFromRawPixels,
    ::testing::Values(RawCase{"Rgba",
                              Format::Rgba,
                              {2, 2},
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                      RawCase{"Rgb",
                              Format::Rgb,
                              {3, 2},
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                              {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
                               10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255}},
                      RawCase{"Alpha",
                              Format::Alpha,
                              {3, 2},
                              {10, 20, 30, 40, 50, 60},
                              {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255,
                               40, 0, 0, 255, 50, 0, 0, 255, 60, 0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureTest, FromAnImageTakesItsSizeAndPixelsAsRgba) {
    const unsigned char white[4] = {255, 255, 255, 255};
    // The temporary Image is gone by the end of this statement, so the later readback can only
    // come from the texture's own storage.
    const Texture texture(Image(glm::uvec2(1, 1), white));
    EXPECT_EQ(texture.getFormat(), Format::Rgba);
    EXPECT_FALSE(texture.isSmooth());
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    const Image image = texture.copyToImage();
    EXPECT_EQ(image.getSize(), glm::uvec2(1, 1));
    EXPECT_EQ(pixelsOf(image), Bytes({255, 255, 255, 255}));
}

TEST_F(TextureTest, OneDimensionalHoldsOneRowOnItsOwnTarget) {
    const OtherTexture other2D(GL_TEXTURE_2D);
    const unsigned char rgb[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Texture texture(Format::Rgb, 3, rgb);
    // Still bound after the constructor ran, so a one-dimensional texture leaves the 2D target
    // alone. Its readback is an image of height 1.
    EXPECT_TRUE(other2D.isBound());
    EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_1D, GL_TEXTURE_WIDTH), 3);
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    const Image image = texture.copyToImage();
    EXPECT_EQ(image.getSize(), glm::uvec2(3, 1));
    EXPECT_EQ(pixelsOf(image), Bytes({1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}));
}

TEST_F(TextureTest, EmptyTwoDimensionalHasRgbaStorageOfItsSize) {
    const Texture texture(glm::ivec2(3, 2));
    EXPECT_EQ(texture.getFormat(), Format::Rgba);
    EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 3);
    EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 2);
    EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(TextureTest, FromTypeAndFormatMakesANameOnly) {
    const OtherTexture other(GL_TEXTURE_2D);
    // Created while other holds the target, which must stay that way: this constructor does not
    // bind.
    Texture texture(Texture::Type::Texture2D, Format::Alpha);
    EXPECT_EQ(texture.getFormat(), Format::Alpha);
    EXPECT_TRUE(other.isBound());
    // The queries below need a bound texture. Width 0 and GL's default mipmap filter then show
    // that neither storage nor filters had been set.
    Texture::bind(&texture);
    EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
}

TEST_F(TextureTest, SetSmoothRebindsAndFiltersOnlyOnAChange) {
    Texture texture(Texture::Type::Texture2D, Format::Rgba);
    // Declared after texture so that it holds the binding; a setSmooth that does any work has to
    // take it away.
    const OtherTexture other(GL_TEXTURE_2D);
    // The texture starts unsmoothed, so this asks for no change and must return without binding.
    texture.setSmooth(false);
    EXPECT_TRUE(other.isBound());

    texture.setSmooth(true);
    EXPECT_TRUE(texture.isSmooth());
    EXPECT_FALSE(other.isBound());
    // setSmooth leaves its texture bound, so these queries see the filters it has just written.
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureTest, UpdateFiltersActsOnWhateverIsBound) {
    Texture texture(Texture::Type::Texture2D, Format::Rgba);
    texture.setSmooth(true);
    const OtherTexture other(GL_TEXTURE_2D);
    // Writes the filters of texture onto other, because nothing is rebound first. A caller must
    // therefore bind the right texture before calling this.
    texture.updateFilters();
    EXPECT_EQ(parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureTest, BindOfNullUnbindsBothTargetsAndBindOfATextureOnlyItsOwn) {
    const OtherTexture other1D(GL_TEXTURE_1D);
    const Texture texture(glm::ivec2(1, 1));
    Texture::bind(&texture);
    EXPECT_TRUE(other1D.isBound());
    EXPECT_NE(glInteger(GL_TEXTURE_BINDING_2D), 0);

    // Both targets hold a texture at this point, so both zeros below are the effect of this call.
    Texture::bind(nullptr);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_1D), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(TextureTest, LoadFromMemoryReplacesTheImageAndTheSize) {
    const Bytes two(16, 7);
    Texture texture(Format::Rgba, {2, 2}, two.data());
    const unsigned char one[4] = {9, 8, 7, 6};
    // Only size and pixels are passed; the format stays the one given at construction, so one
    // pixel is 4 bytes.
    texture.loadFromMemory({1, 1}, one);
    const Image image = texture.copyToImage();
    EXPECT_EQ(image.getSize(), glm::uvec2(1, 1));
    EXPECT_EQ(pixelsOf(image), Bytes({9, 8, 7, 6}));
}

TEST_F(TextureTest, LoadFromMemoryOfAOneDimensionalTexture) {
    // Null pixels give storage without defined content, so nothing is read back until
    // loadFromMemory has filled it.
    Texture texture(Format::Rgba, 2, nullptr);
    const unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    texture.loadFromMemory({2, 1}, pixels);
    EXPECT_EQ(pixelsOf(texture.copyToImage()), Bytes(pixels, pixels + 8));
}

// Fixture for update(), which takes one byte per pixel whatever the texture's format. The tests
// start from a 4 by 4 texture of zeros, or build their own.
class TextureUpdate : public GlTest {
protected:
    static constexpr glm::ivec2 Size{4, 4};
    static Texture zeros(Format format) {
        // 4 * 4 pixels of 4 bytes, enough for Rgba; an Alpha texture reads only the first 16.
        const Bytes bytes(64, 0);
        return Texture(format, Size, bytes.data());
    }
    // The channel of each pixel, row 0 first.
    static Bytes channel(const Texture& texture, int index) {
        // index runs from 0 for red to 3 for alpha. The readback goes through a framebuffer, which
        // ignores the swizzle, so the bytes of an Alpha texture are found at index 0 before and
        // after an update.
        const Bytes rgba = pixelsOf(texture.copyToImage());
        Bytes values;
        for (std::size_t i = static_cast<std::size_t>(index); i < rgba.size(); i += 4)
            values.push_back(rgba[i]);
        return values;
    }
    // Binds the texture as a side effect. GL_ALPHA is GL's default; GL_RED means that sampling
    // alpha now yields the stored red channel.
    static GLint alphaSwizzle(const Texture& texture) {
        Texture::bind(&texture);
        return parameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A);
    }
};

TEST_F(TextureUpdate, WritesOneBytePerPixelIntoTheRectangleAndSwizzlesAlpha) {
    Texture texture = zeros(Format::Alpha);
    EXPECT_EQ(alphaSwizzle(texture), GL_ALPHA);
    // Two-byte rows: read packed because the Alpha constructor left the unpack alignment at 1.
    const unsigned char square[4] = {10, 20, 30, 40};
    // The rectangle's max is exclusive: columns 1 and 2 of rows 1 and 2. With 4 pixels a row, 10
    // and 20 land at positions 5 and 6, 30 and 40 at 9 and 10.
    texture.update(square, {{1, 1}, {3, 3}});
    EXPECT_EQ(channel(texture, 0), Bytes({0, 0, 0, 0, 0, 10, 20, 0, 0, 30, 40, 0, 0, 0, 0, 0}));
    EXPECT_EQ(alphaSwizzle(texture), GL_RED);
}

TEST_F(TextureUpdate, WidensTheBytesForAnRgbaTextureWithoutSwizzling) {
    Texture texture = zeros(Format::Rgba);
    const Bytes row(4, 99);
    texture.update(row.data(), {{0, 3}, {4, 4}});
    const Bytes rgba = pixelsOf(texture.copyToImage());
    // The last row starts at byte 3 * 4 * 4 = 48. Each source byte fills red only; GL supplies 0
    // for green and blue and full alpha, so 99 becomes 99, 0, 0, 255.
    EXPECT_EQ(Bytes(rgba.begin() + 48, rgba.end()),
              Bytes({99, 0, 0, 255, 99, 0, 0, 255, 99, 0, 0, 255, 99, 0, 0, 255}));
    EXPECT_EQ(Bytes(rgba.begin(), rgba.begin() + 4), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(alphaSwizzle(texture), GL_ALPHA);
}

TEST_F(TextureUpdate, WithNullPixelsChangesNothing) {
    Texture texture = zeros(Format::Alpha);
    texture.update(nullptr, {{0, 0}, Size});
    EXPECT_EQ(channel(texture, 0), Bytes(16, 0));
    // Null returns before the swizzle too, unlike an empty rectangle with non-null pixels.
    EXPECT_EQ(alphaSwizzle(texture), GL_ALPHA);
}

TEST_F(TextureUpdate, OfAnEmptyRectangleStillSwizzlesAlpha) {
    Texture texture = zeros(Format::Alpha);
    const unsigned char unused = 1;
    // min equals max, so no pixel is covered and none may change, yet the switch to GL_RED still
    // happens.
    texture.update(&unused, {{2, 2}, {2, 2}});
    EXPECT_EQ(channel(texture, 0), Bytes(16, 0));
    EXPECT_EQ(alphaSwizzle(texture), GL_RED);
}

TEST_F(TextureUpdate, OfAOneDimensionalTextureWritesItsColumns) {
    const unsigned char zero[3] = {};
    Texture texture(Format::Alpha, 3, zero);
    const unsigned char value = 77;
    // A one-dimensional texture counts as one row high, so y runs from 0 to 1 and x selects column
    // 1 alone.
    texture.update(&value, {{1, 0}, {2, 1}});
    EXPECT_EQ(pixelsOf(texture.copyToImage()), Bytes({0, 0, 0, 255, 77, 0, 0, 255, 0, 0, 0, 255}));
}

struct OutsideCase {
    const char* name;
    Rect<int> rect;
    // Text of the assertion expected to fire, which has to match the condition in Texture word for
    // word.
    const char* expression;
    unsigned line;
};
void PrintTo(const OutsideCase& c, std::ostream* os) {
    *os << c.name;
}
// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters.
class TextureUpdateDeathTest : public TextureUpdate,
                               public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(TextureUpdateDeathTest, StopsAtARectangleOutsideTheTexture) {
    const OutsideCase& c = GetParam();
    Texture texture = zeros(Format::Alpha);
    // More bytes than any of the rectangles covers, 5 at most, so only the rectangle itself is out
    // of range.
    const Bytes pixels(64, 1);
    // The call runs in a child process, so the abort does not end this one.
    EXPECT_DEATH(texture.update(pixels.data(), c.rect),
                 gorv::test::assertionLine(c.expression, TextureFile, c.line));
}

// Each rectangle breaks exactly one of the four conditions on the 4 by 4 texture, so it is clear
// which assertion must answer. A max of 5 is the smallest that fails.
INSTANTIATE_TEST_SUITE_P(
    Edges, TextureUpdateDeathTest,
    ::testing::Values(OutsideCase{"LeftOfIt", {{-1, 0}, {1, 1}}, "0 <= rect.min.x", 168},
                      OutsideCase{"AboveIt", {{0, -1}, {1, 1}}, "0 <= rect.min.y", 169},
                      OutsideCase{"WiderThanIt", {{0, 0}, {5, 1}}, "rect.max.x <= m_size.x", 170},
                      OutsideCase{"TallerThanIt", {{0, 0}, {1, 5}}, "rect.max.y <= m_size.y", 171}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureUpdate, OfTheWholeTextureIsInside) {
    Texture texture = zeros(Format::Alpha);
    const Bytes pixels(16, 5);
    // max may equal the size, being exclusive; this is the counterpart of the cases that reach 5.
    texture.update(pixels.data(), {{0, 0}, Size});
    EXPECT_EQ(channel(texture, 0), pixels);
}

struct CoordsCase {
    Rect<int> pixels;
    Rect<float> expected;
};
class TextureCoords : public GlTest, public ::testing::WithParamInterface<CoordsCase> {};

TEST_P(TextureCoords, DividesByTheSize) {
    const Texture texture(glm::ivec2(64, 32));
    const Rect<float> coords = texture.computeTextureCoords(GetParam().pixels);
    // Exact comparison works because 64 and 32 are powers of two, so these quotients have no
    // rounding error.
    EXPECT_EQ(coords.min, GetParam().expected.min);
    EXPECT_EQ(coords.max, GetParam().expected.max);
}

// 16 / 64 and 8 / 32 both give 0.25. The last case shows that nothing is clamped or reordered: -64
// / 64 is -1, 96 / 32 is 3, and min.y stays greater than max.y.
INSTANTIATE_TEST_SUITE_P(
    On64By32, TextureCoords,
    ::testing::Values(CoordsCase{{{16, 8}, {32, 16}}, {{0.25f, 0.25f}, {0.5f, 0.5f}}},
                      CoordsCase{{{0, 0}, {64, 32}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}},
                      CoordsCase{{{-64, 96}, {1, 1}}, {{-1.0f, 3.0f}, {0.015625f, 0.03125f}}}));

TEST_F(TextureTest, CopyToImageRebindsTheFramebufferBoundBefore) {
    FramebufferTarget target({4, 4});
    // copyToImage needs a framebuffer of its own for reading, so it has to put this one back
    // afterwards.
    target.activate();
    const Texture texture(glm::ivec2(2, 2));
    texture.copyToImage();
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target.getHandle()));
}

// A size whose byte count no signed 32-bit number holds, negative or wrapped to a small positive
// one, throws before a framebuffer is made: no read may run past the buffer.
TEST_F(TextureTest, CopyToImageOfASizeBeyondAnyBufferThrowsLengthError) {
    FramebufferTarget target({4, 4});
    target.activate();
    // -1 * 4 pixels of 4 bytes make -16. Neither this constructor nor the loadFromMemory below may
    // throw, as only copyToImage stands inside EXPECT_THROW.
    Texture negative(Format::Rgba, {-1, 4}, nullptr);
    EXPECT_THROW(negative.copyToImage(), std::length_error);
    Texture wrapping(glm::ivec2(1, 1));
    wrapping.loadFromMemory({65536, 65536}, nullptr); // 2^34 bytes, 0 in 32 bits
    EXPECT_THROW(wrapping.copyToImage(), std::length_error);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target.getHandle()));
}

TEST_F(TextureTest, FromAnImageFileHoldsTheDecodedPixels) {
    const ScratchFolder folder;
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    Image(glm::uvec2(1, 2), pixels).saveToFile(folder.path() / "two.png");
    Image decoded;
    std::ifstream file(folder.path() / "two.png", std::ios::binary);
    // Stops the test here on failure, since the comparison at the end needs a decoded image.
    ASSERT_TRUE(decoded.load(file));

    const Texture texture(folder.path() / "two.png");
    EXPECT_EQ(texture.getFormat(), Format::Rgba);
    EXPECT_FALSE(texture.isSmooth());
    const Image image = texture.copyToImage();
    EXPECT_EQ(image.getSize(), glm::uvec2(1, 2));
    // Compared with Image's own decoding of the same file, not with the array above, so the test
    // covers the upload alone, whatever saving and decoding do to the pixels.
    EXPECT_EQ(pixelsOf(image), pixelsOf(decoded));
}

TEST_F(TextureTest, FromAFileThatIsNoImageReportsAndEndsEmptyAsRgb) {
    const ScratchFolder folder;
    std::ofstream(folder.path() / "notes.png") << "not an image";
    // The texture is built inside the lambda so that what its constructor prints is captured.
    const std::string errors = stderrOf([&] {
        const Texture texture(folder.path() / "notes.png");
        EXPECT_EQ(texture.getFormat(), Format::Rgb);
        Texture::bind(&texture);
        EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(levelParameterOfBound(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 0);
    });
    // Searching backwards from position 0 can match only at the start, so the load failure must be
    // the first thing printed. The message about empty pixels has to begin a later line.
    EXPECT_EQ(errors.rfind(gorv::test::FailedLoad, 0), 0u) << errors;
    EXPECT_NE(errors.find("\n" + gorv::test::EmptyPixels), std::string::npos) << errors;
}

TEST_F(TextureTest, FromAMissingFileThrowsLengthError) {
    const ScratchFolder folder;
    // Unlike a file that exists but cannot be decoded, which is reported and leaves an empty
    // texture, a missing one throws.
    EXPECT_THROW(Texture(folder.path() / "missing.png"), std::length_error);
}

class TextureDeathTest : public GlTest {};

TEST_F(TextureDeathTest, AFormatOutsideTheTableStopsAtThePixelFormatLookUp) {
    // Reachable only by a cast. Both the two-dimensional and the one-dimensional constructor have
    // to stop at the same look-up.
    const Format outside = static_cast<Format>(3);
    EXPECT_DEATH(Texture(outside, glm::ivec2(1, 1), nullptr),
                 gorv::test::assertionLine("false", TextureFile, 23));
    EXPECT_DEATH(Texture(outside, 1, nullptr), gorv::test::assertionLine("false", TextureFile, 23));
}

TEST_F(TextureDeathTest, AnImageWithoutChannelsStops) {
    // The braces are needed: with parentheses the statement would be parsed as the declaration of
    // a function named Image.
    EXPECT_DEATH(Texture{Image()}, gorv::test::assertionLine("false", TextureFile, 33));
}

TEST_F(TextureDeathTest, CopyToImageOfATextureWithoutStorageStops) {
    // This constructor allocates no storage, so the framebuffer that copyToImage attaches the
    // texture to cannot be complete.
    const Texture texture(Texture::Type::Texture2D, Format::Rgba);
    EXPECT_DEATH(texture.copyToImage(),
                 gorv::test::assertionLine(
                     "glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE",
                     TextureFile, 211));
}

// llvmpipe allows 16384 pixels a side; one more is refused by the driver.
class TextureBeyondTheLimit : public GlTest {
protected:
    // Asks the current context, so it needs the fixture's GL context to be active. With a limit of
    // 16384 the refused width is 16385.
    static int limit() { return glInteger(GL_MAX_TEXTURE_SIZE); }
    static std::string refusal(glm::ivec2 size) {
        return "Texture storage of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " pixels refused (the limit is " + std::to_string(limit()) + " pixels a side)";
    }
    // make must both create and drop its Texture. Clearing the bindings first gives the final
    // checks a known start, so a leftover texture would show up as a nonzero binding.
    template <typename Make> static void expectRefused(Make&& make, glm::ivec2 size) {
        glBindTexture(GL_TEXTURE_1D, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        try {
            make();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // Compares text, since refusal returns a std::string. A std::length_error would not
            // arrive here: it derives from std::logic_error and would escape and fail the test.
            EXPECT_EQ(error.what(), refusal(size));
        }
        // The constructor bound its texture: a deleted one is unbound again.
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_1D), 0);
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    }
};

TEST_F(TextureBeyondTheLimit, ConstructorsThrowAndLeaveNoTexture) {
    // One pixel too wide but only one high, so the size is refused while the pixel data stays
    // small, about 64 KiB as RGBA.
    const glm::ivec2 wide(limit() + 1, 1);
    const Image image(glm::uvec2(wide), nullptr);
    expectRefused([&] { Texture texture(image); }, wide);
    expectRefused([&] { Texture texture(Format::Alpha, wide, nullptr); }, wide);
    expectRefused([&] { Texture texture(wide); }, wide);
    // A one-dimensional texture reports its height as 1, so the same size fits the expected
    // message.
    expectRefused([&] { Texture texture(Format::Rgb, wide.x, nullptr); }, wide);
}

TEST_F(TextureBeyondTheLimit, FromAFileThrowsAndLoadingLeavesTheTextureAsItWas) {
    ScratchFolder folder;
    const glm::ivec2 wide(limit() + 1, 1);
    Image(glm::uvec2(wide), nullptr).saveToFile(folder.path() / "wide.png");
    expectRefused([&] { Texture texture(folder.path() / "wide.png"); }, wide);

    const Bytes white(16, 255);
    Texture texture(Format::Rgba, {2, 2}, white.data());
    std::ifstream file(folder.path() / "wide.png", std::ios::binary);
    // The refusal must come before the texture's own state is touched: format, size and pixels are
    // all checked below against the values from before the call.
    EXPECT_THROW(texture.loadFromStream(file), std::runtime_error);
    EXPECT_EQ(texture.getFormat(), Format::Rgba);
    const Image kept = texture.copyToImage();
    EXPECT_EQ(kept.getSize(), glm::uvec2(2, 2));
    EXPECT_EQ(pixelsOf(kept), white);
}

} // namespace
