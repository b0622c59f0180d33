// The cursor's speed and rubbing rate, measured from a pointer the test
// moves by hand (the 800 x 600 screen, so pixels are virtual units).
#include "Game/ExaminationTreatment/CursorGestureTracker.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Support/MenuFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GestureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
    }

    void Point(float x, float y)
    {
        input.values[GameAction::PointerX] = x;
        input.values[GameAction::PointerY] = y;
    }
    // The cursor at (x, y) for one update of dt.
    void Rub(float x, float y, float dt)
    {
        Point(x, y);
        tracker.Update(dt);
    }
    // From a fresh tracker: two steps to the right, then one back past the
    // first, which turns.
    void OneReversal(float dt)
    {
        Rub(100.0f, 0.0f, dt);
        Rub(200.0f, 0.0f, dt);
        EXPECT_FLOAT_EQ(tracker.GetRate(), 0.0f) << "going one way turns nowhere";
        Rub(50.0f, 0.0f, dt);
    }

    HandInput input;
    CursorGestureTracker tracker;
};

TEST_F(GestureTest, OneReversalIsAThirdPerSecondAndTwoHalfASecondApartAreTwo)
{
    OneReversal(0.1f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 1.0f / 3.0f);
    // Back the other way, beyond the oldest point, half a second later.
    Rub(300.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 2.0f);
}

TEST_F(GestureTest, TurnsAreForgottenAfterRestingOrGoingOnWithoutTurning)
{
    OneReversal(0.1f);
    Rub(50.0f, 0.0f, 0.2f);
    Rub(50.0f, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 1.0f / 3.0f) << "0.4 s of rest is not yet too long";
    Rub(50.0f, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 0.0f);

    CursorGestureTracker moving;
    tracker = moving;
    OneReversal(0.1f);
    // Steps onward the same way: never idle, but no turn for 0.9 s.
    Rub(-50.0f, 0.0f, 0.3f);
    Rub(-150.0f, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 1.0f / 3.0f);
    Rub(-250.0f, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 0.0f);
}

TEST_F(GestureTest, AnAxisKeepsOnlyItsOwnMovement)
{
    const struct
    {
        int axis;
        float rate;
    } cases[] = { { 0, 0.0f }, { 1, 1.0f / 3.0f }, { 2, 0.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        CursorGestureTracker vertical;
        for (const float y : { 100.0f, 200.0f, 50.0f }) {
            Point(0.0f, y);
            vertical.UpdateOnAxis(0.1f, c.axis);
        }
        EXPECT_FLOAT_EQ(vertical.GetRate(), c.rate);
    }
}

TEST_F(GestureTest, TheSpeedAveragesTenSamplesAndAFrameWithoutTimeTakesNone)
{
    const struct
    {
        float x, y, dt;
    } samples[] = { { 30.0f, 40.0f, 0.5f }, { 30.0f, 40.0f, 0.1f }, { 30.0f, 140.0f, 1.0f } };
    for (const auto& s : samples) {
        Point(s.x, s.y);
        tracker.UpdateSpeed(s.dt);
    }
    EXPECT_FLOAT_EQ(tracker.GetAverageSpeed(), (100.0f + 0.0f + 100.0f) / 10.0f);

    // A state fading in runs with dt 0: the move waits for the next sample.
    Point(30.0f, 240.0f);
    tracker.UpdateSpeed(0.0f);
    EXPECT_FLOAT_EQ(tracker.GetAverageSpeed(), 20.0f);
    tracker.UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(tracker.GetAverageSpeed(), 40.0f);
}

TEST_F(GestureTest, TurnsNoTimeApartGiveNoRateRatherThanAnInfiniteOne)
{
    OneReversal(0.0f);
    Rub(300.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(tracker.GetRate(), 0.0f);
    EXPECT_TRUE(std::isfinite(tracker.GetRate()));
}

} // namespace
