/*
 * Exercises the avatar without the steering, calling its movement, running, update and collision
 * methods in the order a frame would. The tests cover the trail it leaves, the blending of its
 * walk and jog, scripted moves, the distance it counts, and its life with a horse: taking,
 * leading, riding, stroking and returning it. Walk moves the model as its animation would, while
 * Place puts the avatar down somewhere, and several results depend on that difference. Horses and
 * totals live in singletons, so the distance test compares with the values it found at its start.
 */
#include "tests/Game/Horses/AvatarFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <gtest/gtest.h>

namespace {

// The frame counts expected below, such as 67 and 23, hold for this length only.
constexpr float Frame = 0.01f;

TEST_F(AvatarTest, TheTrailKeepsTwentyPointsAndStartsAnewAfterAStillFrame)
{
    for (int frame = 0; frame < 30; ++frame) {
        Walk(Vector3(0.0f, 0.0f, float(frame)));
        avatar->MoveForward(Frame);
    }
    EXPECT_EQ(avatar->GetTrailLength(), Avatar::MaxTrailPoints);
    // Points with z from 0 to 29 were added and the last twenty kept, so the oldest one left is at
    // z = 10.
    EXPECT_EQ(avatar->GetTrailStart(), Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_TRUE(avatar->HasMoved());

    // One frame of slowing down marks the avatar as standing. The next MoveForward then drops the
    // old trail, so the new one has no jump from z = 29 to the new place.
    avatar->SlowDown(Frame);
    EXPECT_FALSE(avatar->HasMoved());
    Walk(Vector3(5.0f, 0.0f, 5.0f));
    avatar->MoveForward(Frame);
    EXPECT_EQ(avatar->GetTrailLength(), 1);
    EXPECT_EQ(avatar->GetTrailStart(), Vector3(5.0f, 0.0f, 5.0f));
}

TEST_F(AvatarTest, WalkBlendTakesTwoThirdsOfASecondAndJogBlendAFurtherTwoNinths)
{
    avatar->ResumeWalking();
    int frames = 0;
    // The limit makes a blend that stops short of 1 fail the count below instead of hanging the
    // test.
    while (avatar->GetWalkBlend() < 1.0f && frames < 1000) {
        avatar->MoveForward(Frame);
        avatar->SetRunning(Frame, false);
        ++frames;
    }
    // Each frame adds 1.5 * 0.01 = 0.015, and 1 / 0.015 = 66.7, so the 67th frame fills the blend.
    EXPECT_EQ(frames, 67) << "1 / 1.5 s";
    EXPECT_FALSE(avatar->IsJogging());

    avatar->SetRunning(Frame, true);
    ASSERT_TRUE(avatar->IsJogging());
    EXPECT_EQ(avatar->GetJogBlend(), 0.0f) << "the jog starts from standing";
    // Jogging uses the same two trackers one gait higher: the walk tracker gets the jog loop and
    // the idle tracker the walk loop. The jog blend starts at 0, so at first the walk loop has all
    // the weight.
    EXPECT_STREQ(avatar->GetWalkTracker()->GetAnimationName(), JogLoop);
    EXPECT_STREQ(avatar->GetIdleTracker()->GetAnimationName(), WalkLoop);
    frames = 0;
    while (avatar->GetJogBlend() < 1.0f && frames < 1000) {
        avatar->MoveForward(Frame);
        avatar->SetRunning(Frame, true);
        ++frames;
    }
    // Each frame adds 4.5 * 0.01 = 0.045, and 1 / 0.045 = 22.2.
    EXPECT_EQ(frames, 23) << "1 / 4.5 s, rounded up to whole frames";
    // The weights reach the trackers in Update, so it must run before they are read.
    avatar->Update(Frame);
    EXPECT_FLOAT_EQ(avatar->GetWalkTracker()->GetWeight(), avatar->GetJogBlend());
    EXPECT_FLOAT_EQ(avatar->GetIdleTracker()->GetWeight(), 1.0f - avatar->GetJogBlend());

    // Letting go of the run key eases back down and returns to walking.
    for (int frame = 0; frame < 30; ++frame)
        avatar->SetRunning(Frame, false);
    EXPECT_FALSE(avatar->IsJogging());
    EXPECT_STREQ(avatar->GetWalkTracker()->GetAnimationName(), WalkLoop);
    EXPECT_STREQ(avatar->GetIdleTracker()->GetAnimationName(), IdleLoop);
}

TEST_F(AvatarTest, AMoveToEndsExactlyOnItsTargetWithTheWalkBlendAtZero)
{
    // The avatar is to be carried by the movement in its walk clip, which covers 1 unit a second.
    avatar->GetModel()->SetRootMotion(true);
    avatar->ResumeWalking();
    const Vector3 target(0.0f, 0.0f, 0.55f);
    avatar->MoveTo(target, 1.0f);
    // The move starts at the origin, so the direction equals the target. It is not normalised: its
    // length is the 0.55 still to go.
    EXPECT_EQ(avatar->GetWalkDirection(), target);
    int frames = 0;
    float highestBlend = 0.0f;
    while (avatar->IsMoving() && frames < 200) {
        avatar->Update(0.1f);
        // The blend is back at 0 on arrival, so its highest value is what tells a walk from a jump
        // to the target.
        highestBlend = std::max(highestBlend, avatar->GetWalkBlend());
        ++frames;
    }
    ASSERT_FALSE(avatar->IsMoving());
    // Compared exactly: steps of 0.1 s would rarely end on 0.55 by themselves, so the move has to
    // finish on the target and not merely near it.
    EXPECT_EQ(At(), target);
    EXPECT_EQ(avatar->GetWalkBlend(), 0.0f);
    EXPECT_GT(highestBlend, 0.0f) << "it walked there";
}

TEST_F(AvatarTest, OnlyWhatTheAvatarWalkedOrRodeCountsAsDistance)
{
    GameData* data = GameData::Instance();
    const float walked = data->GetRidingTotal(GameData::RidingTotalA);
    const float ridden = data->GetRidingTotal(GameData::RidingTotalB);
    avatar->Update(Frame);
    Walk(Vector3(0.0f, 0.0f, 2.0f));
    avatar->Update(Frame);
    // Two units walked add 0.002, so the totals count thousands of units.
    EXPECT_NEAR(data->GetRidingTotal(GameData::RidingTotalA) - walked, 0.002f, 1e-6f);

    // Put down elsewhere (a script, an arrival): no kilometres.
    Place(Vector3(500.0f, 0.0f, 0.0f));
    avatar->Update(Frame);
    EXPECT_NEAR(data->GetRidingTotal(GameData::RidingTotalA) - walked, 0.002f, 1e-6f);

    avatar->SetModeRiding();
    // Three units from the place where the avatar was put down. Measured from its earlier place,
    // the ride would come to about 0.5 instead of 0.003.
    Walk(Vector3(503.0f, 0.0f, 0.0f));
    avatar->Update(Frame);
    EXPECT_NEAR(data->GetRidingTotal(GameData::RidingTotalB) - ridden, 0.003f, 1e-6f);
    EXPECT_NEAR(data->GetRidingTotal(GameData::RidingTotalA) - walked, 0.002f, 1e-6f);
}

TEST_F(AvatarTest, TakingAnEmptySlotLeavesTheAvatarAsItWas)
{
    ASSERT_EQ(HorseManager::Instance()->GetHorse(3), nullptr);
    HorseData& record = GameData::Instance()->GetHorseData(3);
    // Set beforehand so that a record wrongly marked as taken out would show.
    record.SetLocation(HorseData::InStall);
    avatar->TakeHorse(3);
    EXPECT_EQ(avatar->GetMode(), Avatar::Free);
    EXPECT_EQ(avatar->GetHorse(), nullptr);
    EXPECT_EQ(avatar->GetHorseIndex(), -1);
    EXPECT_EQ(record.GetLocation(), HorseData::InStall);
    EXPECT_FALSE(avatar->HasHorse());
}

TEST_F(AvatarTest, ATakenHorseIsLedAndReturnedToItsStall)
{
    Horse* horse = MakeHorse(1);
    ASSERT_NE(horse, nullptr);
    // Placed before the horse is taken, because taking it starts a new trail at the avatar's
    // position.
    Place(Vector3(2.0f, 0.0f, 3.0f));
    avatar->TakeHorse(1);
    EXPECT_EQ(avatar->GetHorse(), horse);
    EXPECT_EQ(avatar->GetHorseIndex(), 1);
    EXPECT_TRUE(avatar->IsLeadingHorse());
    EXPECT_TRUE(avatar->IsWithHorseOnFoot());
    EXPECT_EQ(GameData::Instance()->GetHorseData(1).GetLocation(), HorseData::TakenOut);
    EXPECT_EQ(avatar->GetTrailLength(), 1);
    EXPECT_EQ(avatar->GetTrailStart(), Vector3(2.0f, 0.0f, 3.0f));

    avatar->SetLocked(true);
    EXPECT_FALSE(avatar->CanAct());
    // While the avatar is locked the return is only remembered. Unlocking carries it out, with no
    // second call.
    avatar->ReturnHorse();
    EXPECT_TRUE(avatar->HasHorse()) << "locked while it led the horse";
    avatar->SetLocked(false);
    EXPECT_FALSE(avatar->HasHorse());
    EXPECT_EQ(avatar->GetMode(), Avatar::Free);
    EXPECT_EQ(GameData::Instance()->GetHorseData(1).GetLocation(), HorseData::InStall);
}

TEST_F(AvatarTest, WalkingAwayOnATautLeashStopsWithinAFifthOfASecond)
{
    ASSERT_NE(MakeHorse(0), nullptr);
    avatar->TakeHorse(0);
    avatar->ResumeWalking();
    const CourtyardParameters yard;
    // One second is more than the two thirds needed to fill the walk blend, so the stop is timed
    // from full walking speed.
    for (int frame = 0; frame < 100; ++frame)
        avatar->MoveForward(Frame);
    ASSERT_EQ(avatar->GetWalkBlend(), 1.0f);

    // Beyond the leash, facing away from the horse at the origin.
    Place(Vector3(0.0f, 0.0f, yard.maxLeashLength + 0.5f));
    avatar->SetAngle(0.0f);
    int frames = 0;
    // The avatar keeps pushing forward and asking to run in every frame, so it is the taut leash
    // that brings it to a stop. Ending within 20 frames means losing at least 0.05 of the blend a
    // frame on average.
    while (avatar->GetWalkBlend() > 0.0f && frames < 100) {
        avatar->MoveForward(Frame);
        avatar->SetRunning(Frame, true);
        avatar->CollideWithHorse(Frame, yard.maxLeashLength, yard.horseCapsuleExtent, yard.horseCapsuleRadius,
            yard.horseAvatarCapsuleExtent, yard.horseAvatarCapsuleRadius, yard.avatarSceneRadius);
        ++frames;
    }
    EXPECT_LE(float(frames) * Frame, 0.2f + 1e-4f);
    EXPECT_TRUE(avatar->IsBlocked());
    EXPECT_EQ(avatar->GetJogBlend(), 0.0f);

    // Turning back towards the horse lets the avatar walk again.
    avatar->SetAngle(Pi);
    // The block is judged anew in CollideWithHorse, so after the turn it must run once before
    // MoveForward can take effect.
    avatar->CollideWithHorse(Frame, yard.maxLeashLength, yard.horseCapsuleExtent, yard.horseCapsuleRadius,
        yard.horseAvatarCapsuleExtent, yard.horseAvatarCapsuleRadius, yard.avatarSceneRadius);
    EXPECT_FALSE(avatar->IsBlocked());
    avatar->MoveForward(Frame);
    EXPECT_GT(avatar->GetWalkBlend(), 0.0f);
}

TEST_F(AvatarTest, TheAvatarIsPushedOutOfTheLedHorse)
{
    Horse* horse = MakeHorse(0);
    ASSERT_NE(horse, nullptr);
    horse->SetRidingHeading(HalfPi);
    avatar->TakeHorse(0);
    const CourtyardParameters yard;
    // The horse faces along x; the avatar stands just beside its flank.
    Place(Vector3(0.5f, 0.0f, 0.3f));
    avatar->CollideWithHorse(Frame, yard.maxLeashLength, yard.horseCapsuleExtent, yard.horseCapsuleRadius,
        yard.horseAvatarCapsuleExtent, yard.horseAvatarCapsuleRadius, yard.avatarSceneRadius);
    // The horse's capsule lies along x and the avatar stands beside its straight side, so the push
    // goes along z alone and leaves x as it was.
    EXPECT_NEAR(At().x, 0.5f, 1e-4f);
    // Touching means that the centres are the sum of both radii apart. The horse counts here with
    // the radius kept for the avatar, not with its horseCapsuleRadius.
    EXPECT_NEAR(At().z, yard.horseAvatarCapsuleRadius + yard.avatarSceneRadius, 1e-4f);
}

TEST_F(AvatarTest, MountedTheAvatarRidesTheHorseAndStepsDownToLeadingIt)
{
    Horse* horse = MakeHorse(1);
    ASSERT_NE(horse, nullptr);
    horse->SetAngle(1.0f);
    avatar->TakeHorse(1);
    avatar->StartRiding();
    EXPECT_TRUE(avatar->IsRiding());
    EXPECT_EQ(horse->GetRiderModel(), avatar->GetModel());
    // Mounting takes the heading from the horse, and the avatar's angle then reads the same value.
    EXPECT_FLOAT_EQ(horse->GetRidingHeading(), 1.0f);
    EXPECT_FLOAT_EQ(avatar->GetAngle(), 1.0f);

    // Steering turns the horse; pushing on asks for its gaits, not the
    // avatar's own walk.
    avatar->SetAngle(2.0f);
    EXPECT_FLOAT_EQ(horse->GetRidingHeading(), 2.0f);
    EXPECT_FLOAT_EQ(avatar->GetAngle(), 2.0f);
    avatar->MoveForward(Frame);
    EXPECT_EQ(avatar->GetWalkBlend(), 0.0f);

    avatar->LeadHorse();
    EXPECT_TRUE(avatar->IsLeadingHorse());
    EXPECT_EQ(horse->GetRiderModel(), nullptr);
    EXPECT_NE(horse->GetState(), 2) << "no longer ridden";
}

TEST_F(AvatarTest, StrokingRunsItsScriptBesideTheHorseUntilTheScriptEnds)
{
    Horse* horse = MakeHorse(2);
    ASSERT_NE(horse, nullptr);
    // Away from the origin, so that the place expected below proves to be relative to the horse.
    horse->SetTransform(Matrix4::Translation(Vector3(4.0f, 0.0f, 0.0f)));
    avatar->TakeHorse(2);
    avatar->StartStroking();
    EXPECT_EQ(avatar->GetMode(), Avatar::StrokingHorse);
    ASSERT_NE(avatar->GetActivityScript(), nullptr);

    // The script walks the avatar to its place at the horse's side.
    avatar->UpdateActivityScript(Frame);
    EXPECT_TRUE(avatar->IsLocked());
    EXPECT_TRUE(avatar->IsMoving());
    // The place lies 0.491 back along x and 1.091 along z from the horse, here (3.509, 0, 1.091).
    EXPECT_EQ(avatar->GetMoveTarget(), Vector3(4.0f - 0.491f, 0.0f, 1.091f));

    // There the script plays the stroke (whose animations the critter
    // lacks), walks back, hands the avatar back to walking and ends.
    avatar->GetModel()->SetRootMotion(true);
    // Update moves the avatar first, so the script finds an arrival in the same pass. The limit of
    // 1000 passes, or 50 s, ends the loop if the script does not finish.
    for (int frame = 0; frame < 1000 && avatar->GetActivityScript() != nullptr; ++frame) {
        avatar->Update(0.05f);
        avatar->UpdateActivityScript(0.05f);
    }
    EXPECT_EQ(avatar->GetActivityScript(), nullptr);
    EXPECT_EQ(avatar->GetMode(), Avatar::LeadingHorse);
    EXPECT_FALSE(avatar->IsLocked());
}

} // namespace
