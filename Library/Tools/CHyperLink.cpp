#include "Library/Tools/CHyperLink.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/LinkOpener.h"

#include <imgui.h>

CHyperLink::CHyperLink(const char* address)
    : address(address)
{
}

bool CHyperLink::Open() const
{
    if (!LinkOpener::IsWebAddress(address.CStr())) {
        Debug::Warning("CHyperLink: not a web address, not opened: <%s>\n", address.CStr());
        return false;
    }
    return LinkOpener::Open(address.CStr());
}

void CHyperLink::Draw() const
{
    ImGui::TextColored(ImVec4(0.45f, 0.65f, 1.0f, 1.0f), "%s", address.CStr());
    if (ImGui::IsItemHovered())
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (ImGui::IsItemClicked())
        Open();
}
