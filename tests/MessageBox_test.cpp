#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gorv/Application.hpp>

#include "System/XServer.hpp"
#include "support/FreshProcess.hpp"
#include "support/GlLibraries.hpp"

namespace {

using gorv::Application;
using gorv::MessageBoxType;
using gorv::test::shell;

// The X window of the box titled `title`, found in the server's window tree (a message box has
// no name that xdotool's search sees) once it is shown; 0 when it is not shown within fifteen
// seconds.
unsigned long waitForBox(const std::string& title) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::istringstream tree(shell("xwininfo -root -tree"));
        for (std::string line; std::getline(tree, line);) {
            if (line.find("\"" + title + "\"") == std::string::npos)
                continue;
            const unsigned long box = std::stoul(line.substr(line.find("0x")), nullptr, 16);
            if (shell("xwininfo -id " + std::to_string(box)).find("IsViewable") !=
                std::string::npos) {
                // The box reads its input only once it has drawn itself.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return box;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// Answers the box from outside, as a user would, from a process of its own started before the
// box: SDL shows the box in a forked child, and a thread of this process starting commands at
// that moment would leave its pipes open in that child and hang. The answering process is not
// a child of this one either (SDL waits for its own child, and must not see another end). It
// presses the keys in order (real key events to the focused box; it ignores synthetic ones),
// then the last one again until the box is gone, since a key that comes while the box is not
// yet listening is lost. With no keys, it asks the box to close as a window manager would. A box
// that is never answered hangs the test until ctest's timeout.
class BoxAnswer {
public:
    BoxAnswer(const std::string& title, const std::vector<std::string>& keys) {
        const pid_t child = fork();
        if (child == 0) {
            if (fork() == 0)
                answer(title, keys);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    }

private:
    static void answer(const std::string& title, const std::vector<std::string>& keys) {
        const unsigned long box = waitForBox(title);
        if (box == 0)
            return;
        const std::string id = std::to_string(box);
        const auto act = [&] {
            if (keys.empty())
                gorv::test::requestClose(box);
            else
                shell("xdotool windowfocus " + id + " key " + keys.back());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        };
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            shell("xdotool windowfocus " + id + " key " + keys[i]);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        for (int attempt = 0; attempt < 50 && isShown(box); ++attempt)
            act();
    }

    static bool isShown(unsigned long box) {
        return shell("xwininfo -id " + std::to_string(box) + " 2>&1").find("IsViewable") !=
               std::string::npos;
    }
};

struct ButtonCase {
    const char* name;
    int returnKeyButton;
    int escapeKeyButton;
    std::vector<std::string> keys;
    int pressed;
};

class BoxWithButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(BoxWithButtons, ReturnsTheIndexOfTheButtonTheKeysPress) {
    const ButtonCase& c = GetParam();
    const std::string title = std::string("box ") + c.name;
    const BoxAnswer answer(title, c.keys);
    EXPECT_EQ(Application::showMessageBox(title, "Pick one", MessageBoxType::Warning,
                                          {"Yes", "No", "Cancel"}, c.returnKeyButton,
                                          c.escapeKeyButton, nullptr),
              c.pressed)
        << SDL_GetError();
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, BoxWithButtons,
    ::testing::Values(ButtonCase{"Return", 0, 2, {"Return"}, 0},
                      ButtonCase{"Escape", 0, 2, {"Escape"}, 2},
                      ButtonCase{"ThirdOfThree", 2, 0, {"Return"}, 2},
                      // One button named by both answers Return only: Escape does nothing.
                      ButtonCase{"BothOnOne", 1, 1, {"Escape", "Return"}, 1},
                      ButtonCase{"NoReturnDefault", -1, 1, {"Return", "Escape"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxWithButtons, ATypeOutsideTheTableStillShowsTheBox) {
    const BoxAnswer answer("untyped box", {"Return"});
    EXPECT_EQ(Application::showMessageBox("untyped box", "No mark", static_cast<MessageBoxType>(3),
                                          {"Ok"}, 0, 0, nullptr),
              0);
}

TEST(BoxWithButtons, AnEmptyListShowsABoxClosedOnlyByTheWindowManager) {
    const BoxAnswer close("empty box", {});
    EXPECT_EQ(Application::showMessageBox("empty box", "Nothing to press",
                                          MessageBoxType::Information, {}, 0, 0, nullptr),
              Application::NoButtonPressed);
}

TEST(BoxWithButtonsDeathTest, WithoutAnXServerReturnsNoButton) {
    gorv::test::inFreshProcess([] {
        unsetenv("DISPLAY");
        EXPECT_EQ(Application::showMessageBox("no server", "", MessageBoxType::Error, {"Ok"}, 0, 0,
                                              nullptr),
                  Application::NoButtonPressed);
        EXPECT_LT(Application::showMessageBox("no server", "", MessageBoxType::Error, nullptr), 0);
    });
}

TEST(SimpleBox, ReturnsZeroOnceAnswered) {
    const BoxAnswer answer("simple box", {"Return"});
    EXPECT_EQ(Application::showMessageBox("simple box", "Something happened", MessageBoxType::Error,
                                          nullptr),
              0);
}

TEST(VideoDisplaysDeathTest, AreListedBeforeAnyWindowStartingSdlOnce) {
    gorv::test::inFreshProcess([] {
        gorv::test::pinGlLibraries();
        std::vector<std::string> names;
        for (gorv::VideoDisplay display : Application::getVideoDisplays())
            names.push_back(display.getName());
        EXPECT_EQ(names, std::vector<std::string>{"screen"});
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        gorv::Window window;
        window.init(gorv::WindowConfig{"after the list", {64, 64}, false, false, false});
        EXPECT_NE(window.getNativeHandle(), nullptr);
    });
}

} // namespace
