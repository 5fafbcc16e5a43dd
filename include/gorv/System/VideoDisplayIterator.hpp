#pragma once

#include <gorv/System/VideoDisplay.hpp>

namespace gorv {

// Walks SDL's displays by index, and is its own range: a loop can run over the iterator
// itself. The count is asked from SDL anew by every end.
class VideoDisplayIterator {
public:
    VideoDisplayIterator() : VideoDisplayIterator(0) {}
    explicit VideoDisplayIterator(int index) : m_display(index) {}

    // Display 0, wherever this iterator stands.
    VideoDisplayIterator begin() const { return VideoDisplayIterator(); }
    VideoDisplayIterator cbegin() const { return begin(); }
    // At the display count SDL answers now; at 0 when SDL answers with an error, so that the
    // range is empty.
    VideoDisplayIterator end() const;
    VideoDisplayIterator cend() const { return end(); }

    VideoDisplayIterator& operator++() {
        m_display = VideoDisplay(m_display.getId() + 1);
        return *this;
    }
    VideoDisplayIterator operator++(int) {
        VideoDisplayIterator previous = *this;
        ++*this;
        return previous;
    }

    bool operator==(const VideoDisplayIterator& other) const {
        return m_display.getId() == other.m_display.getId();
    }
    bool operator!=(const VideoDisplayIterator& other) const { return !(*this == other); }

    VideoDisplay& operator*() { return m_display; }
    VideoDisplay* operator->() { return &m_display; }

private:
    VideoDisplay m_display;
};

} // namespace gorv
