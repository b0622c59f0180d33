/*
 * Shows one object's settings in an ImGui window and writes them back on demand. Build fills the
 * serializer's controls, Draw lets the user edit those copies, and the Apply button passes them to
 * the object. A rebuild leaves a flag behind that the caller collects with TakeRebuilt.
 */
#include "Library/Tools/ObjectSettingsDialog.h"

#include "Library/Application/MainProgram.h"
#include "Library/Core/Base/Object.h"

#include <imgui.h>

ObjectSettingsDialog::ObjectSettingsDialog(Object& object, const String& title, Object& root)
    : object(object)
    , root(root)
    , title(title)
{
}

void ObjectSettingsDialog::Build()
{
    serializer.Build(object, object.GetName());
}

bool ObjectSettingsDialog::Apply()
{
    const bool rebuild = serializer.Apply(object, object.GetName());
    // Goes out once the object has taken the new values and before the controls are made from it
    // again.
    MainProgram::Instance()->SendCommand(UpdatedCommand, &object, 0);
    if (rebuild)
        Build();
    // Stays set through later applies until TakeRebuilt clears it.
    rebuilt = rebuilt || rebuild;
    return rebuild;
}

bool ObjectSettingsDialog::TakeRebuilt()
{
    const bool was = rebuilt;
    rebuilt = false;
    return was;
}

bool ObjectSettingsDialog::Draw(std::vector<Object*>& popups)
{
    if (!open)
        return false;
    ImGui::SetNextWindowSize(ImVec2(420.0f, 480.0f), ImGuiCond_FirstUseEver);
    // The object's address keeps two dialogs of one title apart.
    const String label = String::FromFormat("%s##%p", title.CStr(), static_cast<void*>(&object));
    if (ImGui::Begin(label.CStr(), &open)) {
        std::vector<ParameterInput>& controls = serializer.GetControls();
        for (size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].Draw(static_cast<int>(i)) && controls[i].object != nullptr)
                popups.push_back(controls[i].object);
        }
        ImGui::Separator();
        // Applied after the controls: Apply may build them again.
        if (ImGui::Button("Apply"))
            Apply();
    }
    // ImGui wants End for every Begin, even when a collapsed window made Begin answer false.
    ImGui::End();
    return open;
}
