/*
 * Owns a pair of OpenGL buffers, array data at index 0 and element indices at index 1, from
 * construction to destruction, so a context must be current at both ends.
 */
#include <GL/glew.h>

#include <gorv/Graphics/VertexBuffer.hpp>

namespace gorv {

namespace {

// Indexed like m_buffers.
const GLenum Targets[] = {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER};

std::size_t indexOf(VertexBuffer::Type type) {
    return type == VertexBuffer::Type::Array ? 0 : 1;
}

} // namespace

VertexBuffer::VertexBuffer() {
    glGenBuffers(2, m_buffers.data());
}

VertexBuffer::~VertexBuffer() {
    glDeleteBuffers(2, m_buffers.data());
}

void VertexBuffer::buffer(Type type, unsigned int size, const void* data) {
    const std::size_t index = indexOf(type);
    const GLenum target = Targets[index];
    glBindBuffer(target, m_buffers[index]);
    // Replaces any earlier storage, so repeated calls may change the size, which counts bytes.
    glBufferData(target, size, nullptr, GL_STATIC_DRAW);
    glBufferSubData(target, 0, size, data);
    // The element binding belongs to the current vertex array object, so it is cleared there too.
    glBindBuffer(target, 0);
}

void VertexBuffer::bind(const VertexBuffer* vertexBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer ? vertexBuffer->m_buffers[0] : 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertexBuffer ? vertexBuffer->m_buffers[1] : 0);
}

} // namespace gorv
