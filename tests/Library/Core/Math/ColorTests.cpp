/*
 * Checks colour construction, setters, arithmetic, blending and the named constants. Float
 * arguments are read as channels from 0 to 1 and integers as 0 to 255, and the tests pin down
 * where values outside those ranges are clamped. The alpha value and the flag saying that an alpha
 * was given are separate state, so ExpectChannels compares both.
 */
#include "Library/Core/Math/Color.h"

#include <gtest/gtest.h>

namespace {

void ExpectChannels(const Color& c, float r, float g, float b, float a, bool hasAlpha)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
    EXPECT_EQ(c.HasAlpha(), hasAlpha);
}

} // namespace

TEST(Color, ConstructorsClampAndFlagAGivenAlpha)
{
    ExpectChannels(Color(), 0, 0, 0, 1, false);
    ExpectChannels(Color(2.0f, -1.0f, 0.5f), 1, 0, 0.5f, 1, false);
    ExpectChannels(Color(0.1f, 0.2f, 0.3f, 1.7f), 0.1f, 0.2f, 0.3f, 1, true);
    // Integers are divided by 255: 51 gives 0.2, while 510 in the next line gives 2 and is clamped
    // to 1.
    ExpectChannels(Color(255, 0, 51), 1, 0, 0.2f, 1, false);
    ExpectChannels(Color(510, -3, 0, 102), 1, 0, 0, 0.4f, true);
}

TEST(Color, SettersOfTheColourChannelsKeepAlpha)
{
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    c.Set(0.5f, 0.6f, 7.0f);
    ExpectChannels(c, 0.5f, 0.6f, 1, 0.4f, true);

    Color plain;
    plain.SetBytes(0, 255, 0);
    ExpectChannels(plain, 0, 1, 0, 1, false);
    // The fourth argument sets alpha and raises the flag; the three-argument call above left both
    // alone.
    plain.SetBytes(0, 0, 0, 0);
    ExpectChannels(plain, 0, 0, 0, 0, true);
}

TEST(Color, OnlyTheFloatAlphaSetterSkipsTheClamp)
{
    Color c;
    c.SetAlpha(1.5f);
    EXPECT_EQ(c.a, 1.5f);
    EXPECT_TRUE(c.HasAlpha());
    // The integer overload does clamp: 300 / 255 is about 1.18 and ends as 1.
    c.SetAlpha(300);
    EXPECT_EQ(c.a, 1.0f);
    c.Set(0, 0, 0, -2.0f);
    EXPECT_EQ(c.a, 0.0f);
}

TEST(Color, ArithmeticClampsEveryChannel)
{
    const Color light(0.8f, 0.8f, 0.8f, 1.0f);
    // The binary operators return a colour without the flag, even when both operands were given an
    // alpha.
    ExpectChannels(light + light, 1, 1, 1, 1, false);
    ExpectChannels(Color(0.5f, 0.2f, 0.9f, 0.5f) - Color(0.25f, 0.5f, 0.5f, 0.25f), 0.25f, 0, 0.4f, 0.25f, false);
    ExpectChannels(light * 0.5f, 0.4f, 0.4f, 0.4f, 0.5f, false);
    ExpectChannels(light * -1.0f, 0, 0, 0, 0, false);

    Color sum = light;
    // Compound assignment keeps the flag of the left side, though the right operand has none.
    // Green is 0.8 + 0.3, clamped to 1.
    sum += Color(0.1f, 0.3f, 0.0f);
    ExpectChannels(sum, 0.9f, 1, 0.8f, 1, true);
    sum -= Color(1.0f, 0.5f, 0.0f, 0.25f);
    ExpectChannels(sum, 0, 0.5f, 0.8f, 0.75f, true);
}

TEST(Color, LerpWeightsTheFirstColourByT)
{
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // The result is 0.25 of white plus 0.75 of black, so a weight of 1 returns the first colour,
    // not the second.
    ExpectChannels(Color::Lerp(white, black, 0.25f), 0.25f, 0.25f, 0.25f, 1, true);
    ExpectChannels(Color::Lerp(white, Color(), 1.0f), 1, 1, 1, 1, true);
}

TEST(Color, LuminanceAndAverage)
{
    EXPECT_FLOAT_EQ(Color(1.0f, 0.0f, 0.0f).GetLuminance(), 0.299f);
    EXPECT_FLOAT_EQ(Color(0.0f, 1.0f, 1.0f).GetLuminance(), 0.701f);
    EXPECT_FLOAT_EQ(Color(0.3f, 0.6f, 0.9f).GetAverage(), 0.6f);
}

TEST(Color, NamedColoursAreOpaqueWithTheirAlphaGiven)
{
    const struct
    {
        const Color& color;
        float r, g, b;
    } named[] = {
        { Color::White, 1, 1, 1 },
        { Color::Black, 0, 0, 0 },
        { Color::Red, 1, 0, 0 },
        { Color::Green, 0, 1, 0 },
        { Color::Blue, 0, 0, 1 },
        { Color::Yellow, 1, 1, 0 },
        { Color::Magenta, 1, 0, 1 },
        { Color::Cyan, 0, 1, 1 },
    };
    for (const auto& n : named)
        ExpectChannels(n.color, n.r, n.g, n.b, 1, true);
}

TEST(Color, TheAlphaFlagCanBeSwitchedWithoutTouchingAlpha)
{
    Color c(0.1f, 0.2f, 0.3f);
    // Writing the field bypasses the setters, so the flag has to be raised separately.
    c.a = 0.5f;
    c.EnableAlpha();
    ExpectChannels(c, 0.1f, 0.2f, 0.3f, 0.5f, true);
    c.DisableAlpha();
    ExpectChannels(c, 0.1f, 0.2f, 0.3f, 0.5f, false);
}
