#pragma once

struct SDL_Cursor;

namespace gorv {

class Window;

// One native mouse cursor: a system cursor that this object created and frees, or an existing
// cursor that it only wraps and never frees. Moved, never copied; a moved-from cursor holds
// nothing. Window::setMouseCursor makes it SDL's current cursor.
class Cursor {
public:
    // The system cursor shapes. A value outside these gives the arrow.
    enum class Type {
        Arrow,
        ArrowBusy,
        Busy,
        TextBeam,
        Hand,
        ResizeHorizontal,
        ResizeVertical,
        ResizeDiagonalNwSe,
        ResizeDiagonalNeSw,
        Move,
        Crosshair,
        Forbidden,
    };

    // Wraps `cursor` without owning it; null gives a cursor object that holds nothing.
    explicit Cursor(SDL_Cursor* cursor);
    // Creates the system cursor of `type` and owns it. Throws std::runtime_error when SDL
    // cannot create it, as before SDL's video part has started.
    explicit Cursor(Type type);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    Cursor(Cursor&& other) noexcept;
    // Frees the cursor held so far if it is owned, then takes over `other`'s.
    Cursor& operator=(Cursor&& other) noexcept;

    // Frees the cursor held so far if it is owned, then creates and owns the system cursor of
    // `type`. Throws std::runtime_error when SDL cannot create it; the object then holds
    // nothing.
    void setType(Type type);

private:
    friend class Window;

    void release();

    SDL_Cursor* m_cursor = nullptr;
    // Whether m_cursor was created here and must be freed here.
    bool m_owned = false;
};

} // namespace gorv
