#pragma once

#include <glm/vec2.hpp>
#include <iosfwd>
#include <string>
#include <vector>

struct SDL_Window;
struct _XDisplay;

// Talks to the X server behind SDL, for what only the server or a window manager can show.
namespace gorv::test {

// Runs a shell command (xdotool, xwininfo, ...) and returns what it wrote to its standard
// output.
std::string shell(const std::string& command);

// The X window of an SDL window, as xdotool and xwininfo name it.
unsigned long x11WindowOf(SDL_Window* window);

// What the X server itself says about a window.
struct XWindowInfo {
    glm::ivec2 position;
    glm::ivec2 size;
    bool viewable;
};
XWindowInfo xWindowInfo(SDL_Window* window);

// The colour of one pixel of the window as the X server shows it, as "#RRGGBB".
std::string shownPixel(SDL_Window* window, int x, int y);

// The cursor the X server shows while the pointer is over the window, as XFixes reports it.
struct ShownCursor {
    // The cursor theme's name for it; empty for one without, as SDL's hidden cursor.
    std::string name;
    glm::ivec2 size;
    glm::ivec2 hotspot;
    // ARGB, row after row.
    std::vector<unsigned long> pixels;

    bool operator==(const ShownCursor& other) const;
    bool isBlank() const;
};
// Asked over SDL's own connection, so that it answers after SDL's latest cursor change.
ShownCursor shownCursor(SDL_Window* window);
void PrintTo(const ShownCursor& cursor, std::ostream* out);

// Whether some client holds a grab of the pointer, so that no other client can take one.
bool pointerIsGrabbed();

// Asks the window to close as a window manager does for its close button or Alt+F4.
void requestClose(SDL_Window* window);
// The same for any X window, such as a message box, over a connection of its own or a given one.
void requestClose(unsigned long window);
void requestClose(_XDisplay* display, unsigned long window);

// Xvfb runs without a window manager: this one sees the requests that clients send to one and
// answers them by hand.
class StandInWindowManager {
public:
    StandInWindowManager();
    ~StandInWindowManager();
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    // Waits up to two seconds for a client message of the named type about `window`; true
    // when one came. Its first two data words go to `data` when given.
    bool waitForRequest(unsigned long window, const char* type, long (*data)[2] = nullptr);
    // The X atom of a name, as client messages carry it.
    long atom(const char* name);
    // Sets or clears the hidden state of the window, as a window manager does when it
    // iconifies or restores it.
    void setHidden(unsigned long window, bool hidden);

private:
    _XDisplay* m_display;
};

} // namespace gorv::test
