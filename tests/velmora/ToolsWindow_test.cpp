#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <string>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/Event.hpp>

#include "DemoApplication.hpp"
#include "support/FreshProcess.hpp"
#include "support/GlLibraries.hpp"
#include "support/ScratchFolder.hpp"

namespace {

// Where Dear ImGui laid out the "Tools" window and its "Last input" field in the last frame.
struct ToolsLayout {
    ImRect window;
    ImRect windowClip;
    ImRect field;
    float fieldScrollMaxY = 0.0f;
    ImVec2 textSize;
    ImVec2 padding;
};

// Before the first window: see pinGlLibraries.
[[maybe_unused]] const bool g_glLibrariesPinned = (gorv::test::pinGlLibraries(), true);

// The demo fed one event; it renders three frames with `iniFile` as Dear ImGui's layout file
// (none when null), records the layout of the last and quits.
class ToolsProbe : public DemoApplication {
public:
    ToolsProbe(const char* iniFile, const gorv::Event& event)
        : m_iniFile(iniFile), m_event(event) {}

    ToolsLayout layout;

protected:
    void onInit() override {
        DemoApplication::onInit();
        ImGui::GetIO().IniFilename = m_iniFile;
    }
    void onRender(gorv::RenderTarget& target) override {
        if (getFrameCount() == 0)
            onEvent(m_event);
        DemoApplication::onRender(target);
        if (getFrameCount() == 3) {
            record();
            quit();
        }
    }

private:
    void record() {
        const ImGuiWindow* tools = ImGui::FindWindowByName("Tools");
        ASSERT_NE(tools, nullptr);
        layout.window = tools->Rect();
        layout.windowClip = tools->InnerClipRect;
        layout.textSize = ImGui::CalcTextSize(getLastInput().c_str());
        layout.padding = ImGui::GetStyle().FramePadding;
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (window->ParentWindow == tools) {
                layout.field = window->Rect();
                layout.fieldScrollMaxY = window->ScrollMax.y;
            }
        }
    }

    const char* m_iniFile;
    gorv::Event m_event;
};

// On a first start (no layout file) the field shows the whole description of `event` and the
// "Tools" window lies inside the demo's 640 by 480 window.
void expectUncutOnAFirstStart(const gorv::Event& event) {
    gorv::test::inFreshProcess([&] {
        ToolsProbe demo(nullptr, event);
        demo.run();
        const ToolsLayout& shown = demo.layout;
        EXPECT_TRUE(shown.windowClip.Contains(shown.field)) << "the field is clipped";
        // The field's text starts inside a frame padding on every side; the field scrolls
        // vertically only.
        EXPECT_GE(shown.field.GetWidth(), shown.textSize.x + 2.0f * shown.padding.x)
            << "the text is wider than the field";
        EXPECT_GE(shown.field.GetHeight(), shown.textSize.y + 2.0f * shown.padding.y);
        EXPECT_EQ(shown.fieldScrollMaxY, 0.0f) << "the text is taller than the field";
        EXPECT_TRUE(ImRect(0, 0, 640, 480).Contains(shown.window)) << "beyond the demo's window";
    });
}

gorv::Event keyWithEveryPracticalModifier() {
    gorv::Event event;
    event.type = gorv::EventType::KeyReleased;
    event.timespan = gorv::TimeSpan(12'345'678'900'000);
    event.key = gorv::KeyEvent{1, 1073742053, 229,
                               KMOD_RCTRL | KMOD_RSHIFT | KMOD_RALT | KMOD_CAPS | KMOD_NUM, true};
    return event;
}

gorv::Event mouseButtonWithLargestValues() {
    gorv::Event event;
    event.type = gorv::EventType::MouseButtonReleased;
    event.timespan = gorv::TimeSpan(12'345'678'900'000);
    event.mouseButton =
        gorv::MouseButtonEvent{4294967295u, 4294967295u, 255, {-10000, -10000}, 255};
    return event;
}

class FirstStart : public ::testing::TestWithParam<gorv::Event (*)()> {};

TEST_P(FirstStart, ShowsTheLongestDescriptionsUncut) {
    expectUncutOnAFirstStart(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Longest, FirstStart,
                         ::testing::Values(&keyWithEveryPracticalModifier,
                                           &mouseButtonWithLargestValues));

TEST(SavedLayout, WinsOverTheFirstUseSize) {
    const gorv::test::ScratchFolder folder;
    const std::string iniFile = (folder.path() / "SavedLayout.ini").string();
    std::ofstream(iniFile) << "[Window][Tools]\nPos=20,30\nSize=200,100\nCollapsed=0\n";
    gorv::test::inFreshProcess([&] {
        ToolsProbe demo(iniFile.c_str(), keyWithEveryPracticalModifier());
        demo.run();
        const ImRect& shown = demo.layout.window;
        EXPECT_EQ(shown.Min.x, 20.0f);
        EXPECT_EQ(shown.Min.y, 30.0f);
        EXPECT_EQ(shown.GetWidth(), 200.0f);
        EXPECT_EQ(shown.GetHeight(), 100.0f);
    });
}

} // namespace
