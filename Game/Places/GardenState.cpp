// The garden: its parameters and messages, the set-up of Init (the level,
// the avatar with its item, the cameras, the spray) and the exit.
#include "Game/Places/GardenState.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/CastLookup.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/Path.h"
#include "Game/World/SkyDome.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextManager.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

namespace {

GameStateFactory::Registrar<GardenState> registerGardenState("GardenState");

// The avatar's animations the garden reads first, as the yard does.
constexpr const char* AvatarAnimations[] = { "AvatarFemale_WalkLoopNR", "AvatarMale_WalkLoopNR",
    "AvatarFemale_IdleNR", "AvatarFemale_JoggingLoop", "AvatarFemale_WalkLoopSaddleNR", "AvatarFemale_IdleSaddleNR",
    "AvatarFemale_walk_loop_bucket", "AvatarFemale_stand_bucket", "AvatarFemale_StrokeNR",
    "AvatarFemale_GiveAppleNR", "AvatarFemale_MountNR", "AvatarFemale_Dismount", "AvatarFemale_bucket_tip_start",
    "AvatarFemale_bucket_tip_hold", "AvatarFemale_bucket_tip_end", "Avatar_WalkWithWaterCan_Loop",
    "Avatar_IdleWithWaterCan", "Avatar_WalkWithSeedBag_Loop", "Avatar_IdleWithSeedBag", "Avatar_WalkWithBroom_Loop",
    "Avatar_IdleWithBroom", "Avatar_Brooming_Loop" };
// The carried item's walking and standing loops, by mode.
constexpr const char* ItemCarryLoops[2][2] = { { "SeedBag_WalkWithSeedBag_Loop", "SeedBag_IdleWithSeedBag" },
    { "WaterCan_WalkWithWaterCan_Loop", "WaterCan_IdleWithWaterCan" } };

Cast* OwnCast()
{
    return CastManager::Instance()->GetCast("GardenState");
}

} // namespace

GardenState::GardenState() = default;

GardenState::~GardenState() = default;

// Only notes the choice; HandleInput acts on it in the next frame that gets that far. The
// parameter carries the action's number itself, not a pointer to it.
intptr_t GardenState::OnMessage(int messageId, void* parameter)
{
    if (messageId != MessageServer::Instance()->GetMessageId("ContextActionSelected"))
        return 0;
    selectedAction = int(reinterpret_cast<intptr_t>(parameter));
    return 1;
}

// Must run before Init, which picks animations and the carried item by mode. If "mode" is given
// more than once, the last recognised value wins; an unknown value leaves an earlier one standing.
void GardenState::SetParameters(const StateParameters& given)
{
    mode = NoMode;
    for (int i = 0; i < given.GetCount(); ++i) {
        const StateParameter& entry = given.At(i);
        if (!entry.name.EqualsNoCase("mode"))
            continue;
        if (entry.value.EqualsNoCase("seeding"))
            mode = Seeding;
        else if (entry.value.EqualsNoCase("watering"))
            mode = Watering;
    }
    if (mode == NoMode) {
        Debug::Print("!!Warning!! GardenState, no mode selected. Use 'mode=seeding' or 'mode=watering'!\n");
        // NoMode must not survive: it is 2, and the name tables indexed by mode have just rows 0
        // and 1.
        mode = Watering;
    }
}

// The order matters: the avatar exists before LoadLevel, which makes it a shadow caster, and the
// path and parameters are judged after FinishLevel. What follows the refusal test uses the avatar
// and path without checking them again.
bool GardenState::Init()
{
    BaseState::Init();
    BuildRenderStates();
    progressBar = std::make_unique<ProgressBar>();
    WorldPlace::AddTo(OwnCast(), progressBar.get(), "Progress bar");
    CreateCast("Paths", "<LP>\\paths.txt", 1);
    CreateCast("Particles", "<LP>\\particles.txt", 1);
    Hud* hud = Hud::Instance();
    hud->CreateItems();
    if (hud->GetTimeItem() != nullptr)
        hud->GetTimeItem()->Show();
    cursorWasVisible = Cursor::Instance()->IsVisible();
    CreateCameras();
    PreloadAnimations();
    MakeAvatar();
    LoadLevel();
    MakeParticles();
    LevelLoader::FinishLevel();
    // Both sprays stay silent until UpdateSpray sees the avatar's loop running.
    for (ParticleSystem* spray : { wateringParticles.get(), seedingParticles.get() })
        spray->SetEmissionRate(0.0f);
    ShowFlowerBeds();
    gardenPath = FindPathInCast("Paths", PathName);
    if (const char* reason = RefusalReason()) {
        Debug::Warning("GardenState: %s, back to the yard\n", reason);
        MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
        // phase is not set on this way out, so it keeps its initial NoPhase and Update stops
        // before it touches a missing path or avatar.
        return true;
    }
    // The camera starts on the second way point and stays there until waypointIndex passes 1, when
    // UpdateCamera begins to follow the avatar.
    followController->SetTarget(
        Waypoint(1) + parameters.lookTargetOffset, followController->GetTargetLookDirection(), false);
    avatar->ResumeWalking();
    avatar->UpdateCarriedItemAnimations();
    avatar->EnterMiniGame();
    if (mode == Seeding)
        avatar->PickUpSeedBag();
    else
        avatar->PickUpWaterCan();
    // Comes after the item is picked up, since half of the trackers belong to the item's model.
    FindTrackers();
    PlaceAvatarAtStart();
    progressBar->SetProgress(0.0f);
    // Updates with zero time put the camera, terrain and HUD in place without moving anything on.
    UpdateCamera(0.0f);
    UpdateTerrain(0.0f);
    hud->Update(0.0f);
    // From here on Update runs the garden, as everything it uses has been made.
    phase = AtWaypoint;
    if (mode == Seeding)
        GameData::Instance()->ShowFirstPlayedMessage("GardenState_FirstPlayedSeeding", "Garden_seeding", 1);
    else
        GameData::Instance()->ShowFirstPlayedMessage("GardenState_FirstPlayedWatering", "Garden_watering", 1);
    avatar->Update(0.0f);
    ShowFlowerBeds();
    SetupContextAction();
    return true;
}

// The path is tested for null before its points are counted. Two points are the least because the
// avatar starts on point 0 and needs another to walk to. A path may have more points than the
// count, and those are not walked; a count of 5 on a path of 4 is refused. The text returned is a
// literal, so nobody has to free it.
const char* GardenState::RefusalReason() const
{
    if (gardenPath == nullptr)
        return "the level has no \"Garden Path\"";
    if (gardenPath->GetPointCount() < 2)
        return "\"Garden Path\" has fewer than 2 points";
    if (parameters.waypointCount < 2)
        return "\"Waypoint Count\" is below 2";
    if (parameters.waypointCount > gardenPath->GetPointCount())
        return "\"Waypoint Count\" is above the points of \"Garden Path\"";
    if (parameters.GetFlagsGiven() < parameters.waypointCount)
        return "activity flags are missing";
    if (avatar == nullptr)
        return "no avatar";
    return nullptr;
}

// The yard's states: depth test, culling, no lighting or blending until a
// pass asks, linear filtering on both texture stages, a white clear.
void GardenState::BuildRenderStates()
{
    renderStates.SetOutdoorSceneStates();
}

// Each camera gets controllers of its own, because DeleteCameras deletes them camera by camera; a
// shared one would be deleted twice. activeCamera is a second pointer to gameCamera and owns
// nothing.
void GardenState::CreateCameras()
{
    Cast* own = OwnCast();
    gameCamera = new Camera();
    gameCamera->SetProjectionController(PerspectiveController::Create());
    followController = new FollowController();
    gameCamera->SetController(followController);
    WorldPlace::AddTo(own, followController, "FollowController");
    WorldPlace::AddTo(own, gameCamera, "Game Camera");
    // Made but never switched to: a developer's free look round the garden.
    freeCamera = new Camera();
    freeCamera->SetProjectionController(PerspectiveController::Create());
    freeController = new FirstPersonController();
    freeController->SetEnableControl(true);
    freeCamera->SetController(freeController);
    WorldPlace::AddTo(own, freeCamera, "Free Camera");
    activeCamera = gameCamera;
}

String GardenState::AnimationNameOf(const String& path)
{
    int slash = path.ReverseFind('\\');
    if (slash < 0)
        slash = path.ReverseFind('/');
    // For "a/b.sn2" the slash is at 1 and the length 7, so the last 5 characters, "b.sn2", remain,
    // and the extension found at 1 leaves "b". With no separator slash is -1 and the whole path is
    // kept.
    String name = path.Right(int(path.Length()) - (slash + 1));
    const int extension = name.ReverseFind(".sn2");
    return extension >= 0 ? name.Left(extension) : name;
}

// The scene knows animations by bare name while files are loaded by path, hence the conversion. An
// animation already known is not loaded again, so names that occur in several of the lists do no
// harm.
void GardenState::PreloadAnimation(const String& path)
{
    Anim::SinewScene* scene = Anim::Sinew::Instance();
    if (!scene->HasAnimation(AnimationNameOf(path).CStr()))
        scene->LoadFile(path.CStr(), 0, true);
}

void GardenState::PreloadAnimations()
{
    const auto load = [this](const char* name) {
        PreloadAnimation(String::FromFormat("<CP>/animations/%s.sn2", name));
    };
    for (const char* name : AvatarAnimations)
        load(name);
    for (const char* name : ItemCarryLoops[mode])
        load(name);
    // The avatar's four sets are loaded for both modes, the item's four just for the mode being
    // played. Both loops rely on TrackerIndex running 0..3 for the avatar and 4..7 for the item.
    for (const auto& names : TrackerNames)
        for (int i = AvatarIdle; i <= AvatarStop; ++i)
            load(names[i]);
    for (int i = ItemIdle; i <= ItemStop; ++i)
        load(TrackerNames[mode][i]);
}

void GardenState::MakeAvatar()
{
    // A failed cast leaves avatar null. LoadLevel copes with that, and RefusalReason then turns
    // the garden away.
    avatar.reset(dynamic_cast<Avatar*>(ModelManager::Instance()->CreateAvatar()));
    if (avatar == nullptr)
        return;
    avatar->GetModel()->SetDeformationDisabled(true);
    avatar->GetModel()->SetRootMotion(true);
    WorldPlace::AddTo(OwnCast(), avatar.get(), "Avatar");
    WorldPlace::StartMovementEffects(OwnCast(), avatar.get());
}

// BeginLevel here is paired with FinishLevel in Init; the particle systems are added to their cast
// between the two.
void GardenState::LoadLevel()
{
    skyDome.reset(ModelManager::Instance()->CreateSkyDome(ModelManager::DefaultSky));
    LevelLoader::BeginLevel("garden");
    CreateCast("Sector", "<LP>/sector.txt", 1);
    CreateCast("Level", "<LP>/level.txt", 1);
    Cast* general = CreateCast("General", "<LP>\\general.txt", 1);
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    shadow = std::make_unique<ProjectedShadow>(size, size, 1.0f);
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    if (avatar != nullptr)
        shadow->AddCaster(avatar->GetModel());
    WorldPlace::AddTo(general, &levelParameter, "LevelParameter");
    WorldPlace::AddTo(general, skyDome.get(), "SkyDome");
    // levelParameter and parameters are members of the state, not heap objects, so the cast must
    // not be taken for their owner.
    WorldPlace::AddTo(general, &parameters, "GardenParameter");
    light = std::make_unique<Light>();
    GraphicsManager::Instance()->SetLight(0, light.get());
    WorldPlace::AddTo(OwnCast(), light.get(), "Light");
}

// Both systems are made whatever the mode, so Init and UpdateSpray can use either without a null
// test. The "Particles" cast must already have been created by Init.
void GardenState::MakeParticles()
{
    wateringParticles = std::make_unique<ParticleSystem>(0, "");
    seedingParticles = std::make_unique<ParticleSystem>(0, "");
    wateringParticles->Init();
    seedingParticles->Init();
    Cast* particles = CastManager::Instance()->GetCast("Particles");
    WorldPlace::AddTo(particles, wateringParticles.get(), "wateringParticleSystem");
    WorldPlace::AddTo(particles, seedingParticles.get(), "seedingParticleSystem");
}

void GardenState::FindTrackers()
{
    Anim::SinewModel* item = CarriedItem();
    for (int i = 0; i < TrackerCount; ++i) {
        // Indexes 0..3 are looked up on the avatar's model, 4..7 on the item's. A tracker that is
        // not found is stored as null, and the users of the array test for that.
        Anim::SinewModel* owner = i < ItemIdle ? avatar->GetModel() : item;
        Anim::AnimationTracker* tracker = owner != nullptr ? owner->FindTracker(TrackerNames[mode][i]) : nullptr;
        trackers[size_t(i)] = tracker;
        if (tracker == nullptr)
            continue;
        const bool idle = i == AvatarIdle || i == ItemIdle;
        // Start, loop and stop play once, because UpdateActivity waits for their end and counts
        // each finished loop. Idle is not waited for, so it takes the other loop count.
        tracker->SetLoopCount(idle ? 0 : 1);
        tracker->SetSpeed(1.0f);
    }
}

// Replaces the translation and keeps the rest of the matrix, then resets the angle. The item is
// aligned after both, so that it follows the new pose.
void GardenState::PlaceAvatarAtStart()
{
    Matrix4 at = *avatar->GetTransform();
    const Vector3& start = Waypoint(waypointIndex);
    at.SetTranslation(start.x, start.y, start.z);
    avatar->SetTransform(at);
    avatar->SetAngle(0.0f);
    avatar->AlignCarriedItem();
    avatar->Update(0.0f);
}

// Stage 2 shows the first flowers, stage 3 the second; at 0 and 1 neither is visible. An element
// the level lacks is skipped.
void GardenState::ShowFlowerBeds()
{
    const int stage = GameData::Instance()->GetFlowerBedsState();
    if (TerrainElement* flowers = FindTerrainElementInCast("Level", "garden_flowers_a"))
        flowers->SetVisible(stage == 2);
    if (TerrainElement* flowers = FindTerrainElementInCast("Level", "garden_flowers_b"))
        flowers->SetVisible(stage == 3);
}

void GardenState::SetupContextAction()
{
    ContextActionItem* item = Hud::Instance()->GetContextActionItem();
    if (item == nullptr)
        return;
    TextManager* texts = TextManager::Instance();
    item->SetObjectText(texts->GetText(mode == Watering ? WateringTitle : SeedingTitle));
    // Old entries go first, so that leaving is the one choice offered. Its number comes back
    // through OnMessage.
    item->ClearEntries();
    item->AddEntry(texts->GetText(LeaveText), LeaveAction);
    item->FadeIn();
}

// Null without an avatar; FindTrackers and SetAnimationSet also allow for a null item.
Anim::SinewModel* GardenState::CarriedItem() const
{
    if (avatar == nullptr)
        return nullptr;
    return mode == Seeding ? avatar->GetSeedBag() : avatar->GetWaterCan();
}

// Also has to cope with a refused Init, where the avatar or path may be null. The effects are
// cleared and the shadow is released before the avatar, since both were given the avatar or its
// model.
bool GardenState::Exit()
{
    BaseState::Exit();
    CourtyardMovementEffects::Instance()->Clear();
    Hud* hud = Hud::Instance();
    if (ContextActionItem* item = hud->GetContextActionItem())
        item->Close();
    // The cursor is put back only if it was visible when Init began.
    if (cursorWasVisible)
        Cursor::Instance()->Show();
    hud->Clear();
    DeleteCameras();
    shadow.reset();
    avatar.reset();
    wateringParticles.reset();
    seedingParticles.reset();
    light.reset();
    skyDome.reset();
    TerrainManager::Instance()->Exit();
    progressBar.reset();
    gardenPath = nullptr;
    // The trackers were found on the avatar's and the item's models, so the pointers must not
    // outlive the avatar.
    trackers = {};
    return true;
}

void GardenState::DeleteCameras()
{
    for (Camera* camera : { gameCamera, freeCamera }) {
        if (camera == nullptr)
            continue;
        // The controllers are reached through the camera, so they are deleted before it.
        delete camera->GetProjectionController();
        delete camera->GetController();
        delete camera;
    }
    // With the pointers cleared, a second call finds nothing to delete.
    gameCamera = freeCamera = activeCamera = nullptr;
    followController = nullptr;
    freeController = nullptr;
}
