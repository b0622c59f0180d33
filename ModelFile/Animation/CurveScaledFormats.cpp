// The quantised formats whose controls are stored values times a scale plus
// an offset: vectors of any dimension, 3-vectors, and uniform or diagonal
// scale matrices, each in 16-bit and 8-bit form.
#include "ModelFile/Animation/CurveQuantisedKnots.h"

namespace sinew {

namespace {

// Any dimension d: ControlScaleOffsets holds d scales, then d offsets.
template <typename Stored> struct AnyDimension
{
    using Record = SinewCurveDataDaScaled<Stored>;
    using Knots = TruncatedKnots<Record, Stored>;

    static const Record* Data(const SinewCurve2* curve) { return CurveRecord<Record>(curve); }

    // The dimension is not stored as such: it follows from the scales and offsets, one of each per
    // component.
    static int32_t Dimension(const SinewCurve2* curve) { return Data(curve)->ControlScaleOffsets.Count / 2; }

    // Each knot owns one knot integer and d values: 40 entries at dimension 3 are 10 knots. At
    // dimension 0 the divisor is still 1.
    static int32_t KnotCount(const SinewCurve2* curve)
    {
        return Data(curve)->KnotsControls.Count / (Dimension(curve) + 1);
    }

    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        return Knots::FindKnot(Data(curve), KnotCount(curve), time, hint);
    }

    // Values are stored knot by knot, so i % d names the component: at d = 3, i = 4 is component 1
    // of the second knot asked for. With d = 0 the loop does not run, and the remainder is never
    // taken.
    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = Data(curve);
        Knots::Decode(data, first, count, knots);
        if (!controls)
            return;
        const int32_t d = Dimension(curve);
        const float* scales = data->ControlScaleOffsets.Items;
        const float* offsets = scales + d;
        const Stored* stored = data->KnotsControls.Items + KnotCount(curve) + first * d;
        for (int32_t i = 0; i < count * d; ++i)
            controls[i] = static_cast<float>(stored[i]) * scales[i % d] + offsets[i % d];
    }

    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = Data(curve);
        Knots::BindLane(data, KnotCount(curve), lane, lanes);
        const int32_t d = std::min(Dimension(curve), SinewMaximumDimension);
        ScaleOffsetOfLane(lanes, lane, d, data->ControlScaleOffsets.Items, data->ControlScaleOffsets.Items + d);
    }

    // The same formula as in Extract, applied per component across the lanes. The scales and
    // offsets come from BindLane, which must have filled the lanes before.
    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t dimension,
        Lanes* knot, Lanes* key, Lanes* controls)
    {
        const LaneResults results = KnotAndKeyLanes<Stored>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        const LaneRows<Stored> rows(lanes.Controls, index, dimension, laneBits);
        for (int32_t j = 0; j < dimension; ++j)
            results.Keep(&controls[j], rows.Floats(j) * lanes.Scales[j] + lanes.Offsets[j]);
    }

    // Writes through arrays that LayOut must have sized for the same knotCount and dimension. The
    // knots go first because they can fail, and a failure there leaves the record as it was.
    static bool Encode(
        SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        if (!Knots::Encode(data, knotCount, knots))
            return false;
        Stored* stored = data->KnotsControls.Items + knotCount;
        for (int32_t j = 0; j < dimension; ++j) {
            // The range is taken over all knots before any value of the component is quantised,
            // since they all share one scale and offset. With 4 knots at dimension 2, component 1
            // of knot 2 lands in stored[5], which is entry 9 of KnotsControls.
            const ScaleOffset range = RangeOfComponent<Stored>(controls, knotCount, dimension, j);
            data->ControlScaleOffsets.Items[j] = range.Scale;
            data->ControlScaleOffsets.Items[dimension + j] = range.Offset;
            for (int32_t k = 0; k < knotCount; ++k)
                stored[k * dimension + j] = QuantiseComponent<Stored>(controls[k * dimension + j], range);
        }
        return true;
    }

    // Place may give null; the arrays are then still requested with the same sizes and in the same
    // order. For 5 knots at dimension 3 that is 6 floats and 20 stored integers.
    static void* LayOut(CurveLayout& layout, int32_t knotCount, int32_t dimension)
    {
        Record* data = layout.Place<Record>();
        layout.Array(data ? &data->ControlScaleOffsets : nullptr, 2 * dimension);
        layout.Array(data ? &data->KnotsControls : nullptr, (dimension + 1) * knotCount);
        return data;
    }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        Record* to = CurveRecord<Record>(curve);
        // CopyQuantisedRecord overwrites everything except the header and KnotsControls, so this
        // second array has to be saved and put back. Otherwise the copy would point at the
        // source's scales and offsets.
        const auto kept = to->ControlScaleOffsets;
        CopyQuantisedRecord(to, Data(source));
        to->ControlScaleOffsets = kept;
        // The count is the target's, so both records must be laid out for the same dimension; a
        // negative count copies nothing.
        std::copy_n(Data(source)->ControlScaleOffsets.Items, std::max(kept.Count, 0), kept.Items);
    }

    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
    {
        Record* data = CurveRecord<Record>(curve);
        const int32_t d = Dimension(curve);
        if (d != dimension)
            return;
        // The stored integers keep their values and only move; the ranges take up the change. With
        // scale 0.5 and offset 1, a stored 4 means 3. Scaling by 2 and adding 1 gives range scale
        // 1 and offset 3, so the same 4 now means 7. Both helpers use local arrays of 16 elements,
        // so d must not exceed 16.
        float* ranges = data->ControlScaleOffsets.Items;
        ScaleOffsetSwizzleRanges(ranges, ranges + d, d, scales, offsets, swizzle);
        const int32_t knotCount = KnotCount(curve);
        PermuteStoredControls(data->KnotsControls.Items + knotCount, knotCount, d, swizzle);
    }

    // The ranges are checked first because the dimension derives from their count. A count of -2
    // would give dimension -1 and so 0 entries per knot, by which KnotsControlsArePresent would
    // then divide.
    static bool Consistent(const SinewCurve2* curve)
    {
        const Record* data = Data(curve);
        const auto& ranges = data->ControlScaleOffsets;
        if (ranges.Count < 0 || ranges.Count % 2 != 0 || (ranges.Count > 0 && ranges.Items == nullptr))
            return false;
        return KnotsControlsArePresent(data, Dimension(curve) + 1);
    }
};

// Three stored values per knot with a scale and offset each, placed at the
// given components of the control: a 3-vector, or the diagonal of a 3x3.
template <typename Stored, int Dimension_> struct ThreeAxes : KnotsControlsFormat<SinewCurveDataD3Scaled<Stored>, 4>
{
    using Base = KnotsControlsFormat<SinewCurveDataD3Scaled<Stored>, 4>;
    using Base::Data;
    using Base::KnotCount;
    using typename Base::Record;
    using Knots = TruncatedKnots<Record, Stored>;
    static constexpr int32_t Stride = Dimension_ == 3 ? 1 : 4; // 0, 1, 2 or 0, 4, 8

    static int32_t Dimension(const SinewCurve2*) { return Dimension_; }

    // The knot search does not depend on Dimension_: only the controls differ between vector and
    // matrix.
    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        return Knots::FindKnot(Data(curve), KnotCount(curve), time, hint);
    }

    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = Data(curve);
        Knots::Decode(data, first, count, knots);
        if (!controls)
            return;
        const Stored* stored = data->KnotsControls.Items + KnotCount(curve) + first * 3;
        for (int32_t k = 0; k < count; ++k) {
            // Reading advances by 3 values per knot but writing by Dimension_ floats. For the
            // matrix, axis 2 of the second knot goes from stored[5] to controls[17].
            float* control = controls + k * Dimension_;
            // Only the diagonal is stored, so the other six elements must be cleared; a 3-vector
            // is overwritten in full and skips this.
            if constexpr (Dimension_ == 9)
                std::fill_n(control, 9, 0.0f);
            for (int32_t j = 0; j < 3; ++j)
                control[j * Stride]
                    = static_cast<float>(stored[k * 3 + j]) * data->ControlScales[j] + data->ControlOffsets[j];
        }
    }

    // Slots 0 to 2 are indexed by axis, not by element of the control, and ExtractLanes reads them
    // the same way.
    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = Data(curve);
        Knots::BindLane(data, KnotCount(curve), lane, lanes);
        ScaleOffsetOfLane(lanes, lane, 3, data->ControlScales, data->ControlOffsets);
    }

    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t, Lanes* knot,
        Lanes* key, Lanes* controls)
    {
        const LaneResults results = KnotAndKeyLanes<Stored>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        const LaneRows<Stored> rows(lanes.Controls, index, 3, laneBits);
        // Clears the elements off the diagonal: 1, 2, 3, 5, 6 and 7 for the matrix. For the vector
        // Stride is 1, the remainder is always 0 and nothing is cleared.
        for (int32_t j = 0; j < Dimension_; ++j)
            if (j % Stride != 0)
                results.Keep(&controls[j], Lanes {});
        for (int32_t j = 0; j < 3; ++j)
            results.Keep(&controls[j * Stride], rows.Floats(j) * lanes.Scales[j] + lanes.Offsets[j]);
    }

    // Takes its input at the same elements that Extract fills. For a matrix the six others are not
    // read, so whatever they hold is lost and comes back as 0.
    static bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        if (!Knots::Encode(data, knotCount, knots))
            return false;
        // Each knot's three values stay together, behind all the knots. A value must be quantised
        // with the range of its own axis, because decoding pairs them by j.
        Stored* stored = data->KnotsControls.Items + knotCount;
        for (int32_t j = 0; j < 3; ++j) {
            const ScaleOffset range = RangeOfComponent<Stored>(controls, knotCount, Dimension_, j * Stride);
            data->ControlScales[j] = range.Scale;
            data->ControlOffsets[j] = range.Offset;
            for (int32_t k = 0; k < knotCount; ++k)
                stored[k * 3 + j] = QuantiseComponent<Stored>(controls[k * Dimension_ + j * Stride], range);
        }
        return true;
    }

    // A diagonal matrix may only be permuted within its diagonal: the
    // arguments are read at elements 0, 4 and 8 and name elements.
    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
    {
        if (dimension != Dimension_)
            return;
        float axisScales[3], axisOffsets[3];
        int32_t axisSwizzle[3];
        for (int32_t j = 0; j < 3; ++j) {
            axisScales[j] = scales[j * Stride];
            axisOffsets[j] = offsets[j * Stride];
            // Turns element numbers into axis numbers: for the matrix, element 8 is axis 2.
            axisSwizzle[j] = swizzle[j * Stride] / Stride;
            // The remainder test catches elements off the diagonal that the division would hide: 3
            // / 4 is 0, a valid axis, but 3 % 4 is not 0. It also catches -1, which divides to 0
            // as well. All three axes are tested before the record is touched, so a refused
            // swizzle changes nothing.
            if (axisSwizzle[j] < 0 || axisSwizzle[j] > 2 || swizzle[j * Stride] % Stride != 0)
                return;
        }
        Record* data = CurveRecord<Record>(curve);
        // Ranges and stored values must be permuted by the same axisSwizzle, since a stored
        // integer has meaning only with the scale and offset it was encoded with.
        ScaleOffsetSwizzleAxes(data, axisScales, axisOffsets, axisSwizzle);
        const int32_t knotCount = KnotCount(curve);
        PermuteStoredControls(data->KnotsControls.Items + knotCount, knotCount, 3, axisSwizzle);
    }
};

// One stored value per knot standing for a uniform scale matrix.
template <typename Stored> struct UniformScale : KnotsControlsFormat<SinewCurveDataD9Uniform<Stored>, 2>
{
    using Base = KnotsControlsFormat<SinewCurveDataD9Uniform<Stored>, 2>;
    using Base::Data;
    using Base::KnotCount;
    using typename Base::Record;
    using Knots = TruncatedKnots<Record, Stored>;

    static int32_t Dimension(const SinewCurve2*) { return 9; }

    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        return Knots::FindKnot(Data(curve), KnotCount(curve), time, hint);
    }

    // With one value per knot, the values start right after the knots and are indexed by knot
    // alone. The single decoded value fills all three diagonal elements, the rest is cleared.
    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = Data(curve);
        Knots::Decode(data, first, count, knots);
        if (!controls)
            return;
        const Stored* stored = data->KnotsControls.Items + KnotCount(curve) + first;
        for (int32_t k = 0; k < count; ++k) {
            float* control = controls + k * 9;
            std::fill_n(control, 9, 0.0f);
            control[0] = control[4] = control[8]
                = static_cast<float>(stored[k]) * data->ControlScale + data->ControlOffset;
        }
    }

    // The one scale and offset go to slot 0; the other slots are left alone and ExtractLanes does
    // not read them.
    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = Data(curve);
        Knots::BindLane(data, KnotCount(curve), lane, lanes);
        lanes.Scales[0][lane] = data->ControlScale;
        lanes.Offsets[0][lane] = data->ControlOffset;
    }

    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t, Lanes* knot,
        Lanes* key, Lanes* controls)
    {
        const LaneResults results = KnotAndKeyLanes<Stored>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        const Lanes scale
            = LaneRows<Stored>(lanes.Controls, index, 1, laneBits).Floats(0) * lanes.Scales[0] + lanes.Offsets[0];
        // Elements 0, 4 and 8, the diagonal, are the multiples of 4 below 9.
        for (int32_t j = 0; j < 9; ++j)
            results.Keep(&controls[j], j % 4 == 0 ? scale : Lanes {});
    }

    // Element 0 of each matrix stands for the whole of it. The other eight are not read, so a
    // matrix that is not a uniform scale does not survive encoding.
    static bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        if (!Knots::Encode(data, knotCount, knots))
            return false;
        const ScaleOffset range = RangeOfComponent<Stored>(controls, knotCount, 9, 0);
        data->ControlScale = range.Scale;
        data->ControlOffset = range.Offset;
        for (int32_t k = 0; k < knotCount; ++k)
            data->KnotsControls.Items[knotCount + k] = QuantiseComponent<Stored>(controls[k * 9], range);
        return true;
    }

    // A uniform scale cannot be permuted; only the first scale and offset
    // apply.
    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t, const float* scales, const float* offsets, const int32_t*)
    {
        Record* data = CurveRecord<Record>(curve);
        data->ControlScale = data->ControlScale * scales[0];
        // The old offset is scaled too, because it is part of the decoded value: offset 1 with
        // scale 2 and new offset 0.5 becomes 2.5. The stored integers need no change.
        data->ControlOffset = data->ControlOffset * scales[0] + offsets[0];
    }
};

} // namespace

// Knots and controls share one array, so Stored sets the width of both.
const CurveFormat DaK16uC16uFormat
    = MakeCurveFormat<AnyDimension<uint16_t>>(SinewCurveDataDaK16uC16uType, "DaK16uC16u");
const CurveFormat DaK8uC8uFormat = MakeCurveFormat<AnyDimension<uint8_t>>(SinewCurveDataDaK8uC8uType, "DaK8uC8u");
const CurveFormat D3K16uC16uFormat
    = MakeCurveFormat<ThreeAxes<uint16_t, 3>>(SinewCurveDataD3K16uC16uType, "D3K16uC16u");
const CurveFormat D3K8uC8uFormat = MakeCurveFormat<ThreeAxes<uint8_t, 3>>(SinewCurveDataD3K8uC8uType, "D3K8uC8u");
// One value per knot for the whole diagonal: 2 entries per knot, against 4 in the format with
// three axes.
const CurveFormat D9I1K16uC16uFormat
    = MakeCurveFormat<UniformScale<uint16_t>>(SinewCurveDataD9I1K16uC16uType, "D9I1K16uC16u");
// Uses the same record type as the 16-bit 3-vector format; only the dimension and the places of
// the three values in the control differ. A change to ThreeAxes therefore affects both.
const CurveFormat D9I3K16uC16uFormat
    = MakeCurveFormat<ThreeAxes<uint16_t, 9>>(SinewCurveDataD9I3K16uC16uType, "D9I3K16uC16u");
const CurveFormat D9I1K8uC8uFormat = MakeCurveFormat<UniformScale<uint8_t>>(SinewCurveDataD9I1K8uC8uType, "D9I1K8uC8u");
const CurveFormat D9I3K8uC8uFormat = MakeCurveFormat<ThreeAxes<uint8_t, 9>>(SinewCurveDataD9I3K8uC8uType, "D9I3K8uC8u");

} // namespace sinew
