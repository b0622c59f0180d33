// One in-game day played as the player plays it, from the start screens on:
// every stage is reached by clicks and keys through the window's events and
// proves its own fact. The stages follow the day's order; a stage comes
// when the sample holds the content it plays.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ScriptedDay, FromTheStartScreensThroughTheMainMenuToTheProfiles)
{
    ASSERT_TRUE(Start());
    // The start screens go on at a click: one a second skips them as a
    // player in a hurry does, at a point no button of the main menu covers.
    for (int second = 0; second < 60 && !PlayToMenu("MainMenu", 60); ++second)
        Click(400.0f, 590.0f);
    ASSERT_EQ(TopMenu(), "MainMenu");
    Stage("the start screens skipped by clicks to the main menu", "MainMenuState");

    ClickItem("play");
    ASSERT_TRUE(PlayToMenu("ProfileMenu", 600)) << "the top menu is " << TopMenu();
    const Menu* profiles = MenuManager::Instance()->GetCurrentMenu();
    for (const char* slot : { "profile1", "profile2", "profile3" })
        EXPECT_NE(profiles->FindItem(slot, 0), nullptr) << slot;
    Stage("main menu -> profile menu by a click on Play", "MainMenuState");

    // The demo profile's stages (its yard, a customer treated, a caged
    // animal fed, bed, the report and the save, and the save loaded again)
    // follow here once the kit's Profile program writes the demo profile.
    //
    // Later stages, in the day's order, each with its content: the horse
    // saddled and ridden through the field gate over one obstacle and one
    // pick-up; the town gate, the pharmacy and one medicine bought; and a
    // second case, a new game in the first profile through the intro and
    // the avatar's creation to the yard.
}

} // namespace
