#include "Library/Core/Math/FloatCompare.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FloatCompare, ToleranceIsOneAbsoluteEpsilon)
{
    EXPECT_FALSE(FloatsDiffer(1.0f, 1.0f + 1e-8f));
    EXPECT_TRUE(FloatsDiffer(1.0f, 1.0001f));
    EXPECT_TRUE(FloatLess(1.0f, 1.0001f));
    EXPECT_FALSE(FloatLess(1.0001f, 1.0f));
    EXPECT_TRUE(FloatGreater(1.0001f, 1.0f));
    EXPECT_FALSE(FloatGreater(1.0f, 1.0f + Epsilon * 0.5f));
    // From 2 on the tolerance is below the float spacing.
    EXPECT_TRUE(FloatsDiffer(2.0f, std::nextafter(2.0f, 3.0f)));
    EXPECT_FALSE(FloatsDiffer(0.0f, Epsilon));
}
