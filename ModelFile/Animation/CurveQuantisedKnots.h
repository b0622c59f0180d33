// What the quantised formats with a truncated knot scale share: knots stored
// as integers at the front of KnotsControls, found, decoded and encoded
// through the 16-bit OneOverKnotScaleTrunc, the copy of such a record, and
// what follows from a fixed number of KnotsControls entries per knot.
// Internal to the curve formats.
#pragma once

#include "ModelFile/Animation/CurveLanes.h"

namespace sinew {

// Record has OneOverKnotScaleTrunc and KnotsControls; each knot owns
// 1 + ValuesPerControl entries of KnotsControls.
template <typename Record, typename Stored> struct TruncatedKnots
{
    static float OneOverKnotScale(const Record* data) { return ExpandTruncatedScale(data->OneOverKnotScaleTrunc); }

    static KnotSpan FindKnot(const Record* data, int32_t knotCount, float time, int32_t hint)
    {
        return FindQuantisedKnot(data->KnotsControls.Items, knotCount, time, OneOverKnotScale(data), hint);
    }

    // The lane's knots, and controls from the knots' end on.
    static void BindLane(const Record* data, int32_t knotCount, int32_t lane, KnotLanes& lanes)
    {
        const Stored* stored = data->KnotsControls.Items;
        BindKnotsOfLane(lanes, lane, stored, stored + knotCount, 1.0f / OneOverKnotScale(data));
    }

    static void Decode(const Record* data, int32_t first, int32_t count, float* knots)
    {
        if (knots)
            DecodeKnots(data->KnotsControls.Items, first, count, OneOverKnotScale(data), knots);
    }

    static bool Encode(Record* data, int32_t knotCount, const float* knots)
    {
        float oneOverKnotScale;
        if (!ComputeOneOverKnotScale(knotCount, knots, QuantisedMaximum<Stored>(), &oneOverKnotScale))
            return false;
        data->OneOverKnotScaleTrunc = TruncateScale(oneOverKnotScale);
        EncodeKnots(knots, knotCount, OneOverKnotScale(data), data->KnotsControls.Items);
        return true;
    }
};

// Copies scalars and arrays of a record into one laid out for the same
// counts, keeping the target's own header and array pointers.
template <typename Record> void CopyQuantisedRecord(Record* to, const Record* from)
{
    const Record kept = *to;
    *to = *from;
    to->CurveDataHeader = kept.CurveDataHeader;
    to->KnotsControls = kept.KnotsControls;
    if (to->KnotsControls.Count > 0)
        std::memcpy(to->KnotsControls.Items, from->KnotsControls.Items,
            sizeof(*to->KnotsControls.Items) * static_cast<size_t>(to->KnotsControls.Count));
}

// The stored count of KnotsControls holds whole knots and its items exist.
template <typename Record> bool KnotsControlsArePresent(const Record* data, int32_t entriesPerKnot)
{
    const auto& array = data->KnotsControls;
    return array.Count >= 0 && (array.Count == 0 || array.Items != nullptr) && array.Count % entriesPerKnot == 0;
}

// A format whose record holds one array, KnotsControls, with the same number
// of entries for every knot: knot count, layout, copy and count check follow
// from that number alone.
template <typename Record_, int32_t EntriesPerKnot> struct KnotsControlsFormat
{
    using Record = Record_;

    static const Record* Data(const SinewCurve2* curve) { return CurveRecord<Record>(curve); }

    static int32_t KnotCount(const SinewCurve2* curve) { return Data(curve)->KnotsControls.Count / EntriesPerKnot; }

    static void* LayOut(CurveLayout& layout, int32_t knotCount, int32_t)
    {
        Record* data = layout.Place<Record>();
        layout.Array(data ? &data->KnotsControls : nullptr, EntriesPerKnot * knotCount);
        return data;
    }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        CopyQuantisedRecord(CurveRecord<Record>(curve), Data(source));
    }

    static bool Consistent(const SinewCurve2* curve) { return KnotsControlsArePresent(Data(curve), EntriesPerKnot); }
};

// Every knot's stored values are permuted alike: new value i = old value
// swizzle[i].
template <typename Stored>
void PermuteStoredControls(Stored* controls, int32_t knotCount, int32_t valuesPerControl, const int32_t* swizzle)
{
    for (int32_t k = 0; k < knotCount; ++k) {
        Stored* control = controls + k * valuesPerControl;
        Stored old[16];
        std::copy(control, control + valuesPerControl, old);
        for (int32_t i = 0; i < valuesPerControl; ++i)
            control[i] = old[swizzle[i]];
    }
}

// Per-component scales and offsets follow the permutation of the stored
// values and absorb the new scale and offset.
inline void ScaleOffsetSwizzleRanges(float* rangeScales, float* rangeOffsets, int32_t count, const float* scales,
    const float* offsets, const int32_t* swizzle)
{
    float oldScales[16];
    float oldOffsets[16];
    std::copy(rangeScales, rangeScales + count, oldScales);
    std::copy(rangeOffsets, rangeOffsets + count, oldOffsets);
    for (int32_t i = 0; i < count; ++i) {
        rangeScales[i] = oldScales[swizzle[i]] * scales[i];
        rangeOffsets[i] = oldOffsets[swizzle[i]] * scales[i] + offsets[i];
    }
}

// The same over the three axis scales and offsets of a record.
template <typename Record>
void ScaleOffsetSwizzleAxes(Record* data, const float* scales, const float* offsets, const int32_t* swizzle)
{
    float ranges[6];
    std::copy_n(data->ControlScales, 3, ranges);
    std::copy_n(data->ControlOffsets, 3, ranges + 3);
    ScaleOffsetSwizzleRanges(ranges, ranges + 3, 3, scales, offsets, swizzle);
    std::copy_n(ranges, 3, data->ControlScales);
    std::copy_n(ranges + 3, 3, data->ControlOffsets);
}

} // namespace sinew
