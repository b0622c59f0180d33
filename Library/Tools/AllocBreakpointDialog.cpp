/*
 * Draws the popup while it is up and, on OK, lets Confirm keep the typed number as the result.
 */
#include "Library/Tools/AllocBreakpointDialog.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Tools/ModalPopup.h"

#include <imgui.h>

void AllocBreakpointDialog::Confirm()
{
    result = number;
    open = false;
    if (result > 0)
        Debug::Print("Setting Alloc Breakpoint on id %d (%d)\n", result, result + 2);
}

void AllocBreakpointDialog::Draw()
{
    if (!BeginModalPopup(Caption, openRequested, open))
        return;
    ImGui::InputInt("Alloc Breakpoint ID", &number);
    if (ImGui::Button("OK")) {
        Confirm();
        ImGui::CloseCurrentPopup();
    }
    // ImGui wants EndPopup only for a popup that has begun, hence the early return above.
    ImGui::EndPopup();
}
