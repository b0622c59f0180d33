// Four floats in one register, one per bone of a group of four: the unit in
// which playback samples tracks and builds matrices four bones at a time.
//
// The arithmetic is the compiler's vector extension: every operator works
// lane by lane with the rounding of the same operation on one float, so a
// formula written once as a template over the number type gives, lane for
// lane, the very bits of its one-float form. That is how the four-bone paths
// stay exact copies of the one-bone ones without a second copy of any
// formula; keep it so (no fused multiply-add, no reciprocal estimates).
//
// The registers are SSE's, which every x86-64 processor has: the build needs
// no processor flags and the library no dispatch at run time. Clones of the
// four-bone loops for AVX2, picked at load time, ran no faster; with keys
// decoded four at a time too, a whole build for AVX2 runs a tenth fewer
// instructions in playback and still no measurably faster (what is left is
// loads, shuffles and the divisions exact rounding needs). 8 lanes would
// leave half a register idle for most skeletons' last bones; so one path.
#pragma once

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace sinew {

typedef float Lanes __attribute__((vector_size(16)));
// Four whole numbers, one per lane.
typedef int32_t LaneIntegers __attribute__((vector_size(16)));
// A comparison of lanes: all bits set in the lanes where it holds.
using LaneMask = LaneIntegers;

constexpr int32_t LaneCount = 4;

inline Lanes Splat(float value)
{
    return Lanes { value, value, value, value };
}

inline Lanes LoadLanes(const float* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

inline void StoreLanes(float* to, Lanes lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

// The operations that are not operators, for one float and for lanes alike.
inline float SquareRoot(float value)
{
    return std::sqrt(value);
}

inline Lanes SquareRoot(Lanes lanes)
{
    return _mm_sqrt_ps(lanes);
}

inline float Select(bool condition, float whenTrue, float whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

inline Lanes Select(LaneMask condition, Lanes whenTrue, Lanes whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

// The lanes' bits as they are, for flags kept in lanes.
inline LaneMask BitsOf(Lanes lanes)
{
    LaneMask bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    return bits;
}

// Bits back into lanes.
inline Lanes FloatsOf(LaneIntegers bits)
{
    Lanes lanes;
    std::memcpy(&lanes, &bits, sizeof lanes);
    return lanes;
}

// Bit l is set when lane l of the mask is.
inline uint32_t MaskBits(LaneMask mask)
{
    __m128 lanes;
    std::memcpy(&lanes, &mask, sizeof lanes);
    return static_cast<uint32_t>(_mm_movemask_ps(lanes));
}

// All bits set in lane l when bit l is: MaskBits undone.
inline LaneMask LaneMaskOf(uint32_t laneBits)
{
    const LaneMask bits = { 1, 2, 4, 8 };
    return ((LaneMask {} + static_cast<int32_t>(laneBits)) & bits) != 0;
}

// Rows become columns: lane l of each output is the input number l's lanes.
inline void Transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d)
{
    __m128 r0 = a, r1 = b, r2 = c, r3 = d;
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    a = r0;
    b = r1;
    c = r2;
    d = r3;
}

// Every lane set to lane Lane of the input. The integer shuffle leaves its
// source as it is, which saves the copy the float shuffle needs.
template <int Lane> inline Lanes Broadcast(Lanes lanes)
{
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(lanes), _MM_SHUFFLE(Lane, Lane, Lane, Lane)));
}

} // namespace sinew
