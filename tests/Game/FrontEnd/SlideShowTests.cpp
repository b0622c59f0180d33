/*
 * Drives two slide shows by hand, calling Update with chosen time steps and then reading the time
 * left, the next slide's index, the sprite's alpha and the state switch that is waiting. Tests
 * that play a show call Init first and Exit last, since Exit drops the sprite and the slides. The
 * skip button is simulated through the fixture's skip.held, which an Update sees for as long as it
 * stays set.
 */
#include "FrontEndFixture.h"

#include "Game/FrontEnd/LogoState.h"
#include "Game/FrontEnd/StrapReminderState.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

namespace {

class SlideShowTest : public FrontEndFixture
{
protected:
    // Updates in steps of dt until the time has passed.
    static void Run(SlideShowState& show, float seconds, float dt = 0.05f)
    {
        // The margin absorbs rounding in the summed steps: 0.5 s in steps of 0.05 could otherwise
        // end just below 0.5 and run an eleventh step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            show.Update(dt);
    }
    static float Brightness(const SlideShowState& show) { return show.GetSprite()->GetVertexColor(0).a; }
};

TEST_F(SlideShowTest, BothShowsListTheirSlidesAndFollowingStates)
{
    StrapReminderState strap;
    ASSERT_EQ(strap.GetSlides().size(), 4u);
    EXPECT_STREQ(strap.GetSlides()[0].picture.CStr(), "<CP>/StrapReminder/eu/strapA_640x480_English.tga");
    EXPECT_STREQ(strap.GetSlides()[3].picture.CStr(), "<CP>/StrapReminder/eu/strapB_640x480_English.tga");
    EXPECT_FLOAT_EQ(strap.GetSlides()[0].minimumTime, 1.5f);
    EXPECT_FLOAT_EQ(strap.GetSlides()[2].minimumTime, 0.0f);
    EXPECT_FLOAT_EQ(strap.GetSlides()[1].Duration(), 5.0f);
    LogoState logos;
    ASSERT_EQ(logos.GetSlides().size(), 3u);
    EXPECT_STREQ(logos.GetSlides()[1].picture.CStr(), "<CP>/StartUp/TalvernLogo.tga");
    EXPECT_EQ(logos.GetSlides()[2].width, 640);
    EXPECT_FLOAT_EQ(logos.GetSlides()[0].Duration(), 2.6f);
}

TEST_F(SlideShowTest, FirstSlideStartsInvisibleFadesInAndPausingIsOff)
{
    LogoState logos;
    ASSERT_TRUE(logos.Init());
    EXPECT_FALSE(logos.IsPauseAllowed());
    // A missing picture still gives a sprite with the default texture.
    ASSERT_NE(logos.GetSprite(), nullptr);
    EXPECT_NE(logos.GetSprite()->GetTexture(), nullptr);
    logos.Update(0.0f);
    EXPECT_FLOAT_EQ(Brightness(logos), 0.0f);
    // Half the alpha after 0.15 s means a fade-in of 0.3 s, so the 1.15 s reached below lie well
    // past it.
    logos.Update(0.15f);
    EXPECT_NEAR(Brightness(logos), 0.5f, 1.0f / 255.0f); // kept in bytes
    logos.Update(1.0f);
    EXPECT_FLOAT_EQ(Brightness(logos), 1.0f);
    logos.Exit();
}

TEST_F(SlideShowTest, StrapSkipIsIgnoredForTheFirstSecondsThenEndsTheWholeShow)
{
    StrapReminderState strap;
    strap.Init();
    skip.held = true;
    // 33 steps with skip held throughout do not end the show, although the first slide's minimum
    // time is 1.5 s. Two more steps, 1.75 s in all, switch straight to the logos without playing
    // the other three slides.
    Run(strap, 1.65f);
    EXPECT_EQ(PendingSwitch(), "");
    Run(strap, 0.1f);
    EXPECT_EQ(PendingSwitch(), "LogoState");
    EXPECT_TRUE(MainProgram::Instance()->GetPendingParameters().IsEmpty());
    strap.Exit();
}

TEST_F(SlideShowTest, LogoSkipFadesOutOnlyTheCurrentLogo)
{
    LogoState logos;
    logos.Init();
    Run(logos, 0.5f);
    skip.held = true;
    logos.Update(0.05f);
    skip.held = false;
    // The skip cuts the time left from about 2.05 s (2.6 - 0.55) to the 0.3 s of the fade-out.
    // Skip was held for a single update, so the next logo is not skipped as well.
    EXPECT_FLOAT_EQ(logos.GetRemaining(), 0.3f);
    EXPECT_EQ(PendingSwitch(), "");
    Run(logos, 0.25f);
    EXPECT_GT(logos.GetRemaining(), 0.0f);
    EXPECT_EQ(logos.GetNextIndex(), 1);
    // About 0.05 s are left, so this step overshoots. The time left stops at 0 and the surplus is
    // not passed on to the next logo.
    logos.Update(0.1f);
    EXPECT_FLOAT_EQ(logos.GetRemaining(), 0.0f);
    EXPECT_EQ(logos.GetNextIndex(), 1);
    logos.Update(0.05f); // the next logo starts here
    EXPECT_EQ(logos.GetNextIndex(), 2);
    logos.Exit();
}

TEST_F(SlideShowTest, LongFrameEndsTheSlideAndTheLastSlideSwitchesOn)
{
    LogoState logos;
    logos.Init();
    for (int slide = 0; slide < 3; ++slide) {
        logos.Update(10.0f);
        EXPECT_FLOAT_EQ(logos.GetRemaining(), 0.0f);
        EXPECT_EQ(PendingSwitch(), "");
        // A finished slide is replaced in the update after the one that ended it, so even a step
        // of no length moves on. After the third slide it asks for the main menu instead.
        logos.Update(0.0f);
    }
    EXPECT_EQ(PendingSwitch(), "MainMenuState");
    logos.Exit();
    EXPECT_EQ(logos.GetSprite(), nullptr);
    EXPECT_TRUE(logos.GetSlides().empty());
}

TEST_F(SlideShowTest, GameLogoFollowsTheLanguage)
{
    const struct
    {
        int language;
        const char* file;
    } cases[] = { { 0, "<CP>/StartUp/GameLogo_EN.tga" }, { 1, "<CP>/StartUp/GameLogo_FR.tga" },
        { 2, "<CP>/StartUp/GameLogo_IT.tga" }, { 3, "<CP>/StartUp/GameLogo.tga" },
        { 4, "<CP>/StartUp/GameLogo_SP.tga" }, { 7, "<CP>/StartUp/GameLogo.tga" } };
    // The language lives in a singleton that outlasts this test, so it is put back at the end. The
    // loop uses EXPECT, not ASSERT, so that a failing case still reaches that line.
    const int before = CommonSettings::Instance()->GetLanguage();
    for (const auto& c : cases) {
        CommonSettings::Instance()->SetLanguage(c.language);
        EXPECT_STREQ(SlideShowState::GetGameLogoName(), c.file) << c.language;
    }
    CommonSettings::Instance()->SetLanguage(before);
}

} // namespace
