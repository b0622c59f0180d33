// What the formats share in decoding a knot of four curves at once (the
// lanes of CurveFormat.h's KnotLanes): each lane's row of stored values,
// one stored value of the four rows gathered into one register, and results
// kept in the lanes asked for only. A gathered integer becomes a float
// exactly as static_cast does, so that the lanes get the very bits of the
// one-knot decoders. Internal to the curve formats.
#pragma once

#include "ModelFile/Animation/CurveFormat.h"

#include <emmintrin.h>

#include <bit>
#include <type_traits>

namespace sinew {

// Each lane's row, bases[lane] + index[lane] x stride values on. Lanes
// outside laneBits (which must have one) read the row of a lane inside, so
// that every read lies in a curve's own arrays.
template <typename Stored> struct LaneRows
{
    const Stored* Rows[LaneCount];

    LaneRows(const void* const* bases, const int32_t* index, int32_t stride, uint32_t laneBits)
    {
        const int32_t some = __builtin_ctz(laneBits);
        const bool every = laneBits == (1u << LaneCount) - 1;
        for (int32_t lane = 0; lane < LaneCount; ++lane) {
            const int32_t from = every || (laneBits >> lane) & 1 ? lane : some;
            Rows[lane] = static_cast<const Stored*>(bases[from]) + index[from] * stride;
        }
    }

    // Value offset of each row as an integer, zero-extended.
    LaneMask Integers(int32_t offset) const
    {
        static_assert(std::is_integral_v<Stored> && sizeof(Stored) <= 2);
        __m128i values = _mm_cvtsi32_si128(Rows[0][offset]);
        values = _mm_insert_epi16(values, Rows[1][offset], 2);
        values = _mm_insert_epi16(values, Rows[2][offset], 4);
        values = _mm_insert_epi16(values, Rows[3][offset], 6);
        return std::bit_cast<LaneMask>(values);
    }

    // Value offset of each row as a float.
    Lanes Floats(int32_t offset) const
    {
        if constexpr (std::is_same_v<Stored, float>)
            return Lanes { Rows[0][offset], Rows[1][offset], Rows[2][offset], Rows[3][offset] };
        else
            return __builtin_convertvector(Integers(offset), Lanes);
    }
};

// Where a decode's results go: into the lanes asked for, the others kept.
// Most decodes ask for every lane, which then needs no blending.
class LaneResults
{
public:
    explicit LaneResults(uint32_t laneBits)
        : mask_(LaneMaskOf(laneBits))
        , every_(laneBits == (1u << LaneCount) - 1)
    {
    }

    // A null to is left alone.
    void Keep(Lanes* to, Lanes value) const
    {
        if (to)
            *to = every_ ? value : Select(mask_, value, *to);
    }

private:
    LaneMask mask_;
    bool every_;
};

// The knot and its key from stored knots: quantised knots are scaled and
// keyed by the stored number, float knots are both. Answers where the
// controls of the same lanes go.
template <typename Stored>
LaneResults KnotAndKeyLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, Lanes* knot, Lanes* key)
{
    const LaneResults results(laneBits);
    if (!knot && !key)
        return results;
    const Lanes stored = LaneRows<Stored>(lanes.Knots, index, 1, laneBits).Floats(0);
    results.Keep(key, stored);
    if constexpr (std::is_same_v<Stored, float>)
        results.Keep(knot, stored);
    else
        results.Keep(knot, stored * lanes.KnotScale);
    return results;
}

// The lane's scale and offset of each of count stored control components.
inline void ScaleOffsetOfLane(KnotLanes& lanes, int32_t lane, int32_t count, const float* scales, const float* offsets)
{
    for (int32_t i = 0; i < count; ++i) {
        lanes.Scales[i][lane] = scales[i];
        lanes.Offsets[i][lane] = offsets[i];
    }
}

// The binding of a lane's knots: stored at knots, decoded through the
// scale, its last span ending at the top of the stored range (float knots:
// scale 1, unbounded).
template <typename Stored>
void BindKnotsOfLane(KnotLanes& lanes, int32_t lane, const Stored* knots, const Stored* controls, float knotScale)
{
    lanes.Knots[lane] = knots;
    lanes.Controls[lane] = controls;
    lanes.KnotScale[lane] = knotScale;
    if constexpr (std::is_same_v<Stored, float>)
        lanes.HighestKey[lane] = HUGE_VALF;
    else
        lanes.HighestKey[lane] = QuantisedMaximum<Stored>() + 1.0f;
}

} // namespace sinew
