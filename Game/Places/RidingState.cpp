// Riding out: set-up, the ride's start, the messages and the exit.
#include "Game/Places/RidingState.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Places/OverviewMapParameters.h"
#include "Game/Screens/Overlays/LexiconMenuLogic.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/Grass.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/SkyDome.h"
#include "Game/World/WaypointArrow.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ChangeableController.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/GlowEffect.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/World/TerrainManager.h"

#include <cstdio>

namespace {

// Constructing this static object registers the state under its name before the game runs, so that
// it can be created by name.
GameStateFactory::Registrar<RidingState> registerRidingState("RidingState");

const char* const CursorFile = "<CP>\\misc_textures\\Mouse_cursor.tga";
const char* const SteerCursorFile = "<CP>\\misc_textures\\Mouse_cursor2.tga";
// The saddle a horse without one is ridden with when the avatar carried none.
constexpr int FallbackSaddle = 2;
// The outfit the rider wears: riding clothes, first variant.
constexpr int RidingOutfit = 3;

// What depends on the riding area's name: its sky, which also selects the start position in
// PlaceAtStart, and the picture file of its overview map.
struct LevelEntry
{
    const char* name;
    int sky;
    const char* overview;
};
const LevelEntry Levels[] = {
    { "fields", ModelManager::FieldsSky, "<PP>\\Menu\\Screens\\<TP>\\overviewFields.tga" },
    { "forest", ModelManager::ForestSky, "<PP>\\Menu\\Screens\\<TP>\\overviewForest.tga" },
    { "beach", ModelManager::BeachSky, "<PP>\\Menu\\Screens\\<TP>\\overviewBeach.tga" },
};

// Case does not matter, so "Forest" finds "forest". An unknown name gives null, and each caller
// has its own answer to that: the default sky, no overview texture or no start position.
const LevelEntry* FindLevel(const String& name)
{
    for (const LevelEntry& entry : Levels) {
        if (name.EqualsNoCase(entry.name))
            return &entry;
    }
    return nullptr;
}

// Looked up by name at each call and null when there is no such cast, so callers test it before
// adding objects.
Cast* OwnCast()
{
    return CastManager::Instance()->GetCast("RidingState");
}

} // namespace

RidingState::RidingState() = default;

RidingState::~RidingState() = default;

const RidingPropertyParameter& RidingState::Tuning()
{
    return BehaviourParameter::Instance()->riding;
}

int RidingState::Alt()
{
    return GameSettings::Instance()->UsesAlternativeControls() ? AltControlsOffset : 0;
}

int RidingState::SkyVariantFor(const String& name)
{
    const LevelEntry* entry = FindLevel(name);
    return entry != nullptr ? entry->sky : ModelManager::DefaultSky;
}

// Only "level" is read. Without it the member keeps its value, and if it is given twice the last
// one counts.
void RidingState::SetParameters(const StateParameters& parameters)
{
    for (int i = 0; i < parameters.GetCount(); ++i) {
        if (parameters.At(i).name.EqualsNoCase("level"))
            level = parameters.At(i).value;
    }
}

// Acts on two messages but answers NotHandled for them as well as for the rest.
intptr_t RidingState::OnMessage(int messageId, void* /*parameter*/)
{
    MessageServer* messages = MessageServer::Instance();
    if (messageId == messages->GetMessageId("StopHorseInput")) {
        spurPause = Tuning().spurPause;
    } else if (messageId == messages->GetMessageId("ExitToYard")) {
        // The own outfit goes back into the record before the state change is asked for. Clearing
        // the flag makes the later RestoreOutfit in Exit do nothing, so the avatar's model is not
        // built again just before it is deleted.
        if (outfitSaved) {
            AvatarData& record = GameData::Instance()->GetAvatarData();
            record.topType = savedOutfit[0];
            record.topVariant = savedOutfit[1];
            outfitSaved = false;
        }
        GameData::Instance()->ChangeStatePassingTime("CourtyardState", StateParameters());
    }
    return MessageAnswer::NotHandled;
}

// The order of the tests matters: the slot's range is checked before GetHorseData is asked for its
// record.
bool RidingState::SlotHoldsHorse() const
{
    GameData* data = GameData::Instance();
    const int slot = data->GetCurrentHorse();
    return slot >= 0 && slot < GameData::OwnHorseSlotCount && !data->GetHorseData(slot).IsEmpty();
}

// Builds the ride in a fixed order: the horse and cameras, the level's casts, then sky, grass and
// HUD, all of which add objects to casts. LoadCastSettings comes after them, and what needs the
// values read there (shadow, light, music, fog, the start position) comes later still. New objects
// with settings belong before that call.
bool RidingState::Init()
{
    BaseState::Init();
    TerrainManager::Instance()->PurgeArchetypes();
    if (!SlotHoldsHorse()) {
        // No horse to saddle: a blank record would ride a horse of nothing.
        Debug::Print(
            "RidingState: horse slot %d holds no horse, back to the yard\n", GameData::Instance()->GetCurrentHorse());
        // Init still succeeds here, with no horse, camera or level made. rideReady stays false,
        // and Exit must cope with the members still being null.
        GameData::Instance()->ChangeStatePassingTime("CourtyardState", StateParameters());
        return true;
    }
    // The language's name makes both the group and its file: a name "xy" gives "vo_xy" and
    // "vo_xy_sfx.txt".
    const String voices = String("vo_") + CommonSettings::GetLanguageName(CommonSettings::Instance()->GetLanguage());
    AudioRegistry::Instance()->LoadAudioGroup(
        voices.CStr(), String::FromFormat("<CP>\\settings\\%s_sfx.txt", voices.CStr()).CStr(), 1);
    // These objects are plain members of the state and are only lent to the cast. The start
    // positions must be in it before LoadCastSettings, since PlaceAtStart reads them afterwards.
    if (Cast* own = OwnCast()) {
        own->Add(&parameter, "Parameter", false);
        own->Add(&beachStart, "Beach Start Position", false);
        own->Add(&forestStart, "Forest Start Position", false);
        own->Add(&fieldsStart, "Fields Start Position", false);
    }
    BuildHorse();
    CreateGaitCameras();
    renderStates = std::make_unique<RenderStateBlock>();
    renderStates->SetOutdoorSceneStates();
    LoadLevel();
    CreateSkyAndGrass();
    SetUpHud();
    const int quality = GameSettings::Instance()->GetQuality();
    // Needs both support by the hardware and a quality of 2 or more, so glow may be null for the
    // whole ride.
    if (GlowEffect::IsSupported() && quality > 1) {
        glow = std::make_unique<GlowEffect>();
        if (Cast* own = OwnCast())
            own->Add(glow.get(), "GlowEffect", false);
    }
    boids = CreateCast("Boids", "<LP>\\boids.txt", 1);
    LoadCastSettings();
    if (GameStateParameter::Instance()->IsTimeShownInHud() && Hud::Instance()->GetTimeItem() != nullptr)
        Hud::Instance()->GetTimeItem()->Show();
    // The items read their settings only now; the lexicon sorts them by name.
    LexiconMenuLogic::CollectItems();
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    shadow = std::make_unique<ProjectedShadow>(size, size, 1.0f);
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    shadow->AddCaster(horse->GetModel());
    if (avatar != nullptr)
        shadow->AddCaster(avatar->GetModel());
    if (tack != nullptr)
        shadow->AddCaster(tack.get());
    SetUpLight();
    // An area without its own music fades out what was playing. StartRide, further down, changes
    // the music again if the state's parameter names a practice piece.
    if (levelParameter.levelMusic.Length() > 0)
        MusicPlayer::Instance()->ChangeMusic(levelParameter.levelMusic.CStr(), true);
    else
        MusicPlayer::Instance()->FadeOut(0.1f);
    if (arrow != nullptr)
        arrow->SetEnabled(false);
    fog = std::make_unique<FogTechnique>(levelParameter.fogStart, levelParameter.fogEnd, levelParameter.fogColor);
    const bool alt = GameSettings::Instance()->UsesAlternativeControls();
    GameData::Instance()->ShowFirstPlayedMessage(
        alt ? "FirstPlayedRidingStateAlt" : "FirstPlayedRidingState", "RidingState", 1);
    // Tells Exit that the terrain and the active world state have to be undone, which the early
    // return above leaves untouched.
    rideReady = true;
    StartRide();
    jumping = false;
    noEnergyShown = false;
    energy = stamina = 1.0f;
    spurPause = Tuning().spurPause;
    if (const LevelEntry* entry = FindLevel(level)) {
        overviewFile = entry->overview;
        overviewTexture = TextureManager::Instance()->LoadTextureIfPresent(overviewFile.CStr(), 1);
    }
    // Grows with the quality setting: quality 0 sees one FarClipPerQuality far, quality 2 three
    // times that.
    farClip = float(quality + 1) * FarClipPerQuality;
    // The assignment deletes the projection made in CreateGaitCameras, to which the riding camera
    // still points, so the camera must be given the new one at once.
    projection = std::make_unique<PerspectiveController>(Pi / 4.0f, 4.0f / 3.0f, NearClip, farClip);
    ridingCamera->SetProjectionController(projection.get());
    if (skyDome != nullptr)
        skyDome->SetWantedRadius(farClip);
    cursorTexture = TextureManager::Instance()->LoadTextureIfPresent(CursorFile, 1);
    steerCursorTexture = TextureManager::Instance()->LoadTextureIfPresent(SteerCursorFile, 1);
    // Area "forest" becomes "RidingStateforest". Exit builds the same string to switch it off, so
    // level must not change during the ride.
    GameData::Instance()->SetActiveWorldState(String("RidingState") + level, true);
    return true;
}

// Makes the horse, its tack, the rider and the waypoint arrow from the current horse's record,
// links them together and lends them to the state's cast.
void RidingState::BuildHorse()
{
    GameData* data = GameData::Instance();
    HorseData& record = data->GetCurrentHorseData();
    // 0 means no saddle. The one the avatar carried is used, or saddle 2 if none was carried. This
    // writes to the game's own record, so the horse keeps the saddle after the ride, and it must
    // happen before CreateHorse gets that record.
    if (record.GetSaddle() == 0) {
        const int carried = data->GetCourtyardData().GetCarriedSaddle();
        record.SetSaddle(carried != 0 ? carried : FallbackSaddle);
    }
    // Goes through all model kinds with the preload flag set, and only then through all of them
    // again without it.
    for (bool preload : { true, false }) {
        for (int kind = 0; kind < RidingAnimations::ModelKindCount; ++kind)
            RidingAnimations::LoadAnimations(RidingAnimations::ModelKind(kind), preload, false);
    }
    Cast* own = OwnCast();
    horse.reset(ModelManager::Instance()->CreateHorse(&record, false));
    if (horse == nullptr)
        return;
    horse->SetSlotIndex(data->GetCurrentHorse());
    horse->InitRiding(own);
    tack.reset(ModelManager::Instance()->CreateTackModel());
    horse->SetTackModel(tack.get());
    avatar.reset(static_cast<Avatar*>(ModelManager::Instance()->CreateAvatar()));
    if (avatar != nullptr) {
        avatar->SetModeRiding();
        horse->SetRiderModel(avatar->GetModel());
    }
    arrow.reset(ModelManager::Instance()->CreateWaypointArrow());
    if (own == nullptr)
        return;
    own->Add(horse.get(), "Horse", false);
    if (avatar != nullptr)
        own->Add(avatar.get(), "Avatar", false);
    if (arrow != nullptr)
        own->Add(arrow.get(), "Arrow", false);
}

// Gives each gait its own follow controller under its own name in the cast, so each can have its
// own settings. The riding camera does not hold them directly: it holds the changer, which starts
// on the first. The free camera has a separate first-person controller.
void RidingState::CreateGaitCameras()
{
    // A first projection, used until Init has loaded everything and puts in one whose far plane
    // follows the quality setting.
    projection = std::make_unique<PerspectiveController>(Pi / 4.0f, 4.0f / 3.0f, NearClip, FirstFarClip);
    ridingCamera = std::make_unique<Camera>();
    Cast* own = OwnCast();
    for (int i = 0; i < GaitCameraCount; ++i) {
        gaitCameras[size_t(i)] = std::make_unique<FollowController>();
        if (own != nullptr)
            own->Add(gaitCameras[size_t(i)].get(), GaitCameraNames[i], false);
    }
    cameraIndex = 0;
    gaitController = gaitCameras[0].get();
    changer = std::make_unique<ChangeableController>(gaitController);
    ridingCamera->SetController(changer.get());
    ridingCamera->SetProjectionController(projection.get());
    activeCamera = ridingCamera.get();
    freeController = std::make_unique<FirstPersonController>();
    freeController->SetEnableControl(true);
    freeCamera = std::make_unique<Camera>();
    freeCamera->SetController(freeController.get());
    if (own != nullptr) {
        own->Add(ridingCamera.get(), "RidingCamera", false);
        own->Add(freeCamera.get(), "FreeCamera", false);
    }
}

// The level is named to the loader before the first "<LP>" path is used. The casts are only
// created here; objects added to them, such as levelParameter, get their values in
// LoadCastSettings.
void RidingState::LoadLevel()
{
    LevelLoader::BeginLevel(level.CStr());
    CreateCast("Sector", "<LP>\\sector.txt", 1);
    CreateCast("Level", "<LP>\\level.txt", 1);
    CreateCast("Obstacle", "<LP>\\obstacle.txt", 1);
    CreateCast("Trigger", "<LP>\\trigger.txt", 1);
    CreateCast("Blocker", "<LP>\\blocker.txt", 1);
    CreateCast("Flag", "<LP>\\flag.txt", 1);
    CreateCast("Particles", "<LP>\\particles.txt", 1);
    CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", 1);
    LexiconMenuLogic::CollectItems();
    pickUps = CreateCast("PickUp", "<LP>\\pickup.txt", 1);
    if (Cast* map = CreateCast("OverviewMap", "<LP>\\overviewMap.txt", 1))
        map->Add(OverviewMapParameters::Instance(), "Map", false);
    if (Cast* general = CreateCast("General", "<LP>\\general.txt", 1))
        general->Add(&levelParameter, "LevelParameter", false);
    AudioRegistry::Instance()->LoadAudioGroup(level.CStr(), "<LP>\\sfx.txt", 1);
}

// Needs the "General" cast from LoadLevel. Without it light, sky and grass are still made, since
// later steps use them, but they get no settings.
void RidingState::CreateSkyAndGrass()
{
    Cast* general = CastManager::Instance()->GetCast("General");
    light = std::make_unique<Light>();
    skyVariant = SkyVariantFor(level);
    skyDome.reset(ModelManager::Instance()->CreateSkyDome(skyVariant));
    // A first radius; Init replaces it with the far clip distance.
    if (skyDome != nullptr)
        skyDome->SetWantedRadius(SkyViewDistance);
    grass = std::make_unique<Grass>();
    grass->SetDetailEnabled(GameSettings::Instance()->GetQuality() > 1);
    if (general == nullptr)
        return;
    general->Add(light.get(), "Light", false);
    if (skyDome != nullptr)
        general->Add(skyDome.get(), "SkyDome", false);
    general->Add(grass.get(), "Grass", false);
}

void RidingState::SetUpHud()
{
    Hud* hud = Hud::Instance();
    hud->CreateItems();
    raceItem = std::make_unique<RaceHudItem>();
    raceItem->Show();
    raceItem->raceFlag = false;
    raceItem->ClearInfoText();
    if (Cast* own = OwnCast())
        own->Add(raceItem.get(), "RaceHudItem", false);
    // The HUD is handed a plain pointer while this state owns the item, so Exit removes it from
    // the HUD before deleting it.
    hud->AddExtraItem(raceItem.get());
    if (hud->GetMoneyItem() != nullptr)
        hud->GetMoneyItem()->Show();
    if (hud->GetQuickMenuItem() != nullptr)
        hud->GetQuickMenuItem()->Show();
    if (hud->GetAnimalPropertiesItem() != nullptr)
        hud->GetAnimalPropertiesItem()->ShowRidingProperties(
            GameData::Instance()->GetCurrentHorseData().GetProperties());
}

// Uses the light made in CreateSkyAndGrass and colours from levelParameter, so it has to run after
// LoadCastSettings.
void RidingState::SetUpLight()
{
    light->SetDiffuse(levelParameter.GetLightDiffuse());
    light->SetAmbient(levelParameter.ambientColor);
    light->SetEnabled(true);
    GraphicsManager::Instance()->SetLight(0, light.get());
    LevelLoader::FinishTerrain();
}

void RidingState::DressForRiding()
{
    // A second call must not save again: it would take the riding clothes for the avatar's own and
    // lose the real ones.
    if (outfitSaved)
        return;
    AvatarData& record = GameData::Instance()->GetAvatarData();
    savedOutfit = { record.topType, record.topVariant };
    outfitSaved = true;
    // Riding clothes already worn are kept with their variant. An outfit of type 1, variant 4
    // becomes 3 and 0, while 3 and 2 stays as it is and needs no new model.
    if (savedOutfit[0] == RidingOutfit)
        return;
    record.topType = RidingOutfit;
    record.topVariant = 0;
    if (avatar != nullptr)
        ModelManager::Instance()->BuildAvatarModel(avatar.get(), &record, false);
}

// Undoes DressForRiding in the record and on the model. It runs first in Exit, while the avatar
// still exists.
void RidingState::RestoreOutfit()
{
    if (!outfitSaved)
        return;
    AvatarData& record = GameData::Instance()->GetAvatarData();
    record.topType = savedOutfit[0];
    record.topVariant = savedOutfit[1];
    outfitSaved = false;
    if (avatar != nullptr)
        ModelManager::Instance()->BuildAvatarModel(avatar.get(), &record, false);
}

void RidingState::PlaceAtStart()
{
    const LevelEntry* entry = FindLevel(level);
    // In an unknown area the horse stays where it is, with the heading it has.
    if (entry == nullptr)
        return;
    const PositionElement* start = &fieldsStart;
    if (entry->sky == ModelManager::ForestSky)
        start = &forestStart;
    else if (entry->sky == ModelManager::BeachSky)
        start = &beachStart;
    const Matrix4& at = *start->GetTransform();
    PlaceHorse(at.GetTranslation());
    // The heading is the angle from the z axis towards x: a forward of (0, 0, 1) gives 0 and (1,
    // 0, 0) gives a quarter turn, about 1.57.
    const Vector3 forward = at.GetRotation().GetRow2();
    horse->SetRidingHeading(std::atan2(forward.x, forward.z));
}

// Puts horse, rider, camera and HUD into their starting state. Updates of zero seconds bring
// everything into place without letting time pass, so the first picture is already right.
void RidingState::StartRide()
{
    Hud::Instance()->tooltipsEnabled = false;
    Hud::Instance()->HideTooltip();
    DressForRiding();
    stamina = 1.0f;
    if (horse == nullptr)
        return;
    horse->ResetRidingAnimations();
    PlaceAtStart();
    // Takes the heading PlaceAtStart has just set, so the model faces the way it will ride.
    horse->SetRotationY(horse->GetRidingHeading());
    FollowGround(0.0f);
    horse->Update(0.0f);
    if (avatar != nullptr)
        avatar->Update(0.0f);
    if (tack != nullptr)
        tack->Update(0.0f);
    gaitController->SetHorizontalAngle(0.0f);
    UpdateCamera(Gait::STOPPED, 0.0f, true);
    activeCamera->Update(0.0f);
    activeCamera->Apply();
    // Reads the eye and focus of the gait controller, and so comes after UpdateCamera.
    grass->Track(gaitController->GetLookAtEye(), gaitController->GetLookAtFocus(), true);
    raceItem->SetClock(0.0f);
    raceItem->SetArrowAngle(0.0f);
    if (parameter.racePracticeMusic.Length() > 0)
        MusicPlayer::Instance()->ChangeMusic(parameter.racePracticeMusic.CStr(), true);
}

void RidingState::ReleaseTextures()
{
    // Goes over the addresses of the members, so that each is set to null after its release and a
    // second call finds nothing to release.
    for (Texture** texture : { &cursorTexture, &steerCursorTexture, &overviewTexture }) {
        if (*texture != nullptr)
            (*texture)->Release();
        *texture = nullptr;
    }
}

// Takes the ride apart. It also runs after an Init that turned back to the yard, hence the null
// tests and the checks of rideReady.
bool RidingState::Exit()
{
    RestoreOutfit();
    Cursor::Instance()->rotation = CursorRotation;
    if (cursorTexture != nullptr)
        Cursor::Instance()->SetImage(
            cursorTexture, Cursor::DefaultX, Cursor::DefaultY, Cursor::DefaultWidth, Cursor::DefaultHeight);
    std::printf("Exit RidingState!\n");
    BaseState::Exit();
    MenuManager::Instance()->Reset();
    glow.reset();
    Hud* hud = Hud::Instance();
    if (raceItem != nullptr)
        hud->RemoveExtraItem(raceItem.get());
    raceItem.reset();
    hud->Clear();
    TerrainManager::Instance()->PurgeArchetypes();
    if (rideReady)
        TerrainManager::Instance()->Exit();
    projection.reset();
    freeController.reset();
    changer.reset();
    gaitController = nullptr;
    for (auto& controller : gaitCameras)
        controller.reset();
    shadow.reset();
    // The horse leaves its riding mode while rider and tack, whose models it was given, still
    // exist.
    if (horse != nullptr)
        horse->StopRiding();
    horse.reset();
    avatar.reset();
    tack.reset();
    skyDome.reset();
    arrow.reset();
    grass.reset();
    renderStates.reset();
    activeCamera = nullptr;
    ridingCamera.reset();
    freeCamera.reset();
    ReleaseTextures();
    fog.reset();
    light.reset();
    // Casts made by CreateCast are not deleted here; only the pointers to them are dropped.
    boids = nullptr;
    pickUps = nullptr;
    nearby.clear();
    if (rideReady)
        GameData::Instance()->SetActiveWorldState(String("RidingState") + level, false);
    rideReady = false;
    LexiconMenuLogic::ReleaseImages();
    return true;
}
