/*
 * Builds and combines colours, passing nearly every channel through one clamp to 0..1. Byte values
 * are scaled to that range first. The arithmetic operators work on a copy with its alpha flag
 * cleared, while the compound ones change the colour in place through Accumulate.
 */
#include "Library/Core/Math/Color.h"

#include "Library/Core/Math/MathHelpers.h"

namespace {

constexpr float ByteToUnit = 0.00392156862745098f;

float Channel(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float ByteChannel(int value)
{
    // 255 becomes 1 and 51 becomes 0.2; values outside 0..255 end at 0 or 1.
    return Channel(static_cast<float>(value) * ByteToUnit);
}

} // namespace

Color::Color(float red, float green, float blue)
{
    Set(red, green, blue);
}

Color::Color(float red, float green, float blue, float alpha)
{
    Set(red, green, blue, alpha);
}

Color::Color(int red, int green, int blue)
{
    // Integer arguments select this byte form, so Color(1, 1, 1) is almost black while Color(1.0f,
    // 1.0f, 1.0f) is white.
    SetBytes(red, green, blue);
}

Color::Color(int red, int green, int blue, int alpha)
{
    SetBytes(red, green, blue, alpha);
}

void Color::Set(float red, float green, float blue, float alpha)
{
    Set(red, green, blue);
    a = Channel(alpha);
    hasAlpha = true;
}

void Color::Set(float red, float green, float blue)
{
    r = Channel(red);
    g = Channel(green);
    b = Channel(blue);
}

void Color::SetBytes(int red, int green, int blue, int alpha)
{
    SetBytes(red, green, blue);
    // The int overload is chosen here, so alpha is scaled and clamped as well.
    SetAlpha(alpha);
}

void Color::SetBytes(int red, int green, int blue)
{
    r = ByteChannel(red);
    g = ByteChannel(green);
    b = ByteChannel(blue);
}

void Color::SetAlpha(float alpha)
{
    a = alpha;
    hasAlpha = true;
}

void Color::SetAlpha(int alpha)
{
    a = ByteChannel(alpha);
    hasAlpha = true;
}

Color& Color::operator+=(const Color& o)
{
    return Accumulate(o, 1.0f);
}

Color& Color::operator-=(const Color& o)
{
    return Accumulate(o, -1.0f);
}

Color Color::operator+(const Color& o) const
{
    return WithoutAlphaFlag() += o;
}

Color Color::operator-(const Color& o) const
{
    return WithoutAlphaFlag() -= o;
}

Color& Color::Accumulate(const Color& o, float sign)
{
    r = Channel(r + sign * o.r);
    g = Channel(g + sign * o.g);
    b = Channel(b + sign * o.b);
    // Alpha takes part too: subtracting one opaque colour from another leaves alpha 0.
    a = Channel(a + sign * o.a);
    return *this;
}

Color Color::WithoutAlphaFlag() const
{
    Color copy = *this;
    copy.hasAlpha = false;
    return copy;
}

Color Color::operator*(float s) const
{
    Color result = WithoutAlphaFlag();
    // The three-channel Set leaves the alpha flag cleared; the four-channel one would raise it.
    result.Set(r * s, g * s, b * s);
    result.a = Channel(a * s);
    return result;
}

Color Color::Lerp(const Color& first, const Color& second, float t)
{
    // This constructor clamps and sets the alpha flag, so a t outside 0..1 still gives channels in
    // range.
    return Color(t * first.r + (1.0f - t) * second.r, t * first.g + (1.0f - t) * second.g,
        t * first.b + (1.0f - t) * second.b, t * first.a + (1.0f - t) * second.a);
}
