/*
 * Checks GameModel on the small critter model: its bounds, fading, placement and animations. SetUp
 * wraps a fresh instance for each test, and the tests set a state, call Update with a chosen time
 * step and read the result, since fades, animations, root motion and world bounds advance there.
 * Setters such as SetTransform take effect on the model at once, while the world bounds lag until
 * the next Update.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <memory>

namespace {

// Counts the fade's ends and then does what every game model does.
class CountingModel : public GameModel
{
public:
    using GameModel::GameModel;
    void OnFadeFinished() override
    {
        ++fadeEnds;
        GameModel::OnFadeFinished();
    }
    int fadeEnds = 0;
};

class GameModelTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        critter = std::make_unique<CountingModel>(NewModel("Critter"));
    }

    void TearDown() override
    {
        // The model is released while the base fixture, whose scene it was made from, still
        // stands.
        critter.reset();
        CritterTest::TearDown();
    }

    Anim::AnimationTracker* Tracker(const char* name) const { return critter->GetModel()->FindTracker(name); }

    std::unique_ptr<CountingModel> critter;
};

// The three points lie just inside the far ends of the meshes: the skull reaches y = 3.5, the
// torso's corners 1 on each axis, the snout x = 3.05. The quarter turn is there to show that
// rotation leaves the sphere's centre alone: it is the local centre plus the translation, with the
// same radius.
TEST_F(GameModelTest, BoundsCoverEveryMeshAndFollowTheTranslationOnly)
{
    const Sphere& local = critter->GetLocalBounds();
    EXPECT_TRUE(local.Contains(Vector3(0.0f, 3.4f, 0.0f)));
    EXPECT_TRUE(local.Contains(Vector3(0.9f, -0.9f, 0.9f)));
    EXPECT_TRUE(local.Contains(Vector3(3.04f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(critter->GetWorldBounds().radius, 0.0f) << "world bounds wait for the first update";

    Matrix4 placed = Matrix4::RotationY(HalfPi);
    placed.SetTranslation(10.0f, 0.0f, 5.0f);
    critter->SetTransform(placed);
    EXPECT_EQ(*critter->GetModel()->GetTransform(), placed) << "the element's transform is the model's";
    // A step of zero time is enough to bring the world bounds up to date.
    critter->Update(0.0f);
    const Sphere& world = critter->GetWorldBounds();
    EXPECT_EQ(world.centre, local.centre + Vector3(10.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(world.radius, local.radius);
}

TEST_F(GameModelTest, AModelWithoutMeshesHasEmptyBoundsAtTheOrigin)
{
    Anim::SinewModel* bare = NewModel("Critter");
    // Index 0 is removed again and again because the remaining meshes move down.
    while (bare->GetMeshCount() > 0)
        bare->RemoveMeshAt(0);
    GameModel model(bare);
    EXPECT_EQ(model.GetLocalBounds().centre, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(model.GetLocalBounds().radius, 0.0f);
}

// The end counts only when the step goes past it: 0.9 + 0.2 = 1.1 is cut to 1 and reported once,
// while 0.5 + 0.5 lands on 1 exactly, reports nothing and leaves the model fading.
TEST_F(GameModelTest, AFadeThatCrossesItsEndStopsThereOnce)
{
    struct Case
    {
        float start, direction, dt, end;
        int ends;
    };
    const Case cases[] = {
        { 0.9f, 1.0f, 0.2f, 1.0f, 1 }, // crosses 1
        { 0.1f, -1.0f, 0.2f, 0.0f, 1 }, // crosses 0
        { 0.5f, 1.0f, 0.5f, 1.0f, 0 }, // lands on 1: nothing is called
        { 0.5f, 1.0f, 0.2f, 0.7f, 0 },
    };
    for (const Case& c : cases) {
        // The cases share one model, so each sets the fade, its speed, its direction and the
        // counter anew.
        critter->SetFade(c.start);
        critter->SetFadeSpeed(1.0f);
        critter->SetFadeDirection(c.direction);
        critter->fadeEnds = 0;
        critter->Update(c.dt);
        EXPECT_FLOAT_EQ(critter->GetFade(), c.end) << c.start << " by " << c.direction * c.dt;
        EXPECT_EQ(critter->fadeEnds, c.ends) << c.start << " by " << c.direction * c.dt;
        EXPECT_EQ(critter->IsFading(), c.ends == 0) << c.start << " by " << c.direction * c.dt;
    }
    critter->SetFadeDirection(0.0f);
    critter->Update(0.2f);
    EXPECT_EQ(critter->fadeEnds, 0) << "a finished fade holds";
}

TEST_F(GameModelTest, MoveToRecordsTheTargetAndItsDistance)
{
    critter->SetTransform(Matrix4::Translation(1.0f, 2.0f, 3.0f));
    critter->MoveTo(Vector3(1.0f, 2.0f, 3.0f), 4.0f);
    EXPECT_FALSE(critter->IsMoving()) << "already there";
    // The offset is (3, 0, 4), a distance of 5. A distance of zero, as in the call before, does
    // not count as moving.
    critter->MoveTo(Vector3(4.0f, 2.0f, 7.0f), 4.0f);
    EXPECT_TRUE(critter->IsMoving());
    EXPECT_EQ(critter->GetMoveTarget(), Vector3(4.0f, 2.0f, 7.0f));
    Vector3 position;
    EXPECT_EQ(*critter->GetPosition(&position), Vector3(1.0f, 2.0f, 3.0f)) << "nothing walks the model there";
}

TEST_F(GameModelTest, TurningReplacesTheRotationAndKeepsThePlace)
{
    critter->SetTransform(Matrix4::Translation(1.0f, 2.0f, 3.0f));
    critter->SetRotationY(HalfPi);
    const Matrix4& turned = *critter->GetTransform();
    EXPECT_EQ(turned.GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(turned.m[2], -1.0f, 1e-6f) << "the x axis turns into -z";
    // The identity restores the plain translation, so the new orientation replaces the quarter
    // turn; multiplied onto it, the turn would remain.
    critter->SetOrientation(Matrix3());
    EXPECT_EQ(*critter->GetTransform(), Matrix4::Translation(1.0f, 2.0f, 3.0f));
}

TEST_F(GameModelTest, AnimationsPlayAndStopByNameInAnyCase)
{
    Anim::AnimationTracker* walk = Tracker("critter_walk");
    critter->PlayAnimation("CRITTER_WALK", true, 2.0f);
    EXPECT_TRUE(walk->IsActive());
    EXPECT_FLOAT_EQ(walk->GetWeight(), 1.0f);
    // A loop count of 0 stands for endless looping, and playing without looping sets 1.
    EXPECT_EQ(walk->GetLoopCount(), 0);
    EXPECT_FLOAT_EQ(walk->GetSpeed(), 2.0f);
    critter->PlayAnimationCount("critter_idle", 3, 1.0f);
    EXPECT_EQ(Tracker("critter_idle")->GetLoopCount(), 3);
    critter->PlayAnimation("critter_sniff", false, 1.0f);
    EXPECT_EQ(Tracker("critter_sniff")->GetLoopCount(), 1);
    EXPECT_FALSE(critter->IsAnimationFinished("critter_sniff"));
    // The sniff lasts 1 s, so a step of 1.5 s at speed 1 carries it past its end.
    critter->Update(1.5f);
    EXPECT_TRUE(critter->IsAnimationFinished("critter_sniff"));

    critter->StopAnimation("critter_walk");
    EXPECT_FALSE(walk->IsActive());
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.0f);
    critter->StopAllAnimations();
    EXPECT_FALSE(critter->GetModel()->HasActiveTracker(0));

    // Names the model lacks change nothing.
    critter->PlayAnimation("gallop", true, 1.0f);
    critter->StopAnimation("gallop");
    // An unknown animation counts as finished, so code that waits for the end does not wait for
    // ever.
    EXPECT_TRUE(critter->IsAnimationFinished("gallop"));
    EXPECT_FALSE(critter->GetModel()->HasActiveTracker(0));
}

// The walk covers 2 units in 2 s, so half a second moves the model 0.5 along z. The bounds must
// include that move already, which requires Update to advance the model before it places them.
TEST_F(GameModelTest, UpdateWalksTheModelByRootMotionAndMovesTheBounds)
{
    critter->GetModel()->SetRootMotion(true);
    critter->PlayAnimation("critter_walk", true, 1.0f);
    critter->Update(0.5f);
    Vector3 position;
    critter->GetPosition(&position);
    EXPECT_NEAR(position.z, 0.5f, 1e-3f);
    EXPECT_NEAR(critter->GetWorldBounds().centre.z, critter->GetLocalBounds().centre.z + position.z, 1e-5f);
}

TEST_F(GameModelTest, RecomputeBoundsFollowsExchangedMeshes)
{
    critter->GetModel()->RemoveMeshAt(1); // the head, far above the rest
    critter->RecomputeBounds();
    // Torso and snout together span x = -1 to 3.05 and 1 unit either way in y and z, a box whose
    // half diagonal is about 2.47.
    EXPECT_LT(critter->GetLocalBounds().radius, 2.5f);
    EXPECT_FALSE(critter->GetLocalBounds().Contains(Vector3(0.0f, 3.4f, 0.0f)));
}

} // namespace
