/*
 * Runs one horse box of the yard: its occupied look, dirt and trough, the menu at its door, and
 * the scripts that lead the horse out and back or feed it. Update advances the scripts and clears
 * triggerActive; UpdateTriggers asks the terrain triggers, whose callbacks AtDoor and
 * AtHorseEntrance fill the context bar and carry out contextAction. RefusalFor holds the rules for
 * the horse's actions, both for disabling menu entries and when an action is carried out. The
 * horse's state lives in GameData under the stall id, so HasHorse must hold before Record is used.
 */
#include "Game/Horses/Stall.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/HorseScript.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/CastLookup.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"
#include "Library/World/Collision/ScreenRay.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <iterator>

namespace {

// Each pair is the text id of the title, then that of the message. Pairs can share a title: 60120
// heads the three refusals for an eating horse, and only the message differs.
constexpr Stall::Refusal NotHome { 60240, 60241 };
constexpr Stall::Refusal SickOnLead { 60100, 60107 };
constexpr Stall::Refusal SickForSaddle { 60570, 60571 };
constexpr Stall::Refusal NoSaddle { 60230, 60231 };
constexpr Stall::Refusal EatingNoTakeOut { 60120, 60127 };
constexpr Stall::Refusal EatingNoBraid { 60120, 60125 };
constexpr Stall::Refusal EatingNoUnbraid { 60120, 60126 };
constexpr Stall::Refusal SaddleNoBraid { 60220, 60225 };
constexpr Stall::Refusal SaddleNoUnbraid { 60220, 60226 };
constexpr Stall::Refusal AlreadyEating { 60207, 60208 };
constexpr Stall::Refusal NotHungry { 70100, 400032 };
constexpr int OutOfFoodTitle = 60200;
// Indexed by FoodOf, so the order must follow Stall::FoodItems: oats, index 1, gives 60202.
constexpr int OutOfFoodTexts[] = { 60201, 60202, 60203 };

constexpr int TooltipInPaddockText = 103501;
constexpr int TooltipWithAvatarText = 103504;

String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

// The food of an item of the store: 0 hay, 1 oats, 2 pellets, or -1.
int FoodOf(int item)
{
    const auto* found = std::find(std::begin(Stall::FoodItems), std::end(Stall::FoodItems), item);
    return found != std::end(Stall::FoodItems) ? int(found - std::begin(Stall::FoodItems)) : -1;
}

// What the stall asks of the avatar's tools; a stall may stand in a yard
// whose avatar is not made yet.
bool CarriesSaddle(const Avatar* avatar)
{
    return avatar != nullptr && avatar->IsCarryingSaddle();
}

bool CarriesBucket(const Avatar* avatar)
{
    return avatar != nullptr && avatar->IsCarryingBucket();
}

int BucketFoodType(const Avatar* avatar)
{
    // 0 lies below the bucket's first food, so without an avatar BucketFoodItem falls back to hay.
    return avatar != nullptr ? avatar->GetBucketFoodType() : 0;
}

Anim::SinewModel* BucketModel(const Avatar* avatar)
{
    return avatar != nullptr ? avatar->GetBucketModel() : nullptr;
}

void ShowEmptyBucket(Avatar* avatar)
{
    if (avatar != nullptr)
        avatar->ShowEmptyBucket();
}

ContextActionItem* ContextBar()
{
    return Hud::Instance()->GetContextActionItem();
}

// The scripts move the horse as a model and lead it as a horse.
void PutHorse(ScriptParameters& parameters, Horse* horse)
{
    // Models and objects are separate maps, so the horse goes into both. In the second it is
    // stored as a Horse, and asking that entry for a Stall answers null.
    parameters.models["horse"] = horse;
    parameters.objects["horse"] = horse;
}

// The way the horse is led, in the order it walks it.
void PutWayPoints(ScriptParameters& parameters, const Vector3& first, const Vector3& second, const Vector3& third)
{
    parameters.positions["wayPoint1"] = first;
    parameters.positions["wayPoint2"] = second;
    parameters.positions["wayPoint3"] = third;
}

} // namespace

Stall::Stall()
{
    NameTroughs();
}

Stall::~Stall()
{
    // The count is shared between stalls and limits how many idle scripts run, so a stall
    // destroyed in the middle of one has to give its place back.
    if (idleScript != nullptr)
        --idleScriptCount;
}

void Stall::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Stall", name);
    serializer.SerializeVector3("Food trough anim. pos.", settings.foodTroughPosition);
    serializer.SetOptions("angle", nullptr);
    serializer.SerializeFloat("Food trough anim. orient.", settings.foodTroughOrientation);
    serializer.SerializeVector3("Inner waypoint", settings.wayPoints[0]);
    serializer.SerializeVector3("Waypoint", settings.wayPoints[1]);
    serializer.SerializeVector3("Outer waypoint", settings.wayPoints[2]);
    serializer.SerializeFloat("Horse orientation", settings.horseOrientation);
    serializer.SerializeString("Door trigger", settings.doorTrigger);
    serializer.SerializeString("Horse trigger", settings.horseTrigger);
    serializer.SerializeString("Terrain element", settings.terrainElement);
    serializer.SerializeString("Terrain element empty", settings.terrainElementEmpty);
    serializer.SerializeInt("Stall id", settings.stallId);
    serializer.EndGroup();
    // The trough names contain the stall id, which is read last, so they can only be made now.
    // Stall id 2 gives "Trough02" and "Trough_Food_02".
    NameTroughs();
}

void Stall::SetSettings(const Settings& newSettings)
{
    settings = newSettings;
    NameTroughs();
}

void Stall::NameTroughs()
{
    troughElement = TextFormatter::Format("Trough0%d", { settings.stallId });
    foodElement = TextFormatter::Format("Trough_Food_0%d", { settings.stallId });
}

Vector3 Stall::GetWaypoint(int i) const
{
    // An index outside the array answers a default vector instead of reading past the end.
    return i >= 0 && i < int(std::size(settings.wayPoints)) ? settings.wayPoints[i] : Vector3();
}

// ---- the slot's horse ------------------------------------------------------

bool Stall::HasHorse() const
{
    return IsValidSlot() && GameData::Instance()->IsHorseSlotUsed(settings.stallId);
}

// Does not check the slot itself: callers must have asked HasHorse or IsHorseHome first. The same
// holds for IsHorseSick, which goes through here.
HorseData& Stall::Record() const
{
    return GameData::Instance()->GetHorseData(settings.stallId);
}

Horse* Stall::SlotHorse() const
{
    return IsValidSlot() ? HorseManager::Instance()->GetHorse(settings.stallId) : nullptr;
}

bool Stall::IsHorseHome() const
{
    return HasHorse() && Record().GetLocation() == HorseData::InStall;
}

bool Stall::IsHorseSick() const
{
    return Record().GetDiseaseIndex() >= 0;
}

bool Stall::CanBraid() const
{
    // These are the conditions under which RefusalFor lets Braid and Unbraid pass, so a change to
    // one has to be made in the other.
    return IsHorseHome() && !Record().IsEating() && !CarriesSaddle(avatar);
}

int Stall::BucketFoodItem() const
{
    // The bucket counts its foods from 1; anything else is taken for hay.
    const int food = BucketFoodType(avatar) - 1;
    // Bucket food 2 becomes index 1, oats; bucket food 0 becomes -1 and ends at the fallback.
    return food >= 0 && food < int(std::size(FoodItems)) ? FoodItems[food] : FoodItems[0];
}

// ---- refusals --------------------------------------------------------------

std::optional<Stall::Refusal> Stall::RefusalFor(int action) const
{
    // The order of the tests decides which reason the player reads: a sick horse with no saddle at
    // hand gives SickForSaddle, not NoSaddle. Being home comes first because it also proves that
    // the slot is valid for Record.
    if (!IsHorseHome())
        return NotHome;
    const HorseData& horse = Record();
    const bool saddle = CarriesSaddle(avatar);
    switch (action) {
    case TakeOut:
        if (IsHorseSick())
            return SickOnLead;
        return horse.IsEating() ? std::optional(EatingNoTakeOut) : std::nullopt;
    case SaddleAndTakeOut:
        if (IsHorseSick())
            return SickForSaddle;
        if (!saddle)
            return NoSaddle;
        return horse.IsEating() ? std::optional(EatingNoTakeOut) : std::nullopt;
    case Braid:
    case Unbraid:
        if (horse.IsEating())
            return action == Braid ? EatingNoBraid : EatingNoUnbraid;
        return saddle ? std::optional(action == Braid ? SaddleNoBraid : SaddleNoUnbraid) : std::nullopt;
    case FeedHay:
    case FeedHay + 1:
    case FeedHay + 2:
        // The feed actions must stay consecutive and in the order of FoodItems: FeedHay + 1 asks
        // about FoodItems[1].
        return FeedRefusal(FoodItems[action - FeedHay]);
    default:
        return std::nullopt;
    }
}

std::optional<Stall::Refusal> Stall::FeedRefusal(int item) const
{
    const HorseData& horse = Record();
    // troughFilling covers the time before StartEating, when the record does not report a meal
    // yet. Without it a second portion could be asked for while the first is still appearing.
    if (horse.IsEating() || eatingActive || troughFilling)
        return AlreadyEating;
    // A higher value means a fuller horse, and a value exactly at the threshold already counts as
    // not hungry.
    if (horse.GetProperties().GetValue(AnimalProperties::Feeding) >= BehaviourParameter::Instance()->hungerThreshold)
        return NotHungry;
    // FoodOf cannot answer -1 here, because RefusalFor passes only items taken from FoodItems.
    if (GameData::Instance()->GetItemCount(item) <= 0)
        return Refusal { OutOfFoodTitle, OutOfFoodTexts[FoodOf(item)] };
    return std::nullopt;
}

void Stall::Refuse(const Refusal& refusal)
{
    MessageBoxManager::Instance()->ShowMessageBox(
        MessageBoxManager::GenericMessageBoxName, Text(refusal.message), Text(refusal.title));
}

// Answers true when the action was refused, and the caller must then stop. The rules are asked
// again at this point because an open list is not rebuilt and may be older than the horse's state.
bool Stall::RefuseOrCloseBar(int action)
{
    ContextActionItem* bar = ContextBar();
    if (const std::optional<Refusal> refusal = RefusalFor(action)) {
        Refuse(*refusal);
        bar->CloseListNow();
        return true;
    }
    bar->Close();
    return false;
}

// ---- per frame -------------------------------------------------------------

TerrainElement* Stall::FindElement(const char* name)
{
    return FindTerrainElementInCast("Level", name);
}

void Stall::Update(float dt, bool idleAllowed)
{
    if (HasHorse() && hoverTooltipsOn)
        ShowHoverTooltip();
    ShowOccupied();
    // Dirt gathers in game time: with a time factor of 60, a frame of 0.02 s counts as 1.2 s.
    AddDirt(dt * GameData::Instance()->GetTimeFactor());
    UpdateScripts(dt);
    // UpdateTriggers skips the door trigger while this flag is set, so without the reset it would
    // not ask again and the door would stay active after the avatar had left.
    triggerActive = false;
    if (idleAllowed && triggeredStall != settings.stallId)
        StartIdleScript();
}

void Stall::ShowHoverTooltip()
{
    const TerrainElement* box = FindElement(settings.terrainElement.CStr());
    if (box == nullptr)
        return;
    InputController* input = InputController::Instance();
    const Vector2 mouse(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    if (!box->IntersectsRay(ScreenToWorldRay(mouse, TooltipRayLength)))
        return;
    Hud::Instance()->ShowTooltip(GetTooltipText(), 0, true);
}

String Stall::GetTooltipText() const
{
    if (!HasHorse())
        return String();
    const HorseData& horse = Record();
    switch (horse.GetLocation()) {
    case HorseData::InStall:
        return horse.GetName();
    case HorseData::InPaddock:
        return TextFormatter::Format(Text(TooltipInPaddockText).CStr(), { horse.GetName() });
    // Any location other than the stall and the paddock is taken to mean that the horse is with
    // the avatar.
    default:
        return TextFormatter::Format(Text(TooltipWithAvatarText).CStr(), { horse.GetName() });
    }
}

void Stall::ShowOccupied()
{
    TerrainElement* full = FindElement(settings.terrainElement.CStr());
    TerrainElement* empty = FindElement(settings.terrainElementEmpty.CStr());
    // With one of the pair missing neither is touched, rather than hiding the only one there is.
    if (full == nullptr || empty == nullptr)
        return;
    const bool occupied = HasHorse();
    full->SetVisible(occupied);
    empty->SetVisible(!occupied);
}

void Stall::UpdateScripts(float dt)
{
    AdvanceEatingScript(dt);
    if (mainScript != nullptr) {
        mainScript->Update(dt);
        ContextActionItem* bar = ContextBar();
        // The bar is disabled while a main script runs and enabled in the update that finishes it.
        // The script is let go right below, so this is the last pass that can switch the bar back
        // on.
        if (bar != nullptr)
            bar->enabled = mainScript->IsFinished();
        if (mainScript->IsFinished())
            mainScript.reset();
    }
    if (idleScript != nullptr) {
        idleScript->Update(dt);
        if (idleScript->IsFinished()) {
            idleScript.reset();
            --idleScriptCount;
        }
    }
}

void Stall::StartIdleScript()
{
    // An idle script starts only while none of the stall's three scripts is running, so it does
    // not compete with a meal or with leading for the same horse.
    if (eatingScript != nullptr || idleScript != nullptr || mainScript != nullptr || !IsHorseHome()
        || idleScriptCount >= BehaviourParameter::Instance()->maxStableIdleAnims)
        return;
    Horse* horse = SlotHorse();
    ScriptParameters parameters;
    PutHorse(parameters, horse);
    parameters.strings["horseAnim"] = RidingAnimations::GetStallIdleName(RandomInt(RidingAnimations::StallIdleCount));
    // The second draw for a sick horse starts at this index, so it can keep or raise it but not
    // lower it: a 4 stays 4 or becomes a later entry.
    int sound = RandomInt(7);
    // A sick horse pants and coughs more often.
    if (IsHorseSick() && RandomInt(2) == 0)
        sound = RandomRange(sound, int(std::size(IdleSounds)));
    parameters.strings["sfxName"] = IdleSounds[idleSoundsOn ? sound : 0];
    if (horse != nullptr)
        horse->GetPosition(&parameters.positions["sfxPos"]);
    idleScript = HorseScript::Start("ScriptCourtyardPlayHorseStableIdle", parameters);
    // Counted only when a script really started, because UpdateScripts and the destructor lower
    // the count only for a script that is held.
    if (idleScript != nullptr)
        ++idleScriptCount;
}

void Stall::UpdateTriggers(float dt, Avatar* newAvatar)
{
    // The refusals, the menu and the script arguments all read this pointer later, so the avatar
    // must stay alive until the next call replaces it.
    avatar = newAvatar;
    if (!HasHorse())
        return;
    HorseData& horse = Record();
    TerrainManager* terrain = TerrainManager::Instance();
    // Returning here leaves both triggers unasked and also halts the trough and the meal for as
    // long as the horse is in the paddock.
    if (horse.GetLocation() == HorseData::InPaddock)
        return;
    if (horse.GetLocation() == HorseData::InStall) {
        if (!triggerActive)
            triggerActive = terrain->CallIfTriggerActive(
                dt, settings.doorTrigger.CStr(), atDoor, nullptr);
    } else if (avatar != nullptr && !avatar->IsRiding()) {
        triggerActive = terrain->CallIfTriggerActive(
            dt, settings.horseTrigger.CStr(), atHorseEntrance, nullptr);
    }
    if (triggerActive)
        lastActiveStall = settings.stallId;
    UpdateTroughAndMeal(dt);
}

// A portion passes through two phases. FillTrough starts the first, in which the food fades in;
// StartEating then hands over to the horse's record, whose remaining time fades it out again.
void Stall::UpdateTroughAndMeal(float dt)
{
    HorseData& horse = Record();
    if (horse.IsEating()) {
        eatingActive = triggerActive;
        // The alpha is the share of the meal still to be eaten: with half the eating time left it
        // is 0.5.
        SetFoodAlpha(horse.GetTimeToEat() / HorseData::GetEatTime());
    } else {
        // The meal has just ended in front of the player: the feed entries
        // come back.
        if (eatingActive)
            BuildContextList();
        eatingActive = false;
        SetFoodAlpha(0.0f);
    }
    if (!troughFilling)
        return;
    // The cap matters when the horse is not in its stall as the time runs out: the fill then waits
    // at its end value, and the meal starts in the first update that finds the horse there.
    fillTimer = std::min(fillTimer + dt, FillSeconds);
    if (fillTimer >= FillSeconds && horse.GetLocation() == HorseData::InStall) {
        troughFilling = false;
        if (pendingFoodType != NoFood)
            horse.StartEating(pendingFoodType);
        pendingFoodType = NoFood;
    }
    // The timer serves directly as the alpha. It has to come last, because it replaces the 0 set
    // above for a horse that has not begun to eat.
    SetFoodAlpha(fillTimer);
}

// ---- at the door -----------------------------------------------------------

void Stall::AtDoor(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    if (!bar->IsVisible()) {
        BuildContextList();
        bar->FadeIn();
    } else if (!bar->IsListOpen() && bar->GetState() != ContextActionItem::ListOpening) {
        // Rebuilt on each call while the list is closed, so item counts and refusals are current
        // when it opens. An open or opening list is left alone, since rebuilding clears its
        // entries.
        BuildContextList();
    }
    switch (contextAction) {
    case SaddleAndTakeOut:
    case TakeOut:
        TakeHorseOut(contextAction);
        break;
    case NameHorse:
        NameTheHorse();
        break;
    case FeedHay:
    case FeedHay + 1:
    case FeedHay + 2:
        StartFeeding(contextAction);
        break;
    case Braid:
    case Unbraid:
        AskBraid(contextAction);
        break;
    default:
        return; // not ours: the selection stays
    }
    // Uses up the choice; otherwise the next call from the trigger would carry it out again.
    contextAction = NoAction;
}

void Stall::BuildContextList()
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr || !HasHorse())
        return;
    bar->SetObjectText(Record().GetName());
    bar->ClearEntries();
    if (CarriesBucket(avatar)) {
        const int item = BucketFoodItem();
        const int food = BucketFoodType(avatar) - 1;
        const bool known = food >= 0 && food < int(std::size(FoodItems));
        const String name = known ? Text(FoodTexts[food]) : String();
        // Turns the item back into its offset from FeedHay: pellets give FeedHay + 2, which
        // RefusalFor and StartFeeding translate in the same way.
        const int action = FeedHay + FoodOf(item);
        bar->AddEntry(
            TextFormatter::Format("%s (%d)", { name, GameData::Instance()->GetItemCount(item) }), action);
        bar->SetEntryDisabled(action, RefusalFor(action).has_value());
    } else {
        const bool saddle = CarriesSaddle(avatar);
        if (!saddle)
            bar->AddEntry(Text(TakeOutText), TakeOut);
        bar->AddEntry(Text(SaddleAndTakeOutText), SaddleAndTakeOut);
        const int braid = Record().IsBraided() ? Unbraid : Braid;
        bar->AddEntry(Text(braid == Braid ? BraidText : UnbraidText), braid);
        if (IsHorseHome())
            bar->AddEntry(Text(NameHorseText), NameHorse);
        for (int action : { TakeOut, SaddleAndTakeOut, braid })
            bar->SetEntryDisabled(action, RefusalFor(action).has_value());
    }
    // Comes after the entries have been added so that it covers them all: while a main script runs
    // none can be chosen, whether refused or not.
    if (mainScript != nullptr)
        bar->MakeAllEntriesUnselectable();
}

void Stall::TakeHorseOut(int action)
{
    if (RefuseOrCloseBar(action))
        return;
    // Nothing in this method changes the recorded location, so the horse may still count as home
    // while it is led out. This flag stops AddDirt at once, until PutHorseBack sets it again.
    dirtEnabled = false;
    AnimateDoor(true);
    SoundEngine::Instance()->PlaySound("gateStallOpen");
    ScriptParameters parameters;
    parameters.models["avatar"] = avatar;
    parameters.ints["horseId"] = settings.stallId;
    // The points run from the inner to the outer one, and PutHorseBack hands them over in reverse.
    // The target lies 2 units further along x than the outer point.
    PutWayPoints(parameters, settings.wayPoints[0], settings.wayPoints[1], settings.wayPoints[2]);
    parameters.positions["target"] = settings.wayPoints[2] + Vector3(2.0f, 0.0f, 0.0f);
    PutHorse(parameters, SlotHorse());
    parameters.objects["stall"] = this;
    mainScript = HorseScript::Start(
        action == SaddleAndTakeOut ? "ScriptCourtyardSaddleAndTakeHorseOut" : "ScriptCourtyardTakeHorseOut",
        parameters);
    SendStallAction(HorseTakenOut);
    Record().GetProperties().CountCareAction(0);
}

void Stall::NameTheHorse()
{
    // RefusalFor has no case of its own for naming, so the condition is tested here, and a horse
    // that is away ends the call without a message.
    if (!IsHorseHome())
        return;
    contextAction = NoAction;
    ContextBar()->Close();
    // The overlay is pushed with empty parameters, so the horse to be named has to be made the
    // current one beforehand.
    GameData::Instance()->SetCurrentHorse(settings.stallId);
    Hud* hud = Hud::Instance();
    hud->shown = false;
    hud->renderSkip = 1;
    MainProgram::Instance()->PushOverlay("HorseNamingState", StateParameters());
}

// Starts two scripts that UpdateScripts advances side by side: the avatar tipping the bucket as
// the main script, and the horse's meal as the eating script. Nothing is taken from the store
// here; FillTrough does that.
void Stall::StartFeeding(int action)
{
    if (RefuseOrCloseBar(action))
        return;
    ScriptParameters tip;
    tip.models["avatar"] = avatar;
    tip.positions["target"] = settings.foodTroughPosition;
    if (avatar != nullptr)
        avatar->GetPosition(&tip.positions["initial"]);
    tip.orientations["target_orientation"] = Matrix3::RotationY(settings.foodTroughOrientation);
    tip.strings["avatarAnimStart"] = "AvatarFemale_bucket_tip_start";
    tip.strings["bucketAnimStart"] = "Bucket_tip_start";
    tip.strings["avatarAnimLoop"] = "AvatarFemale_bucket_tip_hold";
    tip.strings["bucketAnimLoop"] = "Bucket_tip_hold";
    tip.strings["avatarAnimEnd"] = "AvatarFemale_bucket_tip_end";
    tip.strings["bucketAnimEnd"] = "Bucket_tip_end";
    tip.objects["bucket"] = BucketModel(avatar);
    tip.objects["stall"] = this;
    // This is the food's index from 0 to 2, not the item number of the store: oats give 1.
    tip.ints["itemId"] = action - FeedHay;
    mainScript = HorseScript::Start("ScriptCourtyardUseFoodAndWater", tip);

    ScriptParameters meal;
    PutHorse(meal, SlotHorse());
    meal.strings["horseEatStart"] = "GenericHorse_DipheadStart";
    meal.strings["horseEatLoop"] = "GenericHorse_DipheadLoop";
    meal.strings["horseEatEnd"] = "GenericHorse_DipheadEnd";
    // The script gets one second less than the record's eating time: 20 s there become 19 s here.
    meal.floats["eatTime"] = HorseData::GetEatTime() - 1.0f;
    eatingScript = HorseScript::Start("ScriptCourtyardPlayHorseStableEat", meal);

    eatingActive = true;
    SendStallAction(FeedingStarted);
    ContextBar()->CloseListNow();
    BuildContextList();
    Record().GetProperties().CountCareAction(0);
}

void Stall::AskBraid(int action)
{
    // Only puts the question. The horse's record is not changed here, and the list closes whether
    // the action was refused or the confirmation box shown.
    if (const std::optional<Refusal> refusal = RefusalFor(action))
        Refuse(*refusal);
    else
        MessageBoxManager::Instance()->ShowMessageBox(action == Braid ? "BraidConfirm" : "UnbraidConfirm", "", "");
    ContextBar()->CloseListNow();
}

// ---- at the horse entrance -------------------------------------------------

void Stall::AtHorseEntrance(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    // Filled only when the bar appears, unlike at the door: the single entry depends on nothing
    // that could change while the bar is visible.
    if (!bar->IsVisible()) {
        bar->SetObjectText(Text(PutBackTitleText));
        bar->ClearEntries();
        bar->AddEntry(Text(PutBackText), PutBack);
        bar->FadeIn();
    }
    // No reset is needed afterwards, because PutHorseBack first calls SendStallAction, which
    // clears the choice.
    if (contextAction == PutBack)
        PutHorseBack();
}

void Stall::PutHorseBack()
{
    SendStallAction(HorsePutBack);
    ContextBar()->Close();
    dirtEnabled = true;
    AnimateDoor(true);
    SoundEngine::Instance()->PlaySound("gateStallOpen");
    Horse* horse = SlotHorse();
    ScriptParameters parameters;
    parameters.models["avatar"] = avatar;
    PutWayPoints(parameters, settings.wayPoints[2], settings.wayPoints[1], settings.wayPoints[0]);
    Vector3 avatarAt;
    Vector3 horseAt;
    if (avatar != nullptr) {
        avatar->StopAllAnimations();
        avatar->GetPosition(&avatarAt);
    }
    if (horse != nullptr)
        horse->GetPosition(&horseAt);
    // The avatar steps aside, away from the horse.
    const bool horseRight = horseAt.x > avatarAt.x;
    // With the horse at x = 5 and the avatar at x = 3 the horse is on the right, so the avatar
    // goes 2 units towards -x and turns to 150 degrees. Otherwise, equal x included, it goes
    // towards +x and turns to -120.
    parameters.positions["target"] = settings.wayPoints[2] + Vector3(horseRight ? -2.0f : 2.0f, 0.0f, 0.0f);
    parameters.orientations["target_orientation"] = Matrix3::RotationY((horseRight ? 150.0f : -120.0f) * Pi / 180.0f);
    PutHorse(parameters, horse);
    parameters.objects["stall"] = this;
    mainScript = HorseScript::Start("ScriptCourtyardPutHorseBack", parameters);
}

// ---- what the scripts and the yard call ------------------------------------

void Stall::SendStallAction(int action)
{
    // Cleared before the state is looked up, so the choice is used up even when no state is there
    // to receive the message.
    contextAction = NoAction;
    GameState* state = MainProgram::Instance()->GetCurrentState();
    if (state == nullptr)
        return;
    // The record lives on the stack, so a receiver must copy what it needs and not keep the
    // pointer.
    StallActionRecord record { action, settings.stallId };
    MessageServer::SendMessage(state, MessageServer::Instance()->GetMessageId("StallAction"), &record);
}

void Stall::AddDirt(float amount)
{
    if (!dirtEnabled || !IsHorseHome())
        return;
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    AnimalProperties& properties = Record().GetProperties();
    // At a rate of 0.5, an amount equal to one DirtDayLength adds 0.5 to the dirt.
    float dirt = yard.GetStallDirt(settings.stallId)
        + amount * properties.GetRate(AnimalProperties::CleanlinessRate) / DirtDayLength;
    // Past this limit the dirt jumps to its maximum instead of creeping up to it.
    if (dirt > FullDirt)
        dirt = 1.0f;
    dirt = std::clamp(dirt, 0.0f, 1.0f);
    yard.SetStallDirt(settings.stallId, dirt);
    // Cleanliness mirrors the dirt: 0.3 of dirt gives 0.7. It is overwritten on each call that
    // gets this far, so a value set elsewhere does not last while the horse is home and dirt is
    // enabled.
    properties.SetValue(AnimalProperties::Cleanliness, dirt == 1.0f ? 0.0f : 1.0f - dirt);
}

// Needs a valid slot but no horse, so an empty stall can be cleaned too. The horse's cleanliness
// is not written here; it follows with the next AddDirt that runs.
void Stall::Clean(float amount)
{
    if (!IsValidSlot())
        return;
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    const float rate = AnimalPropertiesManager::Instance()->GetParameter(AnimalPropertiesManager::CleaningCleanlinessInc);
    yard.SetStallDirt(settings.stallId, std::clamp(yard.GetStallDirt(settings.stallId) - rate * amount, 0.0f, 1.0f));
}

void Stall::SetFoodAlpha(float alpha)
{
    if (TerrainElement* food = FindElement(foodElement.CStr()))
        food->SetAlpha(alpha);
}

void Stall::SetTroughAlpha(float alpha)
{
    if (TerrainElement* trough = FindElement(troughElement.CStr()))
        trough->SetAlpha(alpha);
}

void Stall::AdvanceEatingScript(float seconds)
{
    if (eatingScript == nullptr)
        return;
    eatingScript->Update(seconds);
    if (eatingScript->IsFinished())
        eatingScript.reset();
}

void Stall::FillTrough(int food)
{
    if (food < 0 || food >= int(std::size(FoodItems)))
        return;
    GameData* data = GameData::Instance();
    // Taken out before the count is tested below, so using the last portion brings the count to 0
    // and shows the empty bucket.
    data->RemoveItem(FoodItems[food]);
    if (TerrainElement* trough = FindElement(foodElement.CStr())) {
        Mesh* mesh = trough->GetFirstLodMesh();
        const String file = String(TroughTextureFolder) + TroughTextures[food];
        // A missing picture leaves the trough as it was.
        Texture* texture = TextureManager::Instance()->LoadTextureIfPresent(file.CStr(), 1);
        for (int group = 0; texture != nullptr && mesh != nullptr && group < mesh->GetGroupCount(); ++group) {
            if (Material* material = mesh->GetMaterial(group))
                material->SetTexture(0, texture);
        }
        // One release for the one load, after the loop has given the texture to the mesh's
        // materials.
        if (texture != nullptr)
            texture->Release();
    }
    if (HasHorse())
        Record().GetProperties().SetFoodType(food);
    if (data->GetItemCount(FoodItems[food]) <= 0)
        ShowEmptyBucket(avatar);
    // The food starts invisible. The three fields set below begin the fade that
    // UpdateTroughAndMeal carries on, and pendingFoodType tells it which meal to start at the end.
    SetFoodAlpha(0.0f);
    troughFilling = true;
    fillTimer = 0.0f;
    pendingFoodType = food;
}

void Stall::AnimateDoor(bool open)
{
    const TerrainElement* box = FindElement(settings.terrainElement.CStr());
    const Anim::SinewAnimationSampler* sampler = box != nullptr ? box->GetAnimationSampler() : nullptr;
    // A missing box, or one without an animation, only means that no door moves; the callers go on
    // with their sound and script.
    if (sampler == nullptr || sampler->GetTrackerCount() == 0)
        return;
    Anim::AnimationTracker* door = sampler->GetTracker(0);
    if (open)
        door->Restart();
    else
        door->PlayBackwards();
}
