#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/MessageBoxType.hpp>
#include <gorv/System/VideoDisplayIterator.hpp>
#include <gorv/System/Window.hpp>

namespace gorv {

struct Event;
class RenderTarget;
class RenderWindow;
class TimeSpan;

// The base of every program: owns the window, the audio system and the window's render target,
// and runs the program's life in `run`: `onInit`, then a loop of fixed 17 ms update steps
// (each drains the events, then calls `onUpdate`) and one `onRender` per pass. One application
// per process, created and run on the main thread.
class Application {
public:
    // Opens the mixer; creates no window.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the done flag is set; lets every exception pass.
    void run();
    // Hands every event that the window yields now to `onQuit` (a Quit) or `onEvent`.
    void processEvents();
    // Calls `onQuit`, which decides whether the program ends.
    void quit();

    // Passes per second, measured over windows of at least one second; 0 before the first.
    float getFps() const { return m_fps; }
    // Frames presented by the default `onRender`.
    int getFrameCount() const { return m_frameCount; }

    // What the box with buttons returns when SDL cannot show it or reports no pressed button.
    static constexpr int NoButtonPressed = -1;

    // A modal box over `parent` (none when null); SDL's result: 0, or negative on failure.
    static int showMessageBox(const std::string& title, const std::string& message,
                              MessageBoxType type, Window* parent = nullptr);
    // A modal box with one button per text, in order; returns the pressed button's index.
    // `returnKeyButton` and `escapeKeyButton` name the buttons that Return and Escape press;
    // a value that is no index names none, and a button named by both answers Return only.
    static int showMessageBox(const std::string& title, const std::string& message,
                              MessageBoxType type, std::initializer_list<std::string> buttons,
                              int returnKeyButton, int escapeKeyButton, Window* parent = nullptr);
    // The displays, starting SDL if it is not started yet; needs no window.
    static VideoDisplayIterator getVideoDisplays();

protected:
    // Initialises the window: untitled, 1024 by 768, vertical sync, resizable, not full screen.
    virtual void onInit();
    // Sets the done flag: `run` returns after the current pass.
    virtual void onQuit();
    // Called once per fixed step, always with 17 ms.
    virtual void onUpdate(const TimeSpan& step);
    // Runs one Dear ImGui frame (with `onImGuiRender`) and presents. An override draws into
    // `target` first, then calls this.
    virtual void onRender(RenderTarget& target);
    virtual void onImGuiRender();
    virtual void onEvent(Event& event);

    // The program's window, initialised by `onInit`.
    Window m_mainWindow;
    // Open from construction on, before any window: derived classes play their sounds here.
    AudioSystem m_audioSystem;

private:
    void takeUpdateSteps(TimeSpan& accumulator);

    bool m_isDone = false;
    float m_fps = 0.0f;
    int m_frameCount = 0;
    std::unique_ptr<RenderWindow> m_renderWindow;
};

} // namespace gorv
