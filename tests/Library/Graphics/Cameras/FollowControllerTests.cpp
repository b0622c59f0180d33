/*
 * Checks how a follow controller places a camera behind a moving target, eases towards it and
 * keeps it above the ground. The fixture attaches one controller to one camera, so a test sets a
 * target, calls camera.Update with a time step, and reads the outcome from the controller's
 * getters or the camera's view matrix. The warm-up count decides whether an update snaps to the
 * goal or eases towards it, so tests that depend on one or the other set it before their first
 * update.
 */
#include "tests/Library/Graphics/RecordingSerializer.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Cameras/GroundQuery.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Looking along +z from the origin: the camera stands behind at -z.
class FollowTest : public ::testing::Test
{
protected:
    FollowTest()
    {
        // After this call the focus already stands 3.5 above the target while the camera position
        // is still the origin; the test without rubber relies on both starting values.
        follow.SetTarget(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), true);
        camera.SetController(&follow);
    }

    Vector3 Behind() const
    {
        const float angle = 0.08726647f;
        // The arm is 10 long and raised by 5 degrees (0.0873 radians) around a focus 3.5 above the
        // target: 3.5 + 0.872 = 4.372 high and 9.962 back.
        return Vector3(0.0f, 3.5f + std::sin(angle) * 10.0f, -std::cos(angle) * 10.0f);
    }

    // Declared before the camera and so destroyed after it, because the camera is given this
    // object's address.
    FollowController follow;
    Camera camera;
};

TEST_F(FollowTest, WarmUpFramesSnapBehindTheTargetThenSmoothingTakesOver)
{
    follow.SetTarget(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    for (int frame = 0; frame < 3; ++frame) {
        // The target jumps a whole unit per frame; easing would lag behind, so reaching the goal
        // in each pass shows the snap.
        follow.SetTarget(Vector3(float(frame), 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
        camera.Update(0.1f);
        const Vector3 goal(float(frame), 3.5f, 0.0f);
        ExpectNear(follow.GetCameraPosition(), Behind() + Vector3(float(frame), 0.0f, 0.0f));
        ExpectNear(follow.GetFocus(), goal);
        EXPECT_EQ(
            camera.GetViewMatrix(), Matrix4::LookAt(follow.GetDesiredPosition(), goal, Vector3(0.0f, 1.0f, 0.0f)));
    }
    // At rest on its goal the camera stays put.
    camera.Update(0.1f);
    ExpectNear(follow.GetCameraPosition(), Behind() + Vector3(2.0f, 0.0f, 0.0f));

    // A moved target: the fourth update only steps towards it.
    follow.SetTarget(Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    camera.Update(0.1f);
    EXPECT_GT(follow.GetFocus().x, 2.0f);
    EXPECT_LT(follow.GetFocus().x, 10.0f);
}

TEST_F(FollowTest, StepGrowsWithTheSquareOfTheDistanceAndNeverOvershoots)
{
    follow.SetWarmUpFrames(0);
    follow.SetFocusRubber(1.0f);
    // Distance 3: 3 x (3 / 30) x (0.1 x 10) = 0.3.
    follow.SetTarget(Vector3(3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    camera.Update(0.1f);
    ExpectNear(follow.GetFocus(), Vector3(0.3f, 3.5f, 0.0f));
    // A huge step is cut at the goal.
    follow.SetTarget(Vector3(3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    // From 0.3 the remaining distance is 2.7, and the same formula gives 2.7 x (2.7 / 30) x (100 x
    // 10) = 243, far past the goal.
    camera.Update(100.0f);
    ExpectNear(follow.GetFocus(), Vector3(3.0f, 3.5f, 0.0f));
}

TEST_F(FollowTest, WithoutRubberAControllerAtRestNeverMoves)
{
    follow.SetWarmUpFrames(0);
    follow.SetFocusRubber(0.0f);
    follow.SetFollowRubber(0.0f);
    follow.SetTarget(Vector3(5.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    camera.Update(0.1f);
    camera.Update(0.1f);
    ExpectNear(follow.GetFocus(), Vector3(0.0f, 3.5f, 0.0f));
    ExpectNear(follow.GetCameraPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(FollowTest, HorizontalAngleTurnsOnlyTheView)
{
    follow.SetWarmUpFrames(1);
    camera.Update(0.1f);
    const Matrix4 straight = camera.GetViewMatrix();
    follow.SetHorizontalAngle(HalfPi);
    camera.Update(0.1f);
    // A quarter turn about the goal focus: behind (-z) goes to -x (row-vector
    // rotation about y).
    const Vector3 behind = Behind() - Vector3(0.0f, 3.5f, 0.0f);
    const Vector3 turned = Matrix3::RotationY(HalfPi).Transform(behind) + Vector3(0.0f, 3.5f, 0.0f);
    // The eye used for the view swings round to about (-9.962, 4.372, 0), while the stored camera
    // position stays behind the target. Setting the angle back to zero therefore restores the same
    // matrix exactly.
    ExpectNear(follow.GetLookAtEye(), turned);
    ExpectNear(follow.GetCameraPosition(), Behind());
    follow.SetHorizontalAngle(0.0f);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetViewMatrix(), straight);
}

TEST_F(FollowTest, HeightTestAveragesOverTheRingAndLiftsTowardsTheGround)
{
    follow.SetWarmUpFrames(1);
    camera.Update(0.1f);
    const float height = Behind().y;

    // Ground nowhere: the eye is the highest sample and equals the ring.
    follow.SetHeightTest(true, 0.0f);
    for (int frame = 0; frame < 20; ++frame) {
        camera.Update(0.1f);
        EXPECT_NEAR(follow.GetLookAtEye().y, height, 1e-4f);
    }

    // A clearance far above the no-ground answer: a floor at -1000 + 1010.
    follow.SetHeightTest(true, 1010.0f);
    float last = height;
    for (int frame = 0; frame < FollowController::HeightRingSize; ++frame) {
        camera.Update(0.1f);
        // Each update replaces an old sample with a lifted one, so the average climbs until the
        // ring holds lifted samples alone.
        EXPECT_GT(follow.GetLookAtEye().y, last);
        last = follow.GetLookAtEye().y;
    }
    // The lift overshoots the floor by 0.08 of the gap: with height 4.372 that is 10 + 0.08 x
    // 5.628 = 10.45.
    EXPECT_NEAR(last, 10.0f + 0.08f * (10.0f - height), 1e-3f);
}

TEST_F(FollowTest, HeightTestLiftsOverTheGroundTheTerrainReports)
{
    // The terrain's answer replaces "no ground": a floor at -3 + 13.
    GroundQuery::Set([](float, float) { return -3.0f; });
    follow.SetWarmUpFrames(1);
    camera.Update(0.1f);
    const float height = Behind().y;
    follow.SetHeightTest(true, 13.0f);
    for (int frame = 0; frame < FollowController::HeightRingSize; ++frame)
        camera.Update(0.1f);
    // The query is set outside the controller and would outlive this test, so it is taken away
    // again.
    GroundQuery::Set(nullptr);
    EXPECT_NEAR(follow.GetLookAtEye().y, 10.0f + 0.08f * (10.0f - height), 1e-3f);
}

TEST_F(FollowTest, CopiedStateContinuesWithoutAJump)
{
    follow.SetWarmUpFrames(1);
    camera.Update(0.1f);
    follow.SetTarget(Vector3(4.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    camera.Update(0.1f);

    FollowController other;
    other.SetTarget(Vector3(4.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), false);
    // The copy is taken in the middle of an eased move, so equal matrices after one more equal
    // step need the smoothing state as well as the target.
    other.CopyStateFrom(follow);
    Camera second;
    follow.Update(0.1f, camera);
    other.Update(0.1f, second);
    EXPECT_EQ(camera.GetViewMatrix(), second.GetViewMatrix());
}

TEST_F(FollowTest, SerializesInOrderWithAngleOptionsAndRecomputesAfterReading)
{
    RecordingSerializer out;
    follow.Serialize(out, "Follow");
    const std::vector<std::string> expected = { "group:FollowController/Follow", "Follow Distance", "options:angle",
        "Vertical Angle", "options:angle", "Horizontal Angle", "options:angle", "Horizontal Angle Offset",
        "Target Offset", "Focus Speed", "Focus Tension", "Focus Rubber", "Follow Speed", "Follow Tension",
        "Follow Rubber", "Height Test", "Minimum Height", "Height Test Offset", "SteepMultiplier", "Up",
        "Target Position", "Target Look Direction", "end" };
    EXPECT_EQ(out.entries, expected);

    RecordingSerializer in(false);
    in.floats["Follow Distance"] = 20.0f;
    in.floats["Vertical Angle"] = HalfPi;
    follow.Serialize(in, "Follow");
    follow.SetWarmUpFrames(1);
    camera.Update(0.1f);
    // With the arm at 20 and a quarter turn upwards the eye is straight above the focus: 3.5 + 20
    // = 23.5, and nothing is left along z.
    ExpectNear(follow.GetCameraPosition(), Vector3(0.0f, 23.5f, 0.0f));
}

} // namespace
