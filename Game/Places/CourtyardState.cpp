/*
 * Builds the playable practice yard as a game state and takes it down again. Init makes the avatar
 * and cameras, has LoadLevel read the yard's object files, and then creates the horses and sets up
 * troughs, light, shadow and fog, because those steps use what was made before them. The
 * activities, such as feeding and stroking, are separate objects made in LoadLevel and released
 * early in Exit. Exit stores the yard's positions before anything is deleted, and undoes settings
 * Init changed, such as the low-detail textures and the active world state.
 */
#include "Game/Places/CourtyardState.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/Feeding.h"
#include "Game/Activities/PlayBall.h"
#include "Game/Activities/Stroking.h"
#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarController.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Leash.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Places/CourtyardOverviewMapParameters.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Screens/Overlays/LexiconMenuLogic.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Text/TextManager.h"
#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/SkyDome.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/TriggerCondition.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/LookDirController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <cstring>

namespace {

GameStateFactory::Registrar<CourtyardState> registerCourtyardState("CourtyardState");

// The yard's animation files beside the avatar's, in loading order: the
// horse's, the tack's and the carried things'.
constexpr const char* HorseAnimations[] = { "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop", "GenericHorse_Stroke", "GenericHorse_TakeApple",
    "GenericHorse_Mount", "GenericHorse_Dismount", "GenericHorse_DipheadStart", "GenericHorse_DipheadLoop",
    "GenericHorse_DipheadEnd" };
// The endings match the first six of the horse's list, so a horse movement added there may need
// its counterpart here.
constexpr const char* TackAnimations[] = { "GenericTack_TurnLeftLoop", "GenericTack_TurnRightLoop", "GenericTack_Stroke", "GenericTack_TakeApple",
    "GenericTack_Mount", "GenericTack_Dismount" };
constexpr const char* CarriedAnimations[] = { "Bucket_walk_loop", "Bucket_stand", "Bucket_tip_start", "Bucket_tip_hold", "Bucket_tip_end",
    "WaterCan_WalkWithWaterCan_Loop", "WaterCan_IdleWithWaterCan", "Broom_WalkWithBroom_Loop",
    "Broom_IdleWithBroom", "SeedBag_WalkWithSeedBag_Loop", "SeedBag_IdleWithSeedBag", "saddle_walk_loop_saddle",
    "saddle_idle_loop_saddle",
};

constexpr const char* FollowControllerNames[] = { "Praxis controller", "Stable controller", "Therapy controller",
    "DogHouse controller", "CatHouse controller", "SmallAnimalHouse controller" };

constexpr int SaddleItems[] = { 158, 159, 160 };

// Looks only in the "Level" cast; a name that is not found there is passed over.
void ShowLevelElement(const char* name, bool shown)
{
    if (TerrainElement* element = FindTerrainElementInCast("Level", name))
        element->SetVisible(shown);
}

} // namespace

CourtyardState::CourtyardState()
{
    // The straw names count from 0 and the blocker names from 1: index 0 gives
    // "Sector_Stable_StrawDirty00" and "HorseBlocker1". Both must match the names in the level's
    // files.
    for (int i = 0; i < StallCount; ++i)
        strawNames[size_t(i)] = String::FromFormat("Sector_Stable_StrawDirty0%d", i);
    for (int i = 0; i < HorseBlockerCount; ++i)
        horseBlockerNames[size_t(i)] = String::FromFormat("HorseBlocker%d", i + 1);
}

// The owned objects go in Exit; a state deleted without Exit lets go of
// what it still holds here.
CourtyardState::~CourtyardState() = default;

// The order matters. The avatar must exist before LoadLevel, which hands it to the ball game, and
// the stalls must exist before SetUpTroughs, which walks them. The updates near the end need the
// avatar, cameras and level in place.
bool CourtyardState::Init()
{
    Debug::Print("CourtyardState::Init\n");
    BaseState::Init();
    hudHidden = false;
    HorseCatalog::Instance()->ReleaseSaleModels();
    HorseCatalog::Instance()->PrepareSaleModels();
    WorldPlace::LoadVoices("vo_courtyard_", "fenhavenDiscoMusic");
    GameSettings::Instance()->SetLowDetailTextures(true);
    WorldPlace::ShowHudItems();
    LoadAnimations();
    Cast* own = CastManager::Instance()->GetCast(GetName());
    avatar = dynamic_cast<Avatar*>(ModelManager::Instance()->CreateAvatar());
    // Here and below the avatar is tested for null, as the cast gives null if the model manager
    // returns nothing or another type.
    if (avatar != nullptr)
        avatar->GetModel()->SetDeformationDisabled(true);
    WorldPlace::AddTo(own, avatar, "Avatar");
    TriggerCondition::Instance()->SetAvatar(avatar);
    // Empties the manager before CreateHorses fills it for this visit.
    HorseManager::Instance()->Clear();
    CreateCameras();
    WorldPlace::StartMovementEffects(own, avatar);
    // Only borrowed: avatarCamera is the owned camera, and activeCamera points at it.
    activeCamera = avatarCamera;
    renderStates = WorldPlace::MakeRenderStates();
    passes = std::make_unique<WorldPlace::Passes>();
    LoadLevel();
    LevelLoader::FinishLevel(LexiconMenuLogic::LoadItems);
    CreateHorses();
    SetUpTroughs();
    SetUpLightShadowAndFog();
    PlaceAvatarOnArrival();
    if (avatar != nullptr) {
        avatar->GetModel()->SetRootMotion(true);
        // An avatar that arrives on horseback must not be put into its walking state.
        if (!avatar->IsRiding())
            avatar->ResumeWalking();
    }
    ShowDayHints();
    // Exit writes the zoom back to the same setting 0, so the player's choice lasts from one visit
    // to the next.
    zoom = GameData::Instance()->GetCameraSetting(0);
    SetPauseAllowed(true);
    NPCPathManager::Instance()->Init();
    ownedSaddles = 0;
    // Adds up the pieces of each saddle item: two of 158 and one of 160 make 3.
    for (int item : SaddleItems)
        ownedSaddles += GameData::Instance()->GetItemCount(item);
    // A step of zero time brings avatar, zoom and camera into line with the loaded yard without
    // moving the game on.
    UpdateAvatar(0.0f, false);
    UpdateCameraZoom(0.0f);
    UpdateActiveCamera(0.0f);
    AnimalManager::Instance()->CreateCagedAnimals();
    NPCManager::Instance()->UpdateCustomerArrivals();
    GameData::Instance()->SetActiveWorldState("CourtyardState", true);
    requestedMode = Walking;
    ShowGarden();
    HideBowlFood();
    // The blockers count as shown unless the avatar has a horse with it; without an avatar they
    // are shown too.
    horseBlockersShown = !(avatar != nullptr && avatar->GetHorse() != nullptr);
    ShowLevelElement("Therapy_interiorRoof", false);
    // The flag is cleared as soon as the sound is played, so a finished building is announced once
    // and not on each later visit.
    if (GameData::Instance()->IsFacilityCompleted()) {
        SoundEngine::Instance()->PlaySound("fenhavenNewBuilding");
        GameData::Instance()->SetFacilityCompleted(false);
    }
    lastContextAnimal = lastContextCustomer = nullptr;
    GameData::Instance()->SetYardFlag(false);
    Debug::Print("CourtyardState::EndInit\n");
    return true;
}

// The riding sets are queued for reading first, so that the files are read
// while the yard's own animations load.
void CourtyardState::LoadAnimations()
{
    // This loop has to stay ahead of the other loads. Moved below them, it would no longer let the
    // riding files be read while the yard's own animations load.
    for (int kind = 0; kind < RidingAnimations::ModelKindCount; ++kind)
        RidingAnimations::LoadAnimations(RidingAnimations::ModelKind(kind), true, true);
    RidingAnimations::LoadAnimations(RidingAnimations::HorseModel, false, true);
    WorldPlace::LoadAnimations(WorldPlace::AvatarAnimations, true);
    RidingAnimations::LoadAnimations(RidingAnimations::TackModel, false, true);
    WorldPlace::LoadAnimations(HorseAnimations, true);
    RidingAnimations::LoadAnimations(RidingAnimations::RiderModel, false, true);
    WorldPlace::LoadAnimations(TackAnimations, true);
    WorldPlace::LoadAnimations(CarriedAnimations, true);
    PlayBall::LoadAnimations();
}

// The cameras are added to the state's own cast, yet DeleteOwnedObjects deletes the same four; a
// camera added here must be added there as well.
void CourtyardState::CreateCameras()
{
    Cast* own = CastManager::Instance()->GetCast(GetName());
    WorldPlace::MakeCameras({ perspective, avatarCamera, freeCamera, freeCameraController }, own, false);
    // The camera trigger elements switch between these by name.
    WorldPlace::MakeFollowControllers(avatarCamera, own, FollowControllerNames, cameraControllers);
}

// Reads the level's files one cast at a time. BeginLevel names the level before the first file is
// read, and each activity is made before its own file and told to pick up its objects after it.
void CourtyardState::LoadLevel()
{
    LevelLoader::BeginLevel("courtyard");
    CreateCast("CourtyardState_Objects", "<CP>\\settings\\CourtyardState_Objects.txt", 1);
    CreateCast("Sector", "<LP>\\sector.txt", 1);
    CreateCast("Level", "<LP>\\level.txt", 1);
    CreateCast("Trigger", "<LP>\\trigger.txt", 1);
    CreateCast("Particles", "<LP>\\particles.txt", 1);
    CreateCast("Blocker", "<LP>\\blocker.txt", 1);
    CreateCast("Signs", "<LP>\\signs.txt", 1);
    CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", 1);
    WorldPlace::CreatePeopleCasts();
    // Receives the level's parameters, the light and the sky dome as arguments; later steps such
    // as the examination's Bind and SetUpLightShadowAndFog rely on them, so they must come after
    // this call.
    WorldPlace::CreateGeneralCast(levelParameter, parameters, "CourtyardParameters", light, skyDome);
    Cast* stables = CreateCast("Stables", "<LP>\\stables.txt", 1);
    for (int i = 0; i < StallCount; ++i) {
        // The vector is the owner and Exit deletes from it; the cast only knows the stalls by
        // name, "Stall 0" onwards.
        stalls.push_back(new Stall());
        WorldPlace::AddTo(stables, stalls.back(), String::FromFormat("Stall %d", i).CStr());
    }
    CreateCast("Positions", "<LP>\\positions.txt", 1);
    CreateCast("Paths", "<LP>\\paths.txt", 1);
    Paddock::Instance()->Init(CreateCast("Paddock", "<LP>\\paddock.txt", 1));
    Cast* own = CastManager::Instance()->GetCast(GetName());
    paddockController = new LookDirController();
    WorldPlace::AddTo(own, paddockController, "Paddock controller");
    leash = new Leash();
    WorldPlace::AddTo(own, leash, "Leash");
    // The parameters are a singleton and outlive the yard, so Exit only clears their triggers and
    // does not delete them.
    WorldPlace::AddTo(
        CreateCast("OverviewMap", "<LP>\\overviewMap.txt", 1), CourtyardOverviewMapParameters::Instance(), "Map");
    examination = std::make_unique<ExaminationController>();
    CreateCast("ExaminationTreatment", "<LP>\\examinationtreatment_pc.txt", 1);
    examination->Bind(skyDome);
    cleaning = std::make_unique<Cleaning>();
    // Cleaning keeps a link back to this state, and Exit destroys it while the yard still exists.
    cleaning->SetYard(this);
    CreateCast("Cleaning", "<LP>\\cleaning.txt", 1);
    cleaning->Init();
    feeding = std::make_unique<Feeding>();
    CreateCast("Feeding", "<LP>\\feeding.txt", 1);
    feeding->LoadLevelObjects();
    stroking = std::make_unique<Stroking>();
    CreateCast("Stroking", "<LP>\\stroking.txt", 1);
    stroking->LoadLevelObjects();
    playBall = std::make_unique<PlayBall>();
    // Init has made the avatar before calling LoadLevel; the other way round, null would be passed
    // here.
    playBall->SetAvatar(avatar);
    CreateCast("PlayBall", "<LP>\\PlayBall.txt", 1);
    playBall->LoadLevelObjects();
    AnimalManager::Instance()->BuildHouses(CreateCast("AnimalHouses", "<LP>\\AnimalHouses.txt", 1));
}

// Walks the save data's slots and skips unused ones and those for which no horse could be made.
// The rest are placed at their home.
void CourtyardState::CreateHorses()
{
    GameData* data = GameData::Instance();
    for (int slot = 0; slot < HorseManager::SlotCount; ++slot) {
        if (!data->IsHorseSlotUsed(slot))
            continue;
        Horse* horse = HorseManager::Instance()->CreateHorse(slot);
        if (horse == nullptr)
            continue;
        horse->GetModel()->SetRootMotion(true);
        // Slot 0 is never put up for pickup. From slot 1 on, a horse with 0 inpatient days left
        // is: slot 2 with 0 days is added, slot 2 with 1 day is not.
        if (slot >= 1 && data->GetHorseData(slot).GetInpatientDaysRemaining() == 0)
            NPCManager::Instance()->AddPickupHorse(horse);
        PlaceHorseAtHome(slot);
    }
}

// Only stalls the player can use show a trough. With 3 horse slots, stalls 0 to 2 get alpha 1 and
// the others 0; food starts out invisible in all of them.
void CourtyardState::SetUpTroughs()
{
    const int usable = GameData::Instance()->GetHorseSlotCount();
    for (int i = 0; i < int(stalls.size()); ++i) {
        stalls[size_t(i)]->SetFoodAlpha(0.0f);
        stalls[size_t(i)]->SetTroughAlpha(i < usable ? 1.0f : 0.0f);
    }
}

void CourtyardState::SetUpLightShadowAndFog()
{
    WorldPlace::SetUpLight(light, levelParameter);
    // Takes the avatar, so it must run after the avatar is made; Exit drops the shadow before it
    // deletes the avatar.
    shadow = WorldPlace::MakeShadow(levelParameter, avatar);
    fog = new FogTechnique(levelParameter.fogStart, levelParameter.fogEnd, levelParameter.fogColor);
}

// Shows at most one hint: the first-visit message goes first, then the seed gift, then the
// equipment offer. Nothing is added while a box is already open.
void CourtyardState::ShowDayHints()
{
    GameData* data = GameData::Instance();
    CourtyardData& yard = data->GetCourtyardData();
    const bool firstPlayed = data->ShowFirstPlayedMessage("FirstPlayedCourtyardState", "FirstDay", 2);
    if (!firstPlayed && !MessageBoxManager::Instance()->IsMessageBoxOpen() && !yard.GetDayFlag()) {
        if (!ShowFlowerSeedGift())
            ShowEquipmentOffer();
    }
    // Set even if no hint was due, so the checks are not repeated on a later visit until the flag
    // is cleared elsewhere.
    yard.SetDayFlag(true);
}

// Gives seeds to a player who is short of money and medicine. All conditions must hold: an item
// from 168 to 172 is owned, the money is below the instalment, some medicine is low, the flower
// beds are in state 0 and at most one of item 161 is left.
bool CourtyardState::ShowFlowerSeedGift()
{
    GameData* data = GameData::Instance();
    bool loan = false;
    for (int item = 168; item <= 172; ++item)
        loan = loan || data->GetItemCount(item) > 0;
    if (!loan || data->GetMoney() >= data->GetLoanInstalment())
        return false;
    // Items 122 and 135 count as low below 10, those between them below 5. So 9 of item 122 is
    // low, while 5 of item 130 is enough.
    bool shortOfMedicine = data->GetItemCount(135) < 10 || data->GetItemCount(122) < 10;
    int medicines = 0;
    for (int item = 122; item <= 135; ++item) {
        medicines += data->GetItemCount(item);
        if (item >= 123 && item <= 134 && data->GetItemCount(item) < 5)
            shortOfMedicine = true;
    }
    // The gift blocks its own repeat: after adding 3 the player has at least 3 of item 161, which
    // is above the limit of 1 until they are used up.
    if (!shortOfMedicine || data->GetFlowerBedsState() != 0 || data->GetItemCount(161) > 1)
        return false;
    data->AddItems(161, 3);
    TextManager* texts = TextManager::Instance();
    MessageBoxManager::Instance()->ShowMessageBox(
        "GenericMessageBox", texts->GetText(medicines < 5 ? 400070 : 400074), texts->GetText(400075));
    return true;
}

bool CourtyardState::ShowEquipmentOffer()
{
    GameData* data = GameData::Instance();
    // True on days 1, 4, 7 and so on: day 4 gives 6 % 3 = 0, day 5 gives 7 % 3 = 1.
    if ((data->GetDay() + 2) % 3 != 0)
        return false;
    constexpr int Items[] = { 162, 163, 164 };
    constexpr int Prices[] = { 50, 75, 100 };
    bool missing = false;
    bool affordable = false;
    for (int i = 0; i < 3; ++i) {
        if (data->GetItemCount(Items[i]) > 0)
            continue;
        missing = true;
        // Only the prices of items not yet owned count. With 60 in money and item 162 owned, the
        // cheapest missing one costs 75, so no box is shown. The box only informs; no money is
        // taken here.
        affordable = affordable || data->GetMoney() >= Prices[i];
    }
    if (!missing || !affordable)
        return false;
    TextManager* texts = TextManager::Instance();
    MessageBoxManager::Instance()->ShowMessageBox("GenericMessageBox", texts->GetText(400072), texts->GetText(400071));
    return true;
}

void CourtyardState::ShowGarden()
{
    const int beds = GameData::Instance()->GetFlowerBedsState();
    // State 2 shows the first flowers and state 3 the second. In other states both are hidden, so
    // they never show together.
    ShowLevelElement("garden_flowers_a", beds == 2);
    ShowLevelElement("garden_flowers_b", beds == 3);
}

// An empty name means the cage has no bowl element to look for, and null is returned, as it is
// when the level has no such element.
TerrainElement* FindBowlFoodElement(int house, int cage)
{
    const String name = AnimalProperties::GetBowlName(house, cage);
    return name.Length() > 0 ? FindTerrainElementInCast("Level", name.CStr()) : nullptr;
}

void CourtyardState::HideBowlFood()
{
    AnimalManager* animals = AnimalManager::Instance();
    for (int house = 0; house < 4; ++house) {
        // A house that was not built counts as having no cages, so its loop is skipped.
        const int cages = animals->GetHouse(house) != nullptr ? animals->GetHouse(house)->GetCageCount() : 0;
        for (int j = 0; j < cages; ++j) {
            if (TerrainElement* food = FindBowlFoodElement(house, j)) {
                // The food is made fully opaque although it is hidden, so an alpha left over from
                // before does not remain when it is shown again.
                food->SetAlpha(1.0f);
                food->SetVisible(false);
            }
        }
    }
}

void CourtyardState::AddStallDirt(float amount)
{
    for (Stall* stall : stalls)
        stall->AddDirt(amount);
}

void CourtyardState::CleanStalls(float amount)
{
    for (Stall* stall : stalls)
        stall->Clean(amount);
}

bool CourtyardState::Exit()
{
    // Comes first, while the avatar and the horses still exist to be asked for their positions.
    StoreYardPositions();
    // The map's hotspots point at this level's triggers, which go now.
    CourtyardOverviewMapParameters::Instance()->ClearTriggers();
    // The activities go in the reverse of the order LoadLevel made them, each released before its
    // object is destroyed. The null tests let Exit cope with one that was never made.
    if (playBall != nullptr)
        playBall->Release();
    playBall.reset();
    if (stroking != nullptr)
        stroking->Release();
    stroking.reset();
    if (feeding != nullptr)
        feeding->Release();
    feeding.reset();
    if (cleaning != nullptr)
        cleaning->Exit();
    cleaning.reset();
    if (examination != nullptr)
        examination->Release();
    examination.reset();
    customerHorse.reset();
    NPCManager::Instance()->Clear();
    AnimalManager::Instance()->Shutdown();
    NPCPathManager::Instance()->Clear();
    CourtyardMovementEffects::Instance()->Clear();
    Paddock::Instance()->Clear();
    // The avatar still names its horse's rider and tack: it goes before the
    // horses, and (made from the scene's files, which the base state's exit
    // empties) with the shadow and the sky dome before the scene.
    if (shadow != nullptr)
        shadow.reset();
    // The shared trigger condition would otherwise go on pointing at the deleted avatar.
    TriggerCondition::Instance()->SetAvatar(nullptr);
    delete avatar;
    avatar = nullptr;
    HorseManager::Instance()->DeleteAll();
    VoiceManager::Instance()->StopAll();
    delete skyDome;
    skyDome = nullptr;
    BaseState::Exit();
    WorldPlace::DeleteFollowControllers(cameraControllers);
    // Counterpart of the read in Init.
    GameData::Instance()->SetCameraSetting(0, zoom);
    GameSettings::Instance()->SetLowDetailTextures(false);
    for (Stall* stall : stalls)
        delete stall;
    stalls.clear();
    TerrainManager::Instance()->Exit();
    DeleteOwnedObjects();
    Hud::Instance()->Clear();
    horseScript.reset();
    if (muckOutVoice != nullptr)
        SoundEngine::Instance()->ReleaseVoice(muckOutVoice);
    GameData::Instance()->SetActiveWorldState("CourtyardState", false);
    LexiconMenuLogic::ReleaseImages();
    HorseCatalog::Instance()->ReleaseModels();
    return true;
}

void CourtyardState::DeleteOwnedObjects()
{
    WorldPlace::DeleteCameras({ perspective, avatarCamera, freeCamera, freeCameraController });
    // Its camera was deleted just above, so the borrowed pointer must be cleared too.
    activeCamera = nullptr;
    delete paddockController;
    paddockController = nullptr;
    renderStates.reset();
    passes.reset();
    // Each pointer is set to null after its delete, so a second call finds nothing left to free.
    delete light;
    light = nullptr;
    delete leash;
    leash = nullptr;
    delete fog;
    fog = nullptr;
}
