/*
 * Runs the control panel of tool mode without showing it. The tests press its buttons and type its
 * fields through direct calls, then poll it as the game loop would. Polling has effects of its
 * own, since a step is used up by the poll that reports it, so the order of the checks matters.
 * Tests that call Create first redirect the settings store, which keeps a stored position from an
 * earlier run out of the results.
 */
#include "ConfigHome.h"

#include "Library/Tools/CControlPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DesktopRect Desktop { 0, 20, 1024, 788 };

TEST(ControlPanel, OpensRunningAtSpeedOneWithPhysicsOnAndTakesItsSpeedAtTheFirstPoll)
{
    ConfigHome home;
    CControlPanel panel;
    ASSERT_TRUE(panel.Create(Desktop));
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(std::string(panel.GetPlayPauseText().CStr()), "Pause");
    EXPECT_STREQ(panel.GetSpeedText(), "1.0");
    EXPECT_FALSE(panel.IsStepEnabled());
    EXPECT_TRUE(panel.IsPhysicsEnabled());
    EXPECT_FALSE(panel.IsPaused());
    EXPECT_TRUE(panel.IsSpeedChanged()) << "the first poll takes the speed";
    EXPECT_FLOAT_EQ(panel.GetSpeed(), 1.0f);
}

TEST(ControlPanel, EachStepWhilePausedRunsExactlyOneFrame)
{
    ConfigHome home;
    CControlPanel panel;
    panel.Create(Desktop);
    panel.OnPlayPause();
    EXPECT_EQ(std::string(panel.GetPlayPauseText().CStr()), "Play");
    EXPECT_TRUE(panel.IsStepEnabled());
    EXPECT_TRUE(panel.IsPaused());
    for (int step = 0; step < 3; ++step) {
        panel.OnStep();
        // IsPaused uses up the pending step: the first call after OnStep answers false, the next
        // answers true again. An extra IsPaused call between these two checks would make the first
        // one fail.
        EXPECT_FALSE(panel.IsPaused()) << "the stepped frame";
        EXPECT_TRUE(panel.IsPaused()) << "and no more";
    }
    panel.OnPlayPause();
    EXPECT_EQ(std::string(panel.GetPlayPauseText().CStr()), "Pause");
    EXPECT_FALSE(panel.IsStepEnabled());
    EXPECT_FALSE(panel.IsPaused());
}

// Only a finite number above 0 becomes the speed; anything else leaves the
// last speed and says nothing changed.
TEST(ControlPanel, TheSpeedFieldTakesOnlyAFiniteSpeedAboveZero)
{
    const struct
    {
        const char* typed;
        float speed;
        bool changed;
    } cases[] = {
        { "2", 2.0f, true },
        { " 0.25", 0.25f, true },
        { "3x", 3.0f, true },
        { "1.0", 1.0f, false },
        { "abc", 1.0f, false },
        { "", 1.0f, false },
        { "0", 1.0f, false },
        { "-2", 1.0f, false },
        { "nan", 1.0f, false },
        { "inf", 1.0f, false },
        { "1e39", 1.0f, false },
    };
    ConfigHome home;
    for (const auto& c : cases) {
        CControlPanel panel;
        panel.Create(Desktop);
        // A new panel reports its opening speed as a change. Taking it and clearing the flag here
        // lets each row see only what its typed text causes.
        panel.GetSpeed();
        panel.ClearSpeedChanged();
        panel.SetSpeedText(c.typed);
        EXPECT_FLOAT_EQ(panel.GetSpeed(), c.speed) << c.typed;
        EXPECT_EQ(panel.IsSpeedChanged(), c.changed) << c.typed;
    }
}

TEST(ControlPanel, TheSpeedFieldHoldsAtMost99Characters)
{
    ConfigHome home;
    CControlPanel panel;
    // The text is 151 characters long, so 52 of them must be dropped.
    panel.SetSpeedText(("2" + std::string(150, '0')).c_str());
    EXPECT_EQ(std::string(panel.GetSpeedText()).size(), 99u);
}

TEST(ControlPanel, EveryMoveIsKeptAndTheNextPanelOpensThereAtItsOwnSize)
{
    ConfigHome home;
    {
        CControlPanel first;
        first.Create(Desktop);
        EXPECT_TRUE(first.GetPlacement().centred) << "nothing stored yet";
        first.OnWindowPosChanged({ 1000, 300, 310, 90 });
    }
    CControlPanel next;
    next.Create(Desktop);
    const CControlPanel::Placement& placement = next.GetPlacement();
    EXPECT_TRUE(placement.pending);
    EXPECT_FALSE(placement.centred);
    EXPECT_TRUE(placement.keepSize);
    // At x 1000 a panel 310 wide would end at 1310, so x becomes 714; y 300 needs no correction.
    EXPECT_EQ(placement.rect.x, 1024 - 310) << "pulled back onto the game window";
    EXPECT_EQ(placement.rect.y, 300);
}

} // namespace
