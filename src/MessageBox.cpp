/*
 * Shows modal message boxes through SDL and gives access to the video displays. Both message box
 * overloads translate the type and the parent window the same way, but their results differ: the
 * simple one returns SDL's status, the one with buttons returns the index of the button pressed.
 */
#include <SDL.h>
#include <array>
#include <vector>

#include <gorv/Application.hpp>

#include "System/SystemStartup.hpp"

namespace gorv {

namespace {

constexpr std::array<Uint32, 3> g_messageBoxFlags = {
    SDL_MESSAGEBOX_ERROR,
    SDL_MESSAGEBOX_WARNING,
    SDL_MESSAGEBOX_INFORMATION,
};

// Compared as unsigned, so negative values fall outside the table too.
Uint32 flagsOf(MessageBoxType type) {
    const auto index = static_cast<unsigned>(type);
    // A type outside the table gives no flag instead of reading past the end.
    return index < g_messageBoxFlags.size() ? g_messageBoxFlags[index] : 0;
}

SDL_Window* nativeHandleOf(Window* parent) {
    return parent ? parent->getNativeHandle() : nullptr;
}

// The Return default wins when one button is both.
Uint32 buttonFlags(int index, int returnKeyButton, int escapeKeyButton) {
    if (index == returnKeyButton)
        return SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (index == escapeKeyButton)
        return SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    return 0;
}

} // namespace

int Application::showMessageBox(const std::string& title, const std::string& message,
                                MessageBoxType type, Window* parent) {
    // Zero means the box was shown, a negative value that SDL failed.
    return SDL_ShowSimpleMessageBox(flagsOf(type), title.c_str(), message.c_str(),
                                    nativeHandleOf(parent));
}

int Application::showMessageBox(const std::string& title, const std::string& message,
                                MessageBoxType type, std::initializer_list<std::string> buttons,
                                int returnKeyButton, int escapeKeyButton, Window* parent) {
    std::vector<SDL_MessageBoxButtonData> records;
    records.reserve(buttons.size());
    for (const std::string& text : buttons) {
        // The position in the list doubles as the button's id, so SDL reports the press as an
        // index: for {"Yes", "No"}, pressing "No" gives 1. A key index that matches no position,
        // such as -1, leaves that key without a default button.
        const int index = static_cast<int>(records.size());
        records.push_back(
            {buttonFlags(index, returnKeyButton, escapeKeyButton), index, text.c_str()});
    }
    // The records and this struct only point into the caller's strings, which outlive the blocking
    // call below.
    const SDL_MessageBoxData box = {flagsOf(type),
                                    nativeHandleOf(parent),
                                    title.c_str(),
                                    message.c_str(),
                                    static_cast<int>(records.size()),
                                    records.empty() ? nullptr : records.data(),
                                    nullptr};
    int pressed = NoButtonPressed;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return NoButtonPressed;
    return pressed;
}

VideoDisplayIterator Application::getVideoDisplays() {
    // SDL can report displays only after its video subsystem is initialised, so this comes before
    // the iterator.
    priv::SdlSystem::ensureInit();
    return VideoDisplayIterator(0);
}

} // namespace gorv
