// Comparisons of floats with the engine's one tolerance, Epsilon.
//
// The tolerance is absolute, not relative: from a magnitude of 2 on it is
// smaller than the spacing of floats, so such values differ whenever they
// are not identical. That is how the riding, places and terrain code were
// tuned; do not make it relative. The sums are taken in double precision,
// where b -/+ Epsilon is exact, as the x87 unit the game was tuned on did;
// in float they would round back to b and hide a difference of one step.
#pragma once

#include "Library/Core/Math/MathHelpers.h"

inline bool FloatLess(float a, float b)
{
    return a < static_cast<double>(b) - Epsilon;
}

inline bool FloatGreater(float a, float b)
{
    return a > static_cast<double>(b) + Epsilon;
}

inline bool FloatsDiffer(float a, float b)
{
    return FloatLess(a, b) || FloatGreater(a, b);
}

inline bool FloatsEqual(float a, float b)
{
    return !FloatsDiffer(a, b);
}
