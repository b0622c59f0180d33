/*
 * Draws one setting as an ImGui control that edits the copy held in the ParameterInput. Draw picks
 * the widget by kind and hints, and group markers only move the indent. The kind also decides
 * where the value lives: in values for float kinds, in integer for Bool and Int, in text for
 * strings. Nothing here writes to the settings object; Draw only reports a pressed "Settings"
 * button.
 */
#include "Library/Tools/ParameterInput.h"

#include "Library/Core/Files/DirectoryListing.h"

#include <imgui.h>

#include <algorithm>

namespace {

// One id serves all string controls, because Draw pushes the control's index around it.
constexpr const char* FilePopup = "Files";

// Combo asks only for indices below the count it was given, so the index is not checked here.
bool ChoiceText(void* data, int index, const char** out)
{
    const auto* choices = static_cast<const std::vector<String>*>(data);
    *out = (*choices)[index].CStr();
    return true;
}

// The files beside the current value, one of which replaces it.
void DrawFileChoice(ParameterInput& input)
{
    ImGui::SameLine();
    if (ImGui::Button("..."))
        ImGui::OpenPopup(FilePopup);
    if (!ImGui::BeginPopup(FilePopup))
        return;
    const String current = input.GetText();
    const int slash = current.ReverseFind('\\');
    DirectoryListing listing;
    // For "a\b.png" slash is 1 and Left(2) gives "a\", so the pattern is "a\*.*". A value without
    // a backslash lists "*.*". The listing is made anew in each frame the popup is open.
    listing.List((slash >= 0 ? current.Left(slash + 1) + "*.*" : String("*.*")).CStr());
    for (int i = 0; i < listing.GetCount(); ++i) {
        if (ImGui::Selectable(listing.GetName(i).CStr()))
            input.SetText(listing.GetPath(i));
    }
    ImGui::EndPopup();
}

void DrawFloats(ParameterInput& input, const char* label)
{
    float* values = input.values.data();
    switch (input.GetValueCount()) {
    case 1:
        ImGui::InputFloat(label, values);
        break;
    case 2:
        ImGui::InputFloat2(label, values);
        break;
    case 3:
        ImGui::InputFloat3(label, values);
        break;
    default:
        // Matrices and quaternions: rows of up to four.
        ImGui::TextUnformatted(label);
        for (int at = 0; at < input.GetValueCount(); at += 4) {
            // The rows share one hidden label, so the offset tells their ids apart: 0, 4, 8 and 12
            // for a Matrix4.
            ImGui::PushID(at);
            const int count = std::min(4, input.GetValueCount() - at);
            if (count == 4)
                ImGui::InputFloat4("##row", values + at);
            else
                ImGui::InputFloat3("##row", values + at);
            ImGui::PopID();
        }
        break;
    }
}

} // namespace

// Flags are only turned on here: merging hints without hide into hints that have it leaves the
// setting hidden.
void ParameterHints::Merge(const ParameterHints& other)
{
    angle = angle || other.angle;
    combobox = combobox || other.combobox;
    popup = popup || other.popup;
    hide = hide || other.hide;
    filename = filename || other.filename;
    if (!other.choices.empty())
        choices = other.choices;
    if (other.tooltip.Length() != 0)
        tooltip = other.tooltip;
}

int ParameterInput::GetValueCount() const
{
    switch (kind) {
    case Kind::Matrix4:
        return 16;
    case Kind::Matrix3:
        return 9;
    case Kind::Quaternion:
    case Kind::Color:
        return 4;
    case Kind::Vector2:
        return 2;
    case Kind::Vector3:
        return 3;
    case Kind::Float:
        return 1;
    // The remaining kinds keep nothing in values.
    default:
        return 0;
    }
}

void ParameterInput::SetText(const String& value)
{
    // "abc" gets 3 + 256 + 1 = 260 bytes. The zero fill ends the text, and InputText takes the
    // size as its limit, so the buffer does not grow while the user types.
    text.assign(value.Length() + TextRoom + 1, '\0');
    std::copy(value.CStr(), value.CStr() + value.Length(), text.begin());
}

bool ParameterInput::Draw(int index)
{
    // Groups indent what they hold.
    if (kind == Kind::Group) {
        ImGui::TextUnformatted(name.CStr());
        // Stays in force for the controls drawn next, until the matching EndGroup, so controls
        // must be drawn in list order.
        ImGui::Indent();
        return false;
    }
    if (kind == Kind::EndGroup) {
        ImGui::Unindent();
        return false;
    }
    // Tested after the group kinds, so that a hint cannot drop one half of an Indent and Unindent
    // pair. The hidden control keeps its value.
    if (hints.hide)
        return false;
    // Settings in different groups may share a name; the index keeps their ImGui ids distinct.
    ImGui::PushID(index);
    const char* label = name.CStr();
    bool openPopup = false;
    switch (kind) {
    case Kind::String:
        ImGui::InputText(label, text.data(), text.size());
        if (hints.filename)
            DrawFileChoice(*this);
        break;
    case Kind::Bool: {
        bool on = integer != 0;
        if (ImGui::Checkbox(label, &on))
            integer = on ? 1 : 0;
        break;
    }
    case Kind::Int:
        // Without choices the int falls back to a plain number field.
        if (hints.combobox && !hints.choices.empty())
            ImGui::Combo(label, &integer, ChoiceText, &hints.choices, static_cast<int>(hints.choices.size()));
        else
            ImGui::InputInt(label, &integer);
        break;
    case Kind::Color:
        ImGui::ColorEdit4(label, values.data());
        break;
    case Kind::Object:
        if (hints.popup) {
            ImGui::TextUnformatted(label);
            ImGui::SameLine();
            openPopup = ImGui::Button("Settings");
        } else {
            ImGui::TextUnformatted(label);
        }
        break;
    default:
        DrawFloats(*this, label);
        break;
    }
    // Hovering refers to the item drawn last: for a popup object that is the button, not the name.
    if (hints.tooltip.Length() != 0 && ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", hints.tooltip.CStr());
    ImGui::PopID();
    return openPopup;
}
