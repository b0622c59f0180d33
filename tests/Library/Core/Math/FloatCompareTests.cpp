/*
 * Pins down the float comparisons to one fixed tolerance, Epsilon, whose exact boundary is tested
 * with neighbouring floats around 1.
 */
#include "Library/Core/Math/FloatCompare.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FloatCompare, ToleranceIsOneAbsoluteEpsilon)
{
    // The sum rounds back to exactly 1, because 1e-8 is far below half the float spacing there.
    EXPECT_FALSE(FloatsDiffer(1.0f, 1.0f + 1e-8f));
    EXPECT_TRUE(FloatsDiffer(1.0f, 1.0001f));
    EXPECT_TRUE(FloatLess(1.0f, 1.0001f));
    EXPECT_FALSE(FloatLess(1.0001f, 1.0f));
    EXPECT_TRUE(FloatGreater(1.0001f, 1.0f));
    EXPECT_FALSE(FloatGreater(1.0f, 1.0f + Epsilon * 0.5f));
    // From 2 on the tolerance is below the float spacing.
    EXPECT_TRUE(FloatsDiffer(2.0f, std::nextafter(2.0f, 3.0f)));
    // A difference of exactly Epsilon still counts as equal, so the comparison is strict.
    EXPECT_FALSE(FloatsDiffer(0.0f, Epsilon));
}

TEST(FloatCompare, OneEpsilonApartIsTheSameTwoAreNot)
{
    // Operands that really are one and two float steps above 1.
    const float oneUp = std::nextafter(1.0f, 2.0f);
    const float twoUp = std::nextafter(oneUp, 2.0f);
    // The table below relies on these exact gaps, so the test stops here if Epsilon is not the
    // float step above 1.
    ASSERT_EQ(oneUp - 1.0f, Epsilon);
    ASSERT_EQ(twoUp - 1.0f, 2.0f * Epsilon);
    const struct
    {
        float a, b;
        bool less, greater, differ;
    } cases[] = {
        { 1.0f, oneUp, false, false, false },
        { oneUp, 1.0f, false, false, false },
        { 1.0f, twoUp, true, false, true },
        { twoUp, 1.0f, false, true, true },
        { -1.0f, -twoUp, false, true, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatLess(c.a, c.b), c.less) << c.a << " " << c.b;
        EXPECT_EQ(FloatGreater(c.a, c.b), c.greater) << c.a << " " << c.b;
        EXPECT_EQ(FloatsDiffer(c.a, c.b), c.differ) << c.a << " " << c.b;
        // FloatsEqual must be the exact opposite of FloatsDiffer, including at a gap of one
        // Epsilon.
        EXPECT_EQ(FloatsEqual(c.a, c.b), !c.differ) << c.a << " " << c.b;
    }
}
