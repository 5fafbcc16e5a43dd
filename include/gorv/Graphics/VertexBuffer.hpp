#pragma once

#include <array>

namespace gorv {

// A pair of OpenGL buffer objects, one for vertex data and one for 16-bit indices, bound
// together for a draw. Needs the window's OpenGL context from construction to destruction.
class VertexBuffer {
public:
    // Every value other than Array selects the element buffer.
    enum class Type { Array = 0, Element = 1 };

    VertexBuffer();
    ~VertexBuffer();

    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Replaces the content of the selected buffer with size bytes from data. Leaves nothing
    // bound to that buffer's target.
    void buffer(Type type, unsigned int size, const void* data);

    // Binds the array buffer and the element buffer; null unbinds both targets.
    static void bind(const VertexBuffer* vertexBuffer);

private:
    std::array<unsigned int, 2> m_buffers{};
};

} // namespace gorv
