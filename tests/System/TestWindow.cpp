/*
 * Implements the shared window and the event and frame helpers used by tests that need a real
 * window. Events pass through SDL's queue: one helper empties it, one adds to it and one drains it
 * through the window's own polling.
 */
#include "TestWindow.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <memory>

#include "support/GlLibraries.hpp"

namespace gorv::test {

namespace {

// Before the first window: see pinGlLibraries.
[[maybe_unused]] const bool g_glLibrariesPinned = (pinGlLibraries(), true);

} // namespace

Window& testWindow() {
    static const std::unique_ptr<Window> window = [] {
        auto created = std::make_unique<Window>();
        created->init(WindowConfig{"gorv test", {640, 480}, false, false, true});
        // Has to follow init, because GetIO needs an existing Dear ImGui context.
        ImGui::GetIO().IniFilename = nullptr;
        return created;
    }();
    return *window;
}

void discardPendingEvents() {
    // Pumping first brings in what the platform still holds; otherwise it would turn up after the
    // flush.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void enqueue(const SDL_Event& native) {
    // SDL_PeepEvents takes a pointer to non-const.
    SDL_Event copy = native;
    ASSERT_EQ(SDL_PeepEvents(&copy, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1)
        << SDL_GetError();
}

std::optional<Event> waitForEvent(Window& window, EventType type) {
    Event event;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Events of other types met on the way are dropped.
        while (window.pollEvent(event))
            if (event.type == type)
                return event;
        SDL_Delay(10);
    }
    return std::nullopt;
}

void runImGuiFrame(const std::function<void()>& ui) {
    // Both backends come before ImGui::NewFrame, which reads the display size and timing they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ui();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace gorv::test
