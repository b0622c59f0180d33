// Half-precision floats (1 sign, 5 exponent, 10 mantissa bits), as stored by
// Real16 members. Conversions round to nearest, keep infinities and not-a-
// number, and flush values below the smallest half subnormal to zero.
#pragma once

#include <cstdint>

namespace sinew {

float HalfToFloat(uint16_t half);
uint16_t FloatToHalf(float value);

} // namespace sinew
