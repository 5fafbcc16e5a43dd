#pragma once

#include <SDL.h>

// SDL events built by hand, for SDL's queue.
namespace gorv::test {

inline SDL_Event native(Uint32 type, Uint32 timestamp = 0) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.common.timestamp = timestamp;
    return event;
}

// A window event for window 7.
inline SDL_Event windowEvent(Uint8 id, Uint32 timestamp, Sint32 width = 0, Sint32 height = 0) {
    SDL_Event event = native(SDL_WINDOWEVENT, timestamp);
    event.window.windowID = 7;
    event.window.event = id;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

// A drop at 70 ms whose text, as SDL's own, is for the receiver to free.
inline SDL_Event dropEvent(Uint32 type, const char* text) {
    SDL_Event event = native(type, 70);
    event.drop.file = text == nullptr ? nullptr : SDL_strdup(text);
    event.drop.windowID = 1;
    return event;
}

} // namespace gorv::test
