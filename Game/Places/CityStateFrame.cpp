// The town's frame: the update order with its movement sub-steps, the
// shop under the avatar's feet and its greetings, the camera and the
// overview map, and the 3D and 2D passes with the evening fog.
#include "Game/Places/CityState.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarSteering.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cstring>

using WorldPlace::PositionOf;

namespace {

// One row per shop. Shops with fewer than three roof triggers leave the remaining slots null, and
// ShopOfRoofTrigger has to skip those before it compares names.
struct RoofTriggers
{
    int shop;
    const char* voice;
    const char* roofs[3];
};

// Which roofs belong to which shop, and whose voice greets there.
constexpr RoofTriggers ShopRoofs[] = {
    { CityState::FoodStore, "npc1", { "RoofTriggerFoodStore1", "RoofTriggerFoodStore2" } },
    { CityState::MedicalCenter, "npc4", { "RoofTriggerMedicalCenter1", "RoofTriggerMedicalCenter2" } },
    { CityState::Agency, "npc3", { "RoofTriggerAgency1", "RoofTriggerAgency2" } },
    { CityState::Bank, "npc6", { "RoofTriggerBank1", "RoofTriggerBank2", "RoofTriggerBank3" } },
    { CityState::Academy, "npc5", { "RoofTriggerAcademy1", "RoofTriggerAcademy2" } },
    { CityState::ClothingStore, "npc7", { "RoofTriggerClothingStore1", "RoofTriggerClothingStore2" } },
    { CityState::Pharmacy, "npc2", { "RoofTriggerPharmacy1", "RoofTriggerPharmacy2" } },
};
// ShopVoice uses the shop number as an index into this table, so the rows must stay in the order
// of the Shop enum. The assert checks only their count.
static_assert(std::size(ShopRoofs) == CityState::NoShop);

// Joins voice and event into a name, so the food store's hello is "npc1_hello". The end number is
// exclusive: 1 and 6 draw from 1 to 5. NoShop has no voice and plays nothing.
void PlayShopVoice(int shop, const char* event)
{
    if (const char* voice = CityState::ShopVoice(shop))
        VoiceManager::Instance()->PlayRandomVoiceNow(String::FromFormat("%s%s", voice, event).CStr(),
            CityState::FirstVoiceNumber, CityState::GreetingVoiceEnd);
}

} // namespace

int CityState::ShopOfRoofTrigger(const char* triggerName)
{
    for (const RoofTriggers& row : ShopRoofs)
        for (const char* roof : row.roofs)
            if (roof != nullptr && std::strcmp(roof, triggerName) == 0)
                return row.shop;
    return NoShop;
}

const char* CityState::ShopVoice(int shop)
{
    // The range test guards the table: -1 and NoShop (7) both give null, which callers must check
    // for.
    return shop >= 0 && shop < NoShop ? ShopRoofs[shop].voice : nullptr;
}

// The order carries data from step to step. Pointer handling and the map request come before
// movement, because steering needs to know whether the HUD took the mouse and whether the map is
// open. The avatar then moves before the triggers are updated, so they see its new place.
bool CityState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    if (!GameData::Instance()->Update(dt))
        return false;
    if (light != nullptr) {
        light->Update(dt);
        GraphicsManager::Instance()->SetLight(0, light);
    }
    // Works from the trigger states left by the previous frame, as TerrainManager updates them
    // further down.
    UpdateCurrentShop();
    hudConsumedMouse = WorldPlace::HandlePointer();
    Hud::Instance()->mouseNotConsumed = !hudConsumedMouse;
    UpdateCameraZoom(dt);
    UpdateOverviewMap();
    // While the map is open the camera stands still, and cameraGroundForward keeps its last value.
    if (!overviewMapOpen)
        UpdateActiveCamera(dt);
    NPCManager::Instance()->Cull();
    shopkeepers.Cull();
    UpdateMovement(dt);
    NPCManager::Instance()->Update(dt);
    shopkeepers.Update(dt);
    TerrainManager::Instance()->UpdateTriggers(dt, avatar);
    UpdateTriggers(dt);
    Hud::Instance()->Update(dt);
    // Taken after the movement, so that terrain, sky, footsteps and positional sounds all use the
    // same final position of this frame.
    const Vector3 avatarAt = PositionOf(avatar);
    WorldPlace::FocusTerrain(avatarAt, shadow.get(), dt);
    WorldPlace::FollowWithSky(skyDome, avatarAt, dt);
    WorldPlace::UpdateFootsteps(avatarAt, activeCamera, dt);
    // The player's animals age while the player is in town.
    AnimalPropertiesManager::Instance()->Update(dt);
    GreetOnShopChange();
    PositionalSampleManager::Instance()->PlayNearest(avatarAt);
    VoiceManager::Instance()->Update();
    return true;
}

// The hello first: while it still speaks, the bye is not started.
void CityState::GreetOnShopChange()
{
    if (currentShop == previousShop)
        return;
    // Going from the food store to the bank asks for "npc6_hello" and then "npc1_bye". Stepping
    // out into the street makes currentShop NoShop, so only the bye is asked for.
    PlayShopVoice(currentShop, "_hello");
    PlayShopVoice(previousShop, "_bye");
}

// Finds the shop by asking the terrain which of the cast's visibility triggers is active. The old
// value moves to previousShop first, so a change shows for exactly one call; GreetOnShopChange
// must therefore run once after each call in the frame.
void CityState::UpdateCurrentShop()
{
    previousShop = currentShop;
    currentShop = NoShop;
    const Cast* cast = CastManager::Instance()->GetCast(ObjectsCast);
    if (cast == nullptr)
        return;
    const TerrainManager* terrain = TerrainManager::Instance();
    for (int m = 0; m < cast->GetMemberCount(); ++m) {
        const auto* element = dynamic_cast<const VisibilityTriggerElement*>(cast->GetMemberAt(m).object);
        if (element == nullptr)
            continue;
        for (int t = 0; t < element->GetTriggerCount(); ++t) {
            const char* name = element->GetTriggerName(t).CStr();
            if (terrain->IsTriggerActive(name)) {
                // The first active trigger in cast order decides. If its name is not in the roof
                // table the result is NoShop, and later triggers are not looked at.
                currentShop = ShopOfRoofTrigger(name);
                return;
            }
        }
    }
}

void CityState::UpdateCameraZoom(float dt)
{
    // StepZoom changes the member in place, and Exit stores that value in the profile.
    WorldPlace::StepZoom(dt, zoom);
    WorldPlace::AimFollowControllers(cameraControllers, PositionOf(avatar), zoom);
}

void CityState::UpdateOverviewMap()
{
    overviewMapOpen = WorldPlace::FollowMapRequest("CityOverviewMap", PositionOf(avatar), overviewMapOpen);
}

void CityState::UpdateActiveCamera(float dt)
{
    if (activeCamera != nullptr)
        cameraGroundForward = WorldPlace::UpdateCamera(activeCamera, dt);
}

// Each step moves the avatar and resolves its collisions before the next begins, so a long frame
// cannot carry it far into an obstacle unchecked. With steps of at most 0.05 s, a frame of 0.12 s
// takes at least three.
int CityState::UpdateMovement(float dt)
{
    return WorldPlace::InSubSteps(dt, [this](float step) {
        UpdateAvatar(step, hudConsumedMouse);
        CollideAvatar(step);
    });
}

void CityState::UpdateAvatar(float step, bool hudTookMouse)
{
    if (avatar == nullptr)
        return;
    // Steering gets its whole view of the frame through this record: who has the mouse, whether
    // the map is open, whether the follow camera is active, and which way is forward on screen.
    AvatarSteering::Frame frame;
    frame.hudTookMouse = hudTookMouse;
    frame.overviewMapOpen = overviewMapOpen;
    frame.avatarCameraActive = activeCamera == avatarCamera;
    frame.cameraGroundForward = cameraGroundForward;
    AvatarSteering::Steer(*avatar, step, frame);
    FollowGround();
    avatar->UpdateInView();
    avatar->Update(step);
}

// The ground under the avatar lights it in the 3D pass.
void CityState::FollowGround()
{
    const TerrainSector* sector = WorldPlace::FollowGround(avatar);
    // Without a sector the avatar keeps the ground data of its last one.
    if (sector == nullptr)
        return;
    GroundInfo& ground = avatar->GetGround();
    ground.groundType1 = sector->GetGroundType(0);
    ground.groundType2 = sector->GetGroundType(1);
    ground.tint = levelParameter.GetLightDiffuse();
    // The light's diffuse colour may carry another alpha, and Render passes this tint on to
    // LightScene, so it is made opaque here.
    ground.tint.SetAlpha(1.0f);
    ground.waterLevel = sector->GetWaterLevel();
}

void CityState::CollideAvatar(float step)
{
    if (avatar == nullptr)
        return;
    avatar->CollideWithScene(step, parameters.avatarSceneRadius);
    // Built after the scene collision, which may have moved the avatar, so the people are tested
    // against the corrected position.
    Sphere sphere(PositionOf(avatar), parameters.avatarSceneRadius);
    Vector3 push;
    if (NPCManager::Instance()->CollideSphere(sphere, push))
        WorldPlace::MoveModel(avatar, PositionOf(avatar) + push);
}

bool CityState::Render()
{
    BaseState::Render();
    RenderGameElements();
    const float evening = WorldPlace::EveningFactor(levelParameter, GameData::Instance()->GetTime());
    WorldPlace::LightScene(
        light, levelParameter, avatar != nullptr ? avatar->GetGround().tint : Color::White, renderStates.get());
    // The shadow is drawn before the terrain and the people. RenderShadow does nothing without a
    // shadow or an active camera, and the rest of the pass still runs.
    RenderShadow();
    WorldPlace::RenderTerrainBeforeModels(*passes, skyDome, fog, levelParameter, evening);
    RenderPeople();
    WorldPlace::RenderTerrainAfterModels(*passes, fog, levelParameter);
    return true;
}

void CityState::RenderShadow()
{
    if (shadow == nullptr || activeCamera == nullptr)
        return;
    WorldPlace::AimShadow(*shadow, *activeCamera, levelParameter);
    shadow->Begin();
    if (avatar != nullptr && avatar->IsInView()) {
        avatar->UpdateBoneMatrices();
        avatar->Render();
    }
    // People go into the shadow pass in the flat shadow colour; RenderPeople draws them again with
    // the light.
    NPCManager::Instance()->RenderTinted(levelParameter.shadowColor);
    shopkeepers.RenderTinted(levelParameter.shadowColor);
    shadow->End();
}

void CityState::RenderPeople()
{
    passes->BeginModels();
    if (avatar != nullptr)
        avatar->Render();
    NPCManager::Instance()->SetLight(light);
    NPCManager::Instance()->Render();
    shopkeepers.SetLight(light);
    shopkeepers.Render();
    // The people were given this same light object, so its diffuse may change only after they are
    // drawn. It is then set on slot 0 again, so that what follows is drawn with white light.
    if (light != nullptr) {
        light->SetDiffuse(Color::White);
        GraphicsManager::Instance()->SetLight(0, light);
    }
    passes->EndModels();
}

bool CityState::Render2D()
{
    // The open overview map sets hudHidden through SetHudHidden; the pass still answers true.
    if (!hudHidden)
        Hud::Instance()->Render();
    return true;
}
