/*
 * Builds, copies, resizes in place and rewrites curves through the operations of the format table.
 * A builder is begun, given arrays or a source curve, and then ended or aborted; the ending
 * functions all meet in EndInto, which validates, clears the memory, lays out the data and
 * releases the builder. Sizing and building both call the format's AddDataSize, first without
 * memory and then with it, so the two cannot disagree. The builder keeps only pointers to its
 * inputs, which must stay alive and unchanged until it is ended.
 */
#include "ModelFile/Api/SinewCurves.h"

#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"

#include <cstring>

namespace sinew {

namespace {

bool FormatIsKnown(int32_t formatIndex)
{
    return formatIndex >= 0 && formatIndex < SinewCurveFormatCount;
}

// Needs a known format: an index of -1 would read before the start of the table, so callers test
// FormatIsKnown first.
const CurveFormat& FormatOf(const CurveBuilder* builder)
{
    return *CurveFormats[builder->FormatIndex];
}

// Builders made on the stack for sizing have Owned false and must not reach the allocator.
void Release(CurveBuilder* builder)
{
    if (builder && builder->Owned)
        Free(builder);
}

// Returns null so that an ending function can log, release the builder and return in a single
// statement. The builder must not be used afterwards.
SinewCurve2* Fail(CurveBuilder* builder, const char* message)
{
    SINEW_LOG_ERROR(SinewCurveLogMessage, "%s", message);
    Release(builder);
    return nullptr;
}

// Why the builder's arrays cannot make a curve, or null when they can.
const char* ArrayDefect(const CurveBuilder* builder)
{
    // A source curve supplies its own knots and controls, so the array pointers are not examined.
    if (builder->SourceCurve)
        return nullptr;
    if (builder->Controls == nullptr && builder->KnotCount != 0)
        return "Need either a source curve to copy, or both knot and control arrays - returning NULL";
    // Keyframes of degree 0 may go without knot times. Otherwise missing knots are accepted only
    // for a single knot, which BuildData places at time 0; with 5 knots and no knot array the
    // curve is refused.
    const bool keyframed = builder->FormatIndex == SinewCurveFormatDaKeyframes32f && builder->Degree == 0;
    if (builder->Controls && builder->Knots == nullptr && builder->KnotCount != 1 && !keyframed)
        return "Unknown curve type - returning NULL";
    return nullptr;
}

// Lays the data out in memory, points the curve at it and fills it.
bool BuildData(const CurveBuilder* builder, SinewCurve2* curve, char* memory)
{
    CurveLayout layout(memory);
    const CurveFormat& format = FormatOf(builder);
    // The layout places the data record first, so the returned address is also that of its header.
    // The format and degree must be written before the operations below, which receive the curve
    // and may look them up.
    auto* header
        = static_cast<SinewCurveDataHeader*>(format.AddDataSize(layout, builder->KnotCount, builder->Dimension));
    header->Format = static_cast<uint8_t>(builder->FormatIndex);
    header->Degree = static_cast<uint8_t>(builder->Degree);
    *curve = { builder->TypeDefinition, header };
    if (builder->SampleCount != -1 && builder->SourceSamples)
        format.SetSamples(curve, builder->SampleCount, builder->SampleDimension, builder->TransformedSamples);
    if (builder->SourceCurve) {
        format.CopyFrom(curve, builder->SourceCurve);
        return true;
    }
    static const float knotAtZero = 0.0f;
    const bool keyframed = builder->FormatIndex == SinewCurveFormatDaKeyframes32f;
    const float* knots = builder->Knots || keyframed ? builder->Knots : &knotAtZero;
    return format.SetKnotsAndControls(curve, builder->KnotCount, builder->Dimension, knots, builder->Controls);
}

CurveBuilder* Begin(
    const SinewDataTypeMember* dataType, int32_t formatIndex, int32_t degree, int32_t dimension, int32_t knotCount)
{
    auto* builder = New<CurveBuilder>(__FILE__, __LINE__);
    if (builder == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Out of memory for a curve builder");
        return nullptr;
    }
    // An unknown format still yields a builder, so the caller's chain of pushes and its ending
    // call work as usual; the index of -1 makes the ending call fail and free it.
    if (!FormatIsKnown(formatIndex))
        SINEW_LOG_ERROR(
            SinewCurveLogMessage, "Invalid format specified for a sinew_curve2 - creating this curve will fail");
    *builder = { true, dataType, FormatIsKnown(formatIndex) ? formatIndex : -1, degree, dimension, knotCount, nullptr,
        nullptr, nullptr, -1, -1, nullptr, nullptr };
    return builder;
}

int32_t DataSize(const CurveBuilder* builder)
{
    // A layout without memory only adds up sizes. Each block starts at a multiple of 4, so a
    // 10-byte array followed by another one occupies 12, while the end of the last array is not
    // rounded up.
    CurveLayout layout(nullptr);
    FormatOf(builder).AddDataSize(layout, builder->KnotCount, builder->Dimension);
    return layout.Size();
}

// Ends a builder into the caller's curve record and memory for the data,
// checking in this order: the format, the memory, the arrays. Every failure
// frees an owned builder and leaves the curve record null.
SinewCurve2* EndInto(CurveBuilder* builder, SinewCurve2* curve, void* memory)
{
    // Cleared before any check, so that each early return leaves the record null and not pointing
    // at old data.
    if (curve)
        *curve = { nullptr, nullptr };
    if (!FormatIsKnown(builder->FormatIndex))
        return Fail(builder, "Invalid format specified for a sinew_curve2 - returning NULL");
    if (curve == nullptr || memory == nullptr)
        return Fail(builder, "Out of memory or invalid address for curve - returning NULL");
    if (const char* defect = ArrayDefect(builder))
        return Fail(builder, defect);
    // The formats' padding members are written by no encoder: cleared here,
    // a file saved from the curve holds the same bytes on every run and no
    // leftovers of whatever the memory held before.
    std::memset(memory, 0, static_cast<size_t>(DataSize(builder)));
    // The builder is read throughout this call, so it can be released only afterwards.
    const bool built = BuildData(builder, curve, static_cast<char*>(memory));
    Release(builder);
    // BuildData has already pointed the record at the memory by the time encoding can fail, so it
    // has to be cleared a second time.
    if (!built)
        *curve = { nullptr, nullptr };
    return built ? curve : nullptr;
}

} // namespace

SINEW_API CurveBuilder* SinewBeginCurve(
    const SinewDataTypeMember* dataType, int32_t degree, int32_t dimension, int32_t knotCount)
{
    return Begin(dataType, FindCurveFormatIndex(dataType), degree, dimension, knotCount);
}

// Reads the curve's header at once, so the curve needs valid data and a valid format byte. Its
// arrays are not copied until the builder is ended.
SINEW_API CurveBuilder* SinewBeginCurveCopy(const SinewCurve2* curve)
{
    CurveBuilder* builder = Begin(curve->CurveDataType, CurveHeader(curve)->Format, SinewCurveGetDegree(curve),
        SinewCurveGetDimension(curve), SinewCurveGetKnotCount(curve));
    if (builder)
        builder->SourceCurve = curve;
    return builder;
}

// Pushing either array turns a copy into a fresh encoding with the same format and counts. Both
// arrays are then normally needed: a copy of 4 knots given only controls is refused unless it is
// keyframed with degree 0. A null builder passes through, so a failed begin needs no test between
// calls.
SINEW_API CurveBuilder* SinewPushCurveKnotArray(CurveBuilder* builder, const float* knots)
{
    if (builder) {
        builder->Knots = knots;
        builder->SourceCurve = nullptr;
    }
    return builder;
}

SINEW_API CurveBuilder* SinewPushCurveControlArray(CurveBuilder* builder, const float* controls)
{
    if (builder) {
        builder->Controls = controls;
        builder->SourceCurve = nullptr;
    }
    return builder;
}

SINEW_API CurveBuilder* SinewPushCurveSampleArrays(CurveBuilder* builder, int32_t sampleCount, int32_t dimension,
    const float* transformedSamples, const float* sourceSamples)
{
    if (builder) {
        builder->SampleCount = sampleCount;
        builder->SampleDimension = dimension;
        builder->TransformedSamples = transformedSamples;
        builder->SourceSamples = sourceSamples;
    }
    return builder;
}

SINEW_API int32_t SinewGetResultingCurveDataSize(const CurveBuilder* builder)
{
    if (builder == nullptr)
        return 0;
    if (!FormatIsKnown(builder->FormatIndex)) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Invalid format specified for a sinew_curve2 - returning size of 0");
        return 0;
    }
    return DataSize(builder);
}

SINEW_API int32_t SinewGetResultingCurveSize(const CurveBuilder* builder)
{
    const int32_t dataSize = SinewGetResultingCurveDataSize(builder);
    // Keeps 0 as the mark of failure; adding the record size regardless would make an invalid
    // builder look like a small valid curve.
    return dataSize > 0 ? static_cast<int32_t>(sizeof(SinewCurve2)) + dataSize : 0;
}

SINEW_API SinewCurve2* SinewEndCurveDataInPlace(CurveBuilder* builder, SinewCurve2* curve, void* memory)
{
    return builder ? EndInto(builder, curve, memory) : nullptr;
}

SINEW_API SinewCurve2* SinewEndCurveInPlace(CurveBuilder* builder, void* memory)
{
    if (builder == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Invalid curve_builder address - returning NULL");
        return nullptr;
    }
    auto* curve = static_cast<SinewCurve2*>(memory);
    // The data follows directly after the curve record. Null stays null here, because EndInto
    // recognises missing memory by it.
    return EndInto(builder, curve, curve ? curve + 1 : nullptr);
}

SINEW_API SinewCurve2* SinewEndCurve(CurveBuilder* builder)
{
    if (builder == nullptr)
        return nullptr;
    // Tested before allocating, since the size of an unknown format is 0.
    if (!FormatIsKnown(builder->FormatIndex))
        return Fail(builder, "Invalid format specified for a sinew_curve2 - returning NULL");
    void* block = AllocateSize(static_cast<size_t>(SinewGetResultingCurveSize(builder)));
    // A failed allocation is passed on as null, so EndInto logs it and releases the builder.
    SinewCurve2* curve = SinewEndCurveInPlace(builder, block);
    // After a failed build nothing else refers to the block. On success the curve is the start of
    // the block, which is why SinewFreeCurve releases record, data and arrays together.
    if (curve == nullptr && block)
        Free(block);
    return curve;
}

SINEW_API void SinewAbortCurveBuilder(CurveBuilder* builder)
{
    Release(builder);
}

SINEW_API void SinewFreeCurve(SinewCurve2* curve)
{
    if (curve)
        Free(curve);
}

SINEW_API int32_t SinewCurveGetSize(const SinewCurve2* curve)
{
    // A temporary builder used only for sizing; it is never ended, and Owned is false because it
    // lives on the stack.
    CurveBuilder builder = { false, curve->CurveDataType, CurveHeader(curve)->Format, SinewCurveGetDegree(curve),
        SinewCurveGetDimension(curve), SinewCurveGetKnotCount(curve), nullptr, nullptr, curve, -1, -1, nullptr,
        nullptr };
    return SinewGetResultingCurveSize(&builder);
}

SINEW_API void SinewCurveSetAllKnotValues(
    SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls)
{
    if (dimension != SinewCurveGetDimension(curve)) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Curve and argument dimensions do not match");
        return;
    }
    // The stored arrays were sized for the curve's own counts, and encoding in place cannot grow
    // them.
    if (knotCount != SinewCurveGetKnotCount(curve)) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Curve and argument knot counts do not match");
        return;
    }
    CurveFormatOf(curve).SetKnotsAndControls(curve, knotCount, dimension, knots, controls);
}

SINEW_API void SinewCurveScaleOffsetSwizzle(
    SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle)
{
    if (dimension < 1 || dimension > 16) {
        SINEW_LOG_ERROR(
            SinewCurveLogMessage, "Dimension %d cannot be rewritten - leaving the curve as it is", dimension);
        return;
    }
    // The whole swizzle is checked before anything is rewritten, so a refusal leaves the curve
    // unchanged. For dimension 3, {2, 0, 1} is accepted and turns (1, 2, 3) into (3, 1, 2) with
    // scales of 1 and offsets of 0, while an index of 3 is refused.
    for (int32_t i = 0; i < dimension; ++i) {
        if (swizzle[i] < 0 || swizzle[i] >= dimension) {
            SINEW_LOG_ERROR(SinewCurveLogMessage, "Swizzle %d is out of range [0, %d) - leaving the curve as it is",
                swizzle[i], dimension);
            return;
        }
    }
    CurveFormatOf(curve).ScaleOffsetSwizzle(curve, dimension, scales, offsets, swizzle);
}

// The curve refers to the caller's record and arrays, which must outlive it. The controls count is
// the product, so 4 knots of dimension 3 need 12 floats.
SINEW_API SinewCurveDataDaK32fC32f* SinewCurveMakeStaticDaK32fC32f(SinewCurve2* curve, SinewCurveDataDaK32fC32f* data,
    int32_t knotCount, int32_t degree, int32_t dimension, float* knots, float* controls)
{
    *data = { { SinewCurveFormatDaK32fC32f, static_cast<uint8_t>(degree) }, 0, { knotCount, knots },
        { knotCount * dimension, controls } };
    *curve = { SinewCurveDataDaK32fC32fType, data };
    return data;
}

SINEW_API int32_t SinewGetResultingDaK32fC32fCurveSize(const SinewCurve2* curve)
{
    const CurveBuilder builder = { false, SinewCurveDataDaK32fC32fType, SinewCurveFormatDaK32fC32f,
        SinewCurveGetDegree(curve), SinewCurveGetDimension(curve), SinewCurveGetKnotCount(curve), nullptr, nullptr,
        nullptr, -1, -1, nullptr, nullptr };
    // Calls DataSize directly because the format is fixed and known, so no validity check is
    // needed.
    return static_cast<int32_t>(sizeof(SinewCurve2)) + DataSize(&builder);
}

SINEW_API SinewCurve2* SinewCurveConvertToDaK32fC32fInPlace(
    const SinewCurve2* curve, void* memory, const float* identity)
{
    if (memory == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Out of memory or invalid address for curve - returning NULL");
        return nullptr;
    }
    const int32_t knotCount = SinewCurveGetKnotCount(curve);
    const int32_t dimension = SinewCurveGetDimension(curve);
    auto* converted = static_cast<SinewCurve2*>(memory);
    CurveLayout layout(reinterpret_cast<char*>(converted + 1));
    auto* data = static_cast<SinewCurveDataDaK32fC32f*>(DaK32fC32fFormat.AddDataSize(layout, knotCount, dimension));
    // The array addresses were set by AddDataSize and are passed by value, so they survive the
    // record being overwritten inside the call.
    SinewCurveMakeStaticDaK32fC32f(
        converted, data, knotCount, SinewCurveGetDegree(curve), dimension, data->Knots.Items, data->Controls.Items);
    // Clears the arrays first, so that whatever the format does not write, such as knots it does
    // not store, reads 0.
    std::fill_n(data->Knots.Items, knotCount, 0.0f);
    std::fill_n(data->Controls.Items, knotCount * dimension, 0.0f);
    SinewCurveExtractKnotValues(curve, 0, knotCount, data->Knots.Items, data->Controls.Items, identity);
    return converted;
}

SINEW_API SinewCurve2* SinewCurveConvertToDaK32fC32f(const SinewCurve2* curve, const float* identity)
{
    void* block = AllocateSize(static_cast<size_t>(SinewGetResultingDaK32fC32fCurveSize(curve)));
    // A failed allocation needs no test here, because the in-place version logs a null block and
    // returns null.
    return SinewCurveConvertToDaK32fC32fInPlace(curve, block, identity);
}

} // namespace sinew
