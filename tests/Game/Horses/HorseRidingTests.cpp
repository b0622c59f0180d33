// A ridden horse: its gait machine comes and goes with the ride, the rider
// steers it or turns it on the spot, its riding heading stays within one
// turn, and each hoof that comes down is reported on its ground.
#include "tests/Game/Horses/YardHorseFixture.h"

#include "Game/Horses/Gait/HorseMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimationState.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/Effects/ParticleSystem.h"

namespace {

// Gives each test one horse in slot 0 and a cast that stands for the riding state's. A ride
// started with this cast adds its gait machine and hoof effects to it as members.
class HorseRidingTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        YardHorseTest::SetUp();
        horse = MakeHorse(0);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the horse
        // without checking it again.
        ASSERT_NE(horse, nullptr);
        cast = CastManager::Instance()->CreateCast("RidingState", "", CastManager::CurrentState);
    }

    void TearDown() override
    {
        // The horses go before the cast, because a horse deleted during a ride still takes its
        // members out of that cast.
        Quiet([] { HorseManager::Instance()->DeleteAll(); });
        CastManager::Instance()->RemoveCast(cast);
        YardHorseTest::TearDown();
    }

    // The steering is set again before each update because an update uses it up; set once, it
    // would steer a single frame.
    void Run(float seconds, float steer = 0.0f)
    {
        for (float t = 0.0f; t < seconds; t += Frame) {
            horse->SetSteerInput(steer);
            horse->Update(Frame);
        }
    }

    // Ridden from standing into the walk, its blend over.
    void WalkOff()
    {
        horse->InitRiding(cast);
        horse->StartRidingAnimation();
        // Waits at most 500 frames, five seconds, for the machine to get from standing to the
        // walk, so a machine that never gets there fails the check below instead of hanging the
        // test.
        for (int frame = 0; frame < 500 && horse->GetRidingAnimationState() != Gait::WALK; ++frame)
            horse->Update(Frame);
        // A fatal failure here leaves only this helper; the test that called it goes on.
        ASSERT_EQ(horse->GetRidingAnimationState(), Gait::WALK);
        Run(0.5f);
    }

    // Room for the walk's particles of the ground.
    void MakeRoom(int ground)
    {
        ParticleSystem& system = horse->GetMovementEffects()->GetEffect(ground, 0).system;
        system.SetMaxParticles(16);
        system.Init();
    }

    // Counts the particles alive now, not all those thrown so far, so the number can fall again as
    // old ones die.
    int Live(int ground) { return horse->GetMovementEffects()->GetEffect(ground, 0).system.GetLiveCount(); }

    static constexpr float Frame = 0.01f;
    Horse* horse = nullptr;
    Cast* cast = nullptr;
};

TEST_F(HorseRidingTest, TheGaitMachineAndHoofEffectsComeWithTheRideAndLeaveItsCast)
{
    EXPECT_EQ(horse->GetGaitSpeed(), 0.0f) << "no ride, no gait";
    horse->ContinueRidingAnimation(); // nothing to ask
    EXPECT_FALSE(horse->QuickStart());

    horse->InitRiding(cast);
    EXPECT_EQ(horse->GetState(), 2);
    ASSERT_NE(horse->GetRidingAnimations(), nullptr);
    EXPECT_EQ(cast->FindNamed("RidingAnimations"), horse->GetRidingAnimations());
    EXPECT_NE(horse->GetMovementEffects(), nullptr);
    EXPECT_TRUE(horse->GetModel()->GetRootMotion());
    EXPECT_TRUE(horse->QuickStart());
    // The request shows in the target state at once, with no update between; the current state
    // follows only as the horse is updated.
    EXPECT_EQ(horse->GetRidingAnimations()->GetTargetState(), Gait::QUICK_START);

    const int members = cast->GetMemberCount();
    horse->StopRiding();
    EXPECT_EQ(horse->GetState(), 0);
    EXPECT_EQ(horse->GetRidingAnimations(), nullptr);
    EXPECT_EQ(horse->GetMovementEffects(), nullptr);
    // The members were counted during the ride. Ending it takes out the gait machine, the one, and
    // the members the hoof effects brought, which number EffectCount plus GaitCount.
    EXPECT_EQ(cast->GetMemberCount(), members - 1 - HorseMovementEffects::EffectCount - HorseMovementEffects::GaitCount);
    EXPECT_EQ(cast->FindNamed("RidingAnimations"), nullptr);

    horse->InitRiding(nullptr);
    EXPECT_NE(horse->GetRidingAnimations(), nullptr) << "a script's ride walks the gaits";
    EXPECT_EQ(horse->GetMovementEffects(), nullptr) << "without effects";
    horse->StopRiding();

    // A ridden horse that fades out is no longer in state 2; deleted, it
    // still takes its machine and effects out of the cast.
    horse->InitRiding(cast);
    horse->FadeOut();
    Quiet([] { HorseManager::Instance()->DeleteAll(); });
    EXPECT_EQ(cast->GetMemberCount(), members - 1 - HorseMovementEffects::EffectCount - HorseMovementEffects::GaitCount);
}

TEST_F(HorseRidingTest, TheRidersRequestsReachTheMachineAndTheTackIsBoundToIt)
{
    Anim::SinewModel* tack = MakeTack();
    horse->SetTackModel(tack);
    WalkOff();
    RidingAnimations* riding = horse->GetRidingAnimations();
    // The tack was set before there was a machine, so starting the ride has to hand it over.
    EXPECT_EQ(riding->GetModel(RidingAnimations::TackModel), tack) << "bound as the ride began";
    EXPECT_FLOAT_EQ(horse->GetGaitSpeed(), riding->GetGait(Gait::WALK).speed);
    EXPECT_FALSE(horse->IsGalloping());
    horse->Disobey(true);
    EXPECT_EQ(riding->GetTargetState(), Gait::WALK_STOP);
    // Clearing the tack must also clear the machine's pointer to it, since the ride is still on
    // when the test deletes the model.
    horse->SetTackModel(nullptr);
    EXPECT_EQ(riding->GetModel(RidingAnimations::TackModel), nullptr) << "unbound";
    delete tack;
}

TEST_F(HorseRidingTest, TheRidingHeadingStaysWithinOneTurnWhateverTheSteering)
{
    WalkOff();
    const float steerFactor = horse->GetRidingAnimations()->GetSteerFactor();
    ASSERT_GT(steerFactor, 0.0f);
    for (float steer : { 1.0f, -1.0f }) {
        // Both start outside the range a heading can have, on the wrong side, so the first frame
        // replaces them.
        float lowest = 10.0f;
        float highest = -10.0f;
        for (int frame = 0; frame < 1500; ++frame) { // more than two full turns
            horse->SetSteerInput(steer);
            horse->Update(Frame);
            lowest = std::min(lowest, horse->GetRidingHeading());
            highest = std::max(highest, horse->GetRidingHeading());
        }
        EXPECT_GE(lowest, 0.0f) << steer;
        // The range is half open: a full turn counts as 0, never as 2 pi.
        EXPECT_LT(highest, 2.0f * Pi) << steer;
        // A full turn is about 6.28, so a spread above 6 is reached only by a heading that went
        // nearly all the way round, not by one stuck at an end of the range.
        EXPECT_GT(highest - lowest, 6.0f) << "it went round, steer " << steer;
    }
    EXPECT_EQ(horse->GetSteerInput(), 0.0f) << "each frame's input is used up";
    // Row 2 of the rotation is the way the model faces. Its x is the sine of the heading, so
    // heading 0 faces +z and pi/2 faces +x.
    EXPECT_NEAR(horse->GetTransform()->GetRotation().GetRow2().x, std::sin(horse->GetRidingHeading()), 1e-4f)
        << "the model faces the riding heading";
}

TEST_F(HorseRidingTest, StandingTheReinHeldPastAThirdTurnsOnTheSpotAndLettingGoEndsTheTurn)
{
    horse->InitRiding(cast);
    const float heading = horse->GetRidingHeading();
    // A rein of 0.3 lies just below the threshold of a third and 0.5 above it, so the two short
    // runs differ only in which side of it they are on.
    Run(0.05f, 0.3f);
    EXPECT_EQ(horse->GetRidingAnimations()->GetTargetState(), Gait::STOPPED) << "0.3 is not past";
    EXPECT_FLOAT_EQ(horse->GetRidingHeading(), heading) << "standing steers nothing";
    Run(0.05f, 0.5f);
    EXPECT_EQ(horse->GetRidingAnimations()->GetTargetState(), Gait::TURN_RIGHT);
    Run(1.0f, 0.5f);
    ASSERT_EQ(horse->GetRidingAnimationState(), Gait::TURN_RIGHT);
    // The difference is taken from the old heading to the new one, and a positive result means a
    // turn to the right.
    EXPECT_GT(AngleDifference(heading, horse->GetRidingHeading()), 0.0f) << "turning right, at full lean";
    // With the rein at 0 the machine is asked to stand again; only the target is checked, as the
    // turn may still be blending out.
    Run(0.2f, 0.0f);
    EXPECT_EQ(horse->GetRidingAnimations()->GetTargetState(), Gait::STOPPED);
}

TEST_F(HorseRidingTest, AHoofComingDownReportsItsGroundAndInWaterBothWaterEffects)
{
    WalkOff();
    for (int ground : { 1, 2, 6, 8 })
        MakeRoom(ground);
    horse->GetGround().groundType1 = 1;
    horse->GetGround().groundType2 = 2;
    // The tint's alpha weighs the two grounds, and the heavier one is reported alone: at 0.75 the
    // second ground gets particles and the first gets none.
    horse->GetGround().tint.a = 0.75f; // more of the second
    int touchDowns = 0;
    for (int frame = 0; frame < 300; ++frame) {
        horse->Update(Frame);
        // The time since a hoof's last step starts again when it comes down, so a value of at most
        // one frame marks the frame of the touchdown.
        touchDowns += horse->GetMovementEffects()->GetSinceStep(0) <= Frame ? 1 : 0;
        EXPECT_GT(horse->GetMovementEffects()->GetSinceStep(1), Frame) << "the other hooves stay down";
    }
    // The 300 frames make three seconds, so the walk brings this hoof down about once a second.
    EXPECT_EQ(touchDowns, 3) << "once a walk cycle";
    EXPECT_EQ(Live(1), 0);
    EXPECT_GT(Live(2), 0);

    // In water the splashes are the water's, whatever the sector's grounds
    // (the second water report shares the hoof's emit pause with the
    // first, so only the first throws particles).
    horse->GetGround().waterLevel = 0.5f;
    // Taken before the horse is in water: if no more particles are thrown on the second ground,
    // its count can only stay or fall from here.
    const int dirt = Live(2);
    Run(3.0f);
    EXPECT_GT(Live(6), 0);
    EXPECT_LE(Live(2), dirt);
}

} // namespace
