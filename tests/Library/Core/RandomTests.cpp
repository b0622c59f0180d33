/*
 * Checks that RandomRaw gives 41, 18467 and 6334 after seed 1, that reseeding repeats the numbers,
 * and that 100000 draws stay from 0 to RandomMax inclusive.
 */
#include "Library/Core/MathHelpers.h"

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
