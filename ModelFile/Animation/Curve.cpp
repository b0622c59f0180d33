/*
 * Answers queries about a curve and decides whether it can be used at all. The queries read the
 * Format byte in the curve's data header and either switch on it or go through the CurveFormats
 * table, which is indexed without a bounds check. So SinewCurveInitializeFormat has to set that
 * byte from the type definition first, and CurveDefect has to find nothing wrong, before the
 * table-driven queries may run. The format byte is the only part of a curve written here.
 */
#include "ModelFile/Animation/Curve.h"

#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Base/Log.h"

namespace sinew {

namespace {

// Both the position and the shear identity point at this array, so changing its length or contents
// for one changes the other.
const float zeros[9] = {};
const float normal[3] = { 0.0f, 0.0f, 1.0f };
// The identity quaternion, with its real part last.
const float orientation[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
const float scaleShear[9] = { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f };
const float scale[3] = { 1.0f, 1.0f, 1.0f };

uint8_t FormatOf(const SinewCurve2* curve)
{
    return CurveHeader(curve)->Format;
}

const SinewCurveDataDaK32fC32f* KnotsControlsOf(const SinewCurve2* curve)
{
    return CurveRecord<SinewCurveDataDaK32fC32f>(curve);
}

} // namespace

SINEW_API const float* const SinewCurveIdentityPosition = zeros;
SINEW_API const float* const SinewCurveIdentityNormal = normal;
SINEW_API const float* const SinewCurveIdentityOrientation = orientation;
SINEW_API const float* const SinewCurveIdentityScaleShear = scaleShear;
SINEW_API const float* const SinewCurveIdentityScale = scale;
SINEW_API const float* const SinewCurveIdentityShear = zeros;

// The order matters: the pointers are tested before the format byte is read, and the byte's range
// before it indexes the format table. Counts come before the dimension, because a DaK32fC32f
// record stores no dimension, only its knot and control counts: 4 knots with 12 controls mean
// dimension 3.
const char* CurveDefect(const SinewCurve2* curve, int32_t channelDimension)
{
    if (curve == nullptr || curve->CurveData == nullptr)
        return "has no data";
    if (FormatOf(curve) >= SinewCurveFormatCount)
        return "has an unknown format";
    // The definition is what the reader checked the record's bytes against;
    // a format byte that names another layout would read past them.
    if (!SinewCurveFormatIsInitializedCorrectly(curve))
        return "has a format byte that does not match its definition";
    if (SinewCurveGetDegree(curve) > 3)
        return "has a degree above 3";
    const CurveFormat& format = CurveFormatOf(curve);
    if (!format.CountsAreConsistent(curve))
        return "has counts that do not agree with each other";
    // A DaK32fC32f curve without knots has no dimension to check.
    const bool knotless = FormatOf(curve) == SinewCurveFormatDaK32fC32f && format.GetKnotCount(curve) == 0;
    if (!knotless && format.GetDimension(curve) != channelDimension)
        return "does not have the dimension of its channel";
    return nullptr;
}

// Logging lives here rather than in CurveDefect, so that callers wanting only the reason can ask
// without writing to the log.
SINEW_API bool SinewCurveIsWellFormed(const SinewCurve2* curve, int32_t channelDimension)
{
    const char* defect = CurveDefect(curve, channelDimension);
    if (defect)
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Curve %s - refusing it", defect);
    return defect == nullptr;
}

// Compares whole definitions one after another, so the cost grows with the table; the result is
// worth storing in the format byte, as SinewCurveInitializeFormat does.
int32_t FindCurveFormatIndex(const SinewDataTypeMember* dataType)
{
    for (int32_t index = 0; index < SinewCurveFormatCount; ++index)
        if (SinewDataTypesAreEqualWithNames(CurveFormats[index]->TypeDefinition, dataType))
            return index;
    return -1;
}

SINEW_API int32_t SinewCurveInitializeFormat(SinewCurve2* curve)
{
    // A curve without data (a converted file's, say) has no format byte to set;
    // the reader refuses such a track afterwards.
    if (curve == nullptr || curve->CurveData == nullptr)
        return -1;
    const int32_t index = FindCurveFormatIndex(curve->CurveDataType);
    // An unrecognised definition gives index -1, stored as 255. That is above the highest format
    // index, so CurveDefect later reports an unknown format instead of indexing the table with it.
    static_cast<SinewCurveDataHeader*>(curve->CurveData)->Format = static_cast<uint8_t>(index);
    return index;
}

// Tests the byte's range before CurveFormatOf uses it as an index, so a byte of 255 answers false.
// The curve pointer itself must not be null.
SINEW_API bool SinewCurveFormatIsInitializedCorrectly(const SinewCurve2* curve)
{
    if (curve->CurveData == nullptr || FormatOf(curve) >= SinewCurveFormatCount)
        return false;
    return SinewDataTypesAreEqualWithNames(CurveFormatOf(curve).TypeDefinition, curve->CurveDataType);
}

SINEW_API bool SinewCurveIsKeyframed(const SinewCurve2* curve)
{
    switch (FormatOf(curve)) {
    case SinewCurveFormatDaKeyframes32f:
        return true;
    case SinewCurveFormatDaK32fC32f:
        // The two counts of a DaK32fC32f record tell its kinds apart: 0 knots with controls is
        // keyframed, 0 knots and 0 controls is identity, and 1 knot is constant.
        return KnotsControlsOf(curve)->Knots.Count == 0 && KnotsControlsOf(curve)->Controls.Count > 0;
    default:
        return false;
    }
}

SINEW_API bool SinewCurveIsIdentity(const SinewCurve2* curve)
{
    switch (FormatOf(curve)) {
    case SinewCurveFormatDaIdentity:
        return true;
    case SinewCurveFormatDaK32fC32f:
        return KnotsControlsOf(curve)->Knots.Count == 0 && KnotsControlsOf(curve)->Controls.Count == 0;
    default:
        return false;
    }
}

SINEW_API bool SinewCurveIsConstantOrIdentity(const SinewCurve2* curve)
{
    switch (FormatOf(curve)) {
    case SinewCurveFormatDaIdentity:
    case SinewCurveFormatDaConstant32f:
    case SinewCurveFormatD3Constant32f:
    case SinewCurveFormatD4Constant32f:
        return true;
    case SinewCurveFormatDaK32fC32f:
        // Only this format is judged by its knot count; a quantised curve with a single knot falls
        // to the default and answers false.
        return KnotsControlsOf(curve)->Knots.Count == 1 || SinewCurveIsIdentity(curve);
    default:
        return false;
    }
}

SINEW_API bool SinewCurveIsConstantNotIdentity(const SinewCurve2* curve)
{
    return SinewCurveIsConstantOrIdentity(curve) && !SinewCurveIsIdentity(curve);
}

SINEW_API int32_t SinewCurveGetKnotCount(const SinewCurve2* curve)
{
    return CurveFormatOf(curve).GetKnotCount(curve);
}

SINEW_API int32_t SinewCurveGetDimension(const SinewCurve2* curve)
{
    // A curve without knots reports 0 without asking its format, so copies and size calculations
    // of such a curve work with dimension 0.
    return SinewCurveGetKnotCount(curve) == 0 ? 0 : CurveFormatOf(curve).GetDimension(curve);
}

SINEW_API int32_t SinewCurveGetDegree(const SinewCurve2* curve)
{
    return CurveHeader(curve)->Degree;
}

SINEW_API const SinewDataTypeMember* SinewCurveGetDataTypeDefinition(const SinewCurve2* curve)
{
    return curve->CurveDataType;
}

SINEW_API bool SinewCurveIsTypeDaK32fC32f(const SinewCurve2* curve)
{
    return FormatOf(curve) == SinewCurveFormatDaK32fC32f;
}

SINEW_API SinewCurveDataDaK32fC32f* SinewCurveGetContentsOfDaK32fC32f(const SinewCurve2* curve)
{
    // The result points into the curve's own data, so writing through it changes the curve.
    return SinewCurveIsTypeDaK32fC32f(curve) ? CurveRecord<SinewCurveDataDaK32fC32f>(curve) : nullptr;
}

SINEW_API int32_t SinewCurveFindKnot(const SinewCurve2* curve, float time)
{
    return CurveFormatOf(curve).FindKnot(curve, time);
}

SINEW_API int32_t SinewCurveFindCloseKnot(const SinewCurve2* curve, float time, int32_t knotHint)
{
    // Drops the span of validity and keeps the knot. The hint affects only the speed, since the
    // answer equals that of SinewCurveFindKnot.
    return CurveFormatOf(curve).FindKnotSpan(curve, time, knotHint).Knot;
}

SINEW_API void SinewCurveExtractKnotValues(const SinewCurve2* curve, int32_t firstKnot, int32_t knotCount,
    float* knotResults, float* controlResults, const float* identity)
{
    CurveFormatOf(curve).ExtractKnotValues(curve, firstKnot, knotCount, knotResults, controlResults, identity);
}

SINEW_API float SinewCurveExtractKnotValue(
    const SinewCurve2* curve, int32_t knotIndex, float* controlResult, const float* identity)
{
    // Starts at 0 so that a format which stores no knots yields time 0 rather than an
    // uninitialised value.
    float knot = 0.0f;
    SinewCurveExtractKnotValues(curve, knotIndex, 1, &knot, controlResult, identity);
    return knot;
}

} // namespace sinew
