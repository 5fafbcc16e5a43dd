#include "XServer.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdexcept>

namespace gorv::test {

namespace {

SDL_SysWMinfo wmInfoOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        throw std::runtime_error("not an X11 window");
    return info;
}

} // namespace

unsigned long x11WindowOf(SDL_Window* window) {
    return wmInfoOf(window).info.x11.window;
}

void requestClose(SDL_Window* window) {
    const SDL_SysWMinfo info = wmInfoOf(window);
    Display* display = info.info.x11.display;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = info.info.x11.window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, info.info.x11.window, False, NoEventMask, &message);
    XFlush(display);
}

StandInWindowManager::StandInWindowManager() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr)
        throw std::runtime_error("no X display");
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

StandInWindowManager::~StandInWindowManager() {
    XCloseDisplay(m_display);
}

bool StandInWindowManager::waitForRequest(unsigned long window, const char* type, long* data) {
    const Atom wanted = XInternAtom(m_display, type, False);
    for (int attempt = 0; attempt < 200; ++attempt) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage || event.xclient.window != window ||
                event.xclient.message_type != wanted)
                continue;
            if (data != nullptr)
                *data = event.xclient.data.l[0];
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

void StandInWindowManager::setHidden(unsigned long window, bool hidden) {
    const Atom state = XInternAtom(m_display, "_NET_WM_STATE", False);
    const Atom hiddenState = XInternAtom(m_display, "_NET_WM_STATE_HIDDEN", False);
    XChangeProperty(m_display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hiddenState), hidden ? 1 : 0);
    XFlush(m_display);
}

} // namespace gorv::test
