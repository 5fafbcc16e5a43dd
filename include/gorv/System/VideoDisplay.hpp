#pragma once

#include <cstdint>
#include <string>

#include <gorv/Graphics/Rect.hpp>
#include <gorv/System/DisplayModeIterator.hpp>

namespace gorv {

// One of the displays SDL sees, named by its SDL display index. Every query asks SDL anew, so
// SDL's video part must be running.
class VideoDisplay {
public:
    // Stores the index; SDL is not asked.
    explicit VideoDisplay(int id) : m_id(id) {}

    // Throws std::logic_error when SDL has no name for the index.
    std::string getName() const;
    // In desktop coordinates, max = min + size. A zero rectangle when SDL rejects the index.
    Rect<int> getBounds() const;
    int getId() const { return m_id; }
    // Positioned at mode 0.
    DisplayModeIterator getDisplayModes() const { return DisplayModeIterator(m_id); }

private:
    std::int32_t m_id;
};

} // namespace gorv
