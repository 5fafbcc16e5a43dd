/*
 * Shows the latest event as text in a Dear ImGui window over a plain background. Event handling
 * and drawing meet only in m_lastInput: each event overwrites it, and each ImGui frame displays
 * whatever it then holds.
 */
#include "DemoApplication.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <sstream>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/RenderTarget.hpp>

#include "EventDescription.hpp"
#include "ToolsWindowSize.hpp"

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
    // Must come before the base call, which runs the ImGui frame and presents; clearing afterwards
    // would miss the presented picture.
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
    // A new stream for each event, so a bad state left by an unnamed button or axis does not
    // silence the next description.
    std::ostringstream description;
    velmora::describeEvent(description, event);
    m_lastInput = description.str();
    Application::onEvent(event);
}
