/*
 * Pairs an SDL cursor with a flag that says whether this object must free it. Creating a cursor
 * from a type sets the flag, wrapping a raw pointer does not, and moving hands over both.
 * Destruction, move assignment and setType() all go through release(), which leaves the object
 * empty.
 */
#include <SDL.h>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <gorv/System/Cursor.hpp>

namespace gorv {

namespace {

// Indexed by Cursor::Type.
constexpr SDL_SystemCursor g_systemCursors[] = {
    SDL_SYSTEM_CURSOR_ARROW,   SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_WAIT,
    SDL_SYSTEM_CURSOR_IBEAM,   SDL_SYSTEM_CURSOR_HAND,      SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_SIZENS,  SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZENESW,
    SDL_SYSTEM_CURSOR_SIZEALL, SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_NO,
};

SDL_SystemCursor toSdlSystemCursor(Cursor::Type type) {
    const int index = static_cast<int>(type);
    // Values outside the twelve entries, such as -1 or 12, fall back to the arrow instead of
    // indexing past the table.
    if (index < 0 || index >= static_cast<int>(std::size(g_systemCursors)))
        return SDL_SYSTEM_CURSOR_ARROW;
    return g_systemCursors[index];
}

SDL_Cursor* createSystemCursor(Cursor::Type type) {
    SDL_Cursor* cursor = SDL_CreateSystemCursor(toSdlSystemCursor(type));
    if (cursor == nullptr)
        throw std::runtime_error("Could not load system cursor");
    return cursor;
}

} // namespace

Cursor::Cursor(SDL_Cursor* cursor) : m_cursor(cursor) {}

Cursor::Cursor(Type type) : m_cursor(createSystemCursor(type)), m_owned(true) {}

Cursor::~Cursor() {
    release();
}

Cursor::Cursor(Cursor&& other) noexcept
    : m_cursor(std::exchange(other.m_cursor, nullptr)),
      m_owned(std::exchange(other.m_owned, false)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    // Without this test a self-move would release the very cursor it is about to take.
    if (this != &other) {
        release();
        m_cursor = std::exchange(other.m_cursor, nullptr);
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

void Cursor::setType(Type type) {
    release();
    // If creation throws, release() has already left the object empty and unowned, so the
    // destructor has nothing to free.
    m_cursor = createSystemCursor(type);
    m_owned = true;
}

// SDL switches back to its default cursor first when the freed one is current.
void Cursor::release() {
    if (m_cursor != nullptr && m_owned)
        SDL_FreeCursor(m_cursor);
    m_cursor = nullptr;
    m_owned = false;
}

} // namespace gorv
