/*
 * Runs the main loop: elapsed time is collected and spent in fixed 17 ms updates, and each pass
 * then draws once, however many updates it took. Events are polled once before the loop and then
 * at the start of each update, so a pass without an update polls none. Quitting only sets
 * m_isDone, which run tests between passes, so the current pass still renders.
 */
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <gorv/Application.hpp>
#include <gorv/RenderWindow.hpp>
#include <gorv/System/Event.hpp>
#include <gorv/System/StopWatch.hpp>

namespace gorv {

namespace {

// The fixed update step: 17 ms.
constexpr TimeSpan TimePerFrame(170'000);
constexpr TimeSpan OneSecond(10'000'000);

} // namespace

Application::Application() = default;

Application::~Application() = default;

void Application::run() {
    // onInit comes first because the RenderWindow is built on the window initialised there.
    onInit();
    m_renderWindow = std::make_unique<RenderWindow>(m_mainWindow);
    processEvents();

    StopWatch rateClock;
    StopWatch updateClock;
    TimeSpan accumulator = TimeSpan::Zero;
    std::int32_t passes = 0;

    while (!m_isDone) {
        accumulator += updateClock.restart();
        takeUpdateSteps(accumulator);

        if (rateClock.getElapsedTime() >= OneSecond) {
            const float elapsedTicks = static_cast<float>(rateClock.getElapsedTime().getTicks());
            // The current pass is not counted yet, so it opens the next interval as pass 1. For
            // example, 60 passes in 10,200,000 ticks give about 58.8.
            m_fps = static_cast<float>(passes) * 10'000'000.0f / elapsedTicks;
            passes = 1;
            rateClock.restart();
        } else {
            ++passes;
        }

        onRender(*m_renderWindow);
    }
}

// Catches up with every whole step in the accumulated time; the done flag is not consulted, so
// a quit during a step lets the pass finish its steps.
void Application::takeUpdateSteps(TimeSpan& accumulator) {
    // Strictly greater: exactly 170,000 ticks wait for a later pass, while 400,000 give two steps
    // and leave 60,000.
    while (accumulator > TimePerFrame) {
        accumulator -= TimePerFrame;
        processEvents();
        onUpdate(TimePerFrame);
    }
}

void Application::processEvents() {
    Event event;
    while (m_mainWindow.pollEvent(event)) {
        if (event.type == EventType::Quit)
            onQuit();
        else
            onEvent(event);
    }
}

void Application::quit() {
    onQuit();
}

void Application::onInit() {
    WindowConfig config;
    config.title = "";
    config.size = {1024, 768};
    config.verticalSync = true;
    config.fullscreen = false;
    config.resizable = true;
    m_mainWindow.init(config);
}

void Application::onQuit() {
    m_isDone = true;
}

void Application::onUpdate(const TimeSpan&) {}

void Application::onRender(RenderTarget&) {
    ImGui_ImplOpenGL3_NewFrame();
    // ImGui::NewFrame needs the display size and time step that this backend sets.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    onImGuiRender();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++m_frameCount;
    m_mainWindow.display();
}

void Application::onImGuiRender() {}

void Application::onEvent(Event&) {}

} // namespace gorv
