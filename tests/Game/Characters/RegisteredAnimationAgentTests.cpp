/*
 * Checks how an agent starts, cross-fades, queues and stops the animations of one model. Logical
 * names are registered against the model's animations, Play and PlayNext return the model's own
 * trackers, and the tests read activity, weight and loop count from those. The agent keeps a
 * current, a fading and a queued tracker, and many cases follow how a call moves a tracker between
 * these roles. Time passes only through Update, so Play alone prepares a fade without advancing
 * it.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/RegisteredAnimationAgent.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <memory>
#include <set>

using Anim::AnimationTracker;

namespace {

class RegisteredAnimationAgentTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        model.reset(NewModel("Critter"));
        agent = std::make_unique<RegisteredAnimationAgent>(model.get());
        EXPECT_TRUE(agent->RegisterAnimation("Walk", "critter_walk"));
        // The model's animation names match in any case: registered in capitals, this one is the
        // tracker found in small letters below.
        EXPECT_TRUE(agent->RegisterAnimation("Idle", "CRITTER_IDLE"));
        EXPECT_TRUE(agent->RegisterAnimation("Sniff", "critter_sniff"));
        walk = model->FindTracker("critter_walk");
        idle = model->FindTracker("critter_idle");
        sniff = model->FindTracker("critter_sniff");
    }

    void TearDown() override
    {
        // The agent was built on a raw pointer to the model, so it goes first.
        agent.reset();
        model.reset();
        CritterTest::TearDown();
    }

    // The agent first, then the model, as a character updates them.
    void Frame(float dt)
    {
        agent->Update(dt);
        model->Update(dt);
    }

    std::unique_ptr<Anim::SinewModel> model;
    std::unique_ptr<RegisteredAnimationAgent> agent;
    AnimationTracker* walk = nullptr;
    AnimationTracker* idle = nullptr;
    AnimationTracker* sniff = nullptr;
};

TEST_F(RegisteredAnimationAgentTest, OnlyAnimationsTheModelHasAreRegistered)
{
    EXPECT_FALSE(agent->RegisterAnimation("Gallop", "critter_gallop"));
    EXPECT_EQ(agent->FindAnimation("Gallop"), nullptr);
    EXPECT_EQ(agent->FindAnimation("walk"), nullptr) << "logical names keep their case";
    EXPECT_EQ(agent->FindAnimation("Walk"), walk);
}

TEST_F(RegisteredAnimationAgentTest, ANameRegisteredTwicePlaysEitherAtRandom)
{
    ASSERT_TRUE(agent->RegisterAnimation("Rest", "critter_idle"));
    ASSERT_TRUE(agent->RegisterAnimation("Rest", "critter_sniff"));
    // The fixed seed makes the twenty picks repeatable; the set also shows that no pick came back
    // null.
    SetSeed(7);
    std::set<AnimationTracker*> played;
    for (int i = 0; i < 20; ++i)
        played.insert(agent->Play("Rest", 0.0f, true));
    EXPECT_EQ(played, (std::set<AnimationTracker*> { idle, sniff }));
}

TEST_F(RegisteredAnimationAgentTest, PlayingWithoutAnythingPlayingStartsAtFullWeight)
{
    // The half-second blend has nothing to fade from, so it is ignored. A loop count of 0 means
    // looping, 1 a single pass.
    EXPECT_EQ(agent->Play("Walk", 0.5f, true), walk);
    EXPECT_TRUE(walk->IsActive());
    EXPECT_FLOAT_EQ(walk->GetWeight(), 1.0f);
    EXPECT_EQ(walk->GetLoopCount(), 0);
    EXPECT_EQ(agent->GetFadingTracker(), nullptr);
    EXPECT_EQ(agent->Play("Idle", 0.0f, false), idle);
    EXPECT_EQ(idle->GetLoopCount(), 1);
    EXPECT_FALSE(walk->IsActive()) << "a cut stops the old one";
}

TEST_F(RegisteredAnimationAgentTest, PlayingTheCurrentAnimationRestartsNothing)
{
    agent->Play("Walk", 0.0f, true);
    Frame(0.7f);
    const float clock = agent->GetClock(walk);
    EXPECT_NEAR(clock, 0.7f, 1e-4f);
    // A weight lowered by hand shows what a repeated Play does touch: it goes back to 1, while the
    // clock stays near 0.7 and the blend time starts no fade.
    walk->SetWeight(0.3f);
    agent->Play("Walk", 0.5f, true);
    EXPECT_FLOAT_EQ(agent->GetClock(walk), clock);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 1.0f);
    EXPECT_EQ(agent->GetFadingTracker(), nullptr);
}

TEST_F(RegisteredAnimationAgentTest, ACrossFadeHandsTheWeightOverLinearly)
{
    agent->Play("Walk", 0.0f, true);
    Frame(0.1f);
    agent->Play("Idle", 1.0f, true);
    EXPECT_EQ(agent->GetFadingTracker(), walk);
    EXPECT_FLOAT_EQ(idle->GetWeight(), 0.0f);
    // A quarter of the one-second fade gives weights 0.25 and 0.75; the next 0.75 seconds complete
    // it at 1 and 0.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(idle->GetWeight(), 0.25f);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.75f);
    Frame(0.75f);
    EXPECT_FLOAT_EQ(idle->GetWeight(), 1.0f);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.0f);
    EXPECT_TRUE(walk->IsActive()) << "until a later Play stops it";
    EXPECT_EQ(agent->GetFadingTracker(), nullptr);
    agent->Play("Sniff", 0.0f, true);
    EXPECT_FALSE(idle->IsActive());
}

TEST_F(RegisteredAnimationAgentTest, ACrossFadeThatNeverRanIsUndoneByTheNext)
{
    agent->Play("Walk", 0.0f, true);
    agent->Play("Idle", 1.0f, true); // prepared, not yet advanced
    // The idle still has weight 0, so fading from it would make the walk vanish at once. The walk
    // stays the source instead, and half of the new fade leaves walk and sniff at 0.5 each.
    agent->Play("Sniff", 1.0f, true);
    EXPECT_EQ(agent->GetFadingTracker(), walk) << "the walk fades out, the idle never came in";
    EXPECT_FALSE(idle->IsActive());
    EXPECT_TRUE(walk->IsActive());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(sniff->GetWeight(), 0.5f);
}

TEST_F(RegisteredAnimationAgentTest, ACutDuringACrossFadeLeavesNoStaleFadingTracker)
{
    agent->Play("Walk", 0.0f, true);
    agent->Play("Idle", 1.0f, true);
    Frame(0.5f);
    // The walk is the fading tracker at this point and becomes the current one again. If the agent
    // also kept it as fading, the next Play could stop it as a leftover.
    agent->Play("Walk", 0.0f, true); // back to the walk at once
    agent->Play("Sniff", 1.0f, true);
    // The walk, playing in full, must fade out, not be cut off.
    EXPECT_TRUE(walk->IsActive());
    EXPECT_EQ(agent->GetFadingTracker(), walk);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.5f);
}

TEST_F(RegisteredAnimationAgentTest, AQueuedAnimationLoopsOnceTheCurrentOneHasFinished)
{
    agent->Play("Sniff", 0.0f, false);
    EXPECT_EQ(agent->PlayNext("Walk", false), walk);
    EXPECT_EQ(agent->GetQueuedTracker(), walk);
    Frame(0.5f);
    EXPECT_FALSE(walk->IsActive());
    Frame(0.6f); // the sniff is over
    // The agent is updated before the model, so it has not yet seen the sniff end in the frame
    // above. A frame of zero length lets it notice and start the walk.
    Frame(0.0f);
    EXPECT_EQ(agent->GetCurrentTracker(), walk);
    EXPECT_TRUE(walk->IsActive());
    EXPECT_EQ(walk->GetLoopCount(), 0) << "queued animations loop";
    EXPECT_FALSE(sniff->IsActive());
    EXPECT_EQ(agent->GetQueuedTracker(), nullptr);
}

TEST_F(RegisteredAnimationAgentTest, PlayNextWithNothingPlayingPlaysAtOnce)
{
    // With nothing to wait for, the loop flag counts: false gives a single pass, whereas a queued
    // animation loops regardless.
    EXPECT_EQ(agent->PlayNext("Idle", false), idle);
    EXPECT_EQ(agent->GetCurrentTracker(), idle);
    EXPECT_EQ(idle->GetLoopCount(), 1);
    EXPECT_EQ(agent->GetQueuedTracker(), nullptr);
}

TEST_F(RegisteredAnimationAgentTest, ACrossFadeFromAFinishedAnimationStartsTheQueuedOneFirst)
{
    agent->Play("Sniff", 0.0f, false);
    agent->PlayNext("Walk", false);
    model->Update(1.5f); // the sniff has finished; the agent has not looked yet
    // Play has to catch up before it blends: the queued walk replaces the finished sniff, at full
    // weight and with its clock near 0, and the half-second fade then starts from the walk.
    agent->Play("Idle", 0.5f, true);
    EXPECT_FALSE(sniff->IsActive());
    EXPECT_EQ(agent->GetFadingTracker(), walk) << "the queued walk took the sniff's place";
    EXPECT_TRUE(walk->IsActive());
    EXPECT_FLOAT_EQ(walk->GetWeight(), 1.0f);
    EXPECT_NEAR(agent->GetClock(walk), 0.0f, 1e-5f);
}

TEST_F(RegisteredAnimationAgentTest, AnUnknownNameStopsWhatPlayed)
{
    // With a blend time too: nothing would ever fade the old one out.
    for (const float blend : { 0.0f, 0.5f }) {
        agent->Play("Walk", 0.0f, true);
        EXPECT_EQ(agent->Play("Gallop", blend, true), nullptr) << blend;
        EXPECT_FALSE(walk->IsActive()) << blend;
        EXPECT_EQ(agent->GetCurrentTracker(), nullptr) << blend;
        EXPECT_EQ(agent->GetFadingTracker(), nullptr) << blend;
        Frame(0.1f); // nothing current: nothing to do
    }
}

TEST_F(RegisteredAnimationAgentTest, StoppingAndTheNullTracker)
{
    agent->Play("Walk", 0.0f, true);
    agent->Play("Idle", 1.0f, true);
    agent->StopCurrent();
    EXPECT_FALSE(idle->IsActive());
    agent->StopAll();
    EXPECT_FALSE(model->HasActiveTracker(0));
    EXPECT_EQ(agent->GetCurrentTracker(), nullptr);
    EXPECT_EQ(agent->GetFadingTracker(), nullptr);

    agent->SetSpeed(walk, 2.0f);
    EXPECT_FLOAT_EQ(walk->GetSpeed(), 2.0f);
    // A null tracker is accepted: it counts as finished and its clock reads 0, so the result of a
    // Play that found nothing can be passed on.
    agent->Stop(nullptr);
    agent->SetSpeed(nullptr, 2.0f);
    EXPECT_TRUE(agent->IsFinished(nullptr));
    EXPECT_FLOAT_EQ(agent->GetClock(nullptr), 0.0f);
}

} // namespace
