// The garden's passes: the avatar's shadow, the sky, the terrain's opaque
// and transparent parts around the lit avatar, the spray, and the HUD with
// the progress bar.
#include "Game/Places/GardenState.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/Hud.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/SkyDome.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "Library/World/TerrainManager.h"

// The focus sphere is set before the terrain's Update, so that the update works with the avatar's
// position of this frame. The shadow is lent as a raw pointer and stays owned by the state.
void GardenState::UpdateTerrain(float dt)
{
    if (skyDome != nullptr)
        skyDome->Update(dt);
    TerrainManager* terrain = TerrainManager::Instance();
    terrain->SetFocusSphere(Sphere(AvatarPosition(), FocusRadius), shadow.get());
    terrain->Update(dt);
    // Slot 0 is set on each call, to null while the light is disabled, so it does not keep a light
    // from an earlier call.
    GraphicsManager::Instance()->SetLight(0, light->IsEnabled() ? light.get() : nullptr);
}

bool GardenState::Render()
{
    // A refused garden has nothing to show.
    if (phase == NoPhase)
        return true;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetRenderStates(renderStates);
    RenderShadow();
    BaseState::Render();
    RenderGameElements();
    // The shadow, base and game element passes may leave other render states behind, so the
    // garden's own are set again before the sky.
    graphics->SetRenderStates(renderStates);
    RenderSky();
    RenderTerrain(false);
    RenderAvatar();
    // Transparent terrain comes after the avatar, because blending needs what lies behind it to be
    // drawn already.
    RenderTerrain(true);
    wateringParticles->Render();
    seedingParticles->Render();
    return true;
}

// Draws the avatar as the shadow's caster between Begin and End. The bone matrices are updated
// here and not in RenderAvatar, so this pass has to run first for the lit avatar to show the same
// pose.
void GardenState::RenderShadow()
{
    shadow->Aim(AvatarPosition() + levelParameter.shadowOffset, Vector3(0.0f, 1.0f, 0.0f));
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    shadow->Begin();
    avatar->UpdateBoneMatrices();
    avatar->Render();
    shadow->End();
}

void GardenState::RenderSky()
{
    if (skyDome == nullptr)
        return;
    LightingTechnique unlit(false, Color::White);
    ZTechnique depth(true, false);
    ColorTechnique colour(Color::White, true, false);
    AlphaTechnique alpha(false, true);
    unlit.Apply(true);
    depth.Apply(true);
    colour.Apply(true);
    alpha.Apply(true);
    skyDome->Render();
    // The techniques end in the reverse of the order they were applied in, so that they nest.
    alpha.End();
    colour.End();
    depth.End();
    unlit.End();
}

void GardenState::RenderTerrain(bool transparent)
{
    light->Render();
    LightingTechnique unlit(false, Color::White);
    unlit.Apply(true);
    if (transparent)
        TerrainManager::Instance()->RenderTransparent();
    else
        TerrainManager::Instance()->RenderOpaque();
    unlit.End();
}

void GardenState::RenderAvatar()
{
    LightingTechnique lit(true, Color(0.0f, 0.0f, 0.0f, 1.0f));
    BlendTechnique blend(true, true, false);
    AlphaTechnique alpha(false, true);
    lit.Apply(true);
    blend.Apply(true);
    alpha.Apply(true);
    avatar->Render();
    alpha.End();
    blend.End();
    lit.End();
}

bool GardenState::Render2D()
{
    Hud::Instance()->Render();
    // Drawn after the HUD so that the bar lies over it, and left out while a message box is open.
    if (progressBar != nullptr && !MessageBoxManager::Instance()->IsMessageBoxOpen())
        progressBar->Render();
    return true;
}
