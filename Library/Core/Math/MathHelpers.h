// Free math helpers shared by all engine and game code: clamping, angles,
// splines and easing, the fast inverse square root, powers, rounding, bit
// flags and random numbers. Floats are 32-bit, angles are radians.
//
// The random generator is the one generator of the whole game. It repeats the
// exact sequence of the Windows C runtime's rand() (state * 214013 + 2531011,
// value = bits 16..30 of the new state), because tuning and tests were made
// against that sequence. Never call the C library's rand().
//
// Ranges often come from tuning files, so the random helpers and IntPow
// never divide by zero: an empty range gives its minimum, a count of zero
// gives 0.
#pragma once

#include <cstdint>

// The engine's one float tolerance: the single-precision machine epsilon.
constexpr float Epsilon = 1.1920929e-7f;

// constexpr rather than computed at start-up, so that other globals may use
// them during static initialisation in any order.
constexpr float Pi = 3.14159265358979323846f;
constexpr float HalfPi = 1.57079632679489661923f;
constexpr float DegToRad = Pi * 0.0055555557f;
constexpr float RadToDeg = 180.0f / Pi;

// Largest value RandomRaw can return.
constexpr int RandomMax = 32767;

// max(v, lo), then min(that, hi): hi wins when lo > hi.
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);

// Approximate 1/sqrt(x) with one Newton step; relative error below 0.18% for
// every positive x.
float InvSqrt(float x);

// x rounded toward zero, as a float; and what remains of x after that.
float Truncate(float x);
float Frac(float x);

// The smallest power of two >= n; 1 for n <= 1.
int NextPowerOfTwo(int n);
bool IsPowerOfTwo(int n);

// base to the power exp. A negative exp gives 1 / base^|exp| in integer
// division, so 0 unless that power is 1 or -1 (and 0 for a base of 0).
int IntPow(int base, int exp);

// x rounded to the given number of decimals, halves rounded up.
float RoundTo(float x, int decimals);

// Catmull-Rom spline through p1 (t = 0) and p2 (t = 1), and its derivative.
float CatmullRom(float t, float p0, float p1, float p2, float p3);
float CatmullRomDerivative(float t, float p0, float p1, float p2, float p3);

// a at t = 0, b at t = 1, easing in and out.
float CosineInterpolate(float t, float a, float b);

// a brought into [0, 2*Pi]; 2*Pi itself stays 2*Pi. Non-finite angles are
// returned as they are.
float WrapAngle(float a);
// The signed shortest turn from `from` to `to`, in (-Pi, Pi].
float AngleDifference(float from, float to);
// The wrapped start plus t times AngleDifference; the result is not wrapped.
float InterpolateAngle(float from, float to, float t);
// WrapAngle(a) - WrapAngle(b), in (-2*Pi, 2*Pi).
float WrappedAngleDelta(float a, float b);

float Tan(float a);
float Cot(float a);
float ArcSin(float x);

inline bool HasFlags(uint32_t value, uint32_t mask)
{
    return (value & mask) == mask;
}

inline uint32_t SetFlags(uint32_t value, uint32_t mask)
{
    return value | mask;
}

inline uint32_t ClearFlags(uint32_t value, uint32_t mask)
{
    return value & ~mask;
}

void SetSeed(uint32_t seed);

// The next value of the generator, 0..RandomMax.
int RandomRaw();
// In [0, 1].
float RandomFloat();
// In [-1, 1].
float RandomSignedFloat();
// In [0, n); 0 when n <= 0.
int RandomInt(int n);
// In [min, max); min when max <= min.
int RandomRange(int min, int max);
