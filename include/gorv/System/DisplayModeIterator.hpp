#pragma once

#include <gorv/System/DisplayMode.hpp>

namespace gorv {

// Walks the display modes of one display, and is its own range: a loop can run over the
// iterator itself. Every position is read from SDL afresh; nothing is cached.
class DisplayModeIterator {
public:
    // Mode 0 of the display.
    explicit DisplayModeIterator(int displayIndex) : DisplayModeIterator(displayIndex, 0) {}
    DisplayModeIterator(int displayIndex, int modeIndex) : m_mode(displayIndex, modeIndex) {}

    // Mode 0 of the same display, wherever this iterator stands.
    DisplayModeIterator begin() const { return DisplayModeIterator(m_mode.displayIndex); }
    DisplayModeIterator cbegin() const { return begin(); }
    // The same display at the mode count SDL answers now, read like any other position; at
    // mode 0 when SDL answers with an error, so that the range is empty.
    DisplayModeIterator end() const;
    DisplayModeIterator cend() const { return end(); }

    DisplayModeIterator& operator++() {
        m_mode = DisplayMode(m_mode.displayIndex, m_mode.modeIndex + 1);
        return *this;
    }
    DisplayModeIterator operator++(int) {
        DisplayModeIterator previous = *this;
        ++*this;
        return previous;
    }

    // Compares the display and mode indices only.
    bool operator==(const DisplayModeIterator& other) const {
        return m_mode.displayIndex == other.m_mode.displayIndex &&
               m_mode.modeIndex == other.m_mode.modeIndex;
    }
    bool operator!=(const DisplayModeIterator& other) const { return !(*this == other); }

    DisplayMode& operator*() { return m_mode; }
    DisplayMode* operator->() { return &m_mode; }

private:
    DisplayMode m_mode;
};

} // namespace gorv
