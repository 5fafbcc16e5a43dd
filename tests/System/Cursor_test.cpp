/*
 * Checks which system cursor a Cursor loads, who frees it, and how a Window sets, hides and grabs
 * it. The tests share one window, so CursorTest puts the pointer inside it before a test and
 * restores SDL's global cursor state afterwards. Ownership is followed through SDL_GetCursor, and
 * shapes by comparing what the server shows with a cursor that SDL creates itself. Such a
 * comparison leaves SDL's default cursor current, so checks on the current cursor have to come
 * before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <gorv/System/Cursor.hpp>
#include <gorv/System/Window.hpp>

#include "TestWindow.hpp"
#include "XServer.hpp"

// The cursor is observed where it ends up: SDL's current cursor, and the cursor that the X
// server shows with the pointer resting in the window.
namespace {

using gorv::Cursor;
using gorv::Window;
using gorv::test::eventually;
using gorv::test::shownCursor;
using gorv::test::ShownCursor;

// Copying is ruled out because two copies would free the same SDL cursor twice; moves hand over
// the ownership instead.
static_assert(!std::is_copy_constructible_v<Cursor>);
static_assert(!std::is_copy_assignable_v<Cursor>);
static_assert(std::is_nothrow_move_constructible_v<Cursor>);
static_assert(std::is_nothrow_move_assignable_v<Cursor>);
static_assert(!std::is_polymorphic_v<Cursor>);
// A raw SDL cursor must be wrapped explicitly, so that passing a pointer never creates a Cursor
// unnoticed.
static_assert(!std::is_convertible_v<SDL_Cursor*, Cursor>);

using SdlCursor = std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)>;

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server shows the window's cursor only while the pointer is inside the window. The
        // warp and the focus take effect through later events, hence the wait.
        SDL_WarpMouseInWindow(handle(), 320, 240);
        ASSERT_TRUE(eventually(
            [&] { return SDL_GetMouseFocus() == handle() && SDL_GetKeyboardFocus() == handle(); }));
    }

    // Grab, visibility and current cursor belong to the window and to SDL and would otherwise
    // carry over into the next test, even after a failed one.
    void TearDown() override {
        SDL_SetWindowGrab(handle(), SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
        SDL_SetCursor(SDL_GetDefaultCursor());
    }

    SDL_Window* handle() const { return window.getNativeHandle(); }
    ShownCursor shown() const { return shownCursor(handle()); }

    // What the server shows for a cursor that SDL creates itself; SDL's default cursor is
    // current afterwards.
    ShownCursor shownForSdl(SDL_SystemCursor id) const {
        const SdlCursor cursor(SDL_CreateSystemCursor(id), SDL_FreeCursor);
        SDL_SetCursor(cursor.get());
        // The result is read before the local cursor is freed at the end of the function; that
        // freeing is what makes SDL's default cursor current again.
        return shown();
    }

    // Whether the server shows now what it shows for SDL's own system cursor `id`.
    ::testing::AssertionResult showsSdlCursor(SDL_SystemCursor id) const {
        // Has to be read first, because shownForSdl replaces the current cursor.
        const ShownCursor now = shown();
        const ShownCursor expected = shownForSdl(id);
        if (now == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << ::testing::PrintToString(now) << " shown instead of "
               << ::testing::PrintToString(expected);
    }

    Window& window = gorv::test::testWindow();
};

struct TypeCase {
    // Kept as a plain number so that values outside the enumeration can be tested too.
    int value;
    SDL_SystemCursor expected;
    const char* name;
};

void PrintTo(const TypeCase& type, std::ostream* out) {
    *out << type.value << " (" << type.name << ")";
}

class CursorType : public CursorTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CursorType, ShowsTheSystemCursorOfItsTable) {
    const Cursor cursor(static_cast<Cursor::Type>(GetParam().value));
    window.setMouseCursor(cursor);
    // Saved before the comparisons, as each call of shownForSdl changes what the server shows.
    const ShownCursor ours = shown();

    EXPECT_EQ(ours, shownForSdl(GetParam().expected));
    // The server shows every other shape unlike the arrow, so a cursor that came out as the
    // arrow, or a pointer outside the window, cannot pass for the wanted shape.
    EXPECT_EQ(ours == shownForSdl(SDL_SYSTEM_CURSOR_ARROW),
              GetParam().expected == SDL_SYSTEM_CURSOR_ARROW);
}

// The numbers tie the order of Cursor::Type to SDL's cursors, so reordering the enumeration breaks
// these cases. The values 12 and -1 lie just outside the table on either side and must give the
// arrow.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorType,
    ::testing::Values(TypeCase{0, SDL_SYSTEM_CURSOR_ARROW, "Arrow"},
                      TypeCase{1, SDL_SYSTEM_CURSOR_WAITARROW, "ArrowBusy"},
                      TypeCase{2, SDL_SYSTEM_CURSOR_WAIT, "Busy"},
                      TypeCase{3, SDL_SYSTEM_CURSOR_IBEAM, "TextBeam"},
                      TypeCase{4, SDL_SYSTEM_CURSOR_HAND, "Hand"},
                      TypeCase{5, SDL_SYSTEM_CURSOR_SIZEWE, "ResizeHorizontal"},
                      TypeCase{6, SDL_SYSTEM_CURSOR_SIZENS, "ResizeVertical"},
                      TypeCase{7, SDL_SYSTEM_CURSOR_SIZENWSE, "ResizeDiagonalNwSe"},
                      TypeCase{8, SDL_SYSTEM_CURSOR_SIZENESW, "ResizeDiagonalNeSw"},
                      TypeCase{9, SDL_SYSTEM_CURSOR_SIZEALL, "Move"},
                      TypeCase{10, SDL_SYSTEM_CURSOR_CROSSHAIR, "Crosshair"},
                      TypeCase{11, SDL_SYSTEM_CURSOR_NO, "Forbidden"},
                      TypeCase{12, SDL_SYSTEM_CURSOR_ARROW, "AfterTheTable"},
                      TypeCase{-1, SDL_SYSTEM_CURSOR_ARROW, "Negative"}),
    [](const auto& info) { return std::string(info.param.name); });

// Freeing SDL's current cursor makes SDL switch back to its default cursor: that is how these
// cases see a cursor being freed. Setting a freed cursor fails and changes nothing, so a
// cursor that can still be made current is alive.
TEST_F(CursorTest, MovingAnOwningCursorLeavesOneOwnerThatFreesItOnce) {
    // An optional lets the test destroy the cursor at a chosen moment, while SDL can still be
    // asked about the result.
    std::optional<Cursor> destination;
    SDL_Cursor* native = nullptr;
    {
        Cursor source(Cursor::Type::Hand);
        window.setMouseCursor(source);
        native = SDL_GetCursor();
        destination.emplace(std::move(source));
        window.setMouseCursor(source);
        EXPECT_EQ(SDL_GetCursor(), native) << "the moved-from cursor still holds one";
    }
    // The source has been destroyed by now. Had it still owned the cursor, SDL would have switched
    // to its default.
    EXPECT_EQ(SDL_GetCursor(), native) << "the moved-from cursor freed it";
    destination.reset();
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "the destination did not free it";
}

TEST_F(CursorTest, MoveAssignmentFreesTheOldCursorAndTakesOverTheSources) {
    Cursor destination(Cursor::Type::Hand);
    std::optional<Cursor> source(std::in_place, Cursor::Type::Crosshair);
    window.setMouseCursor(*source);
    SDL_Cursor* crosshair = SDL_GetCursor();
    // The hand has to be current when it is replaced, as otherwise its freeing would not show in
    // SDL_GetCursor.
    window.setMouseCursor(destination);

    destination = std::move(*source);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "the hand was not freed";
    // Destroying the source before the crosshair is used shows that the destination alone keeps it
    // alive.
    source.reset();
    window.setMouseCursor(destination);
    EXPECT_EQ(SDL_GetCursor(), crosshair);
    EXPECT_TRUE(showsSdlCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
}

TEST_F(CursorTest, SetTypeOnAnOwningCursorFreesTheOldOneAndShowsTheNewType) {
    Cursor cursor(Cursor::Type::Hand);
    window.setMouseCursor(cursor);
    cursor.setType(Cursor::Type::Crosshair);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "the hand was not freed";
    // setType loads the new cursor but does not make it current, so it must be set on the window
    // again.
    window.setMouseCursor(cursor);
    EXPECT_TRUE(showsSdlCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
}

TEST_F(CursorTest, SetTypeOnAWrappingCursorKeepsTheWrappedOneAndOwnsTheNewOne) {
    const Cursor owner(Cursor::Type::Hand);
    window.setMouseCursor(owner);
    SDL_Cursor* hand = SDL_GetCursor();
    {
        // Built from a raw pointer, the wrapper does not own the hand; owner still does and must
        // outlive this use.
        Cursor wrapper(hand);
        wrapper.setType(Cursor::Type::Crosshair);
        EXPECT_EQ(SDL_GetCursor(), hand) << "the wrapped cursor was freed";
        window.setMouseCursor(wrapper);
        EXPECT_NE(SDL_GetCursor(), hand);
    }
    // The crosshair was current when the wrapper was destroyed, so the switch to the default shows
    // that setType turned the wrapper into an owner.
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "the new cursor was not freed";
    window.setMouseCursor(owner);
    EXPECT_EQ(SDL_GetCursor(), hand);
}

TEST_F(CursorTest, GetMouseCursorWrapsTheCurrentCursorWithoutFreeingIt) {
    const Cursor hand(Cursor::Type::Hand);
    window.setMouseCursor(hand);
    SDL_Cursor* native = SDL_GetCursor();
    {
        const Cursor current = window.getMouseCursor();
        const Cursor crosshair(Cursor::Type::Crosshair);
        window.setMouseCursor(crosshair);
        // Makes the hand current again before the block ends, so that freeing the crosshair
        // changes nothing and a hand freed by the wrapper would show.
        window.setMouseCursor(current);
        EXPECT_EQ(SDL_GetCursor(), native);
    }
    EXPECT_EQ(SDL_GetCursor(), native);
    EXPECT_TRUE(showsSdlCursor(SDL_SYSTEM_CURSOR_HAND));
}

TEST_F(CursorTest, ACursorHoldingNothingLeavesTheCurrentCursor) {
    const Cursor hand(Cursor::Type::Hand);
    window.setMouseCursor(hand);
    SDL_Cursor* native = SDL_GetCursor();
    window.setMouseCursor(Cursor(nullptr));
    EXPECT_EQ(SDL_GetCursor(), native);
    EXPECT_TRUE(showsSdlCursor(SDL_SYSTEM_CURSOR_HAND));
}

TEST_F(CursorTest, HiddenCursorIsBlankOnTheServerUntilShownAgain) {
    const Cursor hand(Cursor::Type::Hand);
    window.setMouseCursor(hand);
    const ShownCursor handShown = shown();
    // A cursor that was blank from the start would make the check after hiding meaningless.
    ASSERT_FALSE(handShown.isBlank());

    window.setMouseCursorVisible(false);
    EXPECT_FALSE(window.isMouseCursorVisible());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_TRUE(shown().isBlank());

    window.setMouseCursorVisible(true);
    EXPECT_TRUE(window.isMouseCursorVisible());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Hiding must not lose the chosen cursor: the hand returns without being set again.
    EXPECT_EQ(shown(), handShown);
}

// Dear ImGui's SDL2 backend sets its own arrow and shows it at every frame.
TEST_F(CursorTest, ADearImGuiFrameReplacesTheChosenCursorAndShowsIt) {
    const Cursor hand(Cursor::Type::Hand);
    window.setMouseCursor(hand);
    SDL_Cursor* native = SDL_GetCursor();
    // Hidden first, so that the visible cursor after the frame can only come from the frame
    // itself.
    window.setMouseCursorVisible(false);

    gorv::test::runImGuiFrame([] {});
    EXPECT_TRUE(window.isMouseCursorVisible());
    EXPECT_NE(SDL_GetCursor(), native);
    EXPECT_TRUE(showsSdlCursor(SDL_SYSTEM_CURSOR_ARROW));
}

TEST_F(CursorTest, GrabHoldsThePointerOnTheServerUntilReleased) {
    // The server must start without a grab, or the check after the call would prove nothing.
    ASSERT_FALSE(gorv::test::pointerIsGrabbed());

    window.setMouseCursorGrabbed(true);
    EXPECT_TRUE(window.isMouseCursorGrabbed());
    EXPECT_EQ(SDL_GetWindowGrab(handle()), SDL_TRUE);
    EXPECT_TRUE(gorv::test::pointerIsGrabbed());

    window.setMouseCursorGrabbed(false);
    EXPECT_FALSE(window.isMouseCursorGrabbed());
    EXPECT_EQ(SDL_GetWindowGrab(handle()), SDL_FALSE);
    // The release reaches the server with a delay, so this check polls instead of asking once.
    EXPECT_TRUE(eventually([] { return !gorv::test::pointerIsGrabbed(); }));
}

// SDL can create no system cursor before its video part has started.
TEST(CursorDeathTest, NoSystemCursorLoadsBeforeSdlStarts) {
    // Needs a process of its own, since the window of the other tests has SDL's video running in
    // this one.
    gorv::test::inFreshProcess([] {
        try {
            Cursor cursor(Cursor::Type::Hand);
            ADD_FAILURE() << "the constructor did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Could not load system cursor");
        }
        // Wrapping a null pointer loads nothing, so it works without SDL; the failure must come
        // from setType alone.
        Cursor wrapping(nullptr);
        try {
            wrapping.setType(Cursor::Type::Hand);
            ADD_FAILURE() << "setType did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Could not load system cursor");
        }
    });
}

} // namespace
