// One in-game day played as the player plays it, from the start screens on:
// every stage is reached by clicks and keys through the window's events and
// proves its own fact. The stages follow the day's order; a stage comes
// when the sample holds the content it plays.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CourtyardState.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Application/MainProgram.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/World/TerrainTrigger.h"

#include <gtest/gtest.h>

namespace {

// What the kit's Profile program writes as the demo profile.
constexpr int DemoMoney = 2000;
constexpr int DemoDay = 3;

TEST_F(ScriptedDay, TheDemoProfileFromTheMainMenu)
{
    ASSERT_EQ(WriteDemoProfile(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenProfiles());

    ClickItem("profile3");
    ASSERT_TRUE(PlayToMenu("ProfileEditMenu", 600)) << "the top menu is " << TopMenu();
    ClickItem("load");
    ASSERT_TRUE(PlayInto("CourtyardState", 6000)) << "the running state is " << RunningState();
    GameData& data = *GameData::Instance();
    EXPECT_EQ(data.GetPlayerName(), String("Demo"));
    EXPECT_EQ(data.GetMoney(), DemoMoney);
    EXPECT_EQ(data.GetDay(), DemoDay);
    EXPECT_EQ(data.GetHorseData(0).GetName(), String("Juniper"));
    EXPECT_EQ(data.GetHorseData(1).GetName(), String("Hazel"));
    Stage("profile menu -> the third profile -> the demo's yard", "CourtyardState");

    ASSERT_NO_FATAL_FAILURE(ExamineACustomer());
    ASSERT_NO_FATAL_FAILURE(FeedACagedAnimal());

    // Out to the fields on the stable's horse and back, then into town.
    ASSERT_NO_FATAL_FAILURE(RideOverAnObstacle());
    ASSERT_NO_FATAL_FAILURE(BuyAMedicine());

    auto* yard = dynamic_cast<CourtyardState*>(MainProgram::Instance()->GetCurrentState());
    ASSERT_NE(yard, nullptr);
    const TerrainTrigger* bed = FindTerrainTrigger("TriggerBed");
    ASSERT_NE(bed, nullptr);
    CourtyardState::MoveModel(yard->GetAvatar(), bed->GetBounds().GetCenter());
    ContextActionItem* bar = Hud::Instance()->GetContextActionItem();
    ASSERT_TRUE(Play(600, [bar] { return bar->IsVisible() && bar->IsIdle(); })) << "the bed offers nothing";
    Press(VirtualKey::Space);
    ASSERT_TRUE(Play(600, [bar] { return bar->IsListOpen() && bar->IsIdle(); })) << "the bed's list stays shut";
    Press(VirtualKey::Space);
    ASSERT_TRUE(PlayToMenu("SleepConfirm", 600)) << "the top menu is " << TopMenu();
    Stage("TriggerBed -> SleepConfirm by the action key", "CourtyardState");

    const std::string saved = ProfileBytes();
    ClickFirstAnswer();
    ASSERT_TRUE(Play(1200, [] { return MainProgram::Instance()->FindOverlay("EndOfDayState") != nullptr; }));
    ASSERT_TRUE(PlayToMenu("EndOfDayState", 600)) << "the top menu is " << TopMenu();
    Stage("SleepConfirm -> EndOfDayState by its first answer", "EndOfDayState");
    ClickFirstAnswer();
    ASSERT_TRUE(Play(1200, [] { return MainProgram::Instance()->FindOverlay("SaveState") != nullptr; }));
    // The box's answer shows once the save is through.
    ASSERT_TRUE(Play(1200, [] { return AnswerShown("SaveScreen"); })) << "the top menu is " << TopMenu();
    EXPECT_NE(ProfileBytes(), saved) << "the save left the profile's file as it was";
    EXPECT_EQ(SaveGameManager::Instance()->GetError(), 0);
    const int savedMoney = data.GetMoney();
    Stage("EndOfDayState -> SaveState: the profile's file rewritten without error", "SaveState");

    ClickFirstAnswer();
    ASSERT_TRUE(Play(1200, [] { return MainProgram::Instance()->FindOverlay("SaveState") == nullptr; }));
    // The new morning's notices are read and closed first, as the player
    // does.
    for (int box = 0;
         box < 8 && Play(300, [] { return TopMenu().empty() || AnswerShown(nullptr); }) && !TopMenu().empty(); ++box) {
        ClickFirstAnswer();
        Play(120, [] { return false; });
    }
    Press(VirtualKey::Escape);
    ASSERT_TRUE(PlayToMenu("PauseMenu", 600)) << "the top menu is " << TopMenu();
    ClickItem("mainmenu");
    ASSERT_TRUE(Play(600, [] { return AnswerShown(nullptr); })) << "the top menu is " << TopMenu();
    ClickFirstAnswer();
    ASSERT_TRUE(PlayToMenu("MainMenu", 3000)) << "the top menu is " << TopMenu();
    ClickItem("play");
    ASSERT_TRUE(PlayToMenu("ProfileMenu", 600)) << "the top menu is " << TopMenu();
    ClickItem("profile3");
    ASSERT_TRUE(PlayToMenu("ProfileEditMenu", 600)) << "the top menu is " << TopMenu();
    data.SetMoney(0); // what the load must replace
    data.SetItemCount(boughtMedicine.item, 0);
    ClickItem("load");
    ASSERT_TRUE(PlayInto("CourtyardState", 6000)) << "the running state is " << RunningState();
    EXPECT_EQ(data.GetMoney(), savedMoney);
    EXPECT_EQ(data.GetItemCount(boughtMedicine.item), boughtMedicine.count) << "the medicine bought in town";
    EXPECT_EQ(data.GetDay(), DemoDay + 1);
    Stage("the pause menu -> main menu -> the same profile loaded as saved", "CourtyardState");
}

// A click on the empty first profile starts a new game with the intro, the
// avatar's creation and, once the avatar has its name, the yard.
TEST_F(ScriptedDay, ANewGameInTheFirstProfile)
{
    ASSERT_NO_FATAL_FAILURE(OpenProfiles());
    ClickItem("profile1");
    ASSERT_TRUE(PlayInto("IntroState", 3000)) << "the running state is " << RunningState();
    EXPECT_EQ(GameSettings::Instance()->GetProfileIndex(), 0);
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), String()) << "a new game has no name before the avatar's";
    Stage("the empty first profile -> a new game's intro", "IntroState");

    // The avatar made and named, and the new game's first day.
    ASSERT_NO_FATAL_FAILURE(CreateTheAvatar());
}

} // namespace
