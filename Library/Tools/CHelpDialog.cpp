#include "Library/Tools/CHelpDialog.h"

#include <imgui.h>

void CHelpDialog::Draw()
{
    const char* const caption = "Help";
    if (openRequested) {
        ImGui::OpenPopup(caption);
        openRequested = false;
        open = true;
    }
    if (!ImGui::BeginPopupModal(caption, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    ImGui::TextUnformatted("Every menu command is also sent to the running state as a text command.");
    ImGui::TextUnformatted("File > Reset: the state starts over.");
    ImGui::TextUnformatted("Edit > Reload Text: the text table is read again.");
    ImGui::TextUnformatted("Debug > Control Panel: speed, pause and single step, physics.");
    ImGui::TextUnformatted("Memory: the heaps' usage in the log.");
    if (ImGui::Button("OK")) {
        ImGui::CloseCurrentPopup();
        open = false;
    }
    ImGui::EndPopup();
}
