// Velmora's DemoApplication under a flood of synthetic input, for the leak checker and a check
// that memory stays flat. For FRAMES frames it puts EVENTS events into SDL's queue, spread evenly
// over the frames: keys, mouse motion, mouse buttons, the wheel, dropped files, and gamepad axes
// and buttons while a virtual controller is plugged in (it goes in at every 100th frame that
// finds it out, and comes out 50 or more frames later, once the demo has seen it connected).
// Then it waits until each event has reached the demo's event hook, and compares the resident
// memory after WARMUP frames with the resident memory at the end.
//
//     velmora_event_flood FRAMES EVENTS [WARMUP]     (WARMUP defaults to 200 frames)
//
// Exit status: 0 when every event arrived and memory stayed flat, 1 otherwise, 2 on bad
// arguments. Under LeakSanitizer a leak at exit changes the status too.
#include <SDL.h>
#include <array>
#include <cstdlib>
#include <fstream>
#include <imgui.h>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

#include <gorv/System/Event.hpp>
#include <gorv/System/TimeSpan.hpp>

#include "DemoApplication.hpp"
#include "System/NativeEvents.hpp"
#include "support/GlLibraries.hpp"

namespace {

// The time stamp of every flood event, in milliseconds: the events SDL makes itself carry the
// real time since start, so the demo's hook tells the two apart.
constexpr Uint32 FloodMilliseconds = 4'000'000;
const gorv::TimeSpan FloodTime =
    gorv::TimeSpan::fromMilliseconds(static_cast<float>(FloodMilliseconds));

constexpr int ControllerCycleFrames = 100;
constexpr int UnplugAfterFrames = 50;
// How long the flood's end may wait for the last events to reach the hook.
constexpr Uint32 DrainTimeoutMilliseconds = 10'000;
// Resident memory may grow this much after the warm-up. SDL keeps the entries of its largest
// backlog yet for reuse, about 270 bytes each, and the backlog reaches a few thousand events:
// opening a gamepad queues twelve joystick-axis events, which the event translation leaves
// alone, and each of them ends one update step's drain. SDL also keeps about 1.3 KiB for every
// virtual controller plugged, opened, closed and unplugged (20 in the full flood). 45 bytes
// kept per event over the full flood exceed the allowance. AddressSanitizer's allocator and its
// quarantine move resident memory by several MiB on their own, so under it the allowance is
// wider: there the plain build checks that memory stays flat, this one checks for leaks.
#if defined(__SANITIZE_ADDRESS__)
constexpr long AllowedGrowthKiB = 16384;
#else
constexpr long AllowedGrowthKiB = 4096;
#endif
// Where the real pointer waits: inside the window, away from the "Tools" window, so that Dear
// ImGui never takes the mouse and withholds events.
constexpr int PointerX = 620;
constexpr int PointerY = 460;

struct FloodPlan {
    int frames = 0;
    long events = 0;
    int warmupFrames = 200;
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    statm >> sizePages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

enum class Kind {
    KeyDown,
    KeyUp,
    MouseMotion,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    DropFile,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
};

constexpr std::array<Kind, 10> g_kinds = {
    Kind::KeyDown,           Kind::KeyUp,           Kind::MouseMotion, Kind::MouseButtonDown,
    Kind::MouseButtonUp,     Kind::MouseWheel,      Kind::DropFile,    Kind::GamepadAxis,
    Kind::GamepadButtonDown, Kind::GamepadButtonUp,
};
// The kinds before the gamepad's, sent while no controller is connected.
constexpr std::size_t g_kindsWithoutGamepad = 7;

// What the event translation makes of each kind.
gorv::EventType eventTypeOf(Kind kind) {
    constexpr std::array<gorv::EventType, 10> types = {
        gorv::EventType::KeyPressed,
        gorv::EventType::KeyReleased,
        gorv::EventType::MouseMoved,
        gorv::EventType::MouseButtonPressed,
        gorv::EventType::MouseButtonReleased,
        gorv::EventType::MouseWheelScrolled,
        gorv::EventType::DropFile,
        gorv::EventType::GamepadAxisMoved,
        gorv::EventType::GamepadButtonPressed,
        gorv::EventType::GamepadButtonReleased,
    };
    return types[static_cast<std::size_t>(kind)];
}

SDL_Event keyEvent(Uint32 type, long serial, Uint32 windowId) {
    SDL_Event event = gorv::test::native(type, FloodMilliseconds);
    const int letter = static_cast<int>(serial % 26);
    event.key.windowID = windowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_a + letter;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + letter);
    return event;
}

SDL_Event mouseButtonEvent(Uint32 type, long serial, Uint32 windowId) {
    SDL_Event event = gorv::test::native(type, FloodMilliseconds);
    event.button.windowID = windowId;
    event.button.button = static_cast<Uint8>(SDL_BUTTON_LEFT + serial % 3);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(serial % 640);
    event.button.y = static_cast<Sint32>(serial % 480);
    return event;
}

SDL_Event gamepadButtonEvent(Uint32 type, long serial, SDL_JoystickID gamepad) {
    SDL_Event event = gorv::test::native(type, FloodMilliseconds);
    event.cbutton.which = gamepad;
    event.cbutton.button = static_cast<Uint8>(serial % SDL_CONTROLLER_BUTTON_MISC1);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The serial number varies keys, buttons, positions, axes and paths from event to event.
SDL_Event floodEvent(Kind kind, long serial, Uint32 windowId, SDL_JoystickID gamepad) {
    SDL_Event event = gorv::test::native(SDL_FIRSTEVENT, FloodMilliseconds);
    switch (kind) {
    case Kind::KeyDown:
        return keyEvent(SDL_KEYDOWN, serial, windowId);
    case Kind::KeyUp:
        return keyEvent(SDL_KEYUP, serial, windowId);
    case Kind::MouseMotion:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.x = static_cast<Sint32>(serial % 640);
        event.motion.y = static_cast<Sint32>(serial % 480);
        return event;
    case Kind::MouseButtonDown:
        return mouseButtonEvent(SDL_MOUSEBUTTONDOWN, serial, windowId);
    case Kind::MouseButtonUp:
        return mouseButtonEvent(SDL_MOUSEBUTTONUP, serial, windowId);
    case Kind::MouseWheel:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId;
        event.wheel.y = serial % 2 == 0 ? 1 : -1;
        event.wheel.preciseY = static_cast<float>(event.wheel.y);
        return event;
    case Kind::DropFile:
        event.type = SDL_DROPFILE;
        event.drop.windowID = windowId;
        event.drop.file = SDL_strdup(("/tmp/dropped-" + std::to_string(serial) + ".txt").c_str());
        return event;
    case Kind::GamepadAxis:
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = gamepad;
        event.caxis.axis = static_cast<Uint8>(serial % SDL_CONTROLLER_AXIS_MAX);
        event.caxis.value = static_cast<Sint16>(serial * 37 % 65536 - 32768);
        return event;
    case Kind::GamepadButtonDown:
        return gamepadButtonEvent(SDL_CONTROLLERBUTTONDOWN, serial, gamepad);
    case Kind::GamepadButtonUp:
        return gamepadButtonEvent(SDL_CONTROLLERBUTTONUP, serial, gamepad);
    }
    return event;
}

// SDL_PeepEvents keeps the time stamp, which SDL_PushEvent would overwrite. A dropped file's
// path belongs to whoever takes the event, so a refused event frees it here.
bool enqueue(SDL_Event& event) {
    if (SDL_PeepEvents(&event, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        return true;
    if (event.type == SDL_DROPFILE)
        SDL_free(event.drop.file);
    return false;
}

// A virtual game controller that SDL reports as plugged in and out.
class VirtualController {
public:
    bool isPlugged() const { return m_deviceIndex >= 0; }
    SDL_JoystickID getInstanceId() const { return SDL_JoystickGetDeviceInstanceID(m_deviceIndex); }

    bool plug() {
        m_deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        return isPlugged();
    }
    void unplug() {
        SDL_JoystickDetachVirtual(m_deviceIndex);
        m_deviceIndex = -1;
    }

private:
    int m_deviceIndex = -1;
};

class FloodedDemo : public DemoApplication {
public:
    explicit FloodedDemo(const FloodPlan& plan) : m_plan(plan) {}

    // Writes what happened and whether the run passed.
    bool report(std::ostream& out) const;

protected:
    void onInit() override;
    void onRender(gorv::RenderTarget& target) override;
    void onEvent(gorv::Event& event) override;

private:
    void countConnection();
    void countDisconnection(SDL_JoystickID instanceId);
    void plugOrUnplug(int frame);
    void pushEvents(int frame);
    void finishWhenDrained();
    bool isDrained() const;

    using CountByType = std::array<long, 16>;

    FloodPlan m_plan;
    VirtualController m_controller;
    bool m_gamepadConnected = false;
    long m_serial = 0;
    long m_refused = 0;
    CountByType m_pushed{};
    CountByType m_delivered{};
    long m_plugs = 0;
    long m_unplugs = 0;
    long m_connections = 0;
    long m_disconnections = 0;
    long m_notOpened = 0;
    long m_notClosed = 0;
    std::optional<Uint32> m_drainStart;
    bool m_timedOut = false;
    long m_warmResidentKiB = 0;
    long m_endResidentKiB = 0;
};

void FloodedDemo::onInit() {
    DemoApplication::onInit();
    ImGui::GetIO().IniFilename = nullptr;
    SDL_WarpMouseInWindow(m_mainWindow.getNativeHandle(), PointerX, PointerY);
}

void FloodedDemo::onRender(gorv::RenderTarget& target) {
    const int frame = getFrameCount();
    if (frame == m_plan.warmupFrames)
        m_warmResidentKiB = residentKiB();
    if (frame < m_plan.frames) {
        plugOrUnplug(frame);
        pushEvents(frame);
    } else {
        finishWhenDrained();
    }
    DemoApplication::onRender(target);
}

void FloodedDemo::onEvent(gorv::Event& event) {
    const auto type = static_cast<std::size_t>(event.type);
    if (event.timespan == FloodTime)
        ++m_delivered[type];
    else if (event.type == gorv::EventType::GamepadConnected)
        countConnection();
    else if (event.type == gorv::EventType::GamepadDisconnected)
        countDisconnection(event.gamepadConnection.id);
    // The connection of the controller plugged last, not a late one of the one before.
    m_gamepadConnected = m_controller.isPlugged() && m_connections == m_plugs;
    DemoApplication::onEvent(event);
}

// The event translation opens a gamepad when it connects and closes it when it goes.
void FloodedDemo::countConnection() {
    ++m_connections;
    if (m_controller.isPlugged() &&
        SDL_GameControllerFromInstanceID(m_controller.getInstanceId()) == nullptr)
        ++m_notOpened;
}

void FloodedDemo::countDisconnection(SDL_JoystickID instanceId) {
    ++m_disconnections;
    if (SDL_GameControllerFromInstanceID(instanceId) != nullptr)
        ++m_notClosed;
}

// A controller is unplugged only once the demo has seen it connected, so every plug-in is
// followed by both events even when frames are far shorter than the update step.
void FloodedDemo::plugOrUnplug(int frame) {
    const int phase = frame % ControllerCycleFrames;
    if (!m_controller.isPlugged() && phase == 0) {
        m_plugs += m_controller.plug() ? 1 : 0;
    } else if (m_gamepadConnected && phase >= UnplugAfterFrames) {
        m_controller.unplug();
        m_gamepadConnected = false;
        ++m_unplugs;
    }
}

void FloodedDemo::pushEvents(int frame) {
    const long due = m_plan.events * (frame + 1) / m_plan.frames;
    const Uint32 windowId = SDL_GetWindowID(m_mainWindow.getNativeHandle());
    const SDL_JoystickID gamepad = m_gamepadConnected ? m_controller.getInstanceId() : -1;
    const std::size_t kinds = m_gamepadConnected ? g_kinds.size() : g_kindsWithoutGamepad;
    for (; m_serial < due; ++m_serial) {
        const Kind kind = g_kinds[static_cast<std::size_t>(m_serial) % kinds];
        SDL_Event event = floodEvent(kind, m_serial, windowId, gamepad);
        if (enqueue(event))
            ++m_pushed[static_cast<std::size_t>(eventTypeOf(kind))];
        else
            ++m_refused;
    }
}

void FloodedDemo::finishWhenDrained() {
    if (m_gamepadConnected) {
        m_controller.unplug();
        m_gamepadConnected = false;
        ++m_unplugs;
    }
    if (!m_drainStart)
        m_drainStart = SDL_GetTicks();
    m_timedOut = SDL_GetTicks() - *m_drainStart > DrainTimeoutMilliseconds;
    if (isDrained() || m_timedOut) {
        m_endResidentKiB = residentKiB();
        quit();
    }
}

bool FloodedDemo::isDrained() const {
    return m_pushed == m_delivered && !m_controller.isPlugged() && m_connections == m_plugs &&
           m_disconnections == m_unplugs;
}

bool FloodedDemo::report(std::ostream& out) const {
    long pushed = 0;
    long delivered = 0;
    for (std::size_t type = 0; type < m_pushed.size(); ++type) {
        pushed += m_pushed[type];
        delivered += m_delivered[type];
        if (m_pushed[type] != m_delivered[type])
            out << "event type " << type << ": pushed " << m_pushed[type] << ", delivered "
                << m_delivered[type] << '\n';
    }
    const long growthKiB = m_endResidentKiB - m_warmResidentKiB;
    out << "frames: " << getFrameCount() << " (events pushed during the first " << m_plan.frames
        << ")\n"
        << "events pushed: " << pushed << ", delivered to the demo: " << delivered
        << ", refused by SDL's full queue: " << m_refused << '\n'
        << "virtual controller: plugged " << m_plugs << ", unplugged " << m_unplugs
        << "; connections seen " << m_connections << ", disconnections seen " << m_disconnections
        << "; not opened " << m_notOpened << ", not closed " << m_notClosed << '\n'
        << "resident memory: " << m_warmResidentKiB << " KiB after frame " << m_plan.warmupFrames
        << ", " << m_endResidentKiB << " KiB at the end, growth " << growthKiB << " KiB (allowed "
        << AllowedGrowthKiB << ")\n";
    if (m_timedOut)
        out << "FAIL: events still missing " << DrainTimeoutMilliseconds << " ms after the flood\n";
    const bool passed = isDrained() && m_refused == 0 && m_notOpened == 0 && m_notClosed == 0 &&
                        growthKiB <= AllowedGrowthKiB;
    out << (passed ? "PASS" : "FAIL") << '\n';
    return passed;
}

std::optional<long> positiveNumber(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 100'000'000)
        return std::nullopt;
    return value;
}

std::optional<FloodPlan> parsePlan(int argc, char** argv) {
    if (argc < 3 || argc > 4)
        return std::nullopt;
    const std::optional<long> frames = positiveNumber(argv[1]);
    const std::optional<long> events = positiveNumber(argv[2]);
    const std::optional<long> warmup = argc == 4 ? positiveNumber(argv[3]) : 200;
    if (!frames || !events || !warmup || *warmup >= *frames)
        return std::nullopt;
    return FloodPlan{static_cast<int>(*frames), *events, static_cast<int>(*warmup)};
}

} // namespace

int main(int argc, char** argv) {
    gorv::test::pinGlLibraries();
    const std::optional<FloodPlan> plan = parsePlan(argc, argv);
    if (!plan) {
        std::cerr << "usage: " << argv[0] << " FRAMES EVENTS [WARMUP]  (WARMUP < FRAMES)\n";
        return 2;
    }
    bool passed = false;
    {
        FloodedDemo demo(*plan);
        demo.run();
        passed = demo.report(std::cout);
    }
    return passed ? 0 : 1;
}
