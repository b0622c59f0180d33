// The game's world under the scripts: what it does with missing models and
// objects, the paddock horse's stretches of path, the stable door.
#include "tests/Game/Horses/CritterHorseFixture.h"

#include "Game/Horses/Horse.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Places/Scripts/YardScriptWorld.h"
#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <memory>

namespace {

// Neither a world nor a parameter is set, so each script must get through its steps with no
// avatar, horse or path. A wait on something absent has to count as over.
TEST(YardScriptWorldTest, EveryScriptGivenNothingRunsToItsEnd)
{
    for (const char* name : { "ScriptCourtyardTakeHorseFromPaddock", "ScriptCourtyardPutHorseIntoPaddock",
             "ScriptCourtyardLeadHorseOutStable", "ScriptCourtyardLeadHorseInStable", "ScriptCourtyardPutHorseBack",
             "ScriptCourtyardTakeHorseOut", "ScriptCourtyardSaddleAndTakeHorseOut", "ScriptCourtyardUseFoodAndWater",
             "ScriptCourtyardPlayHorseStableEat", "ScriptCourtyardPlayHorseStableIdle", "ScriptActivityHorse",
             "ScriptActivityMountHorse", "ScriptActivityDismountHorse", "HorseFollowPath", "PlayHorseIdle",
             "PlayGrazing" }) {
        std::unique_ptr<Script> script(ScriptFactory::Instance()->Create(name, true));
        ASSERT_NE(script, nullptr) << name;
        int frames = 0;
        // Ten frames of ten seconds outlast the timed waits, so a script still running afterwards
        // is stuck.
        while (!script->IsFinished() && frames < 10) {
            script->Update(10.0f);
            ++frames;
        }
        EXPECT_TRUE(script->IsFinished()) << name << " waits on something it was not given";
    }
}

// Adds the scripts' world to the horse fixture. The world is the shared instance and not owned
// here, so it must not be deleted.
class YardHorseTest : public CritterHorseTest
{
protected:
    YardScriptWorld* world = YardScriptWorld::Instance();
};

// Two way points give one pair and 7 curve points; six give five pairs and 35. A stop index of -1
// means that no pause was set.
TEST_F(YardHorseTest, APaddockHorsePausesTenToNineteenPointsIntoItsPath)
{
    struct Case
    {
        int wayPoints; // seven curve points between each pair
        bool randomPause;
        bool pauses;
    };
    // Seven curve points leave no room for a stretch of ten before the last
    // ten; thirty-five do.
    const Case cases[] = { { 2, true, false }, { 6, true, true }, { 6, false, false } };
    for (const Case& c : cases) {
        Path path;
        path.Clear();
        for (int i = 0; i < c.wayPoints; ++i)
            path.AddPoint(Vector3(0.0f, 0.0f, 10.0f * float(i)));
        path.BuildCurve();
        // The pause is drawn at random, so the bounds must hold for each of twenty seeds; they
        // accept 10 to 18.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SetSeed(seed);
            // The same horse is sent off again each time. The last case follows one that left a
            // pause set, so its -1 also shows that a new walk drops the old pause.
            world->FollowPath(horse.get(), &path, c.randomPause);
            EXPECT_TRUE(horse->IsFollowingPath());
            const int stop = horse->GetStopIndex();
            if (c.pauses) {
                EXPECT_GE(stop, 10) << "seed " << seed;
                EXPECT_LT(stop, 19) << "seed " << seed;
            } else {
                EXPECT_EQ(stop, -1) << c.wayPoints << " way points";
            }
        }
    }
}

// The blend lasts one second: after 0.5 s each animation has half the weight, and after 1.1 s the
// new one has all of it.
TEST_F(YardHorseTest, ACrossFadeHandsTheWeightOverInItsBlendTime)
{
    Anim::SinewModel* model = horse->GetModel();
    Anim::AnimationTracker* idle = model->FindTracker("critter_idle");
    Anim::AnimationTracker* sniff = model->FindTracker("critter_sniff");
    horse->PlayAnimation("critter_idle", true, 1.0f);
    world->CrossFade(horse.get(), "critter_idle", "critter_sniff", 1.0f, true, 1.0f);
    model->Update(0.5f);
    EXPECT_NEAR(idle->GetEffectiveWeight(), 0.5f, 1e-3f);
    EXPECT_NEAR(sniff->GetEffectiveWeight(), 0.5f, 1e-3f);
    model->Update(0.6f);
    EXPECT_NEAR(idle->GetEffectiveWeight(), 0.0f, 1e-3f);
    EXPECT_NEAR(sniff->GetEffectiveWeight(), 1.0f, 1e-3f);
    EXPECT_EQ(sniff->GetLoopCount(), 0) << "played endlessly";
}

// With a quarter as the blend share, the sniff rises until 0.25 s, holds, and falls from 0.75 s to
// its end at 1 s. The moments 0.125 and 0.875 lie halfway through the two blends.
TEST_F(YardHorseTest, AnInterludeBlendsInAndOutOverItsOwnLength)
{
    Anim::SinewModel* model = horse->GetModel();
    Anim::AnimationTracker* idle = model->FindTracker("critter_idle");
    Anim::AnimationTracker* sniff = model->FindTracker("critter_sniff");
    horse->PlayAnimation("critter_idle", true, 1.0f);
    // The sniff lasts a second; each blend a quarter of it.
    world->PlayInterlude(horse.get(), "critter_idle", "critter_sniff", 0.25f, false, 1.0f);
    struct Moment
    {
        float time; // since the interlude began
        float sniffWeight;
    };
    const Moment moments[] = { { 0.125f, 0.5f }, { 0.5f, 1.0f }, { 0.875f, 0.5f } };
    float now = 0.0f;
    for (const Moment& m : moments) {
        // The moments are counted from the start but Update takes a time step, so the steps are
        // 0.125, 0.375 and 0.375.
        horse->Update(m.time - now);
        now = m.time;
        EXPECT_NEAR(sniff->GetEffectiveWeight(), m.sniffWeight, 1e-3f) << m.time << " s";
        if (m.sniffWeight == 1.0f) {
            EXPECT_FLOAT_EQ(idle->GetEffectiveWeight(), 0.0f) << "the base gives way";
        }
    }
    // Once the interlude has played the base is whole again, and stays so.
    horse->Update(0.25f);
    // The clock now stands at 1.125 s, just past the end of the sniff.
    EXPECT_FLOAT_EQ(idle->GetEffectiveWeight(), 1.0f);
    horse->Update(1.0f);
    EXPECT_FLOAT_EQ(idle->GetEffectiveWeight(), 1.0f);
}

TEST_F(YardHorseTest, TheStableDoorPlaysBackToItsStart)
{
    // A tracker of the critter's model serves as the door, since CloseStableDoor takes nothing but
    // a tracker.
    Anim::AnimationTracker* door = horse->GetModel()->FindTracker("critter_raise");
    ASSERT_NE(door, nullptr);
    world->CloseStableDoor(door);
    EXPECT_TRUE(door->IsActive());
    EXPECT_FLOAT_EQ(door->GetSpeed(), -1.0f);
    // Playing backwards has to begin at the end of the animation; from the start there would be
    // nothing left to play.
    EXPECT_FLOAT_EQ(door->GetRawLocalClock(), door->GetDuration());
}

// The way points lead first along z and then along x, yet the heading must stay at the 1.0 set
// beforehand.
TEST_F(YardHorseTest, AHorseLedAlongItsWayPointsKeepsItsHeading)
{
    horse->SetAngle(1.0f);
    world->LeadHorseAlong(
        horse.get(), { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f), Vector3(5.0f, 0.0f, 5.0f) }, true);
    EXPECT_TRUE(horse->IsFollowingPath());
    EXPECT_EQ(horse->GetState(), 2) << "the horse walks in its gait";
    EXPECT_FLOAT_EQ(horse->GetRidingHeading(), 1.0f);
    world->CancelHorsePath(horse.get());
    // A current point of -1 means that the horse is on no path.
    EXPECT_EQ(horse->GetCurrentPoint(), -1);
}

} // namespace
