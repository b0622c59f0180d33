// The town's messages and shops: the gates back to the yard, the shop
// triggers with their lists, and what each chosen entry does.
#include "Game/Places/CityState.h"

#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainTrigger.h"

#include <cstring>

// What an entry does: a switch to a screen with its mode, or (while the
// condition holds) a refusal box instead.
struct CityState::ShopAction
{
    enum Refusal
    {
        NoRefusal,
        WithoutStable, // a Stable below level 2: "GenericMessageBox", the item closed
        QualificationOwned, // the generic box, the item left open
    };
    // Joins this record to its list entry. OnMessage stores the number the player chose, and
    // OnShopTrigger looks for the action with the same number.
    int action;
    const char* state;
    const char* mode;
    // Rows that give only the number, state and mode keep this default, so IsRefused answers false
    // and the switch goes ahead. The two text ids are read only when a refusal box is shown.
    Refusal refusal = NoRefusal;
    int refusalBody = 0;
    int refusalTitle = 0;
};

// One row of the shop table. The entries say what the list shows and the actions say what a choice
// does; the two are joined by action number, not by position, so an entry without a matching
// action would do nothing when chosen.
struct CityState::ShopTrigger
{
    struct Entry
    {
        int text;
        int action;
    };
    const char* name;
    int caption;
    // Rows with fewer than four entries leave the rest zeroed, and a zero action marks such a slot
    // as unused.
    Entry entries[4];
    const char* questionVoice; // null: the study triggers ask nothing
    ShopAction actions[4];
};

namespace {

// Must stay 0, because that is what the language puts into the unfilled slots of a row; for the
// same reason no real action may use 0.
constexpr int NoEntry = 0;

// The shop triggers in the order they are tried; the first that holds the
// avatar wins.
constexpr CityState::ShopTrigger ShopTriggers[] = {
    { "TriggerPharmacyShop", 201802, { { 201803, 3000 } }, "npc2_question",
        { { 3000, "CityShopMenuState", "pharmacy" } } },
    { "TriggerFoodStoreShop", 201804, { { 201805, 3001 }, { 201820, 3004 }, { 201806, 3002 }, { 201807, 3003 } },
        "npc1_question",
        { { 3001, "CityShopMenuState", "foodStore_food" }, { 3004, "CityShopMenuState", "foodStore_seeds" },
            { 3002, "CityShopMenuState", "foodStore_horses", CityState::ShopAction::WithoutStable, 70101, 70100 },
            { 3003, "CityShopMenuState", "foodStore_saddles", CityState::ShopAction::WithoutStable, 70103,
                70102 } } },
    { "TriggerMedicalCenterShop", 201808, { { 201809, 3005 } }, "npc4_question",
        { { 3005, "CityShopMenuState", "medicalCenter" } } },
    { "TriggerAdvertisingAgencyShop", 201810, { { 201811, 3006 } }, "npc3_question",
        { { 3006, "CityShopMenuState", "advertisingAgency" } } },
    { "TriggerBankShop", 201812, { { 201813, 3007 } }, "npc6_question", { { 3007, "CityShopMenuState", "bank" } } },
    { "TriggerAcademyQualification", 201814, { { 201815, 3008 } }, "npc5_question",
        { { 3008, "AcademyMenuState", "qualification", CityState::ShopAction::QualificationOwned, 201021,
            201020 } } },
    { "TriggerAcademyStudy1", 201816, { { 201817, 3009 } }, nullptr, { { 3009, "AcademyMenuState", "study" } } },
    { "TriggerAcademyStudy2", 201816, { { 201817, 3009 } }, nullptr, { { 3009, "AcademyMenuState", "study" } } },
    { "TriggerGotoAvatarMenu", 201818, { { 201819, 3010 } }, "npc7_question",
        { { 3010, "AvatarMenuState", "shop" } } },
};

constexpr const char* YardGates[] = { "TriggerGotoYard1", "TriggerGotoYard2" };

// Gets the table row back from a trigger's name, since the callback is handed the trigger and not
// the row. A null or unknown name gives null.
const CityState::ShopTrigger* FindShopTrigger(const char* name)
{
    for (const CityState::ShopTrigger& shop : ShopTriggers)
        if (name != nullptr && std::strcmp(shop.name, name) == 0)
            return &shop;
    return nullptr;
}

bool StableTooSmall()
{
    return GameData::Instance()->GetFacilityLevel(GameData::Stable) < CityState::HorseShopsStableLevel;
}

// Asked twice for each choice: FillShopList uses it to grey out the entry, and CarryOut asks again
// when the entry is carried out. An action without a refusal falls to the default and is not
// refused.
bool IsRefused(const CityState::ShopAction& action)
{
    switch (action.refusal) {
    case CityState::ShopAction::WithoutStable: return StableTooSmall();
    case CityState::ShopAction::QualificationOwned:
        return GameData::Instance()->HasItem(CityState::ExerciseTherapyQualification);
    default: return false;
    }
}

void HideShopList(ContextActionItem& list)
{
    list.Hide();
    list.CloseListNow();
}

} // namespace

// Choosing an entry only records its number here; the work is done by OnShopTrigger the next time
// it runs inside the shop.
intptr_t CityState::OnMessage(int messageId, void* parameter)
{
    MessageServer* server = MessageServer::Instance();
    const auto is = [server, messageId](const char* name) { return messageId == server->GetMessageId(name); };
    if (is("SleepConfirm")) {
        GameData::Instance()->SkipToEndOfDay();
    } else if (is("ContextActionSelected")) {
        // The pointer carries the action number itself, not an address, so it must not be
        // dereferenced.
        contextAction = int(reinterpret_cast<intptr_t>(parameter));
        Stall::SetContextAction(contextAction);
    } else if (is("SwitchState")) {
        if (parameter != nullptr)
            GameData::Instance()->ChangeStatePassingTime(static_cast<const char*>(parameter), StateParameters());
    }
    return 0;
}

void CityState::ResetContextAction()
{
    // No row of the shop table uses -1, so OnShopTrigger finds nothing to carry out. Stall holds
    // its own copy of the choice and is cleared with its own value.
    contextAction = -1;
    Stall::SetContextAction(Stall::NoAction);
}

// Keeps shopTriggerClear at 0 while the avatar is in a shop and at -1 outside. On entering, the
// flag is still -1, so the code runs on and sets 0; later frames inside return early. On leaving,
// the list is closed, the pending choice dropped and the flag set back to -1.
void CityState::UpdateTriggers(float dt)
{
    TerrainManager* terrain = TerrainManager::Instance();
    for (const char* gate : YardGates) {
        if (terrain->IsTriggerActive(gate)) {
            GameData::Instance()->ChangeStatePassingTime("CourtyardState", StateParameters());
            // Both gates lead to the same state, so one switch is enough. The shop triggers are
            // still checked in this frame.
            break;
        }
    }
    const bool inShop = CheckShopTriggers(dt);
    if (inShop && shopTriggerClear == 0)
        return;
    // Leaving the shops closes the list; so does the first frame inside
    // one, for a list still shown from before.
    ContextActionItem* list = Hud::Instance()->GetContextActionItem();
    if (list != nullptr && list->IsVisible()) {
        list->Close();
        ResetContextAction();
    }
    shopTriggerClear = inShop ? 0 : -1;
}

// Stops at the first trigger that reports itself active, so one shop at most handles a frame.
// OnShopTrigger does the shop's work from within this call.
bool CityState::CheckShopTriggers(float dt)
{
    TerrainManager* terrain = TerrainManager::Instance();
    for (const ShopTrigger& shop : ShopTriggers)
        if (terrain->CallIfTriggerActive(
                dt, shop.name, TerrainManager::TriggerDelegate(this, &CityState::OnShopTrigger), nullptr))
            return true;
    return false;
}

void CityState::OnShopTrigger(float /*dt*/, TerrainTrigger* trigger, void* /*userData*/)
{
    const ShopTrigger* shop = trigger != nullptr ? FindShopTrigger(trigger->GetName()) : nullptr;
    ContextActionItem* list = Hud::Instance()->GetContextActionItem();
    if (shop == nullptr || list == nullptr)
        return;
    if (list->IsVisible()) {
        // FillShopList sets this flag when it asks the question, and it is cleared once the list
        // is seen to be visible. If the list had to be filled again before that, the question
        // would not be repeated; a later visit asks it anew.
        if (shop->questionVoice != nullptr)
            questionVoicePlayed = false;
    } else {
        FillShopList(*shop);
    }
    for (const ShopAction& action : shop->actions) {
        // In the food store a choice of 3004 passes over 3001 and matches the second action, which
        // opens "foodStore_seeds". Unused slots are skipped even if the stored choice were 0.
        if (action.action != NoEntry && action.action == contextAction) {
            // Cleared before the action runs so that one choice is carried out once. Otherwise the
            // qualification's refusal, which leaves the list open, would come up again on the next
            // call.
            ResetContextAction();
            CarryOut(action);
            return;
        }
    }
}

void CityState::FillShopList(const ShopTrigger& shop)
{
    ContextActionItem* list = Hud::Instance()->GetContextActionItem();
    TextManager* texts = TextManager::Instance();
    list->SetObjectText(texts->GetText(shop.caption));
    // The HUD item is shared by the shops, so the entries of the previous one must go first.
    list->ClearEntries();
    for (const ShopTrigger::Entry& entry : shop.entries)
        if (entry.action != NoEntry)
            list->AddEntry(texts->GetText(entry.text), entry.action);
    // Must follow the loop that adds the entries, as only an entry already in the list can be
    // disabled. The flag is set either way, so it follows the current Stable level or owned item
    // at each filling.
    for (const ShopAction& action : shop.actions)
        if (action.refusal != ShopAction::NoRefusal && list->HasEntry(action.action))
            list->SetEntryDisabled(action.action, IsRefused(action));
    list->FadeIn();
    if (shop.questionVoice != nullptr && !questionVoicePlayed) {
        questionVoicePlayed = true;
        VoiceManager::Instance()->PlayRandomVoiceNow(shop.questionVoice, FirstVoiceNumber, QuestionVoiceEnd);
    }
}

void CityState::CarryOut(const ShopAction& action)
{
    ContextActionItem* list = Hud::Instance()->GetContextActionItem();
    TextManager* texts = TextManager::Instance();
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    // The test is made again here and does not rely on the entry having been disabled in the list.
    if (!IsRefused(action)) {
        SwitchToShop(action);
        HideShopList(*list);
    } else if (action.refusal == ShopAction::WithoutStable) {
        boxes->ShowMessageBox(
            "GenericMessageBox", texts->GetText(action.refusalBody), texts->GetText(action.refusalTitle));
        HideShopList(*list);
    } else {
        boxes->ShowGenericMessageBox(texts->GetText(action.refusalBody), texts->GetText(action.refusalTitle), 0, 9);
    }
}

// The shop's screen returns to the town, which puts the avatar back here.
void CityState::SwitchToShop(const ShopAction& action)
{
    // Position and angle are stored before the switch is requested, while the avatar still stands
    // at the shop. Without an avatar the return point is left as it was.
    if (avatar != nullptr)
        GameData::Instance()->GetCityData().SetReturnPoint(true, WorldPlace::PositionOf(avatar), avatar->GetAngle());
    StateParameters parameters;
    parameters.Add("mode", action.mode);
    GameData::Instance()->ChangeStatePassingTime(action.state, parameters);
}
