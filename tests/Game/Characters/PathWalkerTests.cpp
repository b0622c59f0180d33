/*
 * Moves a path walker over small paths on a flat ground and checks the targets it takes, the
 * headings it turns to and where it puts the model. Most tests call SetPath, PlaceAtStart,
 * SetWalking and then Step, which compares the model's position with the current target; between
 * steps the test moves the model itself, in place of an animation. One test lets the walk clip do
 * the moving. Headings are atan2(x, z), so 0 looks along +z and a quarter turn along +x. The
 * ground query is global, so the fixture sets it and takes it away again around each test.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/PathWalkerAgent.h"
#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/GroundQuery.h"
#include "Library/World/TerrainManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A flat test ground at height 2 for |x| and |z| up to 100, none beyond.
float FlatGround(float x, float z)
{
    // The square's points lie at height 0, so a y of 2 shows that the walker has put the model on
    // the ground.
    return std::fabs(x) <= 100.0f && std::fabs(z) <= 100.0f ? 2.0f : GroundQuery::NoGround;
}

class PathWalkerTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        model.reset(NewModel("Critter"));
        // The agent is given a plain pointer to the model, so the model must be made first and, in
        // TearDown, go last.
        agent = std::make_unique<PathWalkerAgent>(model.get());
        square.Clear();
        // The legs head 0, a quarter turn and a half turn: along +z, then +x, then -z. The path is
        // open, with no leg from the last point back to the first.
        for (const Vector3& point : { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f),
                 Vector3(10.0f, 0.0f, 10.0f), Vector3(10.0f, 0.0f, 0.0f) })
            square.AddPoint(point);
        // The terrain manager, with no level, finds no sector; made first,
        // so that its own ground query gives way to the test's flat ground.
        TerrainManager::Instance();
        GroundQuery::Set(FlatGround);
    }

    void TearDown() override
    {
        // Left in place, the flat ground would also answer for tests that run later.
        GroundQuery::Set(nullptr);
        agent.reset();
        model.reset();
        CritterTest::TearDown();
    }

    void MoveModelTo(const Vector3& at) const
    {
        // Changes a copy of the transform, so the rotation the walker has set is kept.
        Matrix4 transform = *model->GetTransform();
        transform.SetTranslation(at.x, at.y, at.z);
        model->SetTransform(transform);
    }

    Vector3 ModelPosition() const { return model->GetTransform()->GetTranslation(); }

    // Walks the square from its start as the walk animation would, straight
    // onto each target in turn; the targets met, the first included.
    std::vector<int> WalkSquare(bool forward, int laps, int steps = 12)
    {
        // True walks the way points, false the curve. The direction has to be set before
        // PlaceAtStart, which starts backward walks at the last point. Starting over this way also
        // lets one walker run several cases in a row.
        walker().SetPath(&square, true);
        walker().SetForward(forward);
        walker().SetLaps(laps);
        walker().PlaceAtStart();
        walker().SetWalking(true);
        std::vector<int> targets { walker().GetTargetIndex() };
        for (int i = 0; i < steps; ++i) {
            // The first step passes the start point, where the model already stands. After that
            // each step passes the target that the move below put the model on.
            walker().Step();
            // Left before the target is noted, so the list ends with the last point really headed
            // for.
            if (walker().IsFinished())
                break;
            if (walker().GetTargetIndex() != targets.back())
                targets.push_back(walker().GetTargetIndex());
            MoveModelTo(walker().GetTargetPoint());
        }
        return targets;
    }

    PathWalker& walker() { return agent->GetPathWalker(); }

    std::unique_ptr<Anim::SinewModel> model;
    std::unique_ptr<PathWalkerAgent> agent;
    Path square;
};

TEST_F(PathWalkerTest, LapsAndDirectionsChooseTheTargets)
{
    struct Case
    {
        bool forward;
        int laps;
        std::vector<int> targets;
        bool finished;
    };
    // One lap ends on the fourth step, with the model on point 3; two laps end on the eighth. Zero
    // laps means no end: the twelve steps add twelve targets to the first, which makes thirteen.
    const Case cases[] = {
        { true, 1, { 0, 1, 2, 3 }, true }, // no wrap to 0
        { true, 2, { 0, 1, 2, 3, 0, 1, 2, 3 }, true }, { true, 0, { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0 }, false },
        { false, 1, { 3, 2, 1, 0 }, true }, // backward starts at the last point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WalkSquare(c.forward, c.laps), c.targets) << c.forward << " " << c.laps;
        EXPECT_EQ(walker().IsFinished(), c.finished) << c.forward << " " << c.laps;
    }
}

TEST_F(PathWalkerTest, ASecondLapIsCountedWhenTheLastPointIsPassed)
{
    // The steps turn to targets 1, 2, 3 and 0. The fourth passes point 3, and that already counts
    // the lap, before the model is back at point 0.
    WalkSquare(true, 2, 4);
    EXPECT_EQ(walker().GetLapsDone(), 1);
    EXPECT_EQ(walker().GetTargetIndex(), 0);
    EXPECT_FALSE(walker().IsFinished());
}

TEST_F(PathWalkerTest, PlaceAtStartStandsOnTheFirstPointFacingTheSecond)
{
    Path diagonal;
    diagonal.Clear();
    // The first point hangs at height 9, so grounding it to 2 is visible. The second lies 10 along
    // both x and z, a heading of an eighth turn; the difference in height plays no part.
    diagonal.AddPoint(Vector3(1.0f, 9.0f, 1.0f));
    diagonal.AddPoint(Vector3(11.0f, 0.0f, 11.0f));
    walker().SetPath(&diagonal, true);
    walker().PlaceAtStart();
    EXPECT_EQ(ModelPosition(), Vector3(1.0f, 2.0f, 1.0f)) << "on the ground";
    EXPECT_FLOAT_EQ(walker().GetHeading(), Pi / 4.0f);
    // Heading and target heading agree from the start, so there is no turn left to make.
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), Pi / 4.0f);
    EXPECT_EQ(model->GetTransform()->GetRotation(), Matrix3::RotationY(Pi / 4.0f));
    EXPECT_FALSE(walker().IsFinished());

    // The first step passes the start point at once and heads on.
    walker().SetWalking(true);
    walker().Step();
    EXPECT_EQ(walker().GetTargetIndex(), 1);
    // The previous point is the path's own, still at height 9, not the place on the ground where
    // the model stood.
    EXPECT_EQ(walker().GetPreviousPoint(), Vector3(1.0f, 9.0f, 1.0f));

    // Snapping keeps the heading.
    walker().SetHeading(1.0f);
    MoveModelTo(Vector3(50.0f, 0.0f, 50.0f));
    walker().SnapToStart();
    EXPECT_EQ(ModelPosition(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(walker().GetTargetIndex(), 0);
    EXPECT_FLOAT_EQ(walker().GetHeading(), 1.0f);
}

TEST_F(PathWalkerTest, StepsSteerTowardsTheTargetAndKeepTheModelOnTheGround)
{
    walker().SetPath(&square, true);
    walker().PlaceAtStart();
    walker().SetWalking(true);
    walker().Step(); // heading for point 1
    MoveModelTo(Vector3(3.0f, 0.0f, 5.0f)); // drifted off to the side
    walker().Step();
    EXPECT_EQ(walker().GetTargetIndex(), 1);
    // From (3, 5) to point 1 at (0, 10) is -3 in x and 5 in z.
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), std::atan2(-3.0f, 5.0f));
    EXPECT_FLOAT_EQ(ModelPosition().y, 2.0f);
    // The model is half a unit past point 1 along the leg and one unit to its side. A point counts
    // as passed without being hit exactly.
    MoveModelTo(Vector3(1.0f, 0.0f, 10.5f)); // beyond point 1
    walker().Step();
    EXPECT_EQ(ModelPosition(), Vector3(0.0f, 2.0f, 10.0f)) << "put onto the passed point";
    // Taken from the corrected place: (0, 10) to (10, 10) is a quarter turn exactly, which it
    // would not be from (1, 10.5).
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), HalfPi) << "towards point 2";
}

TEST_F(PathWalkerTest, TheWalkAnimationCarriesTheModelAlongThePath)
{
    // The walk moves the model a unit a second along its forward axis; the
    // walker steers it round the corner and keeps it on the ground.
    Path corner;
    corner.Clear();
    for (const Vector3& point : { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 3.0f), Vector3(3.0f, 0.0f, 3.0f) })
        corner.AddPoint(point);
    // Root motion lets the clip move the model's transform, and weight 1 gives that movement in
    // full.
    model->SetRootMotion(true);
    model->FindTracker("critter_walk")->SetLoopCount(0);
    model->FindTracker("critter_walk")->SetWeight(1.0f);
    model->FindTracker("critter_walk")->Start(0.0f);
    walker().SetPath(&corner, true);
    walker().PlaceAtStart();
    walker().SetWalking(true);
    float seconds = 0.0f;
    // The limit of 10 s ends the loop if the walker does not arrive.
    for (; seconds < 10.0f && !walker().IsFinished(); seconds += 1.0f / 30.0f) {
        // The walker goes first, so the heading it sets steers the movement of the same frame. The
        // model still moves on after the walker finishes, by up to 1/30 unit, which the 0.05 below
        // allows for.
        walker().Update(1.0f / 30.0f);
        model->Update(1.0f / 30.0f);
    }
    EXPECT_TRUE(walker().IsFinished());
    // Two legs of 3 units at one unit a second take 6 s; the half second leaves room for turning
    // the corner.
    EXPECT_NEAR(seconds, 6.0f, 0.5f);
    // Put onto the last point, then walked on for the rest of that frame.
    EXPECT_NEAR(ModelPosition().x, 3.0f, 0.05f);
    EXPECT_NEAR(ModelPosition().z, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(ModelPosition().y, 2.0f);
    EXPECT_NEAR(walker().GetHeading(), HalfPi, 0.1f);
}

TEST_F(PathWalkerTest, GroundingOutsideTheGroundKeepsTheHeight)
{
    // x 200 is off the test ground, so the query finds none and the height of 7 stays; at x 20 it
    // becomes 2.
    walker().PlaceOnGround(Vector3(200.0f, 7.0f, 3.0f));
    EXPECT_EQ(ModelPosition(), Vector3(200.0f, 7.0f, 3.0f));
    walker().PlaceOnGround(Vector3(20.0f, 7.0f, 3.0f));
    EXPECT_EQ(ModelPosition(), Vector3(20.0f, 2.0f, 3.0f));
    EXPECT_EQ(walker().GetGround().waterLevel, -1000.0f);
}

TEST_F(PathWalkerTest, TurningTakesTheShortWayAtTheTurnSpeed)
{
    struct Case
    {
        float heading, target, dt, turned;
        bool done;
    };
    // The second row shows the speed: 0.5 in 0.1 s, or 5 radians a second. In the first, the
    // target is about -2.98, which is 6.08 away the long way but 0.2 across Pi. With no time
    // passed, a turn is done just when the headings already agree.
    const Case cases[] = {
        { 3.1f, 3.3f - 2.0f * Pi, 1.0f, 3.3f - 2.0f * Pi, true }, // across Pi
        { 0.0f, 1.0f, 0.1f, 0.5f, false },
        { 0.0f, -1.0f, 0.1f, -0.5f, false },
        { 0.3f, 0.3f, 0.0f, 0.3f, true },
        { 0.0f, 0.3f, 0.0f, 0.0f, false },
    };
    for (const Case& c : cases) {
        walker().SetHeading(c.heading);
        walker().SetTargetHeading(c.target);
        walker().Turn(c.dt);
        EXPECT_NEAR(walker().GetHeading(), c.turned, 1e-5f) << c.heading << " to " << c.target;
        EXPECT_EQ(walker().IsTurnDone(), c.done) << c.heading << " to " << c.target;
        // The model is turned along with the heading, also when the turn is not finished.
        EXPECT_EQ(model->GetTransform()->GetRotation(), Matrix3::RotationY(walker().GetHeading()));
    }
}

TEST_F(PathWalkerTest, UpdateTurnsWhileWalkingOrAskedTo)
{
    // A target heading alone does not start a turn: the walker is neither walking nor asked to
    // turn.
    walker().SetTargetHeading(1.0f);
    walker().Update(0.1f);
    EXPECT_FLOAT_EQ(walker().GetHeading(), 0.0f) << "idle";
    walker().SetTurning(true);
    walker().Update(0.1f);
    EXPECT_FLOAT_EQ(walker().GetHeading(), 0.5f);
}

TEST_F(PathWalkerTest, ReversingTurnsBackAlongTheLeg)
{
    walker().SetPath(&square, true);
    walker().PlaceAtStart();
    walker().SetWalking(true);
    walker().Step(); // 0 passed, heading for 1
    MoveModelTo(walker().GetTargetPoint());
    walker().Step(); // 1 passed, heading for 2
    walker().SetForward(true);
    EXPECT_EQ(walker().GetTargetIndex(), 2) << "the same direction changes nothing";
    // The ends of the leg from 1 to 2 change places: the walker goes back to point 1 and has point
    // 2 behind it.
    walker().SetForward(false);
    EXPECT_EQ(walker().GetTargetIndex(), 1);
    EXPECT_EQ(walker().GetPreviousPoint(), Vector3(10.0f, 0.0f, 10.0f));
    EXPECT_FALSE(walker().IsFinished());
}

TEST_F(PathWalkerTest, ReversingAFreeLegSwapsItsEnds)
{
    // Moved before SetPath, which takes the model's place as the start of the leg.
    MoveModelTo(Vector3(5.0f, 0.0f, 5.0f));
    walker().SetPath(&square, true); // the leg starts where the model stands
    walker().SetTargetIndex(2);
    walker().SetForward(false);
    // The free start is no point of the path and has no index, so the target point changes while
    // the index stays at 2.
    EXPECT_EQ(walker().GetTargetPoint(), Vector3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(walker().GetPreviousPoint(), Vector3(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(walker().GetTargetIndex(), 2);
    EXPECT_TRUE(walker().HasTarget());
}

TEST_F(PathWalkerTest, FacingTheNextPointFromTheTarget)
{
    walker().SetPath(&square, true);
    walker().SetTargetIndex(1);
    MoveModelTo(Vector3(0.0f, 0.0f, 10.0f));
    // The model stands on its target, point 1, so the heading is from there to point 2, along +x.
    walker().FaceNextPoint();
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), HalfPi) << "on to point 2";
    // At the last point of a single lap: along the last leg.
    walker().SetTargetIndex(3);
    MoveModelTo(Vector3(10.0f, 0.0f, 0.0f));
    walker().FaceNextPoint();
    // From point 2 to point 3 runs along -z, a half turn. Wrapping on to point 0 would have given
    // minus a quarter turn.
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), Pi);
    // Not there yet: towards the target.
    MoveModelTo(Vector3(0.0f, 0.0f, 0.0f));
    walker().FaceNextPoint();
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), HalfPi);
    walker().FacePoint(Vector3(0.0f, 0.0f, -4.0f));
    EXPECT_FLOAT_EQ(walker().GetTargetHeading(), Pi);
}

TEST_F(PathWalkerTest, AWalkerWithoutAPathFinishesAtItsTarget)
{
    MoveModelTo(Vector3(0.0f, 0.0f, 5.0f));
    walker().SetPath(nullptr, true);
    // Without a path there is no index to aim for, so the call fails and the target stays at the
    // origin.
    EXPECT_FALSE(walker().SetTargetIndex(0));
    walker().SetWalking(true);
    walker().Step();
    EXPECT_FALSE(walker().IsFinished());
    // The leg ran from z 5 down to 0, so z -1 is past its end. The step puts the model back onto
    // the target, at ground height.
    MoveModelTo(Vector3(0.0f, 0.0f, -1.0f));
    walker().Step();
    EXPECT_TRUE(walker().IsFinished());
    EXPECT_EQ(ModelPosition(), Vector3(0.0f, 2.0f, 0.0f));
}

TEST_F(PathWalkerTest, APathOfFewerThanTwoPointsIsFinishedAtOnce)
{
    Path shortPath;
    shortPath.Clear();
    // The point is added at the end of the body, so the first pass has an empty path and the
    // second a path of one point.
    for (int points = 0; points < 2; ++points) {
        walker().SetPath(&shortPath, true);
        walker().PlaceAtStart();
        EXPECT_TRUE(walker().IsFinished()) << points;
        // Set again so that Step, and not PlaceAtStart, has to find the path too short.
        walker().SetPath(&shortPath, true);
        walker().SetWalking(true);
        walker().Step();
        EXPECT_TRUE(walker().IsFinished()) << points;
        // Nothing is checked after these two calls; they just have to return on a path that has no
        // next point.
        walker().FaceNextPoint();
        walker().SetForward(false);
        shortPath.AddPoint(Vector3(1.0f, 0.0f, 1.0f));
    }
    // A path whose curve is not built has no curve points to walk.
    walker().SetPath(&square, false);
    walker().SetWalking(true);
    walker().Step();
    EXPECT_TRUE(walker().IsFinished());
}

TEST_F(PathWalkerTest, OffWayPointsTheWalkerFollowsTheCurve)
{
    square.BuildCurve();
    walker().SetPath(&square, false);
    // Four points have three segments between them.
    ASSERT_EQ(walker().GetPointCount(), 3 * Path::CurvePointsPerSegment);
    EXPECT_EQ(walker().GetPoint(4), square.GetCurvePoint(4));
    walker().SetForward(false);
    walker().PlaceAtStart();
    // Twenty-one curve points, seven to a segment, make 20 the last index.
    EXPECT_EQ(walker().GetTargetIndex(), 20) << "backward, one lap: from the curve's last point";
    const Vector3 last = square.GetCurvePoint(20);
    EXPECT_EQ(ModelPosition(), Vector3(last.x, 2.0f, last.z));
}

} // namespace
