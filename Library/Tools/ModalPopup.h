// The step every modal tool dialog (about, help, alloc breakpoint) takes at
// the top of its Draw: DoModal only asks for the dialog, and the popup
// opens in the next Draw, inside the ImGui frame. Main thread only.
#pragma once

// Opens the modal popup of that caption when it was asked for since the
// last Draw (open turns true and the request is spent), then begins it.
// Answers whether it shows this frame: the caller then draws its controls
// and ends it with ImGui::EndPopup.
bool BeginModalPopup(const char* caption, bool& openRequested, bool& open);
