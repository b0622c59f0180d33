/*
 * Moves the shared ForceFeedback object through time in chosen steps and checks after them whether
 * the motor is on and how many runs are left. A run is started by pattern name and port, and
 * Update advances it. Since the object outlives each test, the fixture clears its runs and resets
 * its patterns first.
 */
#include "Library/Input/ForceFeedback.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

class Rumble : public testing::Test
{
protected:
    Rumble()
    {
        feedback.Clear();
        feedback.ResetConfigurations();
    }
    ForceFeedback& feedback = *ForceFeedback::Instance();
};

TEST_F(Rumble, APulsingRunDrivesTheMotorOfPortZeroAndEnds)
{
    // "Unknown": 0.1 s on, 0.1 s off, for 1 s.
    feedback.StartRumble("unknown", 0, false);
    const struct
    {
        float dt;
        bool motor;
    } steps[] = { { 0.05f, true }, { 0.1f, false }, { 0.1f, true }, { 0.8f, false } };
    // The steps add up: 0.05 s is in the first pulse, 0.15 s in the pause, 0.25 s in the second
    // pulse, and 1.05 s is past the end.
    for (const auto& step : steps) {
        feedback.Update(step.dt);
        EXPECT_EQ(feedback.IsMotorOn(), step.motor) << step.dt;
    }
    EXPECT_EQ(feedback.GetActiveRumbleCount(), 0) << "a run that is not looping ends after its time";
}

TEST_F(Rumble, LoopingRunsGoOnUntilStoppedAndOtherPortsLeaveTheMotorAlone)
{
    // A run on port 1 counts as active but does not drive the motor.
    feedback.StartRumble("Unknown", 1, true);
    feedback.Update(0.05f);
    EXPECT_FALSE(feedback.IsMotorOn());
    feedback.StartRumble("Unknown", 0, true);
    feedback.StartRumble("UNKNOWN", 0, true); // the same run: restarted, not doubled
    EXPECT_EQ(feedback.GetActiveRumbleCount(), 2);
    // Three seconds in all, well past the pattern's 1 s, so only looping keeps both runs alive.
    for (int i = 0; i < 30; ++i)
        feedback.Update(0.1f);
    EXPECT_EQ(feedback.GetActiveRumbleCount(), 2);
    // Stopping goes by name and port together, so the run of the same name on port 1 stays.
    feedback.StopRumble("Unknown", 0);
    feedback.Update(0.01f);
    EXPECT_EQ(feedback.GetActiveRumbleCount(), 1);
}

TEST_F(Rumble, AnUnknownPatternWarnsAndADisabledMotorStaysOff)
{
    ConsoleCapture console;
    feedback.StartRumble("Earthquake", 0, false);
    EXPECT_TRUE(console.Contains("!!Warning!! RumbleConfig 'Earthquake' not found!"));
    feedback.SetEnabled(false);
    feedback.StartRumble("Unknown", 0, false);
    feedback.Update(0.05f);
    EXPECT_FALSE(feedback.IsMotorOn());
}

TEST_F(Rumble, TheMotorSwitchedOnByHandRunsUntilSwitchedOffAndAPulseDoesNotStick)
{
    // The hand switch is kept apart from the pulses: it holds without any run, and a pulse that
    // ends must not leave it set.
    feedback.SetMotorOn(0);
    feedback.Update(0.1f);
    EXPECT_TRUE(feedback.IsMotorOn());
    feedback.SetMotorOff(0);
    feedback.StartRumble("Unknown", 0, false);
    feedback.Update(0.05f);
    EXPECT_TRUE(feedback.IsMotorOn());
    feedback.Update(2.0f); // the run ends while it was pulsing
    EXPECT_FALSE(feedback.IsMotorOn());
}

} // namespace
