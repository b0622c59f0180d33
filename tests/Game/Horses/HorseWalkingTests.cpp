// A horse on its own feet: walking a path with its stop point, turning on
// the spot, being led, and the heading it keeps.
#include "tests/Game/Horses/YardHorseFixture.h"

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Ray.h"

#include <cmath>
#include <vector>

namespace {

// Gives each test one horse in slot 0. Since the tests leave the gait's root motion out, they put
// the horse on each point themselves and check what the walk makes of it.
class HorseWalkingTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        YardHorseTest::SetUp();
        horse = MakeHorse(0);
        ASSERT_NE(horse, nullptr);
    }

    // Puts the horse on the point (the walk itself is the gait's root
    // motion, which these tests leave out) and runs one frame.
    void StepTo(const Vector3& point)
    {
        // Starts from the present transform so that only the place changes; the heading the walk
        // has turned the horse to is kept.
        Matrix4 placed = *horse->GetTransform();
        placed.SetTranslation(point.x, point.y, point.z);
        horse->SetTransform(placed);
        horse->Update(0.02f);
    }

    // The points lie one unit apart along +z from the origin, so a point's index is also its z.
    static std::vector<Vector3> Line(int count)
    {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i)
            points.emplace_back(0.0f, 0.0f, float(i));
        return points;
    }

    Horse* horse = nullptr;
};

TEST_F(HorseWalkingTest, APathWithoutPointsEndsAtTheFirstUpdateAndARiddenHorseStopsRiding)
{
    horse->InitRiding(nullptr);
    // A path without points is still taken up as a walk. The first update finds nothing to walk
    // and ends it, and the ride ends with it, which puts the state back to 0.
    horse->FollowPoints({}, false);
    ASSERT_TRUE(horse->IsFollowingPath());
    horse->Update(0.02f);
    EXPECT_FALSE(horse->IsFollowingPath());
    EXPECT_FALSE(horse->IsPausedAtStop());
    EXPECT_EQ(horse->GetState(), 0);
    EXPECT_EQ(horse->GetWalkPointCount(), 0);
}

TEST_F(HorseWalkingTest, AWalkReachesEachPointInTurnFacesTheNextAndEndsAtTheLast)
{
    horse->FollowPoints(Line(4), false);
    EXPECT_EQ(horse->GetCurrentPoint(), 0) << "standing on the first point reaches it at once";
    for (int point = 1; point < 4; ++point) {
        EXPECT_TRUE(horse->IsFollowingPath()) << point;
        // The horse is 0.1 to the side and 0.2 short, about 0.22 away, so it counts as there
        // without standing on the point.
        StepTo(Vector3(0.1f, 0.0f, float(point) - 0.2f)); // within 0.25 of it, height aside
        EXPECT_EQ(horse->GetCurrentPoint(), point);
    }
    EXPECT_TRUE(horse->IsFollowingPath()) << "the last point is seen as reached in the next update";
    horse->Update(0.02f);
    EXPECT_FALSE(horse->IsFollowingPath());

    // Walking along +z turns the heading from pi/2 towards 0, a fifth of
    // the way each frame.
    EXPECT_LT(horse->GetAngle(), HalfPi);
    // The limit lies below 0 because the horse stands at x = 0.1 and the points at x = 0, so the
    // way to the next one leans slightly to the negative side.
    EXPECT_GT(horse->GetAngle(), -0.5f);

    // A level path is walked along its smoothed curve.
    Path level;
    level.Clear();
    for (const Vector3& point : Line(3))
        level.AddPoint(point);
    horse->FollowPath(level);
    // Three points make two segments, and each is walked as its own run of curve points.
    EXPECT_EQ(horse->GetWalkPointCount(), 2 * Path::CurvePointsPerSegment);
}

TEST_F(HorseWalkingTest, OnlyAStopIndexOfOneOrMoreHoldsTheWalk)
{
    struct Case
    {
        int stopIndex;
        int pausedAt; // -1: never
    };
    // At the start the current point is 0, so -1 turns into stop index 0 and, like a plain 0,
    // holds nothing. From 1 on the walk holds at that very point.
    for (const Case& c : { Case { 0, -1 }, Case { -1, -1 }, Case { 2, 2 }, Case { 1, 1 } }) {
        // The case before left the horse further down the line; back at the origin it reaches
        // point 0 as soon as the new walk begins.
        StepTo(Vector3(0.0f, 0.0f, 0.0f));
        horse->FollowPoints(Line(5), false);
        horse->SetStopIndex(c.stopIndex);
        int pausedAt = -1;
        for (int point = 1; point < 5 && pausedAt == -1; ++point) {
            StepTo(Vector3(0.0f, 0.0f, float(point)));
            // The horse stays on the point for a second frame, so a hold that comes an update
            // after the arrival is still noted for the right point.
            horse->Update(0.02f);
            if (horse->IsPausedAtStop())
                pausedAt = horse->GetCurrentPoint();
        }
        EXPECT_EQ(pausedAt, c.pausedAt) << "stop index " << c.stopIndex;
        if (pausedAt != -1) {
            EXPECT_TRUE(horse->IsFollowingPath());
            // Holding uses the stop index up, so the walk is not held by it again once resumed.
            EXPECT_EQ(horse->GetStopIndex(), -1);
            StepTo(Vector3(0.0f, 0.0f, float(pausedAt + 1)));
            EXPECT_EQ(horse->GetCurrentPoint(), pausedAt) << "a held walk does not move on";
            horse->ResumeFromStop();
            // The same placement as before the resume: what did not count while the walk was held
            // now reaches the next point.
            StepTo(Vector3(0.0f, 0.0f, float(pausedAt + 1)));
            EXPECT_EQ(horse->GetCurrentPoint(), pausedAt + 1) << "resumed";
        }
        // In the cases that never held, the walk has already ended at its last point, so aborting
        // must also do no harm when there is no walk left.
        horse->AbortPath();
        horse->Update(0.02f);
        EXPECT_FALSE(horse->IsFollowingPath()) << "aborted, stop index " << c.stopIndex;
    }
}

TEST_F(HorseWalkingTest, StopIndexMinusOneHoldsAtThePointAlreadyReached)
{
    horse->FollowPoints(Line(5), false);
    StepTo(Vector3(0.0f, 0.0f, 1.0f));
    StepTo(Vector3(0.0f, 0.0f, 2.0f));
    // Stored as the current point, 2, so the next update holds the horse where it already is.
    horse->SetStopIndex(-1);
    horse->Update(0.02f);
    EXPECT_TRUE(horse->IsPausedAtStop());
    EXPECT_EQ(horse->GetCurrentPoint(), 2);
}

TEST_F(HorseWalkingTest, ATurnOnTheSpotEndsWithinAHundredthOfARadian)
{
    horse->SetAngle(0.0f);
    // The first argument is the angle still to turn, the second the rate.
    horse->StartTurn(0.005f, 1.0f);
    EXPECT_TRUE(horse->IsTurning());
    horse->Update(0.02f);
    EXPECT_FALSE(horse->IsTurning()) << "0.005 rad ends at the first update";
    EXPECT_EQ(horse->GetLocomotion(), Horse::Standing);

    // A quarter turn to the right at rate 1 takes a second.
    horse->StartTurn(HalfPi, 1.0f);
    EXPECT_EQ(horse->GetLocomotion(), Horse::TurningRight);
    int frames = 0;
    while (horse->IsTurning() && frames < 200) {
        horse->Update(0.01f);
        ++frames;
    }
    // Rate 1 is a quarter turn a second, not one radian: 100 frames of 0.01 s, about 0.016 rad
    // each. The leeway of two frames covers the turn ending a hundredth of a radian early and
    // rounding.
    EXPECT_NEAR(frames, 100, 2);
    EXPECT_NEAR(horse->GetAngle(), HalfPi, 0.02f);
    EXPECT_NEAR(horse->GetFacing().x, 1.0f, 1e-3f);
    EXPECT_NEAR(horse->GetTransform()->GetRotation().GetRow2().x, 1.0f, 1e-3f) << "the model turned with it";

    // Only the sign picks the side, and an angle of 0 counts as a turn to the left.
    horse->StartTurn(0.0f, 1.0f);
    EXPECT_EQ(horse->GetLocomotion(), Horse::TurningLeft);
}

TEST_F(HorseWalkingTest, AHorseLedByAnAvatarStandingStillLosesItsWalkAtOneUnitASecond)
{
    const Vector3 far(0.0f, 0.0f, 20.0f);
    // Half a second behind a walking leader raises the walk blend from 0 to 0.5, the same one unit
    // a second at which it falls below.
    horse->FollowLeader(0.5f, true, far, far, 1.0f);
    EXPECT_EQ(horse->GetLocomotion(), Horse::Walking);
    EXPECT_FLOAT_EQ(horse->GetWalkBlend(), 0.5f);
    EXPECT_NEAR(horse->GetFacing().z, 1.0f, 1e-5f) << "steered towards the trail";

    for (int frame = 0; frame < 3; ++frame) {
        horse->FollowLeader(0.1f, false, far, far, 1.0f);
        EXPECT_EQ(horse->GetLocomotion(), Horse::Standing);
    }
    // Three steps of 0.1 s take the blend from 0.5 to 0.2.
    EXPECT_NEAR(horse->GetWalkBlend(), 0.2f, 1e-5f);
    // A whole second would take 0.2 down to -0.8, so the blend has to stop at 0.
    horse->FollowLeader(1.0f, false, far, far, 1.0f);
    EXPECT_FLOAT_EQ(horse->GetWalkBlend(), 0.0f);

    // The cast picks the overload that takes the leading avatar itself; null is accepted there and
    // leaves the horse standing.
    horse->FollowLeader(0.5f, static_cast<Avatar*>(nullptr), 1.0f);
    EXPECT_EQ(horse->GetLocomotion(), Horse::Standing) << "no leader, no step";
}

TEST_F(HorseWalkingTest, ALeaderCloseByButBehindTurnsTheHorseTowardsIt)
{
    horse->SetAngle(0.0f);
    // The leader is straight ahead at heading 0, so the horse can simply walk and no turn starts.
    horse->FollowLeader(0.1f, true, Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, 20.0f), 1.0f);
    ASSERT_FALSE(horse->IsTurning());
    // Half a unit behind means facing the other way round, which the horse does by turning on the
    // spot.
    const Vector3 behind(0.0f, 0.0f, -0.5f);
    horse->FollowLeader(0.1f, true, behind, behind, 1.0f);
    EXPECT_TRUE(horse->IsTurning());
}

TEST_F(HorseWalkingTest, HeadingAndPlacement)
{
    // One rotation sets both headings, the ridden one and the one used on foot, so they agree
    // whichever is read next.
    horse->SetOrientation(Matrix3::RotationY(1.0f));
    EXPECT_NEAR(horse->GetRidingHeading(), 1.0f, 1e-5f);
    EXPECT_NEAR(horse->GetAngle(), 1.0f, 1e-5f);

    horse->SetHeightAndPitch(2.5f, 0.0f);
    EXPECT_FLOAT_EQ(horse->GetTransform()->GetTranslation().y, 2.5f);

    Ray ray;
    horse->GetForwardRay(1.0f, 7.0f, &ray);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f) << "heading 1 less the offset 1 faces +z";
    EXPECT_FLOAT_EQ(ray.length, 7.0f);
    // The ray starts half a unit above the horse's place: 2.5 plus 0.5.
    EXPECT_FLOAT_EQ(ray.origin.y, 3.0f);
}

} // namespace
