// The formats that store plain floats: keyframes, knots with controls,
// identity and the three constants.
#include "ModelFile/Animation/CurveLanes.h"

namespace sinew {

namespace {

// Formats whose knot search always answers 0, whatever the time.
struct NoKnots
{
    static KnotSpan FindKnot(const SinewCurve2*, float, int32_t) { return {}; }
    // Null function pointers of the types CurveFormat declares: the formats built on this struct
    // have no decoding of four curves at once.
    static constexpr decltype(CurveFormat::BindKnotLane) BindLane = nullptr;
    static constexpr decltype(CurveFormat::ExtractKnotLanes) ExtractLanes = nullptr;
};

// A negative count fails, a count of 0 passes even with a null pointer, and a positive count needs
// a pointer. Only presence is checked, not how much memory lies behind it.
bool ArrayIsPresent(const SinewReferenceToArray<float>& array)
{
    return array.Count >= 0 && (array.Count == 0 || array.Items != nullptr);
}

// Constant and identity curves may be built without controls; their values
// then stay as laid out.
void CopyFloats(float* to, const float* from, int32_t count)
{
    // The count is tested before the cast, since a negative one would turn into a huge size. The
    // two ranges must not overlap.
    if (count > 0 && to && from)
        std::memcpy(to, from, sizeof(float) * static_cast<size_t>(count));
}

// Component i of every control becomes old[swizzle[i]] * scales[i] + offsets[i].
void ScaleOffsetSwizzleControls(float* controls, int32_t controlCount, int32_t dimension, const float* scales,
    const float* offsets, const int32_t* swizzle)
{
    for (int32_t k = 0; k < controlCount; ++k) {
        float* control = controls + k * dimension;
        // The control is copied first because a swizzle may read a component already overwritten.
        // With swizzle {1, 0}, scales 1 and offsets 0, (3, 5) becomes (5, 3); in place it would
        // end as (5, 5). The copy has room for 16 components, so dimension must not exceed that,
        // and each swizzle entry must be from 0 to dimension - 1.
        float old[16];
        CopyFloats(old, control, dimension);
        for (int32_t i = 0; i < dimension; ++i)
            control[i] = old[swizzle[i]] * scales[i] + offsets[i];
    }
}

// The same for every control of a record's Controls array.
template <typename Record>
void ScaleOffsetSwizzleControlArray(
    SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
{
    Record* data = CurveRecord<Record>(curve);
    // The dimension must not be 0, as it divides the number of values: 12 values at dimension 3
    // are 4 controls.
    ScaleOffsetSwizzleControls(
        data->Controls.Items, data->Controls.Count / dimension, dimension, scales, offsets, swizzle);
}

// Keyframed: one control per sample frame, no knots.
struct Keyframes : NoKnots
{
    using Record = SinewCurveDataDaKeyframes32f;

    // Stored in the record, because the array's length alone is ambiguous: 12 values could be 4
    // frames of 3 or 3 frames of 4.
    static int32_t Dimension(const SinewCurve2* curve) { return CurveRecord<Record>(curve)->Dimension; }

    // The number of frames. A dimension of 0 answers 0 instead of dividing by it.
    static int32_t KnotCount(const SinewCurve2* curve)
    {
        const Record* data = CurveRecord<Record>(curve);
        return data->Dimension > 0 ? data->Controls.Count / data->Dimension : 0;
    }

    // The knots argument is ignored and its memory left untouched, as no times are stored. With
    // dimension 3, first 2 and count 2 copy values 6 to 11.
    static void Extract(const SinewCurve2* curve, int32_t first, int32_t count, float*, float* controls, const float*)
    {
        const Record* data = CurveRecord<Record>(curve);
        if (controls)
            CopyFloats(controls, data->Controls.Items + first * data->Dimension, count * data->Dimension);
    }

    // The dimension is set here, not in LayOut, and every reader depends on it. The copy is
    // bounded by the array as laid out, so a larger knotCount cannot write past it; null controls
    // leave the values as they are.
    static bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float*, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        data->Dimension = static_cast<int16_t>(dimension);
        CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, knotCount * dimension));
        return true;
    }

    static void* LayOut(CurveLayout& layout, int32_t knotCount, int32_t dimension)
    {
        Record* data = layout.Place<Record>();
        // Place may answer null; the array is still requested with the same length, only without a
        // field to fill.
        layout.Array(data ? &data->Controls : nullptr, knotCount * dimension);
        return data;
    }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        Record* to = CurveRecord<Record>(curve);
        const Record* from = CurveRecord<Record>(source);
        to->Dimension = from->Dimension;
        // The destination's count sets the length, so the source must hold at least as many
        // values. The destination's own count and pointer are kept.
        CopyFloats(to->Controls.Items, from->Controls.Items, to->Controls.Count);
    }

    static constexpr auto ScaleOffsetSwizzle = ScaleOffsetSwizzleControlArray<Record>;

    static bool Consistent(const SinewCurve2* curve)
    {
        const Record* data = CurveRecord<Record>(curve);
        if (!ArrayIsPresent(data->Controls) || data->Dimension < 0)
            return false;
        // Dimension 0 is settled before the remainder is taken, which would divide by it. At
        // dimension 3, 12 values pass and 13 fail; at dimension 0 only an empty array passes.
        return data->Dimension == 0 ? data->Controls.Count == 0 : data->Controls.Count % data->Dimension == 0;
    }
};

// Real knots and real controls: the format the evaluators read in place.
struct KnotsControls
{
    using Record = SinewCurveDataDaK32fC32f;

    // Not stored but derived from the two lengths: 12 control values over 4 knots give 3. Without
    // knots the answer is 0, whatever the controls hold.
    static int32_t Dimension(const SinewCurve2* curve)
    {
        const Record* data = CurveRecord<Record>(curve);
        return data->Knots.Count > 0 ? data->Controls.Count / data->Knots.Count : 0;
    }

    static int32_t KnotCount(const SinewCurve2* curve) { return CurveRecord<Record>(curve)->Knots.Count; }

    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        const Record* data = CurveRecord<Record>(curve);
        return SearchKnotSpan(data->Knots.Items, data->Knots.Count, time, hint);
    }

    // The same range is taken from both arrays, in floats for the knots and in whole controls for
    // the controls, hence the two factors of dimension below. Either output may be null.
    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = CurveRecord<Record>(curve);
        const int32_t dimension = Dimension(curve);
        if (knots)
            CopyFloats(knots, data->Knots.Items + first, count);
        if (controls)
            CopyFloats(controls, data->Controls.Items + first * dimension, count * dimension);
    }

    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = CurveRecord<Record>(curve);
        // No scales or offsets are bound, since ExtractLanes hands on the stored controls without
        // arithmetic.
        BindKnotsOfLane(lanes, lane, data->Knots.Items, data->Controls.Items, 1.0f);
    }

    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t dimension,
        Lanes* knot, Lanes* key, Lanes* controls)
    {
        const LaneResults results = KnotAndKeyLanes<float>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        // Each row starts at the lane's own knot, dimension values per knot: at index 2 and
        // dimension 3 it starts at value 6, and component 1 is value 7. One dimension serves all
        // four lanes, so their curves must agree on it.
        const LaneRows<float> rows(lanes.Controls, index, dimension, laneBits);
        for (int32_t j = 0; j < dimension; ++j)
            results.Keep(&controls[j], rows.Floats(j));
    }

    static bool Encode(
        SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        // Each array is bounded by its own laid-out count. The counts themselves are not changed,
        // so the dimension readers see is the one given to LayOut.
        CopyFloats(data->Knots.Items, knots, std::min(data->Knots.Count, knotCount));
        CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, knotCount * dimension));
        return true;
    }

    static void* LayOut(CurveLayout& layout, int32_t knotCount, int32_t dimension)
    {
        Record* data = layout.Place<Record>();
        // The ratio of these two lengths is the only trace of the dimension, so both must come
        // from the same knotCount.
        layout.Array(data ? &data->Knots : nullptr, knotCount);
        layout.Array(data ? &data->Controls : nullptr, knotCount * dimension);
        return data;
    }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        Record* to = CurveRecord<Record>(curve);
        const Record* from = CurveRecord<Record>(source);
        // Lengths come from the destination, so it must have been laid out for the source's shape:
        // knots and dimension alike.
        CopyFloats(to->Knots.Items, from->Knots.Items, to->Knots.Count);
        CopyFloats(to->Controls.Items, from->Controls.Items, to->Controls.Count);
    }

    static constexpr auto ScaleOffsetSwizzle = ScaleOffsetSwizzleControlArray<Record>;

    static bool Consistent(const SinewCurve2* curve)
    {
        const Record* data = CurveRecord<Record>(curve);
        if (!ArrayIsPresent(data->Knots) || !ArrayIsPresent(data->Controls))
            return false;
        // Controls must divide evenly among the knots, or the derived dimension would be cut
        // short. The test for 0 knots comes first to avoid a remainder by zero, and it accepts any
        // number of controls.
        return data->Knots.Count == 0 || data->Controls.Count % data->Knots.Count == 0;
    }
};

// Identity: no knots; the caller's identity vector is the value.
struct Identity : NoKnots
{
    using Record = SinewCurveDataDaIdentity;

    static int32_t Dimension(const SinewCurve2* curve) { return CurveRecord<Record>(curve)->Dimension; }

    // No knots are stored, yet Extract still gives a value.
    static int32_t KnotCount(const SinewCurve2*) { return 0; }

    static void Extract(
        const SinewCurve2* curve, int32_t, int32_t count, float* knots, float* controls, const float* identity)
    {
        // A time is written only when exactly one knot is asked for; with any other count the
        // knots are left untouched.
        if (knots && count == 1)
            knots[0] = 0.0f;
        // One control is written whatever count says. The identity vector must have at least as
        // many values as the curve's dimension.
        CopyFloats(controls, identity, Dimension(curve));
    }

    // The controls passed in are ignored: the dimension is all that such a curve keeps.
    static bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float*)
    {
        CurveRecord<Record>(curve)->Dimension = static_cast<int16_t>(dimension);
        return true;
    }

    static void* LayOut(CurveLayout& layout, int32_t, int32_t) { return layout.Place<Record>(); }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        CurveRecord<Record>(curve)->Dimension = CurveRecord<Record>(source)->Dimension;
    }

    // There are no stored values to transform, so the curve stays an identity.
    static void ScaleOffsetSwizzle(SinewCurve2*, int32_t, const float*, const float*, const int32_t*) { }

    static bool Consistent(const SinewCurve2* curve) { return Dimension(curve) >= 0; }
};

// One control of any dimension, knot time 0.
struct Constant : NoKnots
{
    using Record = SinewCurveDataDaConstant32f;

    // The array is a single control, so its length is the dimension.
    static int32_t Dimension(const SinewCurve2* curve) { return CurveRecord<Record>(curve)->Controls.Count; }

    static int32_t KnotCount(const SinewCurve2*) { return 1; }

    // The range is ignored: one time of 0 and one control are written whatever first and count
    // say.
    static void Extract(const SinewCurve2* curve, int32_t, int32_t, float* knots, float* controls, const float*)
    {
        const Record* data = CurveRecord<Record>(curve);
        if (knots)
            knots[0] = 0.0f;
        if (controls)
            CopyFloats(controls, data->Controls.Items, data->Controls.Count);
    }

    static bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        // The shorter length wins: dimension 3 into an array of 4 writes three values and leaves
        // the fourth.
        CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, dimension));
        return true;
    }

    static void* LayOut(CurveLayout& layout, int32_t, int32_t dimension)
    {
        Record* data = layout.Place<Record>();
        layout.Array(data ? &data->Controls : nullptr, dimension);
        return data;
    }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        Record* to = CurveRecord<Record>(curve);
        // Copying no dimension is enough, as the destination's array length already is its
        // dimension; the source must be at least as long.
        CopyFloats(to->Controls.Items, CurveRecord<Record>(source)->Controls.Items, to->Controls.Count);
    }

    // With the curve's own dimension passed in, the shared function finds exactly one control,
    // since the array length divided by itself is 1.
    static constexpr auto ScaleOffsetSwizzle = ScaleOffsetSwizzleControlArray<Record>;

    static bool Consistent(const SinewCurve2* curve) { return ArrayIsPresent(CurveRecord<Record>(curve)->Controls); }
};

// One control of a fixed dimension held in the record itself.
template <int N> struct FixedConstant : Constant
{
    using Record = SinewCurveDataDnConstant32f<N>;

    // KnotCount and the knot search are inherited from Constant. The functions that touch the
    // record are declared again, because those of Constant are bound to its own Record, where
    // Controls is a counted array instead of N floats in place.
    static int32_t Dimension(const SinewCurve2*) { return N; }

    static void Extract(const SinewCurve2* curve, int32_t, int32_t, float* knots, float* controls, const float*)
    {
        if (knots)
            knots[0] = 0.0f;
        if (controls)
            CopyFloats(controls, CurveRecord<Record>(curve)->Controls, N);
    }

    static bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float* controls)
    {
        // Neither the record's N values nor the given dimension is exceeded: with N = 4 and
        // dimension 3, the fourth value stays as it was.
        CopyFloats(CurveRecord<Record>(curve)->Controls, controls, std::min(N, dimension));
        return true;
    }

    static void* LayOut(CurveLayout& layout, int32_t, int32_t) { return layout.Place<Record>(); }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        CopyFloats(CurveRecord<Record>(curve)->Controls, CurveRecord<Record>(source)->Controls, N);
    }

    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
    {
        // One control, cut to N components. The swizzle must stay below the smaller of N and
        // dimension, since only that many old values are copied before the change.
        ScaleOffsetSwizzleControls(
            CurveRecord<Record>(curve)->Controls, 1, std::min(N, dimension), scales, offsets, swizzle);
    }

    // There is no count or pointer to check, as the values lie in the record and N is fixed by the
    // type.
    static bool Consistent(const SinewCurve2*) { return true; }
};

} // namespace

const CurveFormat DaKeyframes32fFormat = MakeCurveFormat<Keyframes>(SinewCurveDataDaKeyframes32fType, "DaKeyframes32f");
const CurveFormat DaK32fC32fFormat = MakeCurveFormat<KnotsControls>(SinewCurveDataDaK32fC32fType, "DaK32fC32f");
const CurveFormat DaIdentityFormat = MakeCurveFormat<Identity>(SinewCurveDataDaIdentityType, "DaIdentity");
const CurveFormat DaConstant32fFormat = MakeCurveFormat<Constant>(SinewCurveDataDaConstant32fType, "DaConstant32f");
// N must match the record type named beside it, as it sets both the record's size and the
// dimension answered.
const CurveFormat D3Constant32fFormat
    = MakeCurveFormat<FixedConstant<3>>(SinewCurveDataD3Constant32fType, "D3Constant32f");
const CurveFormat D4Constant32fFormat
    = MakeCurveFormat<FixedConstant<4>>(SinewCurveDataD4Constant32fType, "D4Constant32f");

} // namespace sinew
