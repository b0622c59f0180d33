/*
 * Builds the town on arrival and takes it down on leaving. Init makes the avatar and cameras,
 * loads the level's casts, then sets up light, shadow and fog from the loaded values and places
 * the avatar. It ends by running some of the frame's own steps once, so the first Update starts
 * from settled state. Exit undoes this in an order that matters, because several objects hold
 * pointers to others.
 */
#include "Game/Places/CityState.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CityOverviewMapParameters.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Screens/Overlays/LexiconMenuLogic.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/SkyDome.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/TriggerCondition.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/World/TerrainManager.h"

namespace {

GameStateFactory::Registrar<CityState> registerCityState("CityState");

// The follow controllers beside the avatar's, one per shop's surroundings,
// named as the settings file names them.
constexpr const char* ShopControllerNames[] = { "Pharmacy controller", "Bank controller", "FoodStore controller",
    "Agency controller", "ClothingStore controller", "Academy controller", "MedicalCenter controller" };

} // namespace

const Vector3 CityState::DefaultAvatarPosition(40.97f, 0.0f, -25.86f);

CityState::CityState() = default;

// The owned objects go in Exit, which the main program runs before it
// deletes a state.
CityState::~CityState() = default;

bool CityState::Init()
{
    Debug::Print("CityState::Init\n");
    BaseState::Init();
    hudHidden = false;
    WorldPlace::LoadVoices("vo_city_", "fenhavenKulisseMusic");
    WorldPlace::ShowHudItems();
    WorldPlace::LoadAnimations(WorldPlace::AvatarAnimations, false);
    CreateAvatar();
    CreateCameras();
    WorldPlace::StartMovementEffects(CastManager::Instance()->GetCast(GetName()), avatar);
    activeCamera = avatarCamera;
    renderStates = WorldPlace::MakeRenderStates();
    passes = std::make_unique<WorldPlace::Passes>();
    LoadLevel();
    LevelLoader::FinishLevel(LexiconMenuLogic::LoadItems);
    // This has to follow LoadLevel: light, shadow and fog take their values from levelParameter,
    // which is handed to the general cast there.
    SetUpLightShadowAndFog();
    PlaceAvatarOnArrival();
    if (avatar != nullptr) {
        avatar->GetModel()->SetRootMotion(true);
        avatar->ResumeWalking();
    }
    // Read before UpdateCameraZoom below uses it; Exit writes the player's last zoom back to the
    // same setting.
    zoom = GameData::Instance()->GetCameraSetting(ZoomSetting);
    shopkeepers.CreateShopkeepers();
    SetPauseAllowed(true);
    NPCPathManager::Instance()->Init();
    // Arriving inside a shop's roof greets no one.
    UpdateCurrentShop();
    previousShop = currentShop;
    // With zero time these calls move nothing on by the clock, but they fill the ground data, aim
    // the follow controllers at the avatar and set cameraGroundForward before the first frame.
    UpdateAvatar(0.0f, false);
    UpdateCameraZoom(0.0f);
    UpdateActiveCamera(0.0f);
    GameData::Instance()->SetActiveWorldState("CityState", true);
    Debug::Print("CityState::EndInit\n");
    return true;
}

void CityState::CreateAvatar()
{
    avatar = dynamic_cast<Avatar*>(ModelManager::Instance()->CreateAvatar());
    // The cast gives null if the manager's model is not an Avatar. The member then stays null,
    // TriggerCondition is told of no avatar, and Init carries on without one.
    if (avatar == nullptr)
        return;
    avatar->GetModel()->SetDeformationDisabled(true);
    WorldPlace::AddTo(CastManager::Instance()->GetCast(GetName()), avatar, "Avatar");
    TriggerCondition::Instance()->SetAvatar(avatar);
}

void CityState::CreateCameras()
{
    Cast* own = CastManager::Instance()->GetCast(GetName());
    // The free camera's keys work in the town, though it is never made
    // active here.
    WorldPlace::MakeCameras({ perspective, avatarCamera, freeCamera, freeCameraController }, own, true);
    WorldPlace::MakeFollowControllers(avatarCamera, own, ShopControllerNames, cameraControllers);
    WorldPlace::AddTo(own, &shopkeepers, "ShopkeeperManager");
}

void CityState::LoadLevel()
{
    LevelLoader::BeginLevel("city");
    // Two later steps depend on this cast's name: UpdateCurrentShop searches it for the roof
    // triggers, and PlaceAvatarOnArrival snaps the camera and visibility triggers in it.
    CreateCast(ObjectsCast, "<CP>\\settings\\CityState_Objects.txt", 1);
    CreateCast("Sector", "<LP>\\sector.txt", 1);
    CreateCast("Level", "<LP>\\level.txt", 1);
    CreateCast("Trigger", "<LP>\\trigger.txt", 1);
    CreateCast("Blocker", "<LP>\\blocker.txt", 1);
    CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", 1);
    WorldPlace::CreatePeopleCasts();
    // The light and skyDome members are passed along to be filled here. The state owns both: Exit
    // deletes the dome and DeleteOwnedObjects the light.
    WorldPlace::CreateGeneralCast(levelParameter, parameters, "CityParameters", light, skyDome);
    CreateCast("Positions", "<LP>\\positions.txt", 1);
    WorldPlace::AddTo(
        CreateCast("OverviewMap", "<LP>\\overviewMap.txt", 1), CityOverviewMapParameters::Instance(), "Map");
}

void CityState::SetUpLightShadowAndFog()
{
    WorldPlace::SetUpLight(light, levelParameter);
    shadow = WorldPlace::MakeShadow(levelParameter, avatar);
    fog = new FogTechnique(levelParameter.fogStart, levelParameter.fogEnd, levelParameter.fogColor);
}

void CityState::PlaceAvatarOnArrival()
{
    CityData& town = GameData::Instance()->GetCityData();
    if (avatar != nullptr) {
        if (town.HasReturnPoint()) {
            WorldPlace::MoveModel(avatar, town.GetReturnPosition());
            avatar->SetAngle(town.GetReturnAngle());
            town.ClearReturnPoint();
        } else {
            WorldPlace::MoveModel(avatar, DefaultAvatarPosition);
            avatar->SetAngle(0.0f);
        }
    }
    // The triggers are updated only once the avatar stands in its final place. The two snaps below
    // and the UpdateCurrentShop call in Init rely on that, since they would otherwise work from
    // triggers that do not match where the avatar stands.
    TerrainManager::Instance()->UpdateTriggers(0.0f, avatar);
    WorldPlace::SnapContainingCameraTrigger(ObjectsCast);
    WorldPlace::SnapContainingVisibilityTrigger(ObjectsCast);
}

// People, paths, effects and voices are cleared first, while the avatar and the scene still exist.
// The cameras, light and fog go last, after the base state and the terrain have finished.
bool CityState::Exit()
{
    shopkeepers.DestroyShopkeepers();
    NPCManager::Instance()->Clear();
    NPCPathManager::Instance()->Clear();
    CourtyardMovementEffects::Instance()->Clear();
    VoiceManager::Instance()->StopAll();
    // The map's hotspots must not keep the level's triggers past the visit.
    CityOverviewMapParameters::Instance()->ClearTriggers();
    // The avatar and the sky dome are made from the scene's files, which
    // the base state's exit empties: they go first.
    shadow.reset();
    // The shadow was made with the avatar and TriggerCondition was given a pointer to it, so both
    // let go before the delete; otherwise they would be left with a dangling pointer.
    TriggerCondition::Instance()->SetAvatar(nullptr);
    delete avatar;
    avatar = nullptr;
    delete skyDome;
    skyDome = nullptr;
    BaseState::Exit();
    WorldPlace::DeleteFollowControllers(cameraControllers);
    GameData::Instance()->SetCameraSetting(ZoomSetting, zoom);
    TerrainManager::Instance()->Exit();
    DeleteOwnedObjects();
    Hud::Instance()->Clear();
    GameData::Instance()->SetActiveWorldState("CityState", false);
    LexiconMenuLogic::ReleaseImages();
    return true;
}

void CityState::DeleteOwnedObjects()
{
    WorldPlace::DeleteCameras({ perspective, avatarCamera, freeCamera, freeCameraController });
    // This is only a second pointer to avatarCamera, which was deleted just above, so it is
    // cleared and not deleted.
    activeCamera = nullptr;
    renderStates.reset();
    passes.reset();
    delete light;
    light = nullptr;
    delete fog;
    fog = nullptr;
}
