/*
 * Keeps the state of a small tool window and draws it with ImGui. Draw first applies the move that
 * MoveWindow or CenterWindow left in placement, then turns clicks into OnPlayPause and OnStep and
 * passes a settled new place to WindowPosition. The caller polls IsPaused and GetSpeed, and both
 * may change state as they answer: the first uses up a step, the second takes over what the speed
 * field holds.
 */
#include "Library/Tools/CControlPanel.h"

#include "Library/Tools/DialogUnits.h"

#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

CControlPanel::CControlPanel()
    : position("Control Panel", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey)
{
}

bool CControlPanel::Create(const DesktopRect& desktopRect)
{
    // Stored before OnInitDialog, because position.Restore is given this window, and
    // GetDesktopRect answers with this value.
    desktop = desktopRect;
    visible = false;
    return OnInitDialog();
}

bool CControlPanel::OnInitDialog()
{
    playPauseText = "Pause";
    SetSpeedText("1.0");
    stepEnabled = false;
    physicsChecked = true;
    speed = 1.0f;
    paused = false;
    stepRequested = false;
    // The panel keeps the size of its layout and only moves.
    position.Restore(*this, true);
    return true;
}

void CControlPanel::OnPlayPause()
{
    paused = !paused;
    playPauseText = paused ? "Play" : "Pause";
    stepEnabled = paused;
}

void CControlPanel::OnStep()
{
    stepRequested = true;
}

void CControlPanel::OnWindowPosChanged(const WindowRect& changed)
{
    position.SetFromWindowPos(changed);
    position.Write();
}

bool CControlPanel::IsPaused()
{
    // The first call after a step uses it up, so a second call in the same frame would already
    // answer paused again.
    if (stepRequested) {
        stepRequested = false;
        return false;
    }
    return paused;
}

float CControlPanel::GetSpeed()
{
    char* end = nullptr;
    // Only the start of the text has to be a number: "2.5x" counts as 2.5. While "0.5" is being
    // typed, "0" and "0." are refused and the old speed stays until the 5 arrives.
    const float typed = std::strtof(speedText, &end);
    // Neither nothing, nor 0, a negative speed or a nan or infinity would
    // let the game run on: the speed stays as it was.
    if (end != speedText && std::isfinite(typed) && typed > 0.0f) {
        if (typed != speed)
            speedChanged = true;
        speed = typed;
    }
    return speed;
}

void CControlPanel::SetSpeedText(const char* text)
{
    std::strncpy(speedText, text, SpeedTextLength);
    // strncpy writes no end when the text has 99 characters or more, so the last of the 100 places
    // is set here.
    speedText[SpeedTextLength] = '\0';
}

void CControlPanel::MoveWindow(int x, int y, int width, int height, bool keepSize)
{
    // Only noted here, since ImGui takes a position before the window's Begin. A second call
    // before the next visible Draw replaces the first.
    placement = { true, false, keepSize, { x, y, width, height } };
}

void CControlPanel::CenterWindow()
{
    placement = { true, true, true, {} };
}

void CControlPanel::Draw()
{
    if (!visible)
        return;
    ApplyPlacement();
    const ImVec2 button(DialogUnitsX(50), DialogUnitsY(14));
    if (ImGui::Begin(Caption, &visible, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::Button(playPauseText.CStr(), button))
            OnPlayPause();
        ImGui::SameLine();
        ImGui::BeginDisabled(!stepEnabled);
        if (ImGui::Button("Step", button))
            OnStep();
        ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::TextUnformatted("Speed:");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(DialogUnitsX(40));
        ImGui::InputText("##speed", speedText, sizeof speedText);
        ImGui::Checkbox("Physics Simulation", &physicsChecked);
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)
            && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)))
            OnOK();
        NoticeMove();
    }
    // End is due even when Begin answers false, unlike EndPopup.
    ImGui::End();
}

void CControlPanel::ApplyPlacement()
{
    if (!placement.pending)
        return;
    placement.pending = false;
    if (placement.centred) {
        const ImVec2 middle(static_cast<float>(desktop.left + desktop.right) / 2.0f,
            static_cast<float>(desktop.top + desktop.bottom) / 2.0f);
        // The pivot of 0.5 puts the window's middle, not its corner, on that point: a desktop from
        // 0 to 1920 gives x 960.
        ImGui::SetNextWindowPos(middle, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        return;
    }
    const WindowRect& rect = placement.rect;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(rect.x), static_cast<float>(rect.y)), ImGuiCond_Always);
    if (!placement.keepSize)
        ImGui::SetNextWindowSize(
            ImVec2(static_cast<float>(rect.width), static_cast<float>(rect.height)), ImGuiCond_Always);
}

void CControlPanel::NoticeMove()
{
    // While the button is down a drag may still be going on. Waiting for its release saves the
    // place once instead of at every step.
    if (ImGui::IsMouseDown(ImGuiMouseButton_Left))
        return;
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    const WindowRect now { static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(size.x),
        static_cast<int>(size.y) };
    if (now == shownAt)
        return;
    shownAt = now;
    OnWindowPosChanged(now);
}
