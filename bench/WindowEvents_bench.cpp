#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

#include <gorv/System/Event.hpp>
#include <gorv/System/Window.hpp>

#include "support/AllocationCount.hpp"
#include "support/Measure.hpp"

// Event translation: Window::pollEvent beside SDL_PollEvent and ImGui_ImplSDL2_ProcessEvent
// alone, on the same native events queued in SDL's queue of a real window: a batch of the
// key/mouse/wheel/controller mix, dropped files, and a million events of the mix in batches.
namespace {

constexpr int Cycles = 100;

gorv::Window& benchWindow() {
    static const std::unique_ptr<gorv::Window> window = [] {
        auto created = std::make_unique<gorv::Window>();
        created->init(gorv::WindowConfig{"gorv bench", {640, 480}, false, false, true});
        ImGui::GetIO().IniFilename = nullptr;
        return created;
    }();
    return *window;
}

SDL_Event native(Uint32 type, Uint32 timestamp) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.common.timestamp = timestamp;
    return event;
}

// Keys, mouse buttons and motion, the wheel and a gamepad's axis and buttons, each pressed
// and released, Cycles times.
std::vector<SDL_Event> inputMix(Uint32 windowId) {
    std::vector<SDL_Event> events;
    Uint32 time = 1000;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key = native(type, ++time);
            key.key.windowID = windowId;
            key.key.keysym.scancode = SDL_SCANCODE_A;
            key.key.keysym.sym = SDLK_a;
            events.push_back(key);
        }
        SDL_Event motion = native(SDL_MOUSEMOTION, ++time);
        motion.motion.windowID = windowId;
        motion.motion.x = cycle;
        motion.motion.y = 2 * cycle;
        events.push_back(motion);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event button = native(type, ++time);
            button.button.windowID = windowId;
            button.button.button = SDL_BUTTON_LEFT;
            button.button.clicks = 1;
            events.push_back(button);
        }
        SDL_Event wheel = native(SDL_MOUSEWHEEL, ++time);
        wheel.wheel.windowID = windowId;
        wheel.wheel.y = 1;
        events.push_back(wheel);
        SDL_Event axis = native(SDL_CONTROLLERAXISMOTION, ++time);
        axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        axis.caxis.value = static_cast<Sint16>(100 * cycle);
        events.push_back(axis);
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event button = native(type, ++time);
            button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            events.push_back(button);
        }
    }
    return events;
}

// Files dropped on the window, each path SDL's own copy for the receiver to free; paths longer
// than a std::string holds without allocating.
std::vector<SDL_Event> droppedFiles(Uint32 windowId) {
    std::vector<SDL_Event> events;
    for (int file = 0; file < 9 * Cycles; ++file) {
        SDL_Event drop = native(SDL_DROPFILE, 1000 + file);
        drop.drop.windowID = windowId;
        drop.drop.file = SDL_strdup("/home/user/Pictures/holiday/beach.png");
        events.push_back(drop);
    }
    return events;
}

void releaseDroppedPaths(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events)
        if (event.type == SDL_DROPFILE)
            SDL_free(event.drop.file);
}

using MakeEvents = std::vector<SDL_Event> (*)(Uint32 windowId);

// Each iteration queues the events `makeEvents` gives (untimed), then runs `takeOne` once per
// queued event (timed); it must take exactly one event from the queue and say whether it came
// through, and every one must. The counter "allocs/event" counts the global operator new calls
// while the events are taken.
template <typename TakeOne>
void takeQueuedEvents(benchmark::State& state, const std::string& name, MakeEvents makeEvents,
                      TakeOne takeOne) {
    gorv::Window& window = benchWindow();
    const Uint32 windowId = SDL_GetWindowID(window.getNativeHandle());
    std::vector<SDL_Event> batch = makeEvents(windowId);
    const std::size_t events = batch.size();
    releaseDroppedPaths(batch);
    std::size_t delivered = 0, allocations = 0;
    const auto queue = [&] {
        // The platform's own events (focus, exposure) must not take a queued event's place.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        batch = makeEvents(windowId);
        if (SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_ADDEVENT,
                           SDL_FIRSTEVENT, SDL_LASTEVENT) != static_cast<int>(batch.size()))
            state.SkipWithError(SDL_GetError());
    };
    const auto take = [&] {
        const std::size_t allocationsBefore = gorv::bench::allocationCount();
        for (std::size_t i = 0; i < events; ++i)
            delivered += takeOne(window) ? 1 : 0;
        allocations += gorv::bench::allocationCount() - allocationsBefore;
    };
    gorv::bench::measure(state, name, events, take, queue);
    const double taken = static_cast<double>(events) * static_cast<double>(state.iterations());
    if (static_cast<double>(delivered) != taken)
        state.SkipWithError("not every queued event came through");
    state.counters["allocs/event"] = static_cast<double>(allocations) / taken;
}

bool pollOne(gorv::Window& window, gorv::Event& event) {
    const bool translated = window.pollEvent(event);
    benchmark::DoNotOptimize(event);
    return translated;
}

bool pollOneBare() {
    SDL_Event native;
    if (SDL_PollEvent(&native) == 0)
        return false;
    benchmark::DoNotOptimize(ImGui_ImplSDL2_ProcessEvent(&native));
    if (native.type == SDL_DROPFILE)
        SDL_free(native.drop.file);
    return true;
}

benchmark::internal::Benchmark* registerThroughPollEvent(const std::string& name,
                                                         MakeEvents makeEvents) {
    return benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        gorv::Event event;
        takeQueuedEvents(state, name, makeEvents,
                         [&](gorv::Window& window) { return pollOne(window, event); });
    });
}

benchmark::internal::Benchmark* registerThroughSdlAndImGui(const std::string& name,
                                                           MakeEvents makeEvents) {
    return benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        takeQueuedEvents(state, name, makeEvents, [](gorv::Window&) { return pollOneBare(); });
    });
}

// A million events of the mix, in batches of Batch as SDL's queue holds them.
constexpr int Batch = 10'000;
std::vector<SDL_Event> inputMixBatch(Uint32 windowId) {
    std::vector<SDL_Event> events;
    while (events.size() < Batch) {
        const std::vector<SDL_Event> mix = inputMix(windowId);
        events.insert(events.end(), mix.begin(), mix.end());
    }
    events.resize(Batch);
    return events;
}

void registerAll() {
    registerThroughPollEvent("inputMix/gorv::Window::pollEvent", inputMix);
    registerThroughSdlAndImGui("inputMix/baseline:SDL_PollEvent+ImGui_ImplSDL2_ProcessEvent",
                               inputMix);
    registerThroughPollEvent("droppedFile/gorv::Window::pollEvent", droppedFiles);
    registerThroughSdlAndImGui(
        "droppedFile/baseline:SDL_PollEvent+ImGui_ImplSDL2_ProcessEvent+SDL_free", droppedFiles);
    const std::string million = "inputMixMillion/";
    registerThroughPollEvent(million + "gorv::Window::pollEvent", inputMixBatch)
        ->Iterations(1'000'000 / Batch);
    registerThroughSdlAndImGui(million + "baseline:SDL_PollEvent+ImGui_ImplSDL2_ProcessEvent",
                               inputMixBatch)
        ->Iterations(1'000'000 / Batch);
}

const int registered = (registerAll(), 0);

} // namespace
