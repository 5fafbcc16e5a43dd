/*
 * Controls the mouse pointer: visibility and shape apply to SDL as a whole, grabbing to this
 * window.
 */
#include <SDL.h>

#include <gorv/System/Cursor.hpp>
#include <gorv/System/Window.hpp>

namespace gorv {

void Window::setMouseCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::isMouseCursorVisible() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Window::setMouseCursorGrabbed(bool grabbed) {
    SDL_SetWindowGrab(m_window, grabbed ? SDL_TRUE : SDL_FALSE);
}

bool Window::isMouseCursorGrabbed() const {
    return SDL_GetWindowGrab(m_window) == SDL_TRUE;
}

void Window::setMouseCursor(const Cursor& cursor) {
    // An emptied cursor, such as a moved-from one, leaves the current shape in place.
    if (cursor.m_cursor != nullptr)
        SDL_SetCursor(cursor.m_cursor);
}

Cursor Window::getMouseCursor() const {
    // The result only borrows SDL's current cursor and stays usable no longer than that cursor
    // exists.
    return Cursor(SDL_GetCursor());
}

} // namespace gorv
