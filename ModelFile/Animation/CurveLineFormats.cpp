// Points that move along a straight line: each control is one number, the
// position along the line's principal direction, stored as a float or
// quantised to 16 or 8 bits.
#include "ModelFile/Animation/CurveQuantisedKnots.h"

#include <type_traits>

namespace sinew {

namespace {

// Starting bound for the extremes in FitLine: lo begins at +FarAway and hi at -FarAway, so the
// first projection of smaller magnitude replaces both.
constexpr float FarAway = 1.9140881e38f;

float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The line through the points: its direction by power iteration on the
// points' covariance, then scales and offsets so that 0 and 1 are the two
// extreme projections.
void FitLine(const float* points, int32_t count, float* scales, float* offsets)
{
    // count must be above 0, since it divides the mean and the covariance, and the fallback below
    // reads the first point. Encode returns before calling when there are no knots.
    float mean[3] = { 0.0f, 0.0f, 0.0f };
    for (int32_t k = 0; k < count; ++k)
        for (int32_t i = 0; i < 3; ++i)
            mean[i] += points[k * 3 + i];
    for (float& m : mean)
        m /= static_cast<float>(count);

    float covariance[3][3] = {};
    for (int32_t k = 0; k < count; ++k)
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j)
                covariance[i][j] += (points[k * 3 + i] - mean[i]) * (points[k * 3 + j] - mean[j]);
    for (auto& row : covariance)
        for (float& c : row)
            c /= static_cast<float>(count);

    // The start has a different weight on each axis, and repeated multiplication by the covariance
    // turns it towards the axis of greatest spread. Coincident points give a zero covariance, so
    // the direction becomes zero at the first step and stays zero.
    float direction[3] = { 1.0f, 2.0f, 3.0f };
    for (int32_t step = 0; step < 25; ++step) {
        float next[3];
        for (int32_t i = 0; i < 3; ++i)
            next[i] = Dot(covariance[i], direction);
        const float length = std::sqrt(Dot(next, next));
        for (int32_t i = 0; i < 3; ++i)
            direction[i] = length > 0.00001f ? next[i] / length : 0.0f;
    }

    float lo = FarAway;
    float hi = -FarAway;
    for (int32_t k = 0; k < count; ++k) {
        lo = std::min(lo, Dot(direction, points + k * 3));
        hi = std::max(hi, Dot(direction, points + k * 3));
    }
    // Points (0,0,0) and (2,0,0) have mean (1,0,0) and direction (1,0,0), so lo is 0 and hi is 2.
    // The scales become (2,0,0) and the offsets (0,0,0): position 0 gives the first point and
    // position 1 the second.
    if (lo != hi) {
        // How far the mean lies beyond the lowest projection; stepping back by it from the mean
        // puts the offsets on the line at position 0.
        const float along = Dot(direction, mean) - lo;
        for (int32_t i = 0; i < 3; ++i) {
            scales[i] = direction[i] * (hi - lo);
            offsets[i] = mean[i] - along * direction[i];
        }
    } else {
        // All projections are equal, as for a single point or coincident ones. Scales of 1 rather
        // than 0 keep the squared length that Encode divides by at 3, and a point equal to the
        // first then encodes as 0.
        for (int32_t i = 0; i < 3; ++i) {
            scales[i] = 1.0f;
            offsets[i] = points[i];
        }
    }
}

// One array holds the knots and, after them, one position per knot. Encode fits the line and
// projects each control onto it, dropping any distance from the line; Extract and ExtractLanes
// rebuild three components from the position through ControlScales and ControlOffsets.
template <typename Stored> struct Line : KnotsControlsFormat<SinewCurveDataD3Scaled<Stored>, 2>
{
    using Base = KnotsControlsFormat<SinewCurveDataD3Scaled<Stored>, 2>;
    using Base::Data;
    using Base::KnotCount;
    using typename Base::Record;
    using Knots = TruncatedKnots<Record, Stored>;
    static constexpr bool StoresFloats = std::is_same_v<Stored, float>;

    // The decoded dimension, although only one number is stored per control.
    static int32_t Dimension(const SinewCurve2*) { return 3; }

    // Float knots are searched as they lie in the array; quantised ones go through Knots, which
    // also needs the record.
    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        if constexpr (StoresFloats)
            return SearchKnotSpan(Data(curve)->KnotsControls.Items, KnotCount(curve), time, hint);
        else
            return Knots::FindKnot(Data(curve), KnotCount(curve), time, hint);
    }

    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = Data(curve);
        if constexpr (StoresFloats) {
            if (knots)
                std::copy_n(data->KnotsControls.Items + first, count, knots);
        } else {
            Knots::Decode(data, first, count, knots);
        }
        if (!controls)
            return;
        // Controls start after all the knots, not after the requested ones: with 5 knots and first
        // 2, reading begins at item 7.
        const Stored* stored = data->KnotsControls.Items + KnotCount(curve) + first;
        for (int32_t k = 0; k < count; ++k)
            for (int32_t i = 0; i < 3; ++i)
                controls[k * 3 + i] = static_cast<float>(stored[k]) * data->ControlScales[i] + data->ControlOffsets[i];
    }

    // Stores once per lane what Extract would look up in the record, so that ExtractLanes needs
    // only the KnotLanes. It must therefore run for a lane before that lane is decoded.
    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = Data(curve);
        if constexpr (StoresFloats) {
            const float* stored = data->KnotsControls.Items;
            BindKnotsOfLane(lanes, lane, stored, stored + KnotCount(curve), 1.0f);
        } else {
            Knots::BindLane(data, KnotCount(curve), lane, lanes);
        }
        ScaleOffsetOfLane(lanes, lane, 3, data->ControlScales, data->ControlOffsets);
    }

    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t, Lanes* knot,
        Lanes* key, Lanes* controls)
    {
        // Called even when neither knot nor key is wanted, because its result also masks the
        // controls below.
        const LaneResults results = KnotAndKeyLanes<Stored>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        // The stride is 1 whatever the dimension, as each knot has a single stored position; that
        // one register then feeds all three components.
        const Lanes along = LaneRows<Stored>(lanes.Controls, index, 1, laneBits).Floats(0);
        for (int32_t i = 0; i < 3; ++i)
            results.Keep(&controls[i], along * lanes.Scales[i] + lanes.Offsets[i]);
    }

    // Answers false only when the quantised knots cannot be encoded, and then leaves the controls,
    // scales and offsets unwritten.
    static bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        if constexpr (StoresFloats)
            std::copy_n(knots, knotCount, data->KnotsControls.Items);
        else if (!Knots::Encode(data, knotCount, knots))
            return false;
        // FitLine cannot take an empty set of points. The record's scales and offsets stay as they
        // were.
        if (knotCount <= 0)
            return true;
        float scales[3], offsets[3];
        FitLine(controls, knotCount, scales, offsets);
        // The scales are the direction times the line's length, so the dot product below carries
        // that length twice. With scales (2,0,0) and offsets 0, the point (1,0,0) gives 2 / 4 =
        // 0.5, halfway along.
        const float lengthSquared = Dot(scales, scales);
        // The readers find the controls at KnotCount(curve), so knotCount must equal the count the
        // record was laid out with.
        Stored* stored = data->KnotsControls.Items + knotCount;
        for (int32_t k = 0; k < knotCount; ++k) {
            const float* point = controls + k * 3;
            const float relative[3] = { point[0] - offsets[0], point[1] - offsets[1], point[2] - offsets[2] };
            const float along = Dot(relative, scales) / lengthSquared;
            if constexpr (StoresFloats)
                stored[k] = along;
            else
                stored[k] = static_cast<Stored>(
                    RoundQuantised(along * QuantisedMaximum<Stored>(), QuantisedMaximum<Stored>()));
        }
        // The quantised maximum is folded into the stored scales, so decoding is one multiply and
        // one add per component. If the maximum is 255 and the line's scale 2, the stored scale is
        // 2 / 255, and a stored 255 decodes to 2 plus the offset. The projection above needs the
        // scales before this division.
        for (int32_t i = 0; i < 3; ++i) {
            data->ControlScales[i] = StoresFloats ? scales[i] : scales[i] * (1.0f / QuantisedMaximum<Stored>());
            data->ControlOffsets[i] = offsets[i];
        }
        return true;
    }

    // The stored positions along the line stay; the line itself moves.
    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
    {
        // Any other dimension leaves the curve unchanged.
        if (dimension != 3)
            return;
        ScaleOffsetSwizzleAxes(CurveRecord<Record>(curve), scales, offsets, swizzle);
    }
};

} // namespace

// Knots and positions share one array, so a single Stored type sets the width of both.
const CurveFormat D3I1K32fC32fFormat = MakeCurveFormat<Line<float>>(SinewCurveDataD3I1K32fC32fType, "D3I1K32fC32f");
const CurveFormat D3I1K16uC16uFormat = MakeCurveFormat<Line<uint16_t>>(SinewCurveDataD3I1K16uC16uType, "D3I1K16uC16u");
const CurveFormat D3I1K8uC8uFormat = MakeCurveFormat<Line<uint8_t>>(SinewCurveDataD3I1K8uC8uType, "D3I1K8uC8u");

} // namespace sinew
