/*
 * Turns a pending request into an open ImGui modal popup, then begins it in the same call.
 */
#include "Library/Tools/ModalPopup.h"

#include <imgui.h>

bool BeginModalPopup(const char* caption, bool& openRequested, bool& open)
{
    if (openRequested) {
        ImGui::OpenPopup(caption);
        openRequested = false;
        open = true;
    }
    return ImGui::BeginPopupModal(caption, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}
