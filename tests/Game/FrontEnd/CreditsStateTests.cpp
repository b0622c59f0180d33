/*
 * Runs the credits by hand through SetParameters, Init, Update and Exit, and reads back what they
 * show and which state they ask for next. Pages come from a text table written for each test, and
 * two slots carry them up the screen in turn. A menu screen is written only where a test looks at
 * the widgets, and it has to exist before the credits start. Time passes only through Update, so
 * the expected positions follow from the number of steps. The text table, the menus and the file
 * alias are shared with other tests and are cleared afterwards.
 */
#include "FrontEndFixture.h"

#include "Game/FrontEnd/CreditsState.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextManager.h"

#include <string>

namespace {

class CreditsTest : public FrontEndFixture
{
protected:
    // This body runs before the base fixture's destructor, so the credits exit while graphics and
    // input are still up. The menus, texts and alias that Init may have used go after that.
    ~CreditsTest() override
    {
        if (started)
            credits.Exit();
        MenuManager::Instance()->CloseAllImmediately();
        TextManager::Instance()->Clear();
        if (aliased)
            FileSystem::Instance()->RemoveAlias("<CP>");
    }

    // A text table with the pages 90000 on, then the credits started.
    void Start(int pages, const char* endOfGame = "false")
    {
        // Page i has the id 90000 + i and the text "Page i+1": Start(3) writes 90000 to 90002. The
        // show ends at the first id without a text, so the ids must have no gap.
        std::string table = "ID;Text\r";
        for (int i = 0; i < pages; ++i)
            table += std::to_string(90000 + i) + ";Page " + std::to_string(i + 1) + "\r";
        folder.Write("credits.csv", table);
        // Entries left from another table could supply pages the test did not ask for.
        TextManager::Instance()->Clear();
        ASSERT_TRUE(TextManager::Instance()->LoadFile("credits.csv"));
        StateParameters parameters;
        parameters.Add("isEndOfGame", endOfGame);
        credits.SetParameters(parameters);
        ASSERT_TRUE(credits.Init());
        // A failed assertion above leaves Start early with this still false, so the destructor
        // does not call Exit on credits that failed to start.
        started = true;
    }
    // The credits screen with these items, in a common folder.
    void WriteMenu(const std::string& items)
    {
        // Call this before Start, since the tests expect the screen to be open once Init has run.
        FileSystem::Instance()->SetAlias("<CP>", "common");
        aliased = true;
        folder.Write("common/Menu/Screens/CreditsMenu.xml", "<S>" + items + "</S>");
    }
    // Updates in steps of dt for the time given, stopping once finished.
    void Run(float seconds, float dt = 0.1f)
    {
        // The small margin keeps rounding in the summed t from adding a step: Run(15.4f) makes 154
        // steps. A time between steps rounds up, so Run(4.95f) makes 50 steps, or 5 s.
        for (float t = 0.0f; t < seconds - 1e-4f && !credits.IsFinished(); t += dt)
            credits.Update(dt);
    }

    CreditsState credits;
    bool started = false;
    bool aliased = false;
};

TEST_F(CreditsTest, PagesStartBelowTheScreenAndTheSevenPicturesAreLoaded)
{
    Start(3);
    EXPECT_FLOAT_EQ(credits.GetSlotY(1), 620.0f);
    EXPECT_FLOAT_EQ(credits.GetSlotY(2), 1240.0f);
    EXPECT_STREQ(credits.GetSlotText(1).CStr(), "Page 1");
    EXPECT_STREQ(credits.GetSlotText(2).CStr(), "Page 2");
    // The two slots have taken 90000 and 90001 already.
    EXPECT_EQ(credits.GetNextTextId(), 90002);
    EXPECT_EQ(credits.GetPictureCount(), 7); // missing files give the default texture
    EXPECT_FALSE(credits.IsPauseAllowed());
}

TEST_F(CreditsTest, FirstSlotWrapsAfterFifteenAndAHalfSecondsAndTakesTheNextPage)
{
    WriteMenu(R"(<StaticText name="credits_1"/><StaticText name="credits_1_shadow"/>)");
    Start(3);
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    auto* text = dynamic_cast<MenuStaticText*>(menu->FindItem("credits_1", 0));
    auto* shadow = dynamic_cast<MenuStaticText*>(menu->FindItem("credits_1_shadow", 0));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(shadow, nullptr);
    // The slots rise 80 units a second, so 0.1 s takes the first from 620 to 612. The shadow lies
    // 2 units right of and below its text.
    credits.Update(0.1f);
    EXPECT_FLOAT_EQ(credits.GetSlotY(1), 612.0f);
    EXPECT_FLOAT_EQ(text->GetPosition().y, 612.0f);
    EXPECT_FLOAT_EQ(shadow->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(shadow->GetPosition().y, 614.0f);
    // 15.5 s in all move the slot 1240 units, from 620 to -620, still with its old page. The next
    // update sends it back to 620 with 90002. That is the last page with a text, yet taking it
    // does not set the last-page flag.
    Run(15.4f);
    EXPECT_NEAR(credits.GetSlotY(1), -620.0f, 0.01f);
    EXPECT_STREQ(credits.GetSlotText(1).CStr(), "Page 1");
    credits.Update(0.1f);
    EXPECT_FLOAT_EQ(credits.GetSlotY(1), 620.0f);
    EXPECT_STREQ(credits.GetSlotText(1).CStr(), "Page 3");
    EXPECT_FALSE(credits.IsLastPageReached());
}

TEST_F(CreditsTest, OnePageShowEndsWhenTheSecondSlotLeavesTheTop)
{
    Start(1);
    EXPECT_STREQ(credits.GetSlotText(2).CStr(), "");
    // The first slot has wrapped by now and found no further page. The second started at 1240 and
    // is at -616 after 23.2 s, then at -624 after 23.3 s, past the -620 where a slot has left the
    // screen.
    Run(15.6f);
    EXPECT_TRUE(credits.IsLastPageReached());
    EXPECT_FALSE(credits.IsFinished());
    Run(7.6f);
    EXPECT_FALSE(credits.IsFinished());
    Run(0.1f); // 23.3 s: the second slot has left the top
    EXPECT_TRUE(credits.IsFinished());
    EXPECT_EQ(PendingSwitch(), "");
    // Finishing and switching are two steps: the switch is requested by the update after the one
    // that finished.
    credits.Update(0.1f);
    EXPECT_EQ(PendingSwitch(), "MainMenuState");
}

TEST_F(CreditsTest, SkipEndsAtOnceAndTheEndOfTheGameAsksFirst)
{
    Start(5, "true");
    skip.held = true;
    credits.Update(0.1f);
    EXPECT_TRUE(credits.IsFinished());
    credits.Update(0.1f);
    EXPECT_TRUE(credits.IsQueryShown());
    EXPECT_EQ(MessageBoxManager::Instance()->GetOpenCount(), 1) << "the end of the game asks in a box";
    EXPECT_EQ(PendingSwitch(), "");
    // The answers arrive as messages whose ids are looked up by name. OnMessage returns 1 for the
    // two it handles and 0 for others, and a later answer replaces the pending switch.
    const int continueGame = MessageServer::Instance()->GetMessageId("ContinueGame");
    EXPECT_EQ(credits.OnMessage(continueGame, nullptr), 1);
    EXPECT_EQ(PendingSwitch(), "CourtyardState");
    EXPECT_EQ(credits.OnMessage(MessageServer::Instance()->GetMessageId("ReturnToMainMenu"), nullptr), 1);
    EXPECT_EQ(PendingSwitch(), "MainMenuState");
    EXPECT_EQ(credits.OnMessage(MessageServer::Instance()->GetMessageId("Other"), nullptr), 0);
}

TEST_F(CreditsTest, BackgroundChangesEveryFiveSecondsAndCrossFades)
{
    WriteMenu(R"(<Image name="creditsBackground0"/><Image name="creditsBackground1"/>)");
    Start(10);
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    auto* back = dynamic_cast<MenuImage*>(menu->FindItem("creditsBackground0", 0));
    auto* front = dynamic_cast<MenuImage*>(menu->FindItem("creditsBackground1", 0));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);

    Run(0.1f);
    EXPECT_FLOAT_EQ(front->GetColor().a, 0.0f) << "background 1 starts hidden";
    // These 50 steps bring the total to 5.1 s, past the first change.
    Run(4.95f);
    EXPECT_EQ(credits.GetFrontBackground(), 1);
    EXPECT_EQ(credits.GetNextPicture(), 3);
    EXPECT_EQ(front->GetSprite()->GetTexture(), credits.GetPicture(2));
    Run(0.5f);
    EXPECT_FLOAT_EQ(credits.GetBackgroundAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(front->GetColor().a, 1.0f);
    Run(5.0f);
    EXPECT_EQ(credits.GetFrontBackground(), 0);
    EXPECT_EQ(back->GetSprite()->GetTexture(), credits.GetPicture(3)) << "the next picture waits behind";
    // Image 1 lies over image 0 and carries the blend alone: as its alpha falls, the new picture
    // on image 0 shows through.
    Run(0.3f);
    EXPECT_LT(credits.GetBackgroundAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(front->GetColor().a, credits.GetBackgroundAlpha());
}

} // namespace
