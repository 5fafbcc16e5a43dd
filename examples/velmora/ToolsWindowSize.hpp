#pragma once

#include <cmath>
#include <imgui.h>

// The widest line the demo writes in practice: a three-key shortcut held on the right-hand
// side with both lock keys on. The most lines, seven, are a mouse button's.
inline constexpr const char* WidestDescriptionLine =
    "modifiers: RightControl RightShift RightAltCapsNum";

// The "Tools" window's size on a first start, when no saved layout gives one. Dear ImGui makes
// the multi-line field 65% of the window's width and eight lines tall. Needs a current Dear
// ImGui context.
inline ImVec2 toolsFirstUseSize() {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float fieldWidth =
        ImGui::CalcTextSize(WidestDescriptionLine).x + 2.0f * style.FramePadding.x;
    const float fieldHeight = 8.0f * ImGui::GetTextLineHeight() + 2.0f * style.FramePadding.y;
    return ImVec2(std::ceil(fieldWidth / 0.65f) + 2.0f * style.WindowPadding.x,
                  ImGui::GetFrameHeight() + fieldHeight + 2.0f * style.WindowPadding.y);
}
