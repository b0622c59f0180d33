/*
 * Copies the help text into a buffer of its own and shows it read-only until OK or Enter closes
 * the popup.
 */
#include "Library/Tools/CHelpDialog.h"

#include "Library/Tools/DialogUnits.h"
#include "Library/Tools/ModalPopup.h"

#include <imgui.h>

#include <cstring>

void CHelpDialog::DoModal()
{
    OnInitDialog();
    openRequested = true;
}

bool CHelpDialog::OnInitDialog()
{
    // The + 1 takes the terminating zero along, which ImGui needs to find the end. The copy is
    // there because InputTextMultiline asks for writable characters.
    helpEdit.assign(HelpText, HelpText + std::strlen(HelpText) + 1);
    return true;
}

void CHelpDialog::Draw()
{
    if (!BeginModalPopup(Caption, openRequested, open))
        return;
    ImGui::InputTextMultiline("##help", helpEdit.data(), helpEdit.size(), ImVec2(DialogUnitsX(411), DialogUnitsY(226)),
        ImGuiInputTextFlags_ReadOnly);
    // The field is 411 units wide and the button 50, so a shift of 361 lines up their right edges.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + DialogUnitsX(411 - 50));
    // OK is the default button: Enter presses it too.
    const bool ok = ImGui::Button("OK", ImVec2(DialogUnitsX(50), DialogUnitsY(14)));
    if (ok || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false)) {
        ImGui::CloseCurrentPopup();
        open = false;
    }
    ImGui::EndPopup();
}
