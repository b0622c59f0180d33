/*
 * Keeps a long job responsive by passing on window events and drawing its progress, with the
 * button and Escape both ending in Cancel.
 */
#include "Library/Tools/CProgressDialog.h"

#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/InputEventSource.h"

#include <imgui.h>

void CProgressDialog::Cancel()
{
    cancelled = true;
    text = "Cancelling...";
    cancelEnabled = false;
}

void CProgressDialog::Pump(InputEventSource& events, const std::function<void(const InputEvent&)>& dispatch,
    const std::function<bool()>& quitPosted)
{
    InputEvent event;
    while (!cancelled && events.Poll(event)) {
        // The Escape event itself is still dispatched; the loop then ends and leaves later events
        // in the queue.
        if (event.type == InputEventType::Character && event.character == EscapeCharacter)
            Cancel();
        dispatch(event);
        if (quitPosted())
            return;
    }
}

void CProgressDialog::Draw()
{
    if (ImGui::Begin("Progress", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(text.CStr());
        ImGui::ProgressBar(progress, ImVec2(240.0f, 0.0f));
        ImGui::BeginDisabled(!cancelEnabled);
        if (ImGui::Button("Cancel"))
            Cancel();
        ImGui::EndDisabled();
    }
    // ImGui needs End even when Begin returns false.
    ImGui::End();
}
