#include "DemoApplication.hpp"

#include <cmath>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <sstream>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/RenderTarget.hpp>

#include "EventDescription.hpp"

namespace {

// The widest line the demo writes in practice: a three-key shortcut held on the right-hand
// side with both lock keys on. The most lines, seven, are a mouse button's.
constexpr const char* WidestDescriptionLine = "modifiers: RightControl RightShift RightAltCapsNum";

// The "Tools" window's size on a first start, when no saved layout gives one. Dear ImGui makes
// the multi-line field 65% of the window's width and eight lines tall.
ImVec2 toolsFirstUseSize() {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float fieldWidth =
        ImGui::CalcTextSize(WidestDescriptionLine).x + 2.0f * style.FramePadding.x;
    const float fieldHeight = 8.0f * ImGui::GetTextLineHeight() + 2.0f * style.FramePadding.y;
    return ImVec2(std::ceil(fieldWidth / 0.65f) + 2.0f * style.WindowPadding.x,
                  ImGui::GetFrameHeight() + fieldHeight + 2.0f * style.WindowPadding.y);
}

} // namespace

void DemoApplication::onInit() {
    gorv::WindowConfig config;
    config.title = "Velmora";
    config.size = {640, 480};
    config.verticalSync = true;
    config.fullscreen = false;
    config.resizable = true;
    m_mainWindow.init(config);
}

void DemoApplication::onRender(gorv::RenderTarget& target) {
    target.clear(gorv::Colors::LightBlue);
    Application::onRender(target);
}

void DemoApplication::onImGuiRender() {
    ImGui::SetNextWindowSize(toolsFirstUseSize(), ImGuiCond_FirstUseEver);
    ImGui::Begin("Tools", nullptr, 0);
    ImGui::InputTextMultiline("Last input", &m_lastInput, ImVec2(0.0f, 0.0f),
                              ImGuiInputTextFlags_ReadOnly, nullptr, nullptr);
    ImGui::End();
}

void DemoApplication::onEvent(gorv::Event& event) {
    std::ostringstream description;
    velmora::describeEvent(description, event);
    m_lastInput = description.str();
    Application::onEvent(event);
}
