/*
 * Checks the scalar helpers: angle constants, clamping, integer powers, rounding, interpolation,
 * angle wrapping and bit flags. The tests are independent of each other and concentrate on edges
 * such as crossed bounds, negative exponents, half turns and infinite input. Exact comparison is
 * used where the result has to be exact, and a tolerance where rounding is expected.
 */
#include "Library/Core/Math/MathHelpers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(MathHelpers, AngleConstantsAgree)
{
    EXPECT_FLOAT_EQ(DegToRad * 180.0f, Pi);
    EXPECT_FLOAT_EQ(RadToDeg * Pi, 180.0f);
    EXPECT_EQ(Pi, 3.14159274f);
    // Doubling a float is exact, so this comparison needs no tolerance.
    EXPECT_EQ(HalfPi * 2.0f, Pi);
}

TEST(MathHelpers, ClampLetsHighWinWhenBoundsAreCrossed)
{
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    // 0.5 is both below the low bound 1 and above the high bound 0, and the high bound decides.
    EXPECT_EQ(Clamp(0.5f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(Clamp(7, 0, 3), 3);
    EXPECT_EQ(Clamp(2, 5, 1), 1);
}

TEST(MathHelpers, PowersOfTwo)
{
    // A power of two is its own next power. Zero and negative input give 1 but are not powers
    // themselves.
    const struct
    {
        int n;
        int next;
        bool isPower;
    } cases[] = { { 0, 1, false }, { 1, 1, true }, { 2, 2, true }, { 3, 4, false }, { 5, 8, false }, { 64, 64, true },
        { 96, 128, false }, { 1024, 1024, true }, { -7, 1, false } };
    for (const auto& c : cases) {
        EXPECT_EQ(NextPowerOfTwo(c.n), c.next) << c.n;
        EXPECT_EQ(IsPowerOfTwo(c.n), c.isPower) << c.n;
    }
}

TEST(MathHelpers, IntPowRoundsNegativeExponentsInIntegerDivision)
{
    // A negative exponent means 1 divided by the positive power: 10^-2 is 1 / 100, which truncates
    // to 0, while bases 1 and -1 keep a nonzero result.
    const struct
    {
        int base;
        int exp;
        int expected;
    } cases[]
        = { { 10, 2, 100 }, { -2, 3, -8 }, { 3, 0, 1 }, { 10, -2, 0 }, { 1, -5, 1 }, { -1, -3, -1 }, { 2, 10, 1024 },
              // 0 to a negative power would divide by zero.
              { 0, -1, 0 }, { 0, 3, 0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(IntPow(c.base, c.exp), c.expected) << c.base << "^" << c.exp;
    }
}

TEST(MathHelpers, IntPowWrapsInsteadOfOverflowing)
{
    // The result is kept modulo 2^32, so 2^32 leaves 0 and 2^31 becomes the lowest 32-bit int.
    EXPECT_EQ(IntPow(2, 32), 0);
    EXPECT_EQ(IntPow(2, 31), std::numeric_limits<int>::min());
}

TEST(MathHelpers, InvSqrtStaysWithinItsErrorBound)
{
    EXPECT_NEAR(InvSqrt(4.0f), 0.5f, 0.5f * 0.002f);
    // Growing by a factor of 1.7 covers the 60 decades in about 260 steps, and since it is no
    // power of two the mantissa varies too. The error is relative, so one bound serves the whole
    // range.
    for (float x = 1e-30f; x < 1e30f; x *= 1.7f) {
        const float exact = 1.0f / std::sqrt(x);
        ASSERT_LT(std::fabs(InvSqrt(x) - exact) / exact, 0.0018f) << x;
    }
}

TEST(MathHelpers, TruncateAndFracSplitTowardZero)
{
    EXPECT_EQ(Truncate(2.75f), 2.0f);
    EXPECT_EQ(Truncate(-2.75f), -2.0f);
    // The fraction keeps the sign, so -2 and -0.75 add up to the input again.
    EXPECT_FLOAT_EQ(Frac(-2.75f), -0.75f);
}

TEST(MathHelpers, RoundToRoundsHalvesUp)
{
    EXPECT_FLOAT_EQ(RoundTo(3.14159f, 2), 3.14f);
    EXPECT_EQ(RoundTo(2.5f, 0), 3.0f);
    // Halves go towards positive infinity, so -2.5 gives -2 and not -3.
    EXPECT_EQ(RoundTo(-2.5f, 0), -2.0f);
    // Negative digits round to the left of the point: 12.34 hundreds become 12.
    EXPECT_EQ(RoundTo(1234.0f, -2), 1200.0f);
}

TEST(MathHelpers, SplinesAndEasingMeetTheirEnds)
{
    // The curve runs from the second value to the third; the outer two only shape the tangents.
    EXPECT_FLOAT_EQ(CatmullRom(0.0f, 7.0f, 1.0f, 4.0f, -3.0f), 1.0f);
    EXPECT_FLOAT_EQ(CatmullRom(1.0f, 7.0f, 1.0f, 4.0f, -3.0f), 4.0f);
    // The tangent at p1 is half the chord from p0 to p2.
    EXPECT_FLOAT_EQ(CatmullRomDerivative(0.0f, 7.0f, 1.0f, 4.0f, -3.0f), -1.5f);
    // At the far end the tangent is (-3 - 1) / 2.
    EXPECT_FLOAT_EQ(CatmullRomDerivative(1.0f, 7.0f, 1.0f, 4.0f, -3.0f), -2.0f);
    EXPECT_NEAR(CosineInterpolate(0.0f, 2.0f, 6.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(CosineInterpolate(0.5f, 2.0f, 6.0f), 4.0f, 1e-6f);
    EXPECT_NEAR(CosineInterpolate(1.0f, 2.0f, 6.0f), 6.0f, 1e-6f);
}

TEST(MathHelpers, AngleDifferenceTakesTheShortTurn)
{
    const float twoPi = 2.0f * Pi;
    // Results lie above -Pi and up to Pi, so a half turn is positive in both directions. From 0.1
    // to 2*Pi - 0.1 the raw gap is about 6.08, and taking off a turn leaves -0.2.
    const struct
    {
        float from;
        float to;
        float expected;
    } cases[] = { { 0.1f, twoPi - 0.1f, -0.2f }, { 0.0f, Pi, Pi }, { Pi, 0.0f, Pi }, { 0.0f, -HalfPi, -HalfPi },
        { 3.0f * twoPi + 0.5f, -0.5f, -1.0f }, { 1.0f, 1.0f, 0.0f } };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleDifference(c.from, c.to), c.expected, 1e-5f) << c.from << " -> " << c.to;
    }
}

TEST(MathHelpers, InterpolateAngleStartsFromTheWrappedAngleAndDoesNotWrapAgain)
{
    // The start wraps to 2*Pi - 0.1 and half the short turn of 0.2 is added. The result may
    // therefore go past 2*Pi.
    EXPECT_NEAR(InterpolateAngle(-0.1f, 0.1f, 0.5f), 2.0f * Pi, 1e-5f);
    EXPECT_NEAR(InterpolateAngle(0.5f, 1.5f, 0.25f), 0.75f, 1e-6f);
    // The wrapped angles are 2*Pi - 0.5 and 0.5, and their gap is not shortened to 1.
    EXPECT_NEAR(WrappedAngleDelta(-0.5f, 0.5f), 2.0f * Pi - 1.0f, 1e-5f);
}

TEST(MathHelpers, WrapAngleKeepsTwoPiAndEndsOnAnyInput)
{
    // Both ends of the range are allowed, so a full turn is not reduced to 0.
    EXPECT_EQ(WrapAngle(2.0f * Pi), 2.0f * Pi);
    EXPECT_NEAR(WrapAngle(-HalfPi), 3.0f * HalfPi, 1e-6f);
    EXPECT_NEAR(WrapAngle(7.0f * Pi), Pi, 1e-5f);
    // Stepping by 2*Pi would never end on these.
    const float huge = WrapAngle(-1e30f);
    // Only the range is checked, since at this size neighbouring floats are many turns apart.
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 2.0f * Pi);
    EXPECT_TRUE(std::isinf(WrapAngle(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::quiet_NaN())));
}

TEST(MathHelpers, FlagHelpers)
{
    EXPECT_TRUE(HasFlags(0b1110u, 0b0110u));
    // Every requested bit must be set; here just one of the two is.
    EXPECT_FALSE(HasFlags(0b1010u, 0b0110u));
    EXPECT_EQ(SetFlags(0b1000u, 0b0011u), 0b1011u);
    EXPECT_EQ(ClearFlags(0b1011u, 0b0011u), 0b1000u);
}
