/*
 * Prepares a new link at each opening, then draws the notice, the link and the OK button while the
 * popup is up.
 */
#include "Library/Tools/CAboutDlg.h"

#include "Library/Tools/DialogUnits.h"
#include "Library/Tools/ModalPopup.h"

#include <imgui.h>

void CAboutDlg::DoModal()
{
    OnInitDialog();
    openRequested = true;
}

bool CAboutDlg::OnInitDialog()
{
    link = CHyperLink(WebAddress);
    link.SetClientSize(static_cast<int>(DialogUnitsX(150)), static_cast<int>(DialogUnitsY(8)));
    // Attaching here means the link's own Draw finds it attached and does not repeat it.
    link.PreSubclassWindow();
    return true;
}

void CAboutDlg::Draw()
{
    if (!BeginModalPopup(Caption, openRequested, open))
        return;
    ImGui::TextUnformatted(Notice);
    link.Draw();
    if (ImGui::Button("OK")) {
        ImGui::CloseCurrentPopup();
        open = false;
    }
    ImGui::EndPopup();
}
