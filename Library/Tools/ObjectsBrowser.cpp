/*
 * Lists the members of the casts and keeps one settings dialog per chosen object. Draw first drops
 * dialogs whose root has left the casts, then draws the list and the dialogs. Popup dialogs are
 * closed or opened only after that walk, so the vector changes during it only by the erase of a
 * closed window.
 */
#include "Library/Tools/ObjectsBrowser.h"

#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Tools/ObjectSettingsDialog.h"

#include <imgui.h>

namespace {

String TitleOf(const Object& object)
{
    const char* name = object.GetName();
    return String::FromFormat("%s (%s)", name != nullptr ? name : "", object.GetClassName());
}

} // namespace

ObjectsBrowser::ObjectsBrowser() = default;
ObjectsBrowser::~ObjectsBrowser() = default;

ObjectSettingsDialog* ObjectsBrowser::Open(Object& object, Object& root)
{
    // The object's address decides, so a second call gets the dialog already there, with its edits
    // not yet applied.
    for (const auto& dialog : dialogs) {
        if (&dialog->GetObject() == &object)
            return dialog.get();
    }
    dialogs.push_back(std::make_unique<ObjectSettingsDialog>(object, TitleOf(object), root));
    dialogs.back()->Build();
    return dialogs.back().get();
}

void ObjectsBrowser::CloseOrphans()
{
    const CastManager* casts = CastManager::Instance();
    std::erase_if(dialogs, [casts](const std::unique_ptr<ObjectSettingsDialog>& dialog) {
        // The root is looked up rather than the dialog's own object, since a popup object need not
        // be a cast member.
        return casts->FindCastOf(&dialog->GetRoot()) == nullptr;
    });
}

void ObjectsBrowser::Draw()
{
    CloseOrphans();
    if (visible)
        DrawCasts();
    // Open may grow dialogs and invalidate the iterator, so requests wait here until the loop is
    // done.
    std::vector<std::pair<Object*, Object*>> popups;
    std::vector<const ObjectSettingsDialog*> rebuilt;
    for (auto it = dialogs.begin(); it != dialogs.end();) {
        std::vector<Object*> pressed;
        const bool open = (*it)->Draw(pressed);
        // Notes the root, not the dialog, which may be erased a few lines below.
        for (Object* popup : pressed)
            popups.emplace_back(popup, &(*it)->GetRoot());
        if ((*it)->TakeRebuilt())
            rebuilt.push_back(it->get());
        it = open ? it + 1 : dialogs.erase(it);
    }
    for (const ObjectSettingsDialog* dialog : rebuilt)
        ClosePopupsOf(*dialog);
    for (const auto& [popup, root] : popups)
        Open(*popup, *root);
}

void ObjectsBrowser::ClosePopupsOf(const ObjectSettingsDialog& rebuilt)
{
    // A rebuilt object may have made its nested objects anew.
    Object* root = &rebuilt.GetRoot();
    // With dialogs for A and its popup objects B and C, all under root A, a rebuild of B closes C
    // but keeps A and B.
    std::erase_if(dialogs, [root, &rebuilt](const std::unique_ptr<ObjectSettingsDialog>& dialog) {
        return &dialog->GetRoot() == root && dialog.get() != &rebuilt && &dialog->GetObject() != root;
    });
}

void ObjectsBrowser::DrawCasts()
{
    ImGui::SetNextWindowSize(ImVec2(300.0f, 400.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin(Caption, &visible)) {
        ImGui::End();
        return;
    }
    const CastManager* casts = CastManager::Instance();
    for (int c = 0; c < casts->GetCastCount(); ++c) {
        const Cast* cast = casts->GetCastAt(c);
        if (!ImGui::TreeNode(cast, "%s", cast->GetName().CStr()))
            continue;
        for (int m = 0; m < cast->GetMemberCount(); ++m) {
            Object* object = cast->GetMemberAt(m).object;
            // The address as id keeps members with equal titles apart.
            ImGui::PushID(object);
            // A cast member is its own root.
            if (ImGui::Selectable(TitleOf(*object).CStr()))
                Open(*object, *object);
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    ImGui::End();
}
