/*
 * Checks the colour blend that turns a distance into green, yellow or red, and the arrow that
 * wears it. The arrow tests give a viewer position and a target through SetTarget, advance time
 * with Update, then read position, lift and colour back. Steps within a test build on each other,
 * because the switch, the bobbing and the turning all depend on the time passed so far.
 */
#include "Game/World/DistanceColors.h"
#include "Game/World/WaypointArrow.h"
#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

TEST(DistanceColors, CloseUpToTheCloseDistanceThenMiddleThenFar)
{
    // The default bands end at 6, 12 and 24, with a linear blend between them. At 9 the blend is
    // (9 - 6) / (12 - 6) = 0.5, so red is half way up; at 18 it is (18 - 12) / (24 - 12) = 0.5, so
    // green is half way down.
    const DistanceColors colors;
    const Color green(0.0f, 1.0f, 0.0f), yellow(1.0f, 1.0f, 0.0f), red(1.0f, 0.0f, 0.0f);
    const struct
    {
        float distance;
        Color expected;
    } cases[] = {
        { 0.0f, green },
        { 6.0f, green },
        { 9.0f, Color(0.5f, 1.0f, 0.0f) },
        { 12.0f, yellow },
        { 18.0f, Color(1.0f, 0.5f, 0.0f) },
        { 24.0f, red },
        { 30.0f, red },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectColor(colors.GetColor(c.distance), c.expected);
    }
}

TEST(DistanceColors, EqualDistancesGiveTheNearerBandsColourNotADivisionByZero)
{
    DistanceColors colors;
    // With both limits at 10 the first blend has zero width. A distance of exactly 10 has to count
    // as close before any division by that width.
    colors.closeDistance = colors.middleDistance = 10.0f;
    ExpectColor(colors.GetColor(10.0f), colors.closeColor);
    ExpectColor(colors.GetColor(3.0f), colors.closeColor);
    colors = DistanceColors();
    colors.farDistance = colors.middleDistance;
    ExpectColor(colors.GetColor(12.0f), colors.middleColor);
    ExpectColor(colors.GetColor(12.5f), colors.farColor);
}

class WaypointArrowTest : public testing::Test
{
protected:
    // The height of the arrow above the way point, after the bobbing.
    float Lift() const { return arrow.GetTransform().GetTranslation().y; }
    float X() const { return arrow.GetTransform().GetTranslation().x; }

    WaypointArrow arrow { nullptr };
};

TEST_F(WaypointArrowTest, ANewTargetRisesAtTheOldPointThenSinksAtTheNewWithoutBobbing)
{
    // The switch lasts one second: up 50 units in the first half, down in the second. At 0.25 the
    // extra lift is 25, at 0.49 it is 49, and at 0.51 the arrow is already over the new point,
    // again at 49.
    const Vector3 far(100.0f, 0.0f, 0.0f);
    arrow.SetTarget(Vector3(), far, false);
    arrow.Update(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_NEAR(Lift(), 2.0f + 25.0f, 1e-4f);
    arrow.Update(0.24f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_NEAR(Lift(), 2.0f + 49.0f, 1e-3f);
    arrow.Update(0.02f);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_NEAR(Lift(), 2.0f + 49.0f, 1e-3f);
    arrow.Update(0.24f);
    EXPECT_NEAR(Lift(), 2.0f + 25.0f, 1e-3f);
    arrow.Update(1.0f);
    // The switch ends at "Height"; the bobbing clock starts only after it.
    EXPECT_NEAR(Lift(), 2.0f, 1e-4f);
    arrow.Update(1.0f);
    EXPECT_NEAR(Lift(), 2.0f + std::sin(0.5f) * 0.3f, 1e-4f);
    EXPECT_EQ(arrow.GetPosition(), far);
}

TEST_F(WaypointArrowTest, AnImmediateTargetDropsInAtOnceAndTheSameTargetStartsNoSwitch)
{
    const Vector3 target(0.0f, 0.0f, 40.0f);
    // An immediate target skips the rise and starts at the top of the drop, which takes half a
    // second. After 0.1 a fifth is done, leaving 0.8 of the 50 units.
    arrow.SetTarget(Vector3(), target, true);
    arrow.Update(0.1f);
    EXPECT_EQ(arrow.GetPosition(), target);
    EXPECT_NEAR(Lift(), 2.0f + 0.8f * 50.0f, 1e-4f);
    arrow.Update(0.4f);
    EXPECT_NEAR(Lift(), 2.0f, 1e-4f);
    // Setting the same target again must not restart the switch, so this step only moves the
    // bobbing clock: 0.1 seconds at half a radian a second gives sin(0.05).
    arrow.SetTarget(Vector3(), target, false);
    arrow.Update(0.1f);
    EXPECT_NEAR(Lift(), 2.0f + std::sin(0.05f) * 0.3f, 1e-4f);
}

TEST_F(WaypointArrowTest, TheColourFollowsTheViewersDistanceAndADisabledArrowStillAnimates)
{
    arrow.SetEnabled(false);
    arrow.SetTarget(Vector3(0.0f, 2.0f, 30.0f), Vector3(), false);
    arrow.Update(0.0f);
    ExpectColor(arrow.GetCurrentColor(), Color(1.0f, 0.0f, 0.0f));
    // The viewer's height of 2 must not lengthen the distance: a slant of about 12.17 to the
    // target would already tint the yellow beyond the tolerance.
    arrow.SetTarget(Vector3(0.0f, 2.0f, 12.0f), Vector3(), false);
    arrow.Update(0.0f);
    ExpectColor(arrow.GetCurrentColor(), Color(1.0f, 1.0f, 0.0f));
    arrow.Update(1.0f);
    // Half a turn a second about the vertical.
    EXPECT_NEAR(arrow.GetTransform().m[0], std::cos(Pi), 1e-4f);
    arrow.Render();
}

} // namespace
