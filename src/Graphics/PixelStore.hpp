#pragma once

namespace gorv::priv {

// What one pixel transfer needs from OpenGL's pack state (reads into memory) or unpack state
// (uploads from memory) so that rows are read or written tightly packed from the given pointer,
// whatever the caller left set: the alignment, a row length of 0, no skipped rows or pixels and
// no pixel buffer bound. The previous values come back when the object goes, except the
// alignment when `after` is Kept, for the calls that leave a given alignment set.
class PixelStore {
public:
    enum class Direction { Pack, Unpack };
    enum class Alignment { Restored, Kept };

    PixelStore(Direction direction, int alignment, Alignment after);
    ~PixelStore();

    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

private:
    Direction m_direction;
    Alignment m_after;
    int m_alignment = 0;
    int m_rowLength = 0;
    int m_skipRows = 0;
    int m_skipPixels = 0;
    int m_buffer = 0;
};

} // namespace gorv::priv
