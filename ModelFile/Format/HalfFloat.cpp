/*
 * Converts between half and single precision by scaling with powers of two, with separate branches
 * for infinity and not-a-number. Rounding follows the current floating-point mode, by default to
 * nearest with ties to even.
 */
#include "ModelFile/Format/HalfFloat.h"

#include <bit>
#include <cmath>

namespace sinew {

float HalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const int32_t exponent = (half >> 10) & 0x1F;
    const uint32_t mantissa = half & 0x3FF;
    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    // 0x3C00 has exponent 15 and mantissa 0, so it gives 1024 * 2^-10 = 1.
    float magnitude
        = exponent == 0 ? std::ldexp(float(mantissa), -24) : std::ldexp(float(mantissa | 0x400), exponent - 25);
    return sign ? -magnitude : magnitude;
}

uint16_t FloatToHalf(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const float magnitude = std::fabs(value);
    if (std::isnan(value))
        return uint16_t(sign | 0x7E00);
    // 65520 is halfway between the largest half, 65504, and 65536, the next step.
    if (magnitude >= 65520.0f)
        return uint16_t(sign | 0x7C00);
    if (magnitude < std::ldexp(1.0f, -14)) // subnormal halves: steps of 2^-24
        return uint16_t(sign | uint16_t(std::nearbyint(std::ldexp(magnitude, 24))));
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent); // [0.5, 1)
    uint32_t mantissa = uint32_t(std::nearbyint(std::ldexp(fraction, 11))); // 1024..2048
    // Rounding up to 2048 carries into the exponent.
    if (mantissa == 2048) {
        mantissa = 1024;
        ++exponent;
    }
    return uint16_t(sign | uint16_t((exponent + 14) << 10) | uint16_t(mantissa & 0x3FF));
}

} // namespace sinew
