#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

TEST(Random, RepeatsTheWindowsRuntimeSequence)
{
    SetSeed(1);
    EXPECT_EQ(RandomRaw(), 41);
    EXPECT_EQ(RandomRaw(), 18467);
    EXPECT_EQ(RandomRaw(), 6334);
}

TEST(Random, ReseedingRestartsTheSequence)
{
    SetSeed(12345);
    const int first = RandomRaw();
    const int second = RandomRaw();
    SetSeed(12345);
    EXPECT_EQ(RandomRaw(), first);
    EXPECT_EQ(RandomRaw(), second);
}

TEST(Random, StaysWithinRange)
{
    SetSeed(7);
    for (int i = 0; i < 100000; ++i) {
        const int v = RandomRaw();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RandomMax);
    }
}

TEST(Random, FloatsFollowTheRawSequence)
{
    SetSeed(1);
    EXPECT_EQ(RandomFloat(), 41 * 3.0518509e-5f);
    SetSeed(1);
    EXPECT_FLOAT_EQ(RandomSignedFloat(), (41 / 32767.0f - 0.5f) * 2.0f);
    SetSeed(3);
    for (int i = 0; i < 10000; ++i) {
        const float f = RandomFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const float s = RandomSignedFloat();
        ASSERT_GE(s, -1.0f);
        ASSERT_LE(s, 1.0f);
    }
}

TEST(Random, IntegersStayInTheirHalfOpenRange)
{
    SetSeed(1);
    EXPECT_EQ(RandomInt(10), 41 % 10);
    EXPECT_EQ(RandomRange(100, 110), 100 + 18467 % 10);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomRange(3, 4), 3);
    }
}

TEST(Random, EmptyRangesFromTuningDataGiveTheirMinimum)
{
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomInt(-4), 0);
    EXPECT_EQ(RandomRange(5, 5), 5);
    EXPECT_EQ(RandomRange(9, 2), 9);
    // A span wider than an int still lands inside it.
    const int wide = RandomRange(-2000000000, 2000000000);
    EXPECT_GE(wide, -2000000000);
    EXPECT_LT(wide, 2000000000);
}
