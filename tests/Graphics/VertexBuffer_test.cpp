/*
 * Uploads bytes through a VertexBuffer and reads them back from OpenGL, so that the checks rest on
 * what the driver holds. arrayBufferOf and elementBufferOf bind the VertexBuffer and pass the
 * matching target to boundTo, which returns the bound object's name and content. They change the
 * global bindings, so a test that checks the bindings left by an upload has to do so before
 * calling them.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

#include <gorv/Graphics/VertexBuffer.hpp>

#include "support/GlTest.hpp"

namespace {

using gorv::VertexBuffer;
using gorv::test::glInteger;
using gorv::test::GlTest;
using Bytes = std::vector<unsigned char>;

static_assert(!std::is_copy_constructible_v<VertexBuffer> &&
              !std::is_copy_assignable_v<VertexBuffer>);

// The buffer object bound to the target and its whole content.
struct BoundBuffer {
    GLint name;
    Bytes content;
};

// Takes two constants for one target, because OpenGL queries the bound name through a different
// enum from the one that addresses the buffer.
BoundBuffer boundTo(GLenum target, GLenum binding) {
    // If the query fails, size stays -1 and the vector below throws for its huge length, so a
    // failure cannot pass for an empty buffer.
    GLint size = -1;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    Bytes content(static_cast<std::size_t>(size));
    glGetBufferSubData(target, 0, size, content.data());
    return {glInteger(binding), content};
}

BoundBuffer arrayBufferOf(const VertexBuffer& buffer) {
    VertexBuffer::bind(&buffer);
    return boundTo(GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING);
}

BoundBuffer elementBufferOf(const VertexBuffer& buffer) {
    VertexBuffer::bind(&buffer);
    return boundTo(GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING);
}

// A buffer object of the test's own, bound to the target, to see that an upload unbinds it.
class OtherBuffer {
public:
    explicit OtherBuffer(GLenum target) {
        glGenBuffers(1, &m_name);
        glBindBuffer(target, m_name);
    }
    // Deleting a bound buffer resets its binding to 0, so the binding has to be checked while this
    // object is still alive.
    ~OtherBuffer() { glDeleteBuffers(1, &m_name); }

private:
    GLuint m_name = 0;
};

class VertexBufferTest : public GlTest {};

TEST_F(VertexBufferTest, UploadsEachKindIntoItsOwnBufferAndLeavesItsTargetUnbound) {
    VertexBuffer buffer;
    const Bytes vertices = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes indices = {9, 10, 11, 12};
    {
        const OtherBuffer other(GL_ARRAY_BUFFER);
        buffer.buffer(VertexBuffer::Type::Array, 8, vertices.data());
        // The other buffer was bound just before the upload, so 0 here means that the upload
        // itself cleared the target.
        EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), 0);
    }
    {
        const OtherBuffer other(GL_ELEMENT_ARRAY_BUFFER);
        buffer.buffer(VertexBuffer::Type::Element, 4, indices.data());
        EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    }
    const BoundBuffer array = arrayBufferOf(buffer);
    const BoundBuffer element = elementBufferOf(buffer);
    EXPECT_EQ(array.content, vertices);
    EXPECT_EQ(element.content, indices);
    EXPECT_NE(array.name, 0);
    EXPECT_NE(element.name, 0);
    EXPECT_NE(array.name, element.name);
}

TEST_F(VertexBufferTest, AnUploadReplacesTheWholeContent) {
    VertexBuffer buffer;
    const Bytes first(64, 1);
    const Bytes second = {7, 8, 9};
    buffer.buffer(VertexBuffer::Type::Array, 64, first.data());
    buffer.buffer(VertexBuffer::Type::Array, 3, second.data());
    EXPECT_EQ(arrayBufferOf(buffer).content, second);
    // A size of zero must also drop the old content, although the data pointer is not null.
    buffer.buffer(VertexBuffer::Type::Array, 0, second.data());
    EXPECT_EQ(arrayBufferOf(buffer).content, Bytes());
}

TEST_F(VertexBufferTest, ATypeBeyondElementUploadsIntoTheElementBuffer) {
    VertexBuffer buffer;
    const Bytes data = {4, 5};
    // The cast makes a value with no enumerator of its own. The array buffer must stay empty
    // afterwards.
    buffer.buffer(static_cast<VertexBuffer::Type>(2), 2, data.data());
    EXPECT_EQ(elementBufferOf(buffer).content, data);
    EXPECT_EQ(arrayBufferOf(buffer).content, Bytes());
}

TEST_F(VertexBufferTest, BindOfABufferWithoutIndicesBindsAnEmptyElementBuffer) {
    const VertexBuffer buffer;
    const BoundBuffer element = elementBufferOf(buffer);
    // The buffer must have a name even though nothing was uploaded, since name 0 would mean that
    // no buffer is bound.
    EXPECT_NE(element.name, 0);
    EXPECT_EQ(element.content, Bytes());
}

TEST_F(VertexBufferTest, BindOfNullUnbindsBothTargets) {
    const VertexBuffer buffer;
    VertexBuffer::bind(&buffer);
    VertexBuffer::bind(nullptr);
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}

} // namespace
