// The ball game: the throw stroke and its strength, the bar, the ball's
// flight, the mouth bone and what a game that never ran leaves alone.
#include "Game/Activities/PlayBall.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Library/Menu/Cursor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Moves the cursor from x at the given speeds, one 10 ms frame each; true
// when a stroke ended in any frame.
bool Stroke(PlayBall& game, float& x, std::initializer_list<float> speeds)
{
    bool thrown = false;
    for (float speed : speeds) {
        x += speed * 0.01f;
        thrown = game.MeasureStroke(0.01f, x) || thrown;
    }
    return thrown;
}

TEST(PlayBallStroke, OnlyAFastStrokeToTheRightThrows)
{
    PlayBall game;
    float x = 400.0f;
    Stroke(game, x, { 0.0f, 0.0f }); // settle after any earlier stroke
    EXPECT_FALSE(Stroke(game, x, { -20000.0f, -30000.0f, 0.0f, 0.0f })); // to the left
    EXPECT_FALSE(Stroke(game, x, { 5000.0f, 7400.0f, 7000.0f, 0.0f })); // too slow
    EXPECT_TRUE(Stroke(game, x, { 10000.0f, 13750.0f, 9000.0f, 1000.0f }));
    EXPECT_FLOAT_EQ(game.GetStrength(), 0.5f);
    // The peak was reset: slow movement afterwards throws nothing.
    EXPECT_FALSE(Stroke(game, x, { 100.0f, 0.0f }));
}

TEST(PlayBallStroke, AFrameWithoutTimeMeasuresNothing)
{
    PlayBall game;
    float x = 100.0f;
    Stroke(game, x, { 0.0f, 0.0f }); // settle after any earlier stroke
    EXPECT_FALSE(game.MeasureStroke(0.0f, x + 50.0f));
    EXPECT_FALSE(game.MeasureStroke(0.0f, x + 50.0f)); // a same-place frame neither (0 / 0)
    EXPECT_TRUE(std::isfinite(game.GetStrength()));
    x += 50.0f;
    EXPECT_FALSE(Stroke(game, x, { 0.0f, 0.0f }));
}

TEST(PlayBallStroke, StrengthDividesOnlyByARealRange)
{
    PlayBallParameter parameter;
    EXPECT_FLOAT_EQ(parameter.GetStrength(13750.0f), 0.5f);
    EXPECT_FLOAT_EQ(parameter.GetStrength(30000.0f), 1.0f);
    parameter.maximumCursorSpeed = parameter.requiredCursorSpeed;
    EXPECT_FLOAT_EQ(parameter.GetStrength(8000.0f), 1.0f);

    EXPECT_FLOAT_EQ(parameter.GetFieldOfView(0.0f), parameter.lowFov);
    parameter.relativeHeightHighFov = parameter.relativeHeightLowFov;
    EXPECT_FLOAT_EQ(parameter.GetFieldOfView(0.0f), parameter.lowFov);
    EXPECT_FLOAT_EQ(parameter.GetFieldOfView(10.0f), parameter.highFov);
}

TEST(PlayBallBar, FillsToItsTargetAtOnePerSecond)
{
    PlayBall game;
    game.SetBarTarget(0.5f);
    for (int frame = 0; frame < 49; ++frame)
        game.UpdateBar(0.01f);
    EXPECT_LT(game.GetBarValue(), 0.5f);
    game.UpdateBar(0.01f);
    game.UpdateBar(0.01f);
    EXPECT_FLOAT_EQ(game.GetBarValue(), 0.5f);
}

TEST(PlayBallFlight, BouncesOnTheGroundAndFallsBeyondIt)
{
    PlayBall game;
    game.Launch(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 2.0f, 4.0f));
    float lowest = 1.0f;
    for (int frame = 0; frame < 200; ++frame) {
        game.UpdateBallFlight(0.01f, true);
        lowest = std::min(lowest, game.GetBallPosition().y);
    }
    EXPECT_FLOAT_EQ(lowest, game.GetParameter().ballRadius);

    PlayBall off;
    off.Launch(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 2.0f, 4.0f));
    for (int frame = 0; frame < 200; ++frame)
        off.UpdateBallFlight(0.01f, false);
    EXPECT_LT(off.GetBallPosition().y, -1.0f);
    EXPECT_EQ(off.GetBallState(), PlayBall::Flying);
}

TEST(PlayBallFlight, ABallDroppedFromLowComesToRest)
{
    PlayBall game;
    game.Launch(Vector3(0.0f, 0.07f, 0.0f), Vector3());
    for (int frame = 0; frame < 100 && game.GetBallState() == PlayBall::Flying; ++frame)
        game.UpdateBallFlight(0.01f, true);
    EXPECT_EQ(game.GetBallState(), PlayBall::Lying);
}

TEST(PlayBallCatch, TheMouthReachesTheBallWhenItPassesItAndTheDogIsSetBack)
{
    const Vector3 play(0.0f, 0.0f, 0.0f);
    const Vector3 ball(0.0f, 0.06f, 10.0f);
    EXPECT_FALSE(PlayBall::HasReachedBall(play, ball, Vector3(0.0f, 0.5f, 9.5f)));
    EXPECT_TRUE(PlayBall::HasReachedBall(play, ball, Vector3(0.0f, 0.5f, 10.0f)));
    EXPECT_TRUE(PlayBall::HasReachedBall(play, ball, Vector3(0.3f, 0.5f, 10.4f)));

    // A step from 9.8 to 10.2 met the ball 0.2 along it.
    EXPECT_NEAR(PlayBall::CatchPart(Vector3(0.0f, 0.4f, 9.8f), Vector3(0.0f, 0.5f, 10.2f), ball), 0.2f, 1e-5f);
    // A mouth that did not move gives no part (no division by 0).
    EXPECT_EQ(PlayBall::CatchPart(Vector3(0.0f, 0.4f, 9.8f), Vector3(0.0f, 0.9f, 9.8f), ball), -1.0f);
}

TEST(PlayBallLifecycle, MouthBoneFallsBackToTheRootAndReleaseFinishesOnlyARunningGame)
{
    PlayBall game;
    EXPECT_EQ(game.ChooseMouthBone(nullptr, int(Species::DogBig)), 0);
    EXPECT_EQ(game.ChooseMouthBone(nullptr, int(Species::Cat)), 0);

    // No game ran: the pointer keeps what others made of it.
    Cursor::Instance()->Hide();
    EXPECT_FALSE(game.IsRunning());
    game.Release();
    EXPECT_FALSE(Cursor::Instance()->SaveState().visible);

    game.Start();
    EXPECT_TRUE(game.IsRunning());
    game.OnContextAction(PlayBall::StopAction);
    EXPECT_EQ(game.GetState(), PlayBall::CancelledState);
    game.Release();
    EXPECT_FALSE(game.IsRunning());
}

} // namespace
