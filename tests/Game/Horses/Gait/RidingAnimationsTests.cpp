// The gait machine: which requests it takes and when, how long each
// hand-over waits and where the next animations start, the lean blend, the
// twitches and idle variations, the gestures, and reset.
#include "tests/Game/Horses/Gait/GaitFixture.h"

#include "Library/Core/Math/MathHelpers.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

namespace {

using Riding = RidingAnimations;

// Slot 0 is left out, as the fixture writes clips from slot 1 on. A slot whose name is empty gets
// no clip and so must have no tracker. For the rider the fixture writes slots 1, 17 and 43 alone,
// which is why one gesture is found and the other is not.
TEST_F(GaitTest, TheHorsesSlotsAreFilledByNameAndTheRidersMissingGesturesStayEmpty)
{
    for (int slot = 1; slot < Riding::SlotCount; ++slot) {
        const bool named = Riding::GetHorseAnimationName(slot).Length() > 0;
        EXPECT_EQ(HorseTracker(slot) != nullptr, named) << slot;
    }
    riding->SetRiderModel(rider.get());
    EXPECT_NE(riding->GetTracker(Riding::RiderModel, Riding::KickSpurSlot), nullptr);
    EXPECT_EQ(riding->GetTracker(Riding::RiderModel, Riding::PunchAirSlot), nullptr);
    riding->PlayGesture(Riding::PunchAirSlot); // nobody has it: nothing happens
    EXPECT_FALSE(riding->PlayIdleVariation(Riding::IdleVariationCount)) << "no slot past the horse's idles";
    EXPECT_FALSE(riding->PlayIdleVariation(-1));

    riding->PlayGesture(Riding::KickSpurSlot);
    Anim::AnimationTracker* kick = riding->GetTracker(Riding::RiderModel, Riding::KickSpurSlot);
    EXPECT_EQ(kick->GetTargetIndex(), 1) << "gestures play over the gait, on the first layer";
    EXPECT_TRUE(kick->IsActive());
    EXPECT_EQ(kick->GetWeight(), 1.0f);
    // 160 frames are 1.6 s, past the end of the rider's clip of 1.4 s.
    for (int i = 0; i < 160; ++i)
        Step();
    EXPECT_FALSE(kick->IsActive()) << "a finished gesture is stopped";
    EXPECT_EQ(kick->GetWeight(), 0.0f);
}

TEST_F(GaitTest, ASpeedUpIsRefusedDuringAChangeAndForATenthAfterButADisobedienceOrJumpIsNot)
{
    // Settle runs for one second, longer than the 0.3 s blend and the 0.1 s guard together, so the
    // first request is not held up by either.
    Settle(Gait::WALK);
    ASSERT_EQ(riding->GetCurrentState(), Gait::WALK);
    // A request just sets the target. The current state stays the walk until the next update
    // carries it out, and during that gap further speed requests are refused.
    ASSERT_TRUE(riding->SpeedUp());
    EXPECT_EQ(riding->GetTargetState(), Gait::TROT);
    EXPECT_FALSE(riding->SpeedUp()) << "requested, not yet carried out";
    EXPECT_FALSE(riding->SlowDown());
    Step();
    EXPECT_EQ(riding->GetCurrentState(), Gait::TROT);
    EXPECT_FALSE(riding->SpeedUp()) << "blending";
    // The current state already reads as the trot while the blend runs, so the end of the change
    // is found by waiting until the previous, current and target states agree.
    ASSERT_GE(RunUntilSteady(), 0.0f);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(riding->SpeedUp()) << "0.05 s after the change";
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_TRUE(riding->SpeedUp()) << "0.11 s after the change";
    // The speed-up just accepted is still waiting, and this replaces its target. The new target
    // belongs to the trot because the state the horse is in counts, not the one it was asked for.
    EXPECT_TRUE(riding->Disobey(true)) << "no guard";
    EXPECT_EQ(riding->GetTargetState(), Gait::TROT_DISOBEY_LEFT);

    Settle(Gait::GALLOP);
    EXPECT_FALSE(riding->SpeedUp(false)) << "nothing above the gallop";
    // Leaves a change pending, so that the jump below has something to override.
    ASSERT_TRUE(riding->SlowDown());
    EXPECT_TRUE(riding->Jump(Riding::JumpHigh)) << "no guard";
    EXPECT_EQ(riding->GetTargetState(), Gait::GALLOP_JUMP_HIGH);
    EXPECT_FALSE(riding->Jump(Riding::JumpKindCount));

    // Reset also clears the pending jump and the guard, so the refusal can come from nothing but
    // standing still.
    riding->Reset();
    EXPECT_FALSE(riding->SlowDown()) << "nothing below standing";
}

TEST_F(GaitTest, FromStandingASpeedUpWalksAfterTheStartWithTheWalkLoopAtItsMatchingPoint)
{
    riding->Reset();
    ASSERT_TRUE(riding->SpeedUp());
    Step();
    EXPECT_EQ(riding->GetCurrentState(), Gait::WALK_START);
    const float clockAtStart = horse->GetClock();
    // This returns at the hand-over, when the walk becomes the current state, and not at the end
    // of the blend. The clocks checked below are therefore those of the frame in which the walk
    // began.
    ASSERT_GE(RunUntil(Gait::WALK), 0.0f);
    // The start ends its blend-in in the frame the clock passes 0.657 s and
    // hands over in the next; the walk starts at 1.032 s less the start
    // clip's overshoot, measured in the walk's own length.
    EXPECT_GE(horse->GetClock() - clockAtStart, 0.657f);
    EXPECT_LE(horse->GetClock() - clockAtStart, 0.657f + 2.0f * Frame);
    const float overshoot = HorseTracker(18)->GetRawLocalClock() - 0.657f;
    // The overshoot is scaled from the start clip's 1.0 s to the walk's 1.4 s. With the start clip
    // at 0.67 s the overshoot is 0.013 s, and the walk begins at 1.032 - 0.013 * 1.4 = 1.0138 s.
    EXPECT_NEAR(HorseTracker(17)->GetRawLocalClock(), 1.032f - overshoot * 1.4f / 1.0f, 1e-4f);
    EXPECT_EQ(riding->GetBlendTime(), 0.3f);
    // 15 frames are 0.15 s, half of the 0.3 s blend. The 16 that follow bring it to 0.31 s, one
    // frame past the end.
    for (int i = 0; i < 15; ++i)
        Step();
    for (int slot : { 17, 18 }) {
        EXPECT_GT(HorseTracker(slot)->GetEffectiveWeight(), 0.0f) << "half way through the blend";
        EXPECT_LT(HorseTracker(slot)->GetEffectiveWeight(), 1.0f) << "half way through the blend";
    }
    for (int i = 0; i < 16; ++i)
        Step();
    EXPECT_NEAR(HorseTracker(17)->GetEffectiveWeight(), 1.0f, 1e-5f) << "blended in over 0.3 s";
    EXPECT_EQ(HorseTracker(18)->GetWeight(), 0.0f) << "the start is stopped once the blend is over";
    EXPECT_FALSE(HorseTracker(18)->IsActive());
    EXPECT_EQ(riding->GetPreviousState(), Gait::WALK);
}

// Each row starts a one-shot state by the call a player's request would use, checks that its clip
// plays in full, and then leaves the machine alone. The state must end by itself in the expected
// one, with the blend time belonging to that hand-over.
TEST_F(GaitTest, OneShotStatesHandOverOnTheirOwn)
{
    struct Case
    {
        int from;
        int request;
        int clip; // slot the one-shot plays
        int blend; // hundredths of a second into the next state
        int ends;
    };
    // The walk stop's blend is 0.01 s; every other 0.3 s.
    const Case cases[] = {
        { Gait::WALK, Gait::WALK_STOP, 19, 1, Gait::STOPPED },
        { Gait::GALLOP, Gait::QUICK_STOP, 5, 30, Gait::STOPPED },
        { Gait::CANTER, Gait::QUICK_STOP, 5, 30, Gait::STOPPED },
        { Gait::STOPPED, Gait::QUICK_START, 4, 30, Gait::GALLOP },
        { Gait::GALLOP, Gait::GALLOP_JUMP_DOWN, 24, 30, Gait::GALLOP },
        { Gait::TROT, Gait::TROT_DISOBEY_RIGHT, 26, 30, Gait::STOPPED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Gait::StateName(c.request));
        // Reset alone leaves the horse standing and steady. A moving gait also needs the frames
        // that Settle runs.
        if (c.from == Gait::STOPPED)
            riding->Reset();
        else
            Settle(c.from);
        // The calls name no state: the machine picks it from the gait the horse is in. The assert
        // after the step confirms that it is the one in the row.
        switch (c.request) {
        case Gait::WALK_STOP:
            ASSERT_TRUE(riding->SlowDown());
            break;
        case Gait::QUICK_STOP:
            ASSERT_TRUE(riding->QuickStop());
            break;
        case Gait::QUICK_START:
            ASSERT_TRUE(riding->QuickStart());
            break;
        case Gait::GALLOP_JUMP_DOWN:
            ASSERT_TRUE(riding->Jump(Riding::JumpDown));
            break;
        default:
            ASSERT_TRUE(riding->Disobey(false));
        }
        Step();
        ASSERT_EQ(riding->GetCurrentState(), c.request);
        EXPECT_TRUE(HorseTracker(c.clip)->IsActive());
        EXPECT_EQ(HorseTracker(c.clip)->GetWeight(), 1.0f);
        ASSERT_GE(RunUntil(c.ends), 0.0f);
        // Read right at the hand-over, while the value still belongs to the change that has just
        // begun.
        EXPECT_FLOAT_EQ(riding->GetBlendTime(), float(c.blend) / 100.0f);
        ASSERT_GE(RunUntilSteady(), 0.0f);
        // Checked again after the blend, so a state that is merely passed through would not count
        // as the end.
        EXPECT_EQ(riding->GetCurrentState(), c.ends);
    }
}

// The lean takes its weight from the main loop, so the three always add up to one in the table:
// steering 0.75 gives 0.25 to the loop and 0.75 to the right lean. Negative steering leans left.
// Below 0.05 the lean is dropped entirely, while 0.05 itself already counts.
TEST_F(GaitTest, TheLeanFollowsTheSteeringFromATwentiethOfAFullLeanOn)
{
    riding->SetRiderModel(rider.get());
    Settle(Gait::WALK);
    struct Case
    {
        float steer;
        float main;
        float left;
        float right;
    };
    const Case cases[] = {
        { 0.04f, 1.0f, 0.0f, 0.0f },
        { -0.04f, 1.0f, 0.0f, 0.0f },
        { -0.5f, 0.5f, 0.5f, 0.0f },
        { 0.75f, 0.25f, 0.0f, 0.75f },
        { 0.05f, 0.95f, 0.0f, 0.05f },
    };
    // The rows run without a reset in between, so each call also has to take back the lean of the
    // row before, as when -0.5 is followed by 0.75.
    for (const Case& c : cases) {
        riding->ApplySteering(c.steer);
        EXPECT_FLOAT_EQ(HorseTracker(17)->GetWeight(), c.main) << c.steer;
        EXPECT_FLOAT_EQ(HorseTracker(15)->GetWeight(), c.left) << c.steer;
        EXPECT_FLOAT_EQ(HorseTracker(16)->GetWeight(), c.right) << c.steer;
        EXPECT_EQ(riding->GetTracker(Riding::RiderModel, 17)->GetWeight(), 1.0f) << "the rider has no leans";
    }
}

TEST_F(GaitTest, TheSpeedMovesToTheNewGaitsOverTheBlend)
{
    Settle(Gait::WALK);
    EXPECT_EQ(riding->GetSpeed(), 2.0f);
    ASSERT_TRUE(riding->SpeedUp());
    Step();
    ASSERT_EQ(riding->GetCurrentState(), Gait::TROT);
    EXPECT_NEAR(riding->GetSpeed(), 2.0f, 1e-4f) << "the blend has only begun";
    for (int i = 0; i < 15; ++i)
        Step();
    // Half way through the blend the speed is half way between the gaits: 2 + (3 - 2) * 0.15 / 0.3
    // = 2.5.
    EXPECT_NEAR(riding->GetSpeed(), 2.5f, 0.01f);
    for (int i = 0; i < 16; ++i)
        Step();
    EXPECT_EQ(riding->GetSpeed(), 3.0f);
    EXPECT_EQ(riding->GetSteerFactor(), 1.5f);
}

TEST_F(GaitTest, TwitchesComeOnlyStandingOrWalkingAndIdleVariationsOnlyStandingStill)
{
    // Any of the twitch slots may be drawn, so all of them are looked at.
    const auto twitching = [this] {
        for (int slot = Riding::FirstTwitchSlot; slot < Riding::FirstTwitchSlot + Riding::TwitchCount; ++slot)
            if (HorseTracker(slot)->IsActive())
                return true;
        return false;
    };
    // The waits are random. The fixed seed makes them repeatable, and each loop below that expects
    // something runs longer than the longest wait: 6 s for a twitch, 9 s for an idle variation.
    SetSeed(7);
    Settle(Gait::TROT);
    for (int i = 0; i < 1000 && !twitching(); ++i)
        Step();
    EXPECT_FALSE(twitching()) << "ten seconds of trotting";
    EXPECT_EQ(riding->GetCurrentState(), Gait::TROT) << "no idle variation either";

    Settle(Gait::WALK);
    bool twitched = false;
    for (int i = 0; i < 600 && !twitched; ++i) {
        Step();
        twitched = twitching();
    }
    EXPECT_TRUE(twitched) << "within the five seconds of the longest wait";

    riding->Reset();
    ASSERT_TRUE(riding->TurnLeft());
    const float idleBefore = riding->GetIdleTimer();
    for (int i = 0; i < 20; ++i)
        Step();
    // Compared exactly: the timer must stand still during these 0.2 s, not merely run slower.
    EXPECT_EQ(riding->GetIdleTimer(), idleBefore) << "never while turning";
    riding->Reset();
    bool varied = false;
    for (int i = 0; i < 900 && !varied; ++i) {
        Step();
        // This state serves the idle variations of the standing horse, whatever its name suggests.
        // Its row tells which clip was drawn, which is read below.
        varied = riding->GetCurrentState() == Gait::GALLOP_IDLE;
    }
    ASSERT_TRUE(varied) << "within the eight seconds of the longest wait";
    const int slot = riding->GetGait(Gait::GALLOP_IDLE).mainAnimation;
    EXPECT_GE(slot, Riding::FirstIdleVariationSlot);
    EXPECT_LT(slot, Riding::FirstIdleVariationSlot + Riding::StandingIdleVariationCount);
    EXPECT_GE(RunUntil(Gait::STOPPED), 0.0f) << "and back to standing";
}

TEST_F(GaitTest, ResetStandsEveryModelStillAtOnce)
{
    riding->SetRiderModel(rider.get());
    Settle(Gait::WALK);
    ASSERT_TRUE(riding->SpeedUp());
    // Carries out the request, so the reset comes in the middle of the blend from walk to trot.
    Step();
    // No step follows before the checks. Reset itself has to stop the clips and start the idles,
    // without waiting for an update.
    riding->Reset();
    EXPECT_EQ(riding->GetCurrentState(), Gait::STOPPED);
    EXPECT_EQ(riding->GetPreviousState(), Gait::STOPPED);
    EXPECT_EQ(riding->GetTargetState(), Gait::STOPPED);
    EXPECT_EQ(riding->GetCooldown(), 0.0f);
    EXPECT_FALSE(HorseTracker(14)->IsActive()) << "the trot stops";
    for (Riding::ModelKind kind : { Riding::HorseModel, Riding::RiderModel }) {
        EXPECT_TRUE(riding->GetTracker(kind, Riding::IdleSlot)->IsActive());
        EXPECT_EQ(riding->GetTracker(kind, Riding::IdleSlot)->GetWeight(), 1.0f);
    }
    riding->SetRiderModel(nullptr);
    EXPECT_EQ(riding->GetTracker(Riding::RiderModel, Riding::IdleSlot), nullptr) << "unbound";
}

// A walk loop of no length: the trot starts at its own offset instead of
// at a point divided by zero.
class ZeroLengthGaitTest : public GaitTest
{
protected:
    // The base SetUp calls this while it writes the clips, when the object is fully built, so the
    // override decides the length of the walk clip in slot 17 and leaves the others as they are.
    float HorseClipSeconds(int slot) const override { return slot == 17 ? 0.0f : GaitTest::HorseClipSeconds(slot); }
};

TEST_F(ZeroLengthGaitTest, AClipOfNoLengthHandsOverAtPhaseZero)
{
    // A clip of no length must still be loaded and get a tracker, or the hand-over below would not
    // be tested at all.
    ASSERT_NE(HorseTracker(17), nullptr);
    ASSERT_EQ(HorseTracker(17)->GetDuration(), 0.0f);
    Settle(Gait::WALK);
    ASSERT_TRUE(riding->SpeedUp());
    Step();
    ASSERT_EQ(riding->GetCurrentState(), Gait::TROT);
    // With the walk's phase taken as zero, nothing is added to the trot's own offset of 0.45 s.
    EXPECT_FLOAT_EQ(HorseTracker(14)->GetRawLocalClock(), 0.45f);

    // And into it: the trot's offset into the walk is never brought back
    // into a cycle of no length (which would never end).
    Settle(Gait::TROT);
    ASSERT_TRUE(riding->SlowDown());
    Step();
    EXPECT_EQ(riding->GetCurrentState(), Gait::WALK);
}

TEST_F(GaitTest, TheRowsTuningIsReadBackByStateName)
{
    riding->GetGait(Gait::WALK_START).steerFactor = 0.7f;
    riding->GetGait(Gait::GALLOP_IDLE).animationSpeed = 1.5f;
    const std::string text = WriteSettings(*riding, "RidingAnimations");
    // A second machine starts from the default rows, so the changed values can have reached it
    // through the text alone.
    RidingAnimations read(horse.get());
    ASSERT_TRUE(ReadSettings(text, read));
    EXPECT_EQ(read.GetGait(Gait::WALK_START).steerFactor, 0.7f);
    EXPECT_EQ(read.GetGait(Gait::GALLOP_IDLE).animationSpeed, 1.5f);
    // A row that was not changed comes back with its default, so the two tuned values did not land
    // in the wrong row.
    EXPECT_EQ(read.GetGait(Gait::WALK).steerFactor, 1.2f);
    EXPECT_EQ(read.GetGait(Gait::WALK).speed, 2.0f) << "the speed is no setting";
}

TEST_F(GaitTest, TheYardLoadsOnlyTheSlotsItPlays)
{
    // SetUp has already loaded every clip the horse has. Without clearing the scene first, the
    // slots the yard leaves out would still be found. The files themselves stay in the folder, so
    // they can be loaded again.
    Quiet([this] { scene->Clear(); });
    Quiet([] { Riding::LoadAnimations(Riding::HorseModel, false, true); });
    for (int slot : { 1, 14, 17, 18, 19, 30, 39, 40, 42, 46, 47, 51 })
        EXPECT_TRUE(scene->HasAnimation(Riding::GetHorseAnimationName(slot).CStr())) << slot;
    for (int slot : { 2, 4, 11, 20, 29, 45 })
        EXPECT_FALSE(scene->HasAnimation(Riding::GetHorseAnimationName(slot).CStr())) << slot;
}

// The name tables are static, so no fixture, model or device is needed here.
TEST(GaitTables, TheIdleListsNameTheHorsesAnimations)
{
    EXPECT_STREQ(Riding::GetIdleVariationName(0).CStr(), "GenericHorse_ShakeMane");
    EXPECT_STREQ(Riding::GetIdleVariationName(9).CStr(), "GenericHorse_SnortA");
    EXPECT_STREQ(Riding::GetStallIdleName(1).CStr(), "GenericHorse_SniffGround");
    EXPECT_STREQ(Riding::GetStallIdleName(5).CStr(), "GenericHorse_Flickmane");
    EXPECT_STREQ(Riding::GetStallIdleName(10).CStr(), "GenericHorse_FlipEars_R");
    EXPECT_STREQ(Riding::GetAnimationName(Riding::RiderModel, 1).CStr(), "AvatarFemale_Idle");
    EXPECT_STREQ(Riding::GetAnimationName(Riding::TackModel, 46).CStr(), "GenericTack_Flickmane");
    EXPECT_EQ(Riding::GetHorseAnimationName(43).Length(), 0u) << "the spur is the rider's";
    // The comma is part of the name and is expected here exactly as it stands.
    EXPECT_STREQ(Gait::StateName(Gait::WALK_START), "WALK_START,");
}

} // namespace
