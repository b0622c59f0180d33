// The player's steering of the avatar: walking to the pointer (running when
// it is far), the keys only under the avatar's camera, letting go when the
// HUD has the mouse, and a ridden horse that holds its heading while it
// starts to walk.
#include "tests/Game/Horses/AvatarFixture.h"
#include "tests/Game/Horses/YardHorseFixture.h"
#include "tests/Support/ScriptedActions.h"

#include "Game/Horses/AvatarSteering.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/Hud.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// At 5 radians a second on foot, one step turns the avatar by at most 0.25 radians.
constexpr float Step = 0.05f;

// Steers an avatar on foot with scripted input. Tests set values in actions and conditions in
// frame, call Steer once for each step and read the blends, the heading and HasMoved.
class AvatarSteeringTest : public AvatarTest
{
protected:
    void SetUp() override
    {
        AvatarTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(true);
        Release();
        // The camera looks straight down on the origin: the screen's centre
        // points at it.
        graphics->SetMatrix(Matrix4::LookDirection(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f),
                                Vector3(0.0f, 0.0f, 1.0f)),
            MatrixStack::View);
        avatar->ResumeWalking();
        frame.cameraGroundForward = Vector3(0.0f, 0.0f, 1.0f);
    }

    void TearDown() override
    {
        // The input controller is a singleton and was given the address of a member of this
        // fixture, so the mapper must be taken out before the fixture is destroyed.
        InputController::Instance()->UnregisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(false);
        // Steering by pointer switches the HUD's mouse off, and the HUD outlives the test. Without
        // this a test that ends with the button held would leave the mouse off for the next one.
        Hud::Instance()->mouseEnabled = true;
        AvatarTest::TearDown();
    }

    // Nothing held (every action the steering reads answers 0).
    void Release()
    {
        for (int action : { GameAction::WalkToPointer, GameAction::WalkLeft, GameAction::WalkRight,
                 GameAction::WalkForward, GameAction::WalkBack, GameAction::WalkRun, GameAction::PointerX,
                 GameAction::PointerY })
            actions.held[action] = 0.0f;
    }

    // Under the camera set up above, the screen's centre means the world's origin, so the avatar's
    // distance from the origin is its distance to the point walked to.
    void PointAtCentre()
    {
        actions.held[GameAction::WalkToPointer] = 1.0f;
        actions.held[GameAction::PointerX] = CentreX;
        actions.held[GameAction::PointerY] = CentreY;
    }

    ScriptedActions actions;
    AvatarSteering::Frame frame;
};

TEST_F(AvatarSteeringTest, TheWalkToButtonRunsToAFarPointAndWalksToANearOne)
{
    const struct
    {
        float distance;
        bool runs;
    } cases[] = { { 5.0f, true }, { 4.0f, false } };
    // The same avatar serves both cases, so walking, heading and place are set again for each. The
    // distance from which it runs lies above 4 and at or below 5 units.
    for (const auto& c : cases) {
        avatar->ResumeWalking();
        avatar->SetAngle(0.0f);
        Place(Vector3(0.0f, 0.0f, c.distance));
        PointAtCentre();
        Hud::Instance()->mouseEnabled = true;
        AvatarSteering::Steer(*avatar, Step, frame);
        EXPECT_EQ(avatar->GetJogBlend() > 0.0f, c.runs) << c.distance;
        EXPECT_GT(avatar->GetWalkBlend(), 0.0f) << c.distance;
        EXPECT_TRUE(avatar->HasMoved());
        // The point lies behind (heading pi): the avatar turns at 5 radians
        // a second, one way or the other.
        EXPECT_NEAR(std::fabs(AngleDifference(0.0f, avatar->GetAngle())), AvatarSteering::FootTurnRate * Step, 1e-5f);
        // The click walks the avatar: the HUD does not take it.
        EXPECT_FALSE(Hud::Instance()->mouseEnabled);
    }
    // One step without the button is enough to give the mouse back to the HUD and to count the
    // avatar as standing.
    Release();
    AvatarSteering::Steer(*avatar, Step, frame);
    EXPECT_TRUE(Hud::Instance()->mouseEnabled);
    EXPECT_FALSE(avatar->HasMoved());
}

TEST_F(AvatarSteeringTest, TheKeysWalkAlongTheViewOnlyUnderTheAvatarsCamera)
{
    actions.held[GameAction::WalkForward] = 1.0f;
    actions.held[GameAction::WalkRun] = 1.0f;
    // With another camera active, the held forward and run keys must change neither the blends nor
    // the heading.
    frame.avatarCameraActive = false;
    AvatarSteering::Steer(*avatar, Step, frame);
    EXPECT_FALSE(avatar->HasMoved());
    EXPECT_EQ(avatar->GetWalkBlend(), 0.0f);
    EXPECT_EQ(avatar->GetJogBlend(), 0.0f) << "running needs a way to go";
    EXPECT_EQ(avatar->GetAngle(), 0.0f);

    // Forward under a camera looking along +x turns the avatar that way.
    frame.avatarCameraActive = true;
    frame.cameraGroundForward = Vector3(1.0f, 0.0f, 0.0f);
    // A quarter turn at 0.25 radians a step takes 7 steps. The remaining 13 show that the heading
    // stays on the target instead of swinging past it.
    for (int i = 0; i < 20; ++i)
        AvatarSteering::Steer(*avatar, Step, frame);
    EXPECT_TRUE(avatar->HasMoved());
    EXPECT_GT(avatar->GetJogBlend(), 0.0f);
    EXPECT_NEAR(avatar->GetAngle(), HalfPi, 1e-5f);
}

TEST_F(AvatarSteeringTest, AnAvatarThatMayNotBeSteeredSlowsDownWhateverIsHeld)
{
    actions.held[GameAction::WalkForward] = 1.0f;
    // A quarter of a second of walking leaves the blend part of the way up, clearly above zero, so
    // that the slowing below can be measured.
    for (int i = 0; i < 5; ++i)
        AvatarSteering::Steer(*avatar, Step, frame);
    const float walking = avatar->GetWalkBlend();
    ASSERT_GT(walking, 0.0f);
    // Each case sets one of the three obstacles and clears the other two, so each is shown to be
    // enough by itself. The forward key stays held all the while.
    const struct
    {
        bool hudTookMouse;
        bool mapOpen;
        bool locked;
    } cases[] = { { true, false, false }, { false, true, false }, { false, false, true } };
    for (const auto& c : cases) {
        avatar->SetLocked(c.locked);
        frame.hudTookMouse = c.hudTookMouse;
        frame.overviewMapOpen = c.mapOpen;
        EXPECT_FALSE(AvatarSteering::CanSteer(*avatar, frame));
        const float heading = avatar->GetAngle();
        AvatarSteering::Steer(*avatar, Step, frame);
        EXPECT_FALSE(avatar->HasMoved());
        EXPECT_LT(avatar->GetWalkBlend(), walking);
        EXPECT_EQ(avatar->GetAngle(), heading);
    }
}

// The arguments are the current heading, the wanted heading and the largest turn allowed, all in
// radians.
TEST(AvatarSteeringSums, TurningTakesTheShorterWayAndStopsAtTheTarget)
{
    EXPECT_FLOAT_EQ(AvatarSteering::TurnTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AvatarSteering::TurnTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // Across zero the way is only 0.2 radians, less than the 0.25 allowed, so the result is the
    // target exactly as it was passed in, not -0.1.
    EXPECT_FLOAT_EQ(AvatarSteering::TurnTowards(0.1f, 2.0f * Pi - 0.1f, 0.25f), 2.0f * Pi - 0.1f);
    // Going up would take 5.5 radians and going down through zero about 0.78, so the heading falls
    // from 0.5 to 0.25.
    EXPECT_FLOAT_EQ(AvatarSteering::TurnTowards(0.5f, 6.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AvatarSteering::TurnTowards(1.0f, 1.0f, 0.0f), 1.0f);
}

// Riding: the horse's own riding animations.
class RiddenSteeringTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        YardHorseTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(true);
        for (int action : { GameAction::WalkToPointer, GameAction::WalkRight, GameAction::WalkForward,
                 GameAction::WalkBack, GameAction::WalkRun })
            actions.held[action] = 0.0f;
        horse = MakeHorse(0);
        ASSERT_NE(horse, nullptr);
        // The rider needs no walking loops of its own.
        avatar = std::make_unique<Avatar>(MakeTack());
        // The avatar mounts the horse it has taken, so taking comes before riding.
        avatar->TakeHorse(0);
        Quiet([this] { avatar->StartRiding(); });
        frame.cameraGroundForward = Vector3(0.0f, 0.0f, 1.0f);
    }

    void TearDown() override
    {
        // The avatar still holds the horse, so it goes before the base fixture takes down its own
        // part.
        avatar.reset();
        InputController::Instance()->UnregisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(false);
        YardHorseTest::TearDown();
    }

    ScriptedActions actions;
    AvatarSteering::Frame frame;
    Horse* horse = nullptr;
    std::unique_ptr<Avatar> avatar;
};

TEST_F(RiddenSteeringTest, TheHorseHoldsItsHeadingInTheFirstTenthsOfItsWalkStart)
{
    ASSERT_TRUE(avatar->IsRiding());
    actions.held[GameAction::WalkLeft] = 1.0f;
    const Anim::AnimationTracker* start =
        horse->GetRidingAnimations()->GetTracker(RidingAnimations::HorseModel, RidingAnimations::WalkStartSlot);
    ASSERT_NE(start, nullptr);
    // Fine steps put about thirty samples into the 0.3 s of the walk start in which the heading
    // must hold.
    constexpr float Tick = 0.01f;
    bool walkStartSeen = false;
    bool turned = false;
    // The loop ends at the first turn, or after 5 s if the horse does not turn at all, which the
    // last check then reports.
    for (int i = 0; i < 500 && !turned; ++i) {
        // Read before Steer, because the steering decides on this same state. The horse's Update
        // at the end of the pass moves the clock on for the next one.
        const bool starting = start->GetWeight() > 0.01f && start->GetRawLocalClock() < 0.3f;
        walkStartSeen = walkStartSeen || starting;
        const bool standing = horse->GetRidingAnimationState() == 0;
        const float heading = avatar->GetAngle();
        AvatarSteering::Steer(*avatar, Tick, frame);
        const float turn = std::fabs(AngleDifference(heading, avatar->GetAngle()));
        if (starting || standing) {
            EXPECT_EQ(turn, 0.0f) << "step " << i;
        }
        // The small margin allows for rounding in the difference between two headings.
        EXPECT_LE(turn, AvatarSteering::RidingTurnRate * Tick + 1e-6f);
        turned = turn > 0.0f;
        horse->Update(Tick);
    }
    // Without this the test could pass with no step inside the walk start, and the zero turns
    // would prove nothing about it.
    EXPECT_TRUE(walkStartSeen);
    EXPECT_TRUE(turned) << "after its walk start the ridden horse turns";
}

} // namespace
