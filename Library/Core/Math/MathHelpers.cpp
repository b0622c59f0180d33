/*
 * Shared scalar arithmetic, plus the state of the one random generator. The turn functions pass
 * both angles through WrapAngle before subtracting, which lets WrappedDifference correct by one
 * turn at most. Random helpers draw through RandomRaw, so an extra or missing draw shifts the
 * values later callers get, until SetSeed starts a sequence again.
 */
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Seeded with 1 like the C runtime, so an unseeded run is still repeatable.
uint32_t randomState = 1;

constexpr float TwoPi = 2.0f * Pi;

// Past this many turns the step-by-step wrap would take too long (and from
// about 2^24 radians on a step no longer changes the value at all).
constexpr float LargestSteppedAngle = 1024.0f * TwoPi;

} // namespace

float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

int Clamp(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

float InvSqrt(float x)
{
    const uint32_t i = std::bit_cast<uint32_t>(x);
    // Shifting the bits right halves the exponent and the subtraction negates it, so y is a rough
    // x^-0.5 that the next line refines. x must be positive.
    const float y = std::bit_cast<float>(0x5f375a86u - (i >> 1));
    return y * (1.5f - 0.5f * x * y * y);
}

float Truncate(float x)
{
    return std::trunc(x);
}

float Frac(float x)
{
    return x - Truncate(x);
}

int NextPowerOfTwo(int n)
{
    if (n <= 1) {
        return 1;
    }
    int shift = 0;
    // Counts the bits of n - 1, so exact powers stay as they are: 8 gives 7, three bits, and 8
    // again, while 9 gives 8, four bits, and 16.
    for (uint32_t rest = static_cast<uint32_t>(n) - 1; rest != 0; rest >>= 1) {
        ++shift;
    }
    return static_cast<int>(1u << shift);
}

bool IsPowerOfTwo(int n)
{
    return n == NextPowerOfTwo(n);
}

int IntPow(int base, int exp)
{
    // Unsigned, so that a power too large for an int wraps instead of being
    // undefined.
    uint32_t power = 1;
    uint32_t factor = static_cast<uint32_t>(base);
    // Squares the factor once per bit of |exp|: for 3^5 the bits 101 take 3 and 81, giving 243.
    // Negating as unsigned also holds for the smallest int.
    for (uint32_t rest = exp < 0 ? 0u - static_cast<uint32_t>(exp) : static_cast<uint32_t>(exp); rest != 0;
         rest >>= 1) {
        if (rest & 1u) {
            power *= factor;
        }
        factor *= factor;
    }
    const int result = static_cast<int>(power);
    if (exp >= 0) {
        return result;
    }
    return result == 0 ? 0 : 1 / result;
}

float RoundTo(float x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::floor(x * scale + 0.5) / scale);
}

float CatmullRom(float t, float p0, float p1, float p2, float p3)
{
    const float t2 = t * t;
    return 0.5f
        * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2
            + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t2 * t);
}

float CatmullRomDerivative(float t, float p0, float p1, float p2, float p3)
{
    return 0.5f
        * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t
            + 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

float CosineInterpolate(float t, float a, float b)
{
    return a + (0.5f - 0.5f * std::sin((t + 0.5f) * Pi)) * (b - a);
}

float WrapAngle(float a)
{
    if (!std::isfinite(a)) {
        return a;
    }
    // fmod keeps the sign, so a negative angle still needs the loop below to lift it by one turn.
    if (std::fabs(a) > LargestSteppedAngle) {
        a = std::fmod(a, TwoPi);
    }
    while (a < 0.0f) {
        a += TwoPi;
    }
    while (a > TwoPi) {
        a -= TwoPi;
    }
    return a;
}

namespace {

// The shortest turn between two already wrapped angles.
float WrappedDifference(float from, float to)
{
    // Finite angles arrive in [0, 2*Pi]. From 6.0 to 0.5 the difference of -5.5 becomes about
    // 0.78, the short way across zero.
    float d = to - from;
    if (d < 0.0f) {
        d += TwoPi;
    }
    return d > Pi ? d - TwoPi : d;
}

} // namespace

float AngleDifference(float from, float to)
{
    return WrappedDifference(WrapAngle(from), WrapAngle(to));
}

float InterpolateAngle(float from, float to, float t)
{
    const float start = WrapAngle(from);
    return start + t * WrappedDifference(start, WrapAngle(to));
}

float WrappedAngleDelta(float a, float b)
{
    return WrapAngle(a) - WrapAngle(b);
}

float Tan(float a)
{
    return std::tan(a);
}

float Cot(float a)
{
    return 1.0f / std::tan(a);
}

float ArcSin(float x)
{
    return std::asin(x);
}

void SetSeed(uint32_t seed)
{
    randomState = seed;
}

int RandomRaw()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

float RandomFloat()
{
    return static_cast<float>(RandomRaw()) * 3.0518509e-5f;
}

float RandomSignedFloat()
{
    return (RandomFloat() - 0.5f) * 2.0f;
}

int RandomInt(int n)
{
    // An empty range returns before drawing, so the sequence does not advance.
    if (n <= 0) {
        return 0;
    }
    return RandomRaw() % n;
}

int RandomRange(int min, int max)
{
    if (max <= min) {
        return min;
    }
    // 64 bits keep the span from overflowing when min and max lie far apart. One draw is at most
    // 32767, so the result never exceeds min + 32767.
    const int64_t span = static_cast<int64_t>(max) - min;
    return static_cast<int>(min + RandomRaw() % span);
}
