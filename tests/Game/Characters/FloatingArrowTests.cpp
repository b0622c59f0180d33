/*
 * Checks how a FloatingArrow eases its look point and shown distance towards a target over time,
 * and that it updates and renders with both constructor pointers null.
 */
#include "Game/Characters/FloatingArrow.h"

#include <gtest/gtest.h>

namespace {

// One second covers 50 of the 100 units. Two more seconds would go past the target, so the step is
// cut to end on it.
TEST(FloatingArrow, TheLookPointFollowsAtItsSpeedWithoutOvershooting)
{
    FloatingArrow arrow(nullptr, nullptr);
    arrow.SetTarget(Vector3(), Vector3(100.0f, 0.0f, 0.0f), false);
    EXPECT_EQ(arrow.GetLookAt(), Vector3(100.0f, 0.0f, 0.0f));
    arrow.Update(1.0f);
    EXPECT_FLOAT_EQ(arrow.GetLookPoint().x, 50.0f);
    arrow.Update(2.0f);
    EXPECT_FLOAT_EQ(arrow.GetLookPoint().x, 100.0f);
    arrow.Update(1.0f);
    EXPECT_FLOAT_EQ(arrow.GetLookPoint().x, 100.0f);
}

TEST(FloatingArrow, TheShownDistanceGrowsSlowlyAndDropsAtOnce)
{
    FloatingArrow arrow(nullptr, nullptr);
    arrow.SetTarget(Vector3(), Vector3(0.0f, 0.0f, 30.0f), false);
    arrow.Update(0.5f);
    EXPECT_FLOAT_EQ(arrow.GetShownDistance(), 12.5f);
    arrow.Update(1.0f);
    EXPECT_FLOAT_EQ(arrow.GetShownDistance(), 30.0f);
    EXPECT_FLOAT_EQ(arrow.GetColor().g, 0.0f); // far: red
    arrow.SetTarget(Vector3(), Vector3(0.0f, 0.0f, 3.0f), false);
    arrow.Update(0.01f);
    EXPECT_FLOAT_EQ(arrow.GetShownDistance(), 3.0f);
    EXPECT_FLOAT_EQ(arrow.GetColor().r, 0.0f); // close: green
    // With the last argument true, both values jump to the target without an Update.
    arrow.SetTarget(Vector3(), Vector3(0.0f, 0.0f, 20.0f), true);
    EXPECT_EQ(arrow.GetLookPoint(), Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_FLOAT_EQ(arrow.GetShownDistance(), 20.0f);
    arrow.Render();
}

} // namespace
