#include "Library/Core/Math/SineEase.h"

#include <gtest/gtest.h>

namespace {

TEST(SineEase, HalfTheDurationGivesHalfTheAmplitudeAndTheEndHolds)
{
    SineEase ease;
    ease.Init(100.0f, 1.0f);
    ease.Reset();
    ease.Update(0.5f, SineEase::Up);
    EXPECT_NEAR(ease.GetValue(), 50.0f, 1e-3f);
    ease.Update(0.5f, SineEase::Up);
    EXPECT_NEAR(ease.GetValue(), 100.0f, 1e-3f);
    ease.Update(0.5f, SineEase::Up);
    EXPECT_NEAR(ease.GetValue(), 100.0f, 1e-3f);
}

TEST(SineEase, WithoutResetTheFirstStepJumpsFromTheMiddle)
{
    SineEase ease;
    ease.Init(100.0f, 1.0f);
    ease.Update(0.0001f, SineEase::Up);
    EXPECT_NEAR(ease.GetValue(), 50.0f, 0.1f);
}

TEST(SineEase, AReversalComesBackToZeroOnItsOwnSideFirst)
{
    SineEase ease;
    ease.Init(100.0f, 1.0f);
    ease.Reset();
    ease.Update(1.0f, SineEase::Up);
    ease.Update(0.5f, SineEase::Down);
    EXPECT_NEAR(ease.GetValue(), 50.0f, 1e-3f) << "still positive, shrinking";
    ease.Update(0.5f, SineEase::Down);
    EXPECT_NEAR(ease.GetValue(), 0.0f, 1e-3f);
    ease.Update(0.5f, SineEase::Down);
    EXPECT_LT(ease.GetValue(), -1.0f) << "only now on the other side";
    for (int i = 0; i < 4; ++i)
        ease.Update(0.5f, SineEase::Rest);
    EXPECT_EQ(ease.GetValue(), 0.0f) << "rest stops exactly at 0";
}

TEST(SineEase, ADurationOfZeroIsAThousandthOfASecond)
{
    SineEase ease;
    ease.Init(10.0f, 0.0f);
    ease.Reset();
    ease.Update(0.001f, SineEase::Down);
    EXPECT_NEAR(ease.GetValue(), -10.0f, 1e-3f);

    ease.SetDuration(0.0f);
    ease.Update(0.001f, SineEase::Rest);
    ease.Update(0.0005f, SineEase::Up);
    EXPECT_NEAR(ease.GetValue(), 5.0f, 1e-3f) << "SetDuration takes the same shortest duration as Init";
}

} // namespace
