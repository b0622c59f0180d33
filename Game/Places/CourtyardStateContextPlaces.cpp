// The yard's fixed places on the HUD: the saddle rack, the paddock, the
// food store, the facility signs, the wardrobe, the bed, the inventory
// statistics and the riding gates.
#include "Game/Places/CourtyardState.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Screens/FacilityActivitiesMessageBoxManager.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/PositionElement.h"
#include "Game/World/TerrainSign.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/TriggerCondition.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"

#include <array>
#include <cstdint>

namespace {

// Serves the yard's fixed places through one shared context action bar. A Check function asks for
// its trigger through AskTrigger, which is given the matching On handler and, where one handler
// serves several places, an index packed into the user data pointer. The handler fills the bar,
// usually only while it is hidden, then compares contextAction with its own numbers and clears a
// match before acting. A disabled entry can still be chosen, and the handler then answers with a
// notice that gives the reason. The results go to the avatar, to a script, to a message box or to
// another game state, and gateOpen remembers the opened gates between calls.
String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

// The number itself becomes the pointer value, so nothing is allocated and the pointer must not be
// dereferenced. Gate 2 travels as the value 2 and comes back through FromUserData.
void* AsUserData(int value)
{
    return reinterpret_cast<void*>(intptr_t(value));
}

// Index 0 is valid, so the handlers check the range of the result and do not treat a null pointer
// as missing.
int FromUserData(void* userData)
{
    return int(reinterpret_cast<intptr_t>(userData));
}

// The actions, with the texts of their entries and boxes.
namespace SaddleRack {
constexpr int ObjectText = 32100;
constexpr int ReturnText = 32102;
constexpr int Return = 20;
constexpr int TakeStandard = 30; // quality 31, sports 32
constexpr int TakeTextStandard = 32110;
// The three saddle items must have consecutive numbers, because BuildSaddleRackList adds 0 to 2 to
// this one.
constexpr int FirstSaddleItem = GameData::StandardSaddleItem;
} // namespace SaddleRack
namespace PaddockPlace {
constexpr int ObjectText = 60030;
constexpr int PutInText = 60031;
constexpr int PutIn = 80;
// The slot is added to this number: the horse in slot 3 has action 84, and OnPaddock subtracts 81
// to get the slot back.
constexpr int TakeOutSlot0 = 81;
} // namespace PaddockPlace
namespace FoodStore {
constexpr int ObjectText = 60070;
constexpr int ReturnBucketText = 60071;
constexpr int ReturnBucket = 40;
constexpr int TakeHay = 41; // oats 42, pellets 43
constexpr int FoodTexts[] = { 201500, 201501, 201502 };
// The notice's body text is the title's number plus one: 60562 goes with 60563.
constexpr int EmptyTitles[] = { 60560, 60562, 60564 };
} // namespace FoodStore
namespace Facility {
constexpr int ObjectText = 201900;
constexpr int OfferText = 31010;
constexpr int Offer = 100;
constexpr int TitleText = 31030;
constexpr int BodyText = 31031;
} // namespace Facility
namespace Gate {
constexpr int ObjectText = 60055;
constexpr int OpenText = 60056;
constexpr int Open = 140;
// The three gate tables share one index, which also selects the flag in gateOpen and the feature
// that unlocks the gate. Their order must stay the same.
constexpr const char* Triggers[] = { "TriggerGateFields", "TriggerGateWoods", "TriggerGateBeach" };
constexpr const char* CloseTriggers[] = { "TriggerGateFieldsClose", "TriggerGateWoodsClose", "TriggerGateBeachClose" };
constexpr const char* Doors[] = { "DoorFields", "DoorWoods", "DoorBeach" };
} // namespace Gate
constexpr int Wardrobe = 120;
constexpr int Sleep = 130;
constexpr int InventoryStats = 2000;

// The index is the food number, in the same order as the food texts and the empty titles.
constexpr const char* FoodStoreTriggers[] = { "TriggerFoodStore|TriggerFoodStoreHay",
    "TriggerFoodStore|TriggerFoodStoreOats", "TriggerFoodStore|TriggerFoodStorePellets" };

// "FacilityTrigger" and the facility's name, made once.
const String& FacilityTrigger(int facility)
{
    // The names are built on the first call and kept for the rest of the program, so the returned
    // reference and its CStr stay valid. The index is not checked: it must lie between 0 and
    // FacilityCount - 1.
    static const std::array<String, GameData::FacilityCount> names = [] {
        std::array<String, GameData::FacilityCount> made;
        for (int i = 0; i < GameData::FacilityCount; ++i)
            made[size_t(i)] = String("FacilityTrigger") + GameData::GetFacilityName(i);
        return made;
    }();
    return names[size_t(facility)];
}

// Slots 1 to 3 count, both ends included; slot 0 does not.
bool IsPatientSlot(int slot)
{
    return slot >= 1 && slot <= 3;
}

} // namespace

// Saddle rack ----------------------------------------------------------------

bool CourtyardState::CheckSaddleRack(float dt)
{
    return AskTrigger(dt, "TriggerSaddleRack", &CourtyardState::OnSaddleRack);
}

void CourtyardState::BuildSaddleRackList(ContextActionItem& bar) const
{
    bar.SetObjectText(Text(SaddleRack::ObjectText));
    bar.ClearEntries();
    // A carried saddle counts for returning only when the avatar has no horse. With an unsaddled
    // horse at hand the list offers saddles to take.
    const bool carrying = avatar->IsCarryingSaddle() && !avatar->HasHorse();
    if (HasSaddledHorse() || carrying) {
        bar.AddEntry(Text(SaddleRack::ReturnText), SaddleRack::Return);
    } else {
        // One offset moves the item, the text and the action together: with k = 1 the second
        // saddle item is looked up and the entry gets text 32111 and action 31. Saddles not owned
        // are left out.
        for (int k = 0; k < 3; ++k)
            if (GameData::Instance()->GetItemCount(SaddleRack::FirstSaddleItem + k) > 0)
                bar.AddEntry(Text(SaddleRack::TakeTextStandard + k), SaddleRack::TakeStandard + k);
    }
    // With a bucket in hand the entries stay visible but disabled. This has to come last, as it
    // applies to the entries already in the list.
    if (avatar->IsCarryingBucket())
        bar.SetAllEntriesDisabled(true);
}

void CourtyardState::OnSaddleRack(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    if (!bar->IsVisible()) {
        BuildSaddleRackList(*bar);
        bar->FadeIn();
    }
    const int action = contextAction;
    // Read before the saddle is picked up or put away, so the steps below work from the situation
    // at the time of the choice.
    const bool leading = avatar->IsLeadingHorse();
    if (action == SaddleRack::Return) {
        ClearContextAction();
        bar->Close();
        // The saddle to return is either on the led horse or in the avatar's hands, and each is
        // put away by a different call.
        if (leading) {
            avatar->UnsaddleHorse();
        } else {
            avatar->DropSaddle();
            avatar->ResumeWalking();
        }
    } else if (action >= SaddleRack::TakeStandard && action < SaddleRack::TakeStandard + 3) {
        ClearContextAction();
        // In this list only a carried bucket disables entries; the notice then depends on whether
        // the avatar also has a horse.
        if (bar->IsEntryDisabled(action)) {
            bar->CloseListNow();
            if (avatar->HasHorse())
                ShowNotice(60570, 60571);
            else
                ShowNotice(60585, 60586);
            return;
        }
        // The avatar counts saddle kinds from 1: action 30 picks up kind 1 and action 32 kind 3.
        avatar->PickUpSaddle(action - SaddleRack::TakeStandard + 1);
        // Taken to a led horse, the saddle goes straight on its back.
        if (leading) {
            // SaddleHorse is told the horse but not the saddle kind, so the saddle is picked up
            // before this call and dropped only after it.
            avatar->SaddleHorse(avatar->GetHorseIndex());
            avatar->DropSaddle();
        }
        avatar->ResumeWalking();
        bar->Close();
    }
}

// Paddock --------------------------------------------------------------------

bool CourtyardState::CheckPaddock(float dt)
{
    return AskTrigger(dt, "TriggerPaddock", &CourtyardState::OnPaddock);
}

void CourtyardState::BuildPaddockList(ContextActionItem& bar) const
{
    bar.SetObjectText(Text(PaddockPlace::ObjectText));
    bar.ClearEntries();
    // With a horse at hand the list offers only to put it in, and a saddled horse has to be
    // unsaddled first.
    if (avatar->IsLeadingHorse() || avatar->IsRiding()) {
        bar.AddEntry(Text(PaddockPlace::PutInText), PaddockPlace::PutIn);
        bar.SetEntryDisabled(PaddockPlace::PutIn, HasSaddledHorse());
        return;
    }
    // Without a horse and with an empty paddock there is nothing to do, but a disabled entry still
    // gives the bar something to show and a click something to explain.
    if (!avatar->HasHorse() && Paddock::Instance()->CountHorses() < 1) {
        bar.AddEntry(Text(PaddockPlace::PutInText), PaddockPlace::PutIn);
        bar.SetEntryDisabled(PaddockPlace::PutIn, true);
        return;
    }
    GameData* data = GameData::Instance();
    // Unused slots and horses standing elsewhere are skipped, so the slots in the list can have
    // gaps. The slot therefore goes into the action number, not the position in the list.
    for (int slot = 0; slot < data->GetHorseSlotCount(); ++slot) {
        const HorseData& horse = data->GetHorseData(slot);
        if (data->IsHorseSlotUsed(slot) && horse.GetLocation() == HorseData::InPaddock)
            bar.AddEntry(horse.GetName(), PaddockPlace::TakeOutSlot0 + slot);
    }
}

void CourtyardState::OnPaddock(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    if (!bar->IsVisible()) {
        BuildPaddockList(*bar);
        bar->FadeIn();
    }
    // The camera is wanted when the list names horses to take out, which means no put-in entry and
    // at least one other. This runs on every call, ahead of the early returns below.
    UpdatePaddockCamera(*bar, !bar->HasEntry(PaddockPlace::PutIn) && !bar->GetEntries().empty());
    const int action = contextAction;
    if (action == PaddockPlace::PutIn) {
        ClearContextAction();
        if (bar->IsEntryDisabled(action)) {
            bar->CloseListNow();
            // With a horse the entry was disabled by its saddle, without one by the lack of a
            // horse, and each case has its own notice.
            if (avatar->HasHorse())
                ShowNotice(60550, 60551);
            else
                ShowNotice(60552, 60553);
            return;
        }
        GameData* data = GameData::Instance();
        // The lock serves as a mark that the message has not been shown yet. It is released right
        // after showing the box, so later visits put the horse in directly.
        if (data->IsFeatureLocked(GameData::FeatureFirstPlayedPaddock)) {
            // The box's answer ("OnPutHorseIntoPaddock") puts the horse in.
            MessageBoxManager::Instance()->ShowMessageBox("FirstPlayedPaddock", "", "");
            data->UnlockFeature(GameData::FeatureFirstPlayedPaddock);
        } else {
            PutHorseIntoPaddock();
        }
        bar->Close();
    } else if (action >= PaddockPlace::TakeOutSlot0 && action < PaddockPlace::TakeOutSlot0 + HorseManager::SlotCount) {
        ClearContextAction();
        // A script already running keeps the horses busy, so a further choice is dropped until
        // horseScript is free.
        if (horseScript == nullptr) {
            TakeHorseFromPaddock(action - PaddockPlace::TakeOutSlot0);
            // An empty list also turns off the camera condition above, should the handler run
            // again while the bar is still visible.
            bar->ClearEntries();
        }
        bar->Close();
    }
}

void CourtyardState::TakeHorseFromPaddock(int slot)
{
    Paddock::Instance()->RemoveHorse(slot);
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    // The local pointer owns the script until it is fully filled in. horseScript receives it only
    // at the end, so an incomplete script is never stored there.
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create("ScriptCourtyardTakeHorseFromPaddock", true));
    if (script == nullptr)
        return;
    ScriptParameters& p = script->GetParameters();
    // The script finds its values by these names, so they have to match what it asks for. The
    // horse is entered twice, once as an object and once as a model.
    p.models["avatar"] = avatar;
    p.ints["horseId"] = slot;
    p.objects["horse"] = horse;
    p.models["horse"] = horse;
    p.positions["target"] = parameters.horseOutsidePaddock;
    // The horse's present position is the start of its way and can be read only if the horse
    // exists; the door and the place outside are fixed parameters.
    if (horse != nullptr)
        p.positions["wayPoint1"] = horse->GetTransform()->GetTranslation();
    p.positions["wayPoint2"] = parameters.horseAtPaddockDoor;
    p.positions["wayPoint3"] = parameters.horseOutsidePaddock;
    // If the cast has no such element, the script gets no target for the avatar.
    if (PositionElement* place = FindPositionElementInCast("Positions", "Paddock Avatar Outside Position"))
        p.positions["targetAvatar"] = place->GetTransform()->GetTranslation();
    p.ints["holdSaddle"] = avatar->IsCarryingSaddle() ? 1 : 0;
    // From here on OnPaddock refuses to take out another horse while this member is set.
    horseScript = std::move(script);
}

// Food store -----------------------------------------------------------------

bool CourtyardState::CheckFoodStore(float dt, int food)
{
    // The food number indexes the table without a check, so the caller must pass 0, 1 or 2.
    return AskTrigger(dt, FoodStoreTriggers[food], &CourtyardState::OnFoodStore, AsUserData(food));
}

void CourtyardState::BuildFoodStoreList(ContextActionItem& bar, int food) const
{
    bar.SetObjectText(Text(FoodStore::ObjectText));
    bar.ClearEntries();
    // With a bucket in hand, giving it back is the only offer, whichever food the store holds.
    if (avatar->IsCarryingBucket()) {
        bar.AddEntry(Text(FoodStore::ReturnBucketText), FoodStore::ReturnBucket);
        return;
    }
    const int count = GameData::Instance()->GetItemCount(Stall::FoodItems[food]);
    const int action = FoodStore::TakeHay + food;
    // The entry shows the stock in brackets, such as "text (12)", and its action is 41 for food 0,
    // 42 for food 1 and 43 for food 2.
    bar.AddEntry(TextFormatter::Format("%s (%d)", { Text(FoodStore::FoodTexts[food]), count }), action);
    // CanTakeHorseFood also fills in the texts of a notice. Only its result matters here; TakeFood
    // asks again and uses the texts.
    int title = 0;
    int body = 0;
    bar.SetEntryDisabled(action, count == 0 || !TriggerCondition::Instance()->CanTakeHorseFood(*avatar, title, body));
}

void CourtyardState::OnFoodStore(float, TerrainTrigger*, void* userData)
{
    ContextActionItem* bar = ContextBar();
    const int food = FromUserData(userData);
    // The range is checked before the number is used as an index by the functions below.
    if (bar == nullptr || food < 0 || food > 2)
        return;
    if (!bar->IsVisible()) {
        BuildFoodStoreList(*bar, food);
        bar->FadeIn();
    }
    if (contextAction == FoodStore::ReturnBucket) {
        ClearContextAction();
        bar->Close();
        avatar->DropBucket();
        avatar->ResumeWalking();
    } else if (contextAction == FoodStore::TakeHay + food) {
        // Cleared before TakeFood, which has several early returns, so a refused choice does not
        // come back on the next call.
        ClearContextAction();
        TakeFood(*bar, food);
    }
}

void CourtyardState::TakeFood(ContextActionItem& bar, int food)
{
    int title = 0;
    int body = 0;
    // The entry is disabled for two reasons, and this one is asked first because it brings its own
    // texts. What remains for the next test is an empty stock.
    if (!TriggerCondition::Instance()->CanTakeHorseFood(*avatar, title, body)) {
        bar.CloseListNow();
        ShowNotice(title, body);
        return;
    }
    if (bar.IsEntryDisabled(FoodStore::TakeHay + food)) {
        bar.CloseListNow();
        ShowNotice(FoodStore::EmptyTitles[food], FoodStore::EmptyTitles[food] + 1);
        return;
    }
    // Bucket contents are counted from 1, so food 0 is passed as 1 and food 2 as 3.
    avatar->PickUpBucket(food + 1);
    avatar->ResumeWalking();
    if (GameData::Instance()->ShowFirstPlayedMessage("FirstPlayedCollectFoodWater", "CollectFoodWater", 2)) {
        bar.CloseListNow();
        bar.Hide();
    } else {
        bar.Close();
    }
}

// Facility signs -------------------------------------------------------------

bool CourtyardState::CheckFacilitySigns(float dt)
{
    // The first facility whose trigger is accepted ends the search; its number reaches
    // OnFacilitySign as user data.
    for (int facility = 0; facility < GameData::FacilityCount; ++facility)
        if (AskTrigger(dt, FacilityTrigger(facility).CStr(), &CourtyardState::OnFacilitySign, AsUserData(facility)))
            return true;
    return false;
}

void CourtyardState::OnFacilitySign(float, TerrainTrigger*, void* userData)
{
    ContextActionItem* bar = ContextBar();
    const int facility = FromUserData(userData);
    if (bar == nullptr || facility < 0 || facility >= GameData::FacilityCount)
        return;
    // The choice is copied and cleared before the offer is examined, so it does not stay pending
    // when OfferFacility returns early.
    const int action = contextAction;
    if (action == Facility::Offer)
        ClearContextAction();
    OfferFacility(*bar, facility, action);
}

// The sign holds one offer per level 0 to 5: a damaged profile's level
// outside them offers nothing.
void CourtyardState::OfferFacility(ContextActionItem& bar, int facility, int action)
{
    GameData* data = GameData::Instance();
    const TerrainSign* sign
        = FindObjectInCast<TerrainSign>(FacilitySign::CastName, GameData::GetFacilityName(facility));
    // The level is the index for the type, price and duration on the sign, so its range is tested
    // before the first of these reads.
    const int level = data->GetFacilityLevel(facility);
    if (sign == nullptr || level < 0 || level >= FacilitySign::LevelCount)
        return;
    const int type = sign->GetUpgradeType(level);
    // A sign can hold an offer for this level and the facility may still not be ready for it; both
    // must agree before the bar is shown.
    if (type == FacilitySign::NoUpgrade || !data->CanUpgradeFacility(facility))
        return;
    if (!bar.IsVisible()) {
        // The facility number selects the name: facility 2 shows text 201902. The entry's text
        // follows the upgrade type in the same way.
        bar.SetObjectText(Text(Facility::ObjectText + facility));
        bar.ClearEntries();
        bar.AddEntry(Text(Facility::OfferText + type), Facility::Offer);
        bar.FadeIn();
    }
    if (action != Facility::Offer)
        return;
    bar.CloseListNow();
    const int price = sign->GetUpgradePrice(level);
    // Each facility has a block of ten texts, the title first and the bodies after it by level.
    // Facility 2 at level 3 takes title 31050 and body 31054.
    MenuMessageBox* box
        = FacilityActivitiesMessageBoxManager::Instance()->Show(type, facility, facility * 10 + Facility::TitleText,
            facility * 10 + level + Facility::BodyText, price, sign->GetUpgradeDuration(level));
    // The offer is shown even if the money falls short, but its buttons are disabled. Having
    // exactly the price is enough.
    if (box != nullptr && data->GetMoney() < price)
        box->DisableButtons();
}

// Wardrobe, bed, inventory statistics ----------------------------------------

bool CourtyardState::CheckWardrobe(float dt)
{
    return AskTrigger(dt, "TriggerWardrobe", &CourtyardState::OnWardrobe);
}

void CourtyardState::OnWardrobe(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    // Called on every run without a visibility test here, so it has to cope with repeated calls
    // for the same action.
    bar->ShowContextActions(Wardrobe, 10300, { 10301 });
    if (contextAction != Wardrobe)
        return;
    ClearContextAction();
    StateParameters parameters;
    // The avatar menu is told by this parameter to open for the wardrobe.
    parameters.Add("mode", "wardrobe");
    GameData::Instance()->ChangeStatePassingTime("AvatarMenuState", parameters);
    bar->Hide();
    bar->CloseListNow();
}

bool CourtyardState::CheckBed(float dt)
{
    return AskTrigger(dt, "TriggerBed", &CourtyardState::OnBed);
}

// After a failed save the player is told that sleeping will not save.
void CourtyardState::OnBed(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    bar->ShowContextActions(Sleep, 60050, { 60051 });
    if (contextAction != Sleep)
        return;
    ClearContextAction();
    bar->CloseListNow();
    // Any error of the save manager other than 0 selects the box named "SleepConfirmNoSave" in
    // place of "SleepConfirm".
    const String box
        = SaveGameManager::Instance()->GetError() != 0 ? String("SleepConfirm") + "NoSave" : String("SleepConfirm");
    MessageBoxManager::Instance()->ShowMessageBox(box, "", "");
}

bool CourtyardState::CheckInventoryStats(float dt)
{
    return AskTrigger(dt, "TriggerInventoryStats", &CourtyardState::OnInventoryStats);
}

void CourtyardState::OnInventoryStats(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    bar->ShowContextActions(InventoryStats, 201800, { 201801 });
    if (contextAction != InventoryStats)
        return;
    ClearContextAction();
    // The statistics are pushed as an overlay, whereas the wardrobe goes through
    // ChangeStatePassingTime.
    MainProgram::Instance()->PushOverlay("InventoryStatsMenuState", StateParameters());
    bar->Hide();
    bar->CloseListNow();
}

// Gates ----------------------------------------------------------------------

// A patient's horse may not leave the practice: the gates offer nothing.
bool CourtyardState::CheckGates(float dt)
{
    const GameData* data = GameData::Instance();
    // The slot alone is not enough: without a horse at hand the index must not block the gates.
    const bool patient = avatar->GetHorse() != nullptr && IsPatientSlot(avatar->GetHorseIndex());
    // The gate number is also the number of its feature, and a locked gate is not even asked for
    // its trigger.
    for (int gate = 0; gate < 3 && !patient; ++gate)
        if (!data->IsFeatureLocked(gate)
            && AskTrigger(dt, Gate::Triggers[gate], &CourtyardState::OnGate, AsUserData(gate)))
            return true;
    // Reached only when no gate trigger was accepted in this call. It also runs with a patient's
    // horse, so a gate opened earlier can still be closed.
    for (int gate = 0; gate < 3; ++gate)
        CloseGateOnLeave(gate);
    return false;
}

void CourtyardState::CloseGateOnLeave(int gate)
{
    // A gate closes when it is marked open and its separate closing trigger is active, so simply
    // leaving the opening trigger does not shut it.
    if (!gateOpen[size_t(gate)] || !TerrainManager::Instance()->IsTriggerActive(Gate::CloseTriggers[gate]))
        return;
    if (Anim::AnimationTracker* door = FindElementAnimation(Gate::Doors[gate]))
        door->PlayBackwards();
    // Cleared even if the door has no animation, so the gate can be offered again.
    gateOpen[size_t(gate)] = false;
}

void CourtyardState::OnGate(float, TerrainTrigger*, void* userData)
{
    ContextActionItem* bar = ContextBar();
    const int gate = FromUserData(userData);
    if (bar == nullptr || gate < 0 || gate > 2)
        return;
    // The way is free: riding through reaches the goto triggers.
    if (gateOpen[size_t(gate)]) {
        if (bar->IsVisible())
            bar->FadeOut();
        return;
    }
    if (!bar->IsVisible()) {
        bar->SetObjectText(Text(Gate::ObjectText));
        bar->ClearEntries();
        bar->AddEntry(Text(Gate::OpenText), Gate::Open);
        // The gate opens only for a saddled horse; the entry stays visible so that a click can
        // tell the player what is missing.
        bar->SetEntryDisabled(Gate::Open, !HasSaddledHorse());
        bar->FadeIn();
    }
    if (contextAction != Gate::Open)
        return;
    ClearContextAction();
    bar->CloseListNow();
    if (!bar->IsEntryDisabled(Gate::Open)) {
        OpenGate(*bar, gate);
        return;
    }
    // With a horse the missing part is the saddle, without one it is the horse itself.
    if (avatar->HasHorse())
        ShowNotice(60660, 60661);
    else
        ShowNotice(60650, 60651);
}

void CourtyardState::OpenGate(ContextActionItem& bar, int gate)
{
    if (Anim::AnimationTracker* door = FindElementAnimation(Gate::Doors[gate]))
        door->Restart();
    // Set whether or not an animation was found. On its next call OnGate sees the flag, fades the
    // bar out and makes no further offer.
    gateOpen[size_t(gate)] = true;
    // Until the bar has faded, the entry is shown disabled, as the gate is already open.
    bar.SetEntryDisabled(Gate::Open, true);
}
