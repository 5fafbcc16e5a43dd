/*
 * Reads the current pixel transfer settings from OpenGL, replaces them for one transfer and writes
 * the saved values back on destruction. One table of names per direction lets the same code serve
 * pack and unpack. Objects of the same direction that overlap must end in reverse order of
 * creation, as nested scopes do, or an outer object's saved values are overwritten by an inner
 * one's.
 */
#include "Graphics/PixelStore.hpp"

#include <GL/glew.h>

namespace gorv::priv {

namespace {

struct StoreNames {
    GLenum alignment, rowLength, skipRows, skipPixels, bufferTarget, bufferBinding;
};

const StoreNames& namesOf(PixelStore::Direction direction) {
    static const StoreNames Pack = {GL_PACK_ALIGNMENT,    GL_PACK_ROW_LENGTH,
                                    GL_PACK_SKIP_ROWS,    GL_PACK_SKIP_PIXELS,
                                    GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING};
    static const StoreNames Unpack = {GL_UNPACK_ALIGNMENT,    GL_UNPACK_ROW_LENGTH,
                                      GL_UNPACK_SKIP_ROWS,    GL_UNPACK_SKIP_PIXELS,
                                      GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING};
    return direction == PixelStore::Direction::Pack ? Pack : Unpack;
}

// Pixel buffers exist from OpenGL 2.1 on, or with the extension.
bool hasPixelBuffers() {
    return GLEW_VERSION_2_1 || GLEW_ARB_pixel_buffer_object;
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

PixelStore::PixelStore(Direction direction, int alignment, Alignment after)
    : m_direction(direction), m_after(after) {
    const StoreNames& names = namesOf(direction);
    // The old values have to be read before the calls below replace them.
    m_alignment = integer(names.alignment);
    m_rowLength = integer(names.rowLength);
    m_skipRows = integer(names.skipRows);
    m_skipPixels = integer(names.skipPixels);
    glPixelStorei(names.alignment, alignment);
    glPixelStorei(names.rowLength, 0);
    glPixelStorei(names.skipRows, 0);
    glPixelStorei(names.skipPixels, 0);
    // With a buffer bound, OpenGL would take the transfer's pointer as an offset into that buffer
    // and not as an address in memory.
    if (hasPixelBuffers()) {
        m_buffer = integer(names.bufferBinding);
        glBindBuffer(names.bufferTarget, 0);
    }
}

PixelStore::~PixelStore() {
    const StoreNames& names = namesOf(m_direction);
    // With Kept, the alignment given to the constructor stays set; the other settings go back
    // either way.
    if (m_after == Alignment::Restored)
        glPixelStorei(names.alignment, m_alignment);
    glPixelStorei(names.rowLength, m_rowLength);
    glPixelStorei(names.skipRows, m_skipRows);
    glPixelStorei(names.skipPixels, m_skipPixels);
    if (hasPixelBuffers())
        glBindBuffer(names.bufferTarget, static_cast<GLuint>(m_buffer));
}

} // namespace gorv::priv
