/*
 * Checks that a 20 ms sleep shows as at least 0.020 seconds and that a restart resets the count.
 */
#include "Library/Platform/Window/SystemFrameClock.h"

#include <gtest/gtest.h>

TEST(SystemFrameClock, CountsSecondsSinceItsRestartAndSleepsAtLeastAsLongAsAsked)
{
    SystemFrameClock clock;
    clock.Sleep(20);
    const double slept = clock.Now();
    EXPECT_GE(slept, 0.020);
    clock.Restart();
    EXPECT_LT(clock.Now(), slept) << "a restart counts from zero again";
}
