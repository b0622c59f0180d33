#include "Library/Tools/CAboutDlg.h"

#include <imgui.h>

CAboutDlg::CAboutDlg()
    : link(WebAddress)
{
}

void CAboutDlg::Draw()
{
    if (openRequested) {
        ImGui::OpenPopup(Caption);
        openRequested = false;
        open = true;
    }
    if (!ImGui::BeginPopupModal(Caption, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    ImGui::TextUnformatted(Notice);
    link.Draw();
    if (ImGui::Button("OK")) {
        ImGui::CloseCurrentPopup();
        open = false;
    }
    ImGui::EndPopup();
}
