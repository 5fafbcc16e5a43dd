/*
 * Checks gorv's texture uploads, read-backs and framebuffer capture while OpenGL's pixel-store
 * settings and pixel buffer bindings are set to values that would misplace the data. The fixture
 * installs those values before a test body runs and puts back the defaults afterwards, since the
 * settings belong to the context and not to a texture. A test makes known bytes, sends them
 * through a texture, compares the settings with the expected ones and then compares the pixels
 * read back. The settings are compared before the next transfer or reset, which could hide what
 * the call under test left.
 */
#include <GL/glew.h>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/Image.hpp>
#include <gorv/Graphics/Texture.hpp>

#include "Graphics/ImageTesting.hpp"
#include "support/GlTest.hpp"
#include "support/ScratchFolder.hpp"

// Pixel transfers under the pack and unpack state a caller may leave behind: each reads and
// writes tightly packed rows all the same, and afterwards the state is as the caller left it,
// but for the alignment a constructor or copyToImage sets.
namespace {

using gorv::Image;
using gorv::Texture;
using gorv::test::Bytes;
using gorv::test::FramebufferTarget;
using gorv::test::glInteger;
using gorv::test::GlTest;
using gorv::test::pixelsOf;
using Format = Texture::Format;

// All five fields are GLint and are filled by position, as in {8, 256, 3, 5, buffer}, so
// reordering them would compile and silently swap settings.
struct StoreState {
    GLint alignment, rowLength, skipRows, skipPixels, buffer;
    bool operator==(const StoreState& other) const {
        return alignment == other.alignment && rowLength == other.rowLength &&
               skipRows == other.skipRows && skipPixels == other.skipPixels &&
               buffer == other.buffer;
    }
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreState; a failed comparison then shows named settings.
void PrintTo(const StoreState& s, std::ostream* os) {
    *os << "{alignment " << s.alignment << ", row length " << s.rowLength << ", skip rows "
        << s.skipRows << ", skip pixels " << s.skipPixels << ", buffer " << s.buffer << "}";
}

// The buffer needs two names: glBindBuffer takes the target, while the current binding is queried
// under the binding name.
struct StoreNames {
    GLenum alignment, rowLength, skipRows, skipPixels, bufferTarget, bufferBinding;
};
const StoreNames Pack = {GL_PACK_ALIGNMENT,   GL_PACK_ROW_LENGTH,   GL_PACK_SKIP_ROWS,
                         GL_PACK_SKIP_PIXELS, GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING};
const StoreNames Unpack = {GL_UNPACK_ALIGNMENT,    GL_UNPACK_ROW_LENGTH,
                           GL_UNPACK_SKIP_ROWS,    GL_UNPACK_SKIP_PIXELS,
                           GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING};

StoreState stateOf(const StoreNames& names) {
    return {glInteger(names.alignment), glInteger(names.rowLength), glInteger(names.skipRows),
            glInteger(names.skipPixels), glInteger(names.bufferBinding)};
}

// A nonzero buffer stays bound after this returns, so later transfers in that direction take their
// pointer as an offset until 0 is bound.
void setState(const StoreNames& names, const StoreState& state) {
    glPixelStorei(names.alignment, state.alignment);
    glPixelStorei(names.rowLength, state.rowLength);
    glPixelStorei(names.skipRows, state.skipRows);
    glPixelStorei(names.skipPixels, state.skipPixels);
    glBindBuffer(names.bufferTarget, static_cast<GLuint>(state.buffer));
}

StoreState packState() {
    return stateOf(Pack);
}

StoreState unpackState() {
    return stateOf(Unpack);
}

// The state is taken by value, so the caller's expected state keeps its own alignment.
StoreState withAlignment(StoreState state, GLint alignment) {
    state.alignment = alignment;
    return state;
}

// Rows 256 pixels long, 3 rows and 5 pixels skipped, alignment 8, and a small pixel buffer bound,
// which would turn every pointer into an offset into it.
class HostilePixelStore : public GlTest {
protected:
    void SetUp() override {
        // Errors that earlier tests left, so that TearDown sees only this test's.
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenBuffers(2, m_buffers);
        // Both buffers get their storage through the pack target, as a buffer object is not tied
        // to one target; the second is later bound for unpacking. A transfer that ran past the 64
        // bytes would raise a GL error, which TearDown reports.
        for (GLuint buffer : m_buffers) {
            glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
            glBufferData(GL_PIXEL_PACK_BUFFER, 64, nullptr, GL_STREAM_READ);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // This has to follow glGenBuffers, because the hostile states take their buffer names from
        // m_buffers.
        setPack(hostilePack());
        setUnpack(hostileUnpack());
    }
    void TearDown() override {
        // These are OpenGL's initial values. Binding 0 also releases both buffers before they are
        // deleted.
        setPack({4, 0, 0, 0, 0});
        setUnpack({4, 0, 0, 0, 0});
        glDeleteBuffers(2, m_buffers);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // With RGBA bytes the skips alone move the start by 3 * 256 * 4 + 5 * 4 = 3092 bytes, so a
    // transfer that honoured them would miss its data entirely.
    StoreState hostilePack() const { return {8, 256, 3, 5, static_cast<GLint>(m_buffers[0])}; }
    StoreState hostileUnpack() const { return {8, 256, 3, 5, static_cast<GLint>(m_buffers[1])}; }
    static void setPack(const StoreState& state) { setState(Pack, state); }
    static void setUnpack(const StoreState& state) { setState(Unpack, state); }

    // copyToImage sets the pack alignment to 4 and restores the rest.
    void expectPackLeftByCopyToImage() const {
        EXPECT_EQ(packState(), withAlignment(hostilePack(), 4));
    }

private:
    // The first is bound for packing and the second for unpacking. Both are 0 until SetUp
    // generates them.
    GLuint m_buffers[2] = {};
};

// The alignment is the unpack alignment that the two-dimensional constructor is expected to leave
// behind for the format.
struct FormatCase {
    const char* name;
    Format format;
    int channels;
    GLint alignment;
};
class HostileStoreForFormat : public HostilePixelStore,
                              public ::testing::WithParamInterface<FormatCase> {};

// Odd sizes: rows of 5 pixels, whose 15- and 5-byte rows no alignment above 1 keeps packed.
constexpr glm::ivec2 Odd{5, 3};

// Values wrap at 256, but 7 is odd, so up to 256 bytes stay distinct and a shifted or padded row
// shows up. The largest request here is 5 * 3 * 4 = 60 bytes.
Bytes distinctBytes(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(11 + 7 * i);
    return bytes;
}

// What copyToImage gives for samples of the channel count: missing channels 0, alpha 255.
Bytes asRgba(const Bytes& samples, int channels) {
    // The sample count must be a multiple of the channels, or the last pixel would read past the
    // end. Three channels {11, 18, 25} give {11, 18, 25, 255}; one channel {11} gives {11, 0, 0,
    // 255}.
    Bytes rgba;
    for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(channels))
        for (int channel = 0; channel < 4; ++channel)
            rgba.push_back(channel < channels ? samples[i + static_cast<std::size_t>(channel)]
                           : channel == 3     ? 255
                                              : 0);
    return rgba;
}

TEST_P(HostileStoreForFormat, ConstructorUploadsPackedRowsAndLeavesOnlyItsAlignment) {
    const FormatCase& c = GetParam();
    const Bytes samples = distinctBytes(std::size_t{Odd.x * Odd.y} * c.channels);
    const Texture texture(c.format, Odd, samples.data());
    EXPECT_EQ(unpackState(), withAlignment(hostileUnpack(), c.alignment));
    // The constructor changed the alignment, so the full hostile state is set again before the
    // read-back.
    setUnpack(hostileUnpack());
    EXPECT_EQ(pixelsOf(texture.copyToImage()), asRgba(samples, c.channels));
    expectPackLeftByCopyToImage();
}

TEST_P(HostileStoreForFormat, OneDimensionalConstructorRestoresEverything) {
    const FormatCase& c = GetParam();
    const Bytes samples = distinctBytes(std::size_t{7} * c.channels);
    const Texture texture(c.format, 7, samples.data());
    // Unlike the two-dimensional constructor, this one must also give back the alignment of 8.
    EXPECT_EQ(unpackState(), hostileUnpack());
    EXPECT_EQ(pixelsOf(texture.copyToImage()), asRgba(samples, c.channels));
}

TEST_P(HostileStoreForFormat, LoadFromMemoryRestoresEverything) {
    const FormatCase& c = GetParam();
    Texture texture(c.format, Odd, nullptr);
    setUnpack(hostileUnpack());
    const Bytes samples = distinctBytes(std::size_t{Odd.x * Odd.y} * c.channels);
    texture.loadFromMemory(Odd, samples.data());
    EXPECT_EQ(unpackState(), hostileUnpack());
    EXPECT_EQ(pixelsOf(texture.copyToImage()), asRgba(samples, c.channels));
}

// A 3 by 3 update reads 9 bytes in rows of 3, whatever alignment the texture's constructor left.
TEST_P(HostileStoreForFormat, UpdateReadsNineBytesForThreeByThreeAndRestoresEverything) {
    const FormatCase& c = GetParam();
    const Bytes zeros(std::size_t{Odd.x * Odd.y} * c.channels, 0);
    Texture texture(c.format, Odd, zeros.data());
    setUnpack(hostileUnpack());
    const Bytes nine = distinctBytes(9);
    // The rectangle runs from its first corner up to, but not including, its second: columns 1 to
    // 3 and rows 0 to 2.
    texture.update(nine.data(), {{1, 0}, {4, 3}});
    EXPECT_EQ(unpackState(), hostileUnpack());
    const Bytes rgba = pixelsOf(texture.copyToImage());
    // Only the first channel is compared. For x = 2, y = 1 the texel's byte is (1 * 5 + 2) * 4 =
    // 28, and its source is nine[1 * 3 + 2 - 1] = nine[4], which is 39.
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(rgba[std::size_t(y * Odd.x + x) * 4], nine[std::size_t(y * 3 + x - 1)]);
    // Texel (0, 0) lies left of the rectangle and must keep its zero.
    EXPECT_EQ(rgba[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostileStoreForFormat,
                         ::testing::Values(FormatCase{"Rgba", Format::Rgba, 4, 4},
                                           FormatCase{"Rgb", Format::Rgb, 3, 1},
                                           FormatCase{"Alpha", Format::Alpha, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostilePixelStore, TextureFromAFileUploadsTheDecodedRowsAndRestoresEverything) {
    gorv::test::ScratchFolder folder;
    const Bytes rgba = distinctBytes(std::size_t{Odd.x * Odd.y} * 4);
    const Image saved(glm::uvec2(Odd), rgba.data());
    saved.saveToFile(folder.path() / "odd.png");
    Image decoded;
    // The expected pixels come from decoding the same file, so the comparison concerns the upload
    // and not what saving does to the pixels.
    const Bytes file = gorv::test::readFile(folder.path() / "odd.png");
    ASSERT_TRUE(gorv::test::loadBytes(decoded, file));

    const Texture texture(folder.path() / "odd.png");
    EXPECT_EQ(unpackState(), hostileUnpack());
    EXPECT_EQ(pixelsOf(texture.copyToImage()), pixelsOf(decoded));
}

// 33 by 17 pixels: rows of 132 bytes, which alignment 8 would pad, and 256-pixel rows would
// spread far past the buffer.
TEST_F(HostilePixelStore, CaptureReadsPackedRowsAndLeavesThePackStateAsItWas) {
    FramebufferTarget target({33, 17});
    target.clear(gorv::Colors::Orange);
    const Image image = target.captureFramebuffer(target.getHandle());
    // Here the alignment must come back as 8 too, whereas copyToImage leaves 4.
    EXPECT_EQ(packState(), hostilePack());
    const Bytes pixels = pixelsOf(image);
    ASSERT_EQ(pixels.size(), std::size_t{33 * 17 * 4});
    const gorv::test::Rgba orange = gorv::test::bytesOf(gorv::Colors::Orange);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], orange[i % 4]) << "byte " << i;
}

} // namespace
