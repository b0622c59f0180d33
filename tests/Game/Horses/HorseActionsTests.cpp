// What the scripts ask of a horse: the fade over to a place, the walk's
// stop point, the saddle in the record.
#include "tests/Game/Horses/CritterHorseFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Library/Core/Math/Matrix4.h"

#include <memory>

namespace {

using HorseActionsTest = CritterHorseTest;

// The two steps of 0.6 s add up to 1.2 s. After the first the horse still stands at the origin,
// after the second it has moved, so the fade out ends between 0.6 and 1.2 s and the move comes
// with its end.
TEST_F(HorseActionsTest, AFadeOverMovesTheHorseWhenItIsGoneAndBringsItBack)
{
    Matrix4 place = Matrix4::Identity;
    place.SetTranslation(5.0f, 0.0f, 7.0f);
    horse->FadeOutAndMoveTo(place);
    EXPECT_EQ(horse->GetState(), 6);
    horse->Update(0.6f);
    EXPECT_EQ(horse->GetTransform()->GetTranslation(), Vector3(0.0f, 0.0f, 0.0f)) << "still fading out";
    horse->Update(0.6f);
    EXPECT_EQ(horse->GetTransform()->GetTranslation(), Vector3(5.0f, 0.0f, 7.0f));
    EXPECT_EQ(horse->GetState(), 5) << "fading in at its new place";
    horse->Update(1.2f);
    EXPECT_EQ(horse->GetState(), 0);
    EXPECT_FLOAT_EQ(horse->GetFade(), 1.0f);
}

TEST_F(HorseActionsTest, AFadeOutEndsInvisibleAndNormal)
{
    horse->FadeOut();
    EXPECT_EQ(horse->GetState(), 4);
    horse->Update(0.6f);
    EXPECT_EQ(horse->GetState(), 4);
    horse->Update(0.6f);
    EXPECT_EQ(horse->GetState(), 0);
    EXPECT_FLOAT_EQ(horse->GetFade(), 0.0f);
    EXPECT_FALSE(horse->IsFading());
}

TEST_F(HorseActionsTest, AStopPointIsSetOnlyWhileFollowingAndMinusOneMeansTheCurrentPoint)
{
    horse->SetStopIndex(12);
    EXPECT_EQ(horse->GetStopIndex(), -1) << "no walk, no stop";
    horse->FollowPoints({ Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f) }, false);
    horse->SetStopIndex(12);
    EXPECT_EQ(horse->GetStopIndex(), 12);
    // The stop index reads back as the point the walk has reached, not as -1, which is the value
    // it has when no stop is set.
    horse->SetStopIndex(-1);
    EXPECT_EQ(horse->GetStopIndex(), horse->GetCurrentPoint());
    // Aborting only asks for the end; the path itself is left in an update, and none runs before
    // the checks.
    horse->AbortPath();
    EXPECT_TRUE(horse->IsFollowingPath()) << "the walk ends with the next update";
    EXPECT_FALSE(horse->IsPausedAtStop());
}

TEST_F(HorseActionsTest, TheSaddleIsKeptInTheHorsesRecord)
{
    // The first argument is the saddle, the second the slot whose record keeps it: 3 is read back
    // from slot 1. Taking it off writes 0, so 0 in the record stands for no saddle.
    horse->PutOnSaddle(3, 1);
    EXPECT_TRUE(horse->IsSaddled());
    EXPECT_EQ(GameData::Instance()->GetHorseData(1).GetSaddle(), 3);
    horse->TakeOffSaddle(1);
    EXPECT_FALSE(horse->IsSaddled());
    EXPECT_EQ(GameData::Instance()->GetHorseData(1).GetSaddle(), 0);
}

} // namespace
