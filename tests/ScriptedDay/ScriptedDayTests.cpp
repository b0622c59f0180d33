// One in-game day played as the player plays it, from the start screens on:
// every stage is reached by clicks and keys through the window's events and
// proves its own fact. The stages follow the day's order; a stage comes
// when the sample holds the content it plays.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Services/GameSettings.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ScriptedDay, TheDemoProfileFromTheMainMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenProfiles());

    // The demo profile's stages come here, in the day's order, once the
    // kit's Profile program writes the demo profile into the save folder:
    // the third profile into the yard with the demo's money, day and horses;
    // a customer examined and treated to the report by clicks on the
    // patient and the instruments; a caged animal fed; bed, the day's report
    // and the save; the same profile loaded again from the main menu. Then
    // the stages whose places come with their content: the horse saddled
    // and ridden through the field gate over one obstacle and one pick-up,
    // and the town gate, the pharmacy and one medicine bought.
}

// A click on the empty first profile starts a new game with the intro. The
// avatar's creation and the way from it into the yard come here with the
// avatar screens' content.
TEST_F(ScriptedDay, ANewGameInTheFirstProfile)
{
    ASSERT_NO_FATAL_FAILURE(OpenProfiles());
    ClickItem("profile1");
    ASSERT_TRUE(PlayInto("IntroState", 3000)) << "the running state is " << RunningState();
    EXPECT_EQ(GameSettings::Instance()->GetProfileIndex(), 0);
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), String()) << "a new game has no name before the avatar's";
    Stage("the empty first profile -> a new game's intro", "IntroState");
}

} // namespace
