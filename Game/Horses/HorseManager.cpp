/*
 * Keeps one horse model per profile slot and runs the yard's per-frame work over them. CreateHorse
 * fills a slot from the profile's record, and the frame methods then reach the horses through
 * GetActiveHorse, which filters out empty and unused slots. UpdateVisibility stores on each active
 * horse whether it is in view, and both render passes rely on that flag, so it has to be refreshed
 * before drawing. RenderAll also brings the bone matrices up to date, which the tinted pass does
 * not do itself.
 */
#include "Game/Horses/HorseManager.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Horse.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

#include <cmath>

namespace {

// A fade this close to 0 counts as gone for the tinted pass.
constexpr float FadeTolerance = 1.1920929e-7f;

} // namespace

HorseManager::~HorseManager()
{
    DeleteAll();
}

Horse* HorseManager::CreateHorse(int slot)
{
    if (!IsSlot(slot)) {
        Debug::Warning("HorseManager: no horse slot %d, no horse made\n", slot);
        return nullptr;
    }
    Horse* horse = ModelManager::Instance()->CreateHorse(&GameData::Instance()->GetHorseData(slot), false);
    if (horse == nullptr)
        return nullptr;
    // The yard brings the horses' bones up to date itself, in view only.
    horse->GetModel()->SetDeformationDisabled(true);
    // The new horse already exists here, so a failed build has returned before anything was lost.
    // For an empty slot this deletes null, which does nothing.
    delete horses[size_t(slot)];
    horse->SetSlotIndex(slot);
    horses[size_t(slot)] = horse;
    CourtyardMovementEffects::Instance()->AddWalker(horse, CourtyardMovementEffects::HorseWalker);
    return horse;
}

Horse* HorseManager::GetHorse(int slot) const
{
    return IsSlot(slot) ? horses[size_t(slot)] : nullptr;
}

Horse* HorseManager::GetActiveHorse(int slot) const
{
    // Indexes the array without a range check, so the slot must be 0 to 3; the loops over
    // SlotCount guarantee that. Code with a slot from elsewhere goes through GetHorse.
    Horse* horse = horses[size_t(slot)];
    return horse != nullptr && GameData::Instance()->IsHorseSlotUsed(slot) ? horse : nullptr;
}

void HorseManager::Clear()
{
    // Deletes nothing, so the horses must be owned or already deleted elsewhere when this is
    // called.
    horses.fill(nullptr);
}

void HorseManager::DeleteAll()
{
    for (Horse*& horse : horses) {
        delete horse;
        // Nulling the entry lets the destructor run DeleteAll again without deleting a horse
        // twice.
        horse = nullptr;
    }
}

void HorseManager::FadeOutHorse(int slot)
{
    if (Horse* horse = GetHorse(slot))
        horse->FadeOut();
}

void HorseManager::UpdateVisibility()
{
    // Fetched once, so all horses are tested against the same view. A horse that straddles the
    // edge is not Outside and still counts as in view.
    const Frustum frustum = GraphicsManager::Instance()->GetViewFrustum();
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (Horse* horse = GetActiveHorse(slot))
            horse->SetInView(frustum.Classify(horse->GetWorldBounds()) != Frustum::Outside);
    }
}

void HorseManager::UpdateAll(float dt)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (Horse* horse = GetActiveHorse(slot))
            horse->Update(dt);
    }
}

void HorseManager::RenderAll()
{
    if (fade == nullptr)
        fade = std::make_unique<TextureFadeTechnique>(false);
    TextureFadeTechnique& technique = *fade;
    for (int slot = 0; slot < SlotCount; ++slot) {
        Horse* horse = GetActiveHorse(slot);
        if (horse == nullptr || !horse->IsInView())
            continue;
        // Done only for horses that passed the view test, because CreateHorse switched off the
        // model's own deformation.
        horse->UpdateBoneMatrices();
        // Each horse has its own fade, so the shared technique is set and begun anew for each one.
        technique.SetFade(horse->GetFade());
        technique.Begin(true);
        technique.ApplyPass(0);
        horse->Render();
        technique.End();
    }
}

void HorseManager::RenderAllWithColor(const Color& colour)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    for (int slot = 0; slot < SlotCount; ++slot) {
        Horse* horse = GetActiveHorse(slot);
        if (horse == nullptr || !horse->IsInView() || std::fabs(horse->GetFade()) <= FadeTolerance)
            continue;
        // Moves each channel towards 1 by the missing part of the fade: with fade 0.25, clear is
        // 0.75 and a red of 0.2 becomes 0.2 + 0.8 * 0.75 = 0.8. At fade 1 the colour stays as
        // given.
        const float clear = 1.0f - horse->GetFade();
        const Color tint(colour.r + (1.0f - colour.r) * clear, colour.g + (1.0f - colour.g) * clear,
            colour.b + (1.0f - colour.b) * clear, 1.0f);
        graphics->SetRenderState(RenderState(RenderStateId::StageConstant, tint, 0));
        horse->Render();
    }
}
