// The day's stages away from the yard: out to the fields on the stable's
// horse and back, into town to the pharmacy, and a new game's avatar made
// on the creation screen. The player's choices go through the HUD's bar,
// the menus and the on-screen keyboard by keys and clicks; only the walks
// between places are skipped, the avatar (or the ridden horse) put where
// the walk would end through the place's own calls.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CityState.h"
#include "Game/Places/CourtyardState.h"
#include "Game/Places/RidingState.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Screens/Avatar/AvatarMenuState.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Game/Screens/Shops/CityShopMenuState.h"
#include "Game/World/TerrainObstacle.h"
#include "Game/World/TerrainPickUp.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/World/TerrainTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The saddle rack's entry for the standard saddle, the led horse's mount
// and the field gate's opening, as the yard numbers them.
constexpr int TakeStandardSaddle = 30;
constexpr int MountHorse = 1;
constexpr int Dismount = 4;
constexpr int OpenGate = 140;
// The pharmacy door's one entry.
constexpr int EnterPharmacy = 3000;
constexpr int EnterBank = 3007;

// The name the new game's player types.
constexpr const char* NewName = "MARA";

// The course's low fence and the pick-up on the track behind it.
constexpr const char* Fence = "ObstacleLow";
constexpr const char* TrackPickUp = "PickUp01";

template <class Running> Running* RunningAs()
{
    return dynamic_cast<Running*>(MainProgram::Instance()->GetCurrentState());
}

Avatar* PlaceAvatar()
{
    if (auto* yard = RunningAs<CourtyardState>())
        return yard->GetAvatar();
    if (auto* town = RunningAs<CityState>())
        return town->GetAvatar();
    return nullptr;
}

const Stall* StallOf(const CourtyardState& yard, int slot)
{
    for (const Stall* stall : yard.GetStalls())
        if (stall->GetStallId() == slot)
            return stall;
    return nullptr;
}

} // namespace

void ScriptedDay::StandAt(const char* trigger)
{
    const TerrainTrigger* place = FindTerrainTrigger(trigger);
    ASSERT_NE(place, nullptr) << "the level has no " << trigger;
    Avatar* avatar = PlaceAvatar();
    ASSERT_NE(avatar, nullptr) << RunningState() << " has no avatar to place";
    // A rider sits where the horse stands.
    GameModel* placed = avatar->IsRiding() ? static_cast<GameModel*>(avatar->GetHorse()) : avatar;
    WorldPlace::MoveModel(placed, place->GetBounds().GetCenter());
}

namespace {

// What the context bar shows, for the failure messages: its entries'
// actions, or that it is hidden.
std::string BarEntries(const ContextActionItem& bar)
{
    if (!bar.IsVisible())
        return "the bar is hidden";
    std::string shown = "the bar offers";
    for (const auto& entry : bar.GetEntries())
        shown += " " + std::to_string(entry.actionId);
    return shown;
}

} // namespace

void ScriptedDay::ChooseOnTheBar(int action, const std::string& place)
{
    LeavePointerOverTheYard();
    ContextActionItem* bar = Hud::Instance()->GetContextActionItem();
    ASSERT_TRUE(Play(600, [bar, action] { return bar->IsVisible() && bar->IsIdle() && bar->HasEntry(action); }))
        << place << " offers no " << action << " (" << BarEntries(*bar) << ")";
    ASSERT_FALSE(bar->IsEntryDisabled(action)) << place << " offers " << action << " greyed out";
    Press(VirtualKey::Space);
    ASSERT_TRUE(Play(600, [bar] { return bar->IsListOpen() && bar->IsIdle(); })) << place << ": the list stays shut";
    const auto& entries = bar->GetEntries();
    const auto wanted = std::find_if(
        entries.begin(), entries.end(), [action](const auto& entry) { return entry.actionId == action; });
    ASSERT_NE(wanted, entries.end());
    const int index = int(wanted - entries.begin());
    for (int step = 0; step < int(entries.size()) && bar->GetHighlighted() < index; ++step) {
        Press(VirtualKey::Down);
        Play(2, [] { return false; });
    }
    ASSERT_EQ(bar->GetHighlighted(), index) << place << ": the arrow key does not reach " << action;
    Press(VirtualKey::Space);
    Play(2, [] { return false; });
}

void ScriptedDay::AnswerTheBoxes(int frames)
{
    constexpr int MostBoxes = 8;
    for (int box = 0; Play(frames, [] { return AnswerShown(nullptr); }); ++box) {
        ASSERT_LT(box, MostBoxes) << "the box " << TopMenu() << " does not close";
        ASSERT_NO_FATAL_FAILURE(ClickFirstAnswer());
        Play(60, [] { return false; });
    }
}

void ScriptedDay::RideOverAnObstacle()
{
    ASSERT_NO_FATAL_FAILURE(RideOutToTheFields());
    ASSERT_NO_FATAL_FAILURE(JumpAndPickUp());
    ASSERT_NO_FATAL_FAILURE(RideHomeToTheStall());
}

// The saddle from the rack, the horse of slot 0 saddled and led out of
// stall 0, mounted, the field gate opened and ridden through.
void ScriptedDay::RideOutToTheFields()
{
    auto* yard = RunningAs<CourtyardState>();
    ASSERT_NE(yard, nullptr);
    Avatar* avatar = yard->GetAvatar();
    const Stall* stall = StallOf(*yard, 0);
    ASSERT_NE(stall, nullptr) << "the stable has no stall 0";

    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerSaddleRack"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(TakeStandardSaddle, "the saddle rack"));
    ASSERT_TRUE(Play(300, [avatar] { return avatar->IsCarryingSaddle(); })) << "no saddle in hand";
    ASSERT_NO_FATAL_FAILURE(StandAt(stall->GetSettings().doorTrigger.CStr()));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(Stall::SaddleAndTakeOut, "stall 0"));
    ASSERT_TRUE(Play(3600, [avatar, stall] {
        return avatar->IsLeadingHorse() && !stall->HasMainScript() && !avatar->IsLocked();
    })) << "the horse is not led out of its stall";
    ASSERT_NE(avatar->GetHorse(), nullptr);
    EXPECT_EQ(avatar->GetHorseIndex(), 0);
    EXPECT_TRUE(avatar->GetHorse()->IsSaddled());
    Stage("stall 0 -> its horse saddled and led out (stall action 1000)", "CourtyardState");

    // Led away from the stable, on the way to the field gate: by the stall's
    // door its own entries answer first.
    const TerrainTrigger* gate = FindTerrainTrigger("TriggerGateFields");
    ASSERT_NE(gate, nullptr) << "the yard has no field gate";
    const Vector3 openYard = gate->GetBounds().GetCenter() + Vector3(-6.0f, 0.0f, 0.0f);
    WorldPlace::MoveModel(avatar->GetHorse(), openYard);
    WorldPlace::MoveModel(avatar, openYard);
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(MountHorse, "the led horse"));
    ASSERT_TRUE(Play(600, [avatar] { return avatar->IsRiding() && !avatar->IsLocked(); })) << "no rider up";
    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerGateFields"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(OpenGate, "the field gate"));
    ASSERT_TRUE(Play(120, [yard] { return yard->IsGateOpen(0); })) << "the field gate stays shut";
    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerGotoFields1"));
    ASSERT_TRUE(PlayInto("RidingState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(120);
    Stage("the horse mounted and ridden through the field gate into the fields", "RidingState");
}

// Urged on to the gallop by clicks, the horse put square to the low fence
// jumps it and gallops on over the pick-up behind it.
void ScriptedDay::JumpAndPickUp()
{
    auto* ride = RunningAs<RidingState>();
    ASSERT_NE(ride, nullptr);
    Horse* horse = ride->GetHorse();
    ASSERT_NE(horse, nullptr);
    // Each click urges the horse on a gait, above the band where the
    // pointer steers.
    for (int click = 0; click < 12 && !horse->IsGalloping(); ++click) {
        Click(400.0f, 60.0f);
        Play(60, [horse] { return horse->IsGalloping(); });
    }
    ASSERT_TRUE(horse->IsGalloping()) << "the clicks do not bring the horse to a gallop";
    const auto* fence = FindCastObject<TerrainObstacle>(Fence);
    const auto* pickUp = FindCastObject<TerrainPickUp>(TrackPickUp);
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(pickUp, nullptr);
    GameData& data = *GameData::Instance();
    const int bonus = data.GetBonus();
    ASSERT_FALSE(data.IsBonusPickedUp(pickUp->GetBonusId()));
    // Square to the fence at its jumping distance, heading for the
    // pick-up on the track beyond it.
    Matrix4 placed = *horse->GetTransform();
    const Vector3 at = fence->GetTransform()->GetTranslation() - Vector3(0.0f, 0.0f, fence->GetDistance());
    placed.SetTranslation(at.x, at.y, at.z);
    horse->SetTransform(placed);
    horse->SetRidingHeading(0.0f);
    const size_t before = console->Text().size();
    const std::string jumped = std::string("Jumped ") + Fence + " at ";
    ASSERT_TRUE(Play(60, [this, before, &jumped] { return console->Text().find(jumped, before) != std::string::npos; }))
        << "no jump over " << Fence;
    ASSERT_TRUE(Play(600, [&data, pickUp] { return data.IsBonusPickedUp(pickUp->GetBonusId()); }))
        << "the gallop on does not reach " << TrackPickUp;
    EXPECT_EQ(data.GetBonus(), bonus + pickUp->GetBonusValue());
    AnswerTheBoxes(60);
    Stage("a gallop over the low fence and on over a pick-up", "RidingState");
}

// The ride's exit box takes horse and rider home, where the rider gets off
// and puts the horse back into its stall.
void ScriptedDay::RideHomeToTheStall()
{
    Press(VirtualKey::Space);
    ASSERT_TRUE(Play(600, [] { return AnswerShown("ExitRidingQuery"); })) << "the top menu is " << TopMenu();
    ClickFirstAnswer();
    ASSERT_TRUE(PlayInto("CourtyardState", 6000)) << "the running state is " << RunningState();
    const auto* yard = RunningAs<CourtyardState>();
    ASSERT_NE(yard, nullptr);
    Avatar* avatar = yard->GetAvatar();
    EXPECT_TRUE(avatar->IsRiding()) << "the rider comes home in the saddle";
    Stage("ExitRidingQuery -> ExitToYard: back in the yard", "CourtyardState");

    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(Dismount, "the ridden horse"));
    ASSERT_TRUE(Play(600, [avatar] { return avatar->IsLeadingHorse() && !avatar->IsLocked(); })) << "no one gets off";
    const Stall* stall = StallOf(*yard, 0);
    ASSERT_NE(stall, nullptr);
    ASSERT_NO_FATAL_FAILURE(StandAt(stall->GetSettings().horseTrigger.CStr()));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(Stall::PutBack, "stall 0's horse entrance"));
    const HorseData& juniper = GameData::Instance()->GetHorseData(0);
    ASSERT_TRUE(Play(3600, [avatar, stall, &juniper] {
        return juniper.GetLocation() == HorseData::InStall && !stall->HasMainScript() && !avatar->HasHorse()
            && !avatar->IsLocked();
    })) << "the horse is not put back into its stall";
    Stage("the horse dismounted and put back into stall 0", "CourtyardState");
}

// Through the town gate on foot, in at the pharmacy's door by its one
// entry, the first medicine bought by a click on the counter's button, and
// home by the town's way back to the yard.
void ScriptedDay::BuyAMedicine()
{
    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerGotoCity1"));
    ASSERT_TRUE(PlayInto("CityState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(120);
    Stage("the town gate -> the town", "CityState");

    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerPharmacyShop"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(EnterPharmacy, "the pharmacy's door"));
    ASSERT_TRUE(PlayInto("CityShopMenuState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(120);
    ASSERT_TRUE(PlayToMenu("CityShopMenuState", 600)) << "the top menu is " << TopMenu();
    auto* shop = RunningAs<CityShopMenuState>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetMode(), CityShopMenuState::Pharmacy);
    const CityShopItemInfo* medicine = shop->GetCurrentItem();
    ASSERT_NE(medicine, nullptr) << "the pharmacy shows no medicine";
    GameData& data = *GameData::Instance();
    const int money = data.GetMoney();
    const int held = data.GetItemCount(medicine->ItemIndex);
    ClickItem("buySellButton");
    ASSERT_TRUE(Play(600, [&data, money] { return data.GetMoney() != money; })) << "the click buys nothing";
    EXPECT_EQ(data.GetMoney(), money - CityShopMenuState::Price(*medicine, 1));
    EXPECT_EQ(data.GetItemCount(medicine->ItemIndex), held + 1);
    boughtMedicine = { medicine->ItemIndex, data.GetItemCount(medicine->ItemIndex) };
    Stage("the pharmacy's door -> the pharmacy: one medicine bought", "CityShopMenuState");

    ClickItem("backButton");
    ASSERT_TRUE(PlayInto("CityState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(60);
    ASSERT_NO_FATAL_FAILURE(TakeAndRepayALoan());
    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerGotoYard1"));
    ASSERT_TRUE(PlayInto("CourtyardState", 6000)) << "the running state is " << RunningState();
    LeavePointerOverTheYard();
    Stage("back from the shops through the town to the yard", "CourtyardState");
}

// Into the bank from the street, its first good shown.
void ScriptedDay::EnterTheBank()
{
    // Out of the last door's trigger first, on the street where the town
    // is entered, as a player walking over from it would be.
    Avatar* avatar = PlaceAvatar();
    ASSERT_NE(avatar, nullptr);
    WorldPlace::MoveModel(avatar, CityState::DefaultAvatarPosition);
    Play(10, [] { return false; });
    ASSERT_NO_FATAL_FAILURE(StandAt("TriggerBankShop"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheBar(EnterBank, "the bank's door"));
    ASSERT_TRUE(PlayInto("CityShopMenuState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(120);
    ASSERT_TRUE(PlayToMenu("CityShopMenuState", 600)) << "the top menu is " << TopMenu();
    const auto* bank = RunningAs<CityShopMenuState>();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->GetMode(), CityShopMenuState::Bank);
    ASSERT_NE(bank->GetCurrentItem(), nullptr) << "the bank shows no loan";
}

// The town's selling: the bank lends on one visit and takes its loan back
// on the next, where its button sells the loan back.
void ScriptedDay::TakeAndRepayALoan()
{
    GameData& data = *GameData::Instance();
    ASSERT_NO_FATAL_FAILURE(EnterTheBank());
    // The shop's goods go with the shop: the loan is kept by its item.
    const int loanItem = RunningAs<CityShopMenuState>()->GetCurrentItem()->ItemIndex;
    const int before = data.GetMoney();
    ClickItem("buySellButton");
    ASSERT_TRUE(Play(600, [&data, before] { return data.GetMoney() > before; })) << "the bank lends nothing";
    EXPECT_GT(data.GetItemCount(loanItem), 0) << "the loan is not held";
    Stage("the bank's door -> the bank: a loan taken", "CityShopMenuState");

    ClickItem("backButton");
    ASSERT_TRUE(PlayInto("CityState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(60);
    ASSERT_NO_FATAL_FAILURE(EnterTheBank());
    const int owed = data.GetItemCount(loanItem) * RunningAs<CityShopMenuState>()->GetCurrentItem()->Cost;
    const int lent = data.GetMoney();
    ClickItem("buySellButton");
    ASSERT_TRUE(Play(600, [&data, lent] { return data.GetMoney() < lent; })) << "the bank takes nothing back";
    EXPECT_EQ(data.GetMoney(), lent - owed);
    EXPECT_EQ(data.GetItemCount(loanItem), 0) << "the loan is still held";
    Stage("the bank again: the loan paid back", "CityShopMenuState");

    ClickItem("backButton");
    ASSERT_TRUE(PlayInto("CityState", 6000)) << "the running state is " << RunningState();
    AnswerTheBoxes(60);
}

// The intro skipped by clicks, the name typed by clicks on the on-screen
// keyboard and taken by its button, the game started by its own button
// and, once the new game is saved, its first day begun in the yard.
void ScriptedDay::CreateTheAvatar()
{
    for (int second = 0; second < 120 && !PlayInto("AvatarMenuState", 60); ++second)
        Click(400.0f, 590.0f);
    ASSERT_EQ(RunningState(), "AvatarMenuState");
    ASSERT_TRUE(PlayToMenu("AvatarMenuState_CreatePlayerMenu", 600)) << "the top menu is " << TopMenu();
    const auto* creation = RunningAs<AvatarMenuState>();
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->GetMode(), AvatarMenuState::New);
    Stage("the intro skipped by clicks -> the avatar's creation", "AvatarMenuState");

    ASSERT_NO_FATAL_FAILURE(TypeOnTheKeyboard(NewName));
    auto* shown = dynamic_cast<MenuStaticText*>(MenuManager::Instance()->GetCurrentMenu()->FindItem("name", 0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->GetText().CStr()), NewName) << "the keyboard's clicks spell another name";
    ClickItem("takeName");
    ASSERT_TRUE(Play(120, [] { return GameData::Instance()->GetPlayerName() == String(NewName); }))
        << "the name is not taken";
    ClickItem("startButton");
    // The new game is saved first; the save screen's answer starts the day.
    ASSERT_TRUE(Play(3000, [] { return AnswerShown("SaveScreen"); })) << "the top menu is " << TopMenu();
    ClickFirstAnswer();
    ASSERT_TRUE(PlayInto("CourtyardState", 6000)) << "the running state is " << RunningState();
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), String(NewName));
    Stage("a name typed on the keyboard -> the new game's first day in the yard", "CourtyardState");
}
