// The curve format table and what the formats share.
//
// Every curve operation dispatches on the Format byte of the curve's data
// through this table; one entry per format, in format-index order. The
// operations trust the curve they are given (format below 19, arrays as long
// as their counts say): a reader must run SinewCurveIsWellFormed first. None
// of them allocates or keeps state.
//
// Quantised formats share their knot coding: stored knot q stands for
// q / OneOverKnotScale, and most formats keep only the upper 16 bits of that
// float.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Base/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace sinew {

using CurveBuilder = SinewCurveBuilder;

inline const SinewCurveDataHeader* CurveHeader(const SinewCurve2* curve)
{
    return static_cast<const SinewCurveDataHeader*>(curve->CurveData);
}

// Lays a curve's data record and arrays out one after another, each block at
// a multiple of 4. Without memory it only adds up the size, so that sizing
// and building share one description of every format.
class CurveLayout
{
public:
    explicit CurveLayout(char* memory)
        : memory_(memory)
    {
    }

    int32_t Size() const { return size_; }

    template <typename Record> Record* Place() { return static_cast<Record*>(Block(sizeof(Record))); }

    // Places count elements and points the array member at them; the member
    // is null while only sizing.
    template <typename T> void Array(SinewReferenceToArray<T>* member, int32_t count)
    {
        T* items = static_cast<T*>(Block(static_cast<int32_t>(sizeof(T)) * count));
        if (member) {
            member->Count = count;
            member->Items = count > 0 ? items : nullptr;
        }
    }

private:
    void* Block(int32_t bytes)
    {
        size_ = (size_ + 3) & ~3;
        void* at = memory_ ? memory_ + size_ : nullptr;
        size_ += bytes;
        return at;
    }

    char* memory_;
    int32_t size_ = 0;
};

// What a knot search answered, and the keys for which it answers the same:
// a search whose key lies in [Low, High) gives Knot again, where the key of
// a time is time x Scale (the search floors a scaled time, which a span of
// whole numbers absorbs). A player keeps it to test a new time without
// searching; a key outside the span proves nothing, so search again. The
// next knot's span follows on: knot Knot + 1 answers the keys from High up
// to NextHigh, so that playback moving on needs no search (an empty span,
// NextHigh = High, where there is no next knot).
struct KnotSpan
{
    int32_t Knot = 0;
    float Scale = 1.0f;
    float Low = -HUGE_VALF;
    float High = HUGE_VALF;
    float NextHigh = HUGE_VALF;
};

// Four curves of one format and dimension decoded side by side, lane l from
// curve l, for the players that sample four tracks at a time: what the
// format takes from each lane's curve once, so that a knot of four curves
// decodes by four-float arithmetic. Each format uses what it needs.
struct KnotLanes
{
    const void* Knots[LaneCount]; // each lane's stored knots
    const void* Controls[LaneCount]; // and its stored controls, from knot 0's
    Lanes KnotScale; // a stored knot times this is the knot
    Lanes HighestKey; // where the last knot's span ends
    Lanes Scales[SinewMaximumDimension]; // of each stored control component
    Lanes Offsets[SinewMaximumDimension];
};

struct CurveFormat
{
    const SinewDataTypeMember* TypeDefinition;
    const char* Name;
    int32_t (*GetDimension)(const SinewCurve2* curve);
    int32_t (*GetKnotCount)(const SinewCurve2* curve);
    int32_t (*FindKnot)(const SinewCurve2* curve, float time);
    // The knot search from a hint, the knot an earlier search answered: the
    // hint and the knot after it are tried first, so that playback rarely
    // searches at all. Answers exactly what FindKnot answers, with the span
    // of times over which the answer holds.
    KnotSpan (*FindKnotSpan)(const SinewCurve2* curve, float time, int32_t knotHint);
    // Writes count knots from first on (when knots is not null) and their
    // controls (when controls is not null); identity stands in for the value
    // of an identity curve.
    void (*ExtractKnotValues)(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float* identity);
    // Readies lane of the lanes for the curve, which has this format and a
    // dimension up to SinewMaximumDimension. Null (as the next) in the
    // formats without knots.
    void (*BindKnotLane)(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes);
    // For each lane of laneBits, knot index[lane] of its curve as
    // ExtractKnotValues decodes it, into that lane of knot and of
    // controls[0 .. dimension), with the key its span ends at (the search's
    // stored knot, the knot itself in float formats) in that lane of key. The
    // other lanes keep their values; a null output is not written.
    void (*ExtractKnotLanes)(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t dimension,
        Lanes* knot, Lanes* key, Lanes* controls);
    // Hooks for samples: on the samples before a B-spline fit, and on the
    // sample arrays handed to a curve builder. No format needs either; both do
    // nothing in every format.
    void (*PrepareSamples)(int32_t sampleCount, int32_t dimension, float* samples);
    void (*SetSamples)(SinewCurve2* curve, int32_t sampleCount, int32_t dimension, const float* transformedSamples);
    // Encodes real knots and controls, recomputing scales and offsets; false
    // (with a log line) when the knots cannot be quantised.
    bool (*SetKnotsAndControls)(
        SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls);
    // Adds the data record and its arrays for a curve of that many knots to
    // the layout, which sizes them or, given memory, places them there.
    void* (*AddDataSize)(CurveLayout& layout, int32_t knotCount, int32_t dimension);
    // Copies a curve of the same format and counts.
    void (*CopyFrom)(SinewCurve2* curve, const SinewCurve2* source);
    // Rewrites the stored values so that control component i becomes
    // old[swizzle[i]] * scales[i] + offsets[i].
    void (*ScaleOffsetSwizzle)(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle);
    // Checks the stored counts against each other; the file reader checks the
    // arrays against the bytes present.
    bool (*CountsAreConsistent)(const SinewCurve2* curve);
};

// The knot search without a hint.
template <typename Family> int32_t FindKnotFresh(const SinewCurve2* curve, float time)
{
    return Family::FindKnot(curve, time, -1).Knot;
}

inline void PrepareNoSamples(int32_t, int32_t, float*) { }
inline void SetNoSamples(SinewCurve2*, int32_t, int32_t, const float*) { }

// A table entry from a format family: a type with the operations as static
// functions of the same names.
template <typename Family>
constexpr CurveFormat MakeCurveFormat(const SinewDataTypeMember* typeDefinition, const char* name)
{
    return { typeDefinition, name, Family::Dimension, Family::KnotCount, FindKnotFresh<Family>, Family::FindKnot,
        Family::Extract, Family::BindLane, Family::ExtractLanes, PrepareNoSamples, SetNoSamples, Family::Encode,
        Family::LayOut, Family::Copy, Family::ScaleOffsetSwizzle, Family::Consistent };
}

extern const CurveFormat* const CurveFormats[SinewCurveFormatCount];

inline const CurveFormat& CurveFormatOf(const SinewCurve2* curve)
{
    return *CurveFormats[CurveHeader(curve)->Format];
}

template <typename Record> Record* CurveRecord(const SinewCurve2* curve)
{
    return static_cast<Record*>(curve->CurveData);
}

// The format entries, one per format index (defined by the format families).
extern const CurveFormat DaKeyframes32fFormat, DaK32fC32fFormat, DaIdentityFormat, DaConstant32fFormat,
    D3Constant32fFormat, D4Constant32fFormat, DaK16uC16uFormat, DaK8uC8uFormat, D4nK16uC15uFormat, D4nK8uC7uFormat,
    D3K16uC16uFormat, D3K8uC8uFormat, D9I1K16uC16uFormat, D9I3K16uC16uFormat, D9I1K8uC8uFormat, D9I3K8uC8uFormat,
    D3I1K32fC32fFormat, D3I1K16uC16uFormat, D3I1K8uC8uFormat;

// The largest stored value of a quantised element type.
template <typename Stored> constexpr float QuantisedMaximum()
{
    return sizeof(Stored) == 2 ? 65535.0f : 255.0f;
}

// The first stored knot later than the key, or count, by halving without a
// branch on the comparisons: knot times rarely fall the same way twice, so
// predicted branches only cost.
template <typename T> int32_t StoredKnotAfter(const T* knots, int32_t count, T key)
{
    const T* base = knots;
    int32_t length = count;
    while (length > 1) {
        const int32_t half = length / 2;
        base = base[half] <= key ? base + half : base;
        length -= half;
    }
    return static_cast<int32_t>(base - knots) + (*base <= key ? 1 : 0);
}

// Whether the knot search over a sorted array answers knot for the key: the
// knots before it are at or before the key and, unless it is the last knot,
// it is later than the key.
template <typename T> bool KnotAnswersKey(const T* knots, int32_t count, T key, int32_t knot)
{
    return (knot == 0 || knots[knot - 1] <= key) && (knot == count - 1 || key < knots[knot]);
}

// The knot search over any sorted knot array: the first knot later than the
// key, the last knot when none is, 0 when there are no knots. Runs of equal
// knots answer the index after the run. A hint (an earlier answer, or -1)
// and the knot after it are checked before searching: playback moves
// forwards a knot at a time, and the check proves the same answer.
template <typename T> int32_t SearchKnots(const T* knots, int32_t count, T key, int32_t hint = -1)
{
    if (count <= 0)
        return 0;
    if (hint >= 0 && hint < count) {
        if (KnotAnswersKey(knots, count, key, hint))
            return hint;
        if (hint + 1 < count && KnotAnswersKey(knots, count, key, hint + 1))
            return hint + 1;
    }
    int32_t after;
    if constexpr (std::is_integral_v<T>)
        after = StoredKnotAfter(knots, count, key);
    else
        after = static_cast<int32_t>(std::upper_bound(knots, knots + count, key) - knots);
    return std::min(after, count - 1);
}

// The span of a search's answer from the sorted keys of the knots: from the
// key of the knot before it up to its own, the first knot's from the lowest
// key and the last knot's to the highest; the next knot's likewise. A span
// that does not hold the key searched (knots out of order) is left empty.
template <typename T>
void SpanFromKeys(KnotSpan& span, const T* keys, int32_t count, float lowest, float highest, float searched)
{
    if (count <= 0)
        return;
    const auto endOf = [&](int32_t knot) { return knot < count - 1 ? static_cast<float>(keys[knot]) : highest; };
    span.Low = span.Knot > 0 ? static_cast<float>(keys[span.Knot - 1]) : lowest;
    span.High = span.NextHigh = endOf(span.Knot);
    if (!(span.Low <= searched && searched < span.High))
        span.High = span.NextHigh = span.Low;
    else if (span.Knot + 1 < count)
        span.NextHigh = endOf(span.Knot + 1);
}

// The search over float knots, whose keys are the times themselves, with
// the span of its answer.
inline KnotSpan SearchKnotSpan(const float* knots, int32_t count, float time, int32_t hint)
{
    KnotSpan span;
    span.Knot = SearchKnots(knots, count, time, hint);
    SpanFromKeys(span, knots, count, -HUGE_VALF, HUGE_VALF, time);
    return span;
}

// The float whose upper 16 bits are stored and lower 16 bits are zero.
inline float ExpandTruncatedScale(uint16_t truncated)
{
    const uint32_t bits = static_cast<uint32_t>(truncated) << 16;
    float scale;
    std::memcpy(&scale, &bits, sizeof(scale));
    return scale;
}

inline uint16_t TruncateScale(float scale)
{
    uint32_t bits;
    std::memcpy(&bits, &scale, sizeof(bits));
    return static_cast<uint16_t>(bits >> 16);
}

// A time as the search over stored knots sees it: scaled, floored, and cut to
// the width of the stored knots, so times outside the stored range wrap.
template <typename Stored> Stored QuantiseSearchTime(float time, float oneOverKnotScale)
{
    const float scaled = std::floor(time * oneOverKnotScale);
    if (!(std::fabs(scaled) < 9.0e18f))
        return 0;
    return static_cast<Stored>(static_cast<uint64_t>(static_cast<int64_t>(scaled)));
}

// Rounds a quantised value to the nearest stored integer, ties to even, after
// limiting it to the stored range.
inline uint32_t RoundQuantised(float value, float maximum)
{
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint32_t>(std::nearbyint(std::min(value, maximum)));
}

// The knot scale a quantised format stores for the given knots: the largest
// stored value over the last knot. Refuses (with a log line) knots that give
// no finite positive scale: none at all, or a last knot at or below 0.
bool ComputeOneOverKnotScale(int32_t knotCount, const float* knots, float maximum, float* oneOverKnotScale);

// Knots stored as integers: decode, search and encode through one scale.
template <typename Stored>
void DecodeKnots(const Stored* stored, int32_t first, int32_t count, float oneOverKnotScale, float* knots)
{
    const float knotScale = 1.0f / oneOverKnotScale;
    for (int32_t i = 0; i < count; ++i)
        knots[i] = static_cast<float>(stored[first + i]) * knotScale;
}

// The search over stored knots with the span of its answer. Only scaled
// times from 0 to the largest stored value can be in it: the search wraps
// the others into the stored width, where no span can follow them.
template <typename Stored>
KnotSpan FindQuantisedKnot(const Stored* stored, int32_t knotCount, float time, float oneOverKnotScale, int32_t hint)
{
    const Stored key = QuantiseSearchTime<Stored>(time, oneOverKnotScale);
    KnotSpan span;
    span.Knot = SearchKnots(stored, knotCount, key, hint);
    span.Scale = oneOverKnotScale;
    SpanFromKeys(span, stored, knotCount, 0.0f, QuantisedMaximum<Stored>() + 1.0f, time * oneOverKnotScale);
    return span;
}

template <typename Stored>
void EncodeKnots(const float* knots, int32_t knotCount, float oneOverKnotScale, Stored* stored)
{
    for (int32_t i = 0; i < knotCount; ++i) {
        const float scaled = knots[i] * oneOverKnotScale;
        stored[i] = static_cast<Stored>(RoundQuantised(scaled, QuantisedMaximum<Stored>()));
    }
}

// Scale and offset of one control component over all knots: the component's
// range spread over the stored values; a flat component gets scale 1.
struct ScaleOffset
{
    float Scale;
    float Offset;
};

template <typename Stored>
ScaleOffset RangeOfComponent(const float* controls, int32_t knotCount, int32_t stride, int32_t component)
{
    float minimum = controls[component];
    float maximum = controls[component];
    for (int32_t k = 1; k < knotCount; ++k) {
        minimum = std::min(minimum, controls[k * stride + component]);
        maximum = std::max(maximum, controls[k * stride + component]);
    }
    constexpr float step = 1.0f / QuantisedMaximum<Stored>();
    const float scale = (maximum - minimum) * step;
    return { scale == 0.0f ? 1.0f : scale, minimum };
}

template <typename Stored> Stored QuantiseComponent(float value, ScaleOffset range)
{
    return static_cast<Stored>(RoundQuantised((value - range.Offset) / range.Scale, QuantisedMaximum<Stored>()));
}

} // namespace sinew
