#include "XServer.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace gorv::test {

namespace {

SDL_SysWMinfo wmInfoOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the caller's structure to learn its layout, so it must be filled
    // in before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        throw std::runtime_error("not an X11 window");
    return info;
}

// Reads the number after the first occurrence of the label: "Width: 640" gives 640, since stoi
// skips the space and stops after the digits. A missing label gives -1.
int xwininfoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + name.size()));
}

} // namespace

// Standard error and the exit status are not returned, and a pipe that cannot be opened gives an
// empty string.
std::string shell(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer{};
    // fgets reads at most 255 characters at a time, so longer lines are joined from pieces.
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        output += buffer.data();
    return output;
}

// Without output from xwininfo the numbers are all -1 and `viewable` is false.
XWindowInfo xWindowInfo(SDL_Window* window) {
    const std::string info = shell("xwininfo -id " + std::to_string(x11WindowOf(window)));
    return XWindowInfo{{xwininfoField(info, "Absolute upper-left X:"),
                        xwininfoField(info, "Absolute upper-left Y:")},
                       {xwininfoField(info, "Width:"), xwininfoField(info, "Height:")},
                       info.find("Map State: IsViewable") != std::string::npos};
}

std::string shownPixel(SDL_Window* window, int x, int y) {
    const std::string text =
        shell("import -window " + std::to_string(x11WindowOf(window)) + " -depth 8 -crop 1x1+" +
              std::to_string(x) + "+" + std::to_string(y) + " txt:-");
    // "# ImageMagick pixel enumeration: ..." then "0,0: (255,0,0)  #FF0000  red"
    const std::size_t at = text.find('#', text.find("0,0:"));
    // The search starts at "0,0:" because the header line begins with a '#' too. Seven characters
    // are the '#' and six hex digits. Without a match the whole output is returned, so a failed
    // comparison shows what the tool wrote.
    return at == std::string::npos ? text : text.substr(at, 7);
}

unsigned long x11WindowOf(SDL_Window* window) {
    return wmInfoOf(window).info.x11.window;
}

bool ShownCursor::operator==(const ShownCursor& other) const {
    return name == other.name && size == other.size && hotspot == other.hotspot &&
           pixels == other.pixels;
}

bool ShownCursor::isBlank() const {
    // The top byte of an ARGB value is alpha: 0x00FFFFFF counts as blank, 0x01000000 does not. An
    // empty list is blank as well.
    return std::all_of(pixels.begin(), pixels.end(),
                       [](unsigned long argb) { return (argb >> 24) == 0; });
}

ShownCursor shownCursor(SDL_Window* window) {
    Display* display = wmInfoOf(window).info.x11.display;
    std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(display), XFree);
    if (!image)
        throw std::runtime_error("no cursor image from XFixes");
    // Both sides are unsigned short; widening one first keeps the product from being computed as
    // int.
    const std::size_t count = std::size_t{image->width} * image->height;
    // The pixels are copied because the image is freed on return.
    return ShownCursor{image->name != nullptr ? image->name : "",
                       {image->width, image->height},
                       {image->xhot, image->yhot},
                       std::vector<unsigned long>(image->pixels, image->pixels + count)};
}

void PrintTo(const ShownCursor& cursor, std::ostream* out) {
    *out << '"' << cursor.name << "\" " << cursor.size.x << 'x' << cursor.size.y << " hotspot "
         << cursor.hotspot.x << ',' << cursor.hotspot.y;
}

bool pointerIsGrabbed() {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        throw std::runtime_error("no X display");
    // Tries to take the grab itself, over a connection of its own: a client may replace its own
    // grab, so asking over the holder's connection would not report AlreadyGrabbed.
    const int result = XGrabPointer(display.get(), DefaultRootWindow(display.get()), False, 0,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // A successful attempt is undone at once, so that the probe does not keep the pointer from
    // other clients.
    if (result == GrabSuccess)
        XUngrabPointer(display.get(), CurrentTime);
    return result == AlreadyGrabbed;
}

void requestClose(SDL_Window* window) {
    const SDL_SysWMinfo info = wmInfoOf(window);
    requestClose(info.info.x11.display, info.info.x11.window);
}

void requestClose(unsigned long window) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    requestClose(display.get(), window);
}

void requestClose(Display* display, unsigned long window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events it has selected.
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

StandInWindowManager::StandInWindowManager() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr)
        throw std::runtime_error("no X display");
    // Clients address window manager requests to the root window, and this mask is enough to
    // receive them. It leaves mapping and resizing to the server, which SubstructureRedirectMask
    // would not.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Waits until the server has handled the subscription; a request sent over another connection
    // right after construction could otherwise be missed.
    XSync(m_display, False);
}

StandInWindowManager::~StandInWindowManager() {
    XCloseDisplay(m_display);
}

// Events that do not match are taken off the queue and lost, so successive requests must be waited
// for in the order they are sent.
bool StandInWindowManager::waitForRequest(unsigned long window, const char* type, long (*data)[2]) {
    const Atom wanted = XInternAtom(m_display, type, False);
    for (int attempt = 0; attempt < 200; ++attempt) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage || event.xclient.window != window ||
                event.xclient.message_type != wanted)
                continue;
            if (data != nullptr) {
                (*data)[0] = event.xclient.data.l[0];
                (*data)[1] = event.xclient.data.l[1];
            }
            return true;
        }
        // The queue is drained before each pause; 200 pauses of 10 ms make up the two seconds.
        SDL_Delay(10);
    }
    return false;
}

long StandInWindowManager::atom(const char* name) {
    return static_cast<long>(XInternAtom(m_display, name, False));
}

void StandInWindowManager::setHidden(unsigned long window, bool hidden) {
    const Atom state = XInternAtom(m_display, "_NET_WM_STATE", False);
    const Atom hiddenState = XInternAtom(m_display, "_NET_WM_STATE_HIDDEN", False);
    // Replaces the whole state list, so other states such as maximized are dropped too. A count of
    // 0 leaves the property present but empty. Xlib takes format 32 data as an array of long,
    // which is the width of Atom.
    XChangeProperty(m_display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hiddenState), hidden ? 1 : 0);
    XFlush(m_display);
}

} // namespace gorv::test
