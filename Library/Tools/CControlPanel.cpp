#include "Library/Tools/CControlPanel.h"

#include <imgui.h>

float CControlPanel::GetSpeed()
{
    if (speedField != lastSpeed)
        speedChanged = true;
    lastSpeed = speedField;
    return speedField;
}

bool CControlPanel::IsPaused()
{
    if (stepPressed) {
        stepPressed = false;
        return false;
    }
    return pausePressed;
}

void CControlPanel::Draw()
{
    if (!visible)
        return;
    ImGui::SetNextWindowPos(ImVec2(8.0f, 40.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Control Panel", &visible, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::SetNextItemWidth(80.0f);
        ImGui::InputFloat("Speed:", &speedField, 0.0f, 0.0f, "%.2f");
        if (ImGui::Button("Step"))
            Step();
        ImGui::SameLine();
        ImGui::Checkbox("Pause", &pausePressed);
        ImGui::Checkbox("Physics Simulation", &physicsActive);
    }
    ImGui::End();
}
