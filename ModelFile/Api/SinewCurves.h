// Curves: the stored curve records and their 19 formats, the curve queries,
// B-spline evaluation and the curve builder.
//
// A curve is a B-spline (degree 0 to 3) stored in one of 19 formats, from
// plain floats to knots and controls quantised to 16, 15, 8 or 7 bits. The
// records are the packed images of the records as they lie in a loaded file
// on this 64-bit platform: every pointer is 8 bytes, nothing is padded, and
// the static_asserts pin each size, because files and the game's readers
// rely on the layouts byte for byte.
//
// The queries and evaluators trust the curve. Curves from outside (a file)
// must pass SinewCurveIsWellFormed first: it refuses, with a log line, the
// curves that would make them read or write out of bounds. Nothing but the
// builder allocates: a B-spline window never holds more than 2 x 3 knots and
// 2 x 3 controls, which the caller keeps on its stack. Every failure of the
// builder logs and answers null or 0; ending or aborting frees a builder the
// library allocated, whether or not the curve was made.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

enum SinewCurveFormatIndex : uint8_t
{
    SinewCurveFormatDaKeyframes32f = 0,
    SinewCurveFormatDaK32fC32f = 1,
    SinewCurveFormatDaIdentity = 2,
    SinewCurveFormatDaConstant32f = 3,
    SinewCurveFormatD3Constant32f = 4,
    SinewCurveFormatD4Constant32f = 5,
    SinewCurveFormatDaK16uC16u = 6,
    SinewCurveFormatDaK8uC8u = 7,
    SinewCurveFormatD4nK16uC15u = 8,
    SinewCurveFormatD4nK8uC7u = 9,
    SinewCurveFormatD3K16uC16u = 10,
    SinewCurveFormatD3K8uC8u = 11,
    SinewCurveFormatD9I1K16uC16u = 12,
    SinewCurveFormatD9I3K16uC16u = 13,
    SinewCurveFormatD9I1K8uC8u = 14,
    SinewCurveFormatD9I3K8uC8u = 15,
    SinewCurveFormatD3I1K32fC32f = 16,
    SinewCurveFormatD3I1K16uC16u = 17,
    SinewCurveFormatD3I1K8uC8u = 18,
    SinewCurveFormatCount = 19,
};

#pragma pack(push, 1)

// The curve itself: the data record's type definition travels with it.
struct SinewCurve2
{
    const SinewDataTypeMember* CurveDataType;
    void* CurveData;
};
static_assert(sizeof(SinewCurve2) == 16);

struct SinewCurveDataHeader
{
    uint8_t Format;
    uint8_t Degree;
};
static_assert(sizeof(SinewCurveDataHeader) == 2);

struct SinewCurveDataDaKeyframes32f
{
    SinewCurveDataHeader CurveDataHeader;
    int16_t Dimension;
    SinewReferenceToArray<float> Controls;
};
static_assert(sizeof(SinewCurveDataDaKeyframes32f) == 16);

struct SinewCurveDataDaK32fC32f
{
    SinewCurveDataHeader CurveDataHeader;
    int16_t Padding;
    SinewReferenceToArray<float> Knots;
    SinewReferenceToArray<float> Controls;
};
static_assert(sizeof(SinewCurveDataDaK32fC32f) == 28);

struct SinewCurveDataDaIdentity
{
    SinewCurveDataHeader CurveDataHeader;
    int16_t Dimension;
};
static_assert(sizeof(SinewCurveDataDaIdentity) == 4);

struct SinewCurveDataDaConstant32f
{
    SinewCurveDataHeader CurveDataHeader;
    int16_t Padding;
    SinewReferenceToArray<float> Controls;
};
static_assert(sizeof(SinewCurveDataDaConstant32f) == 16);

template <int Dimension> struct SinewCurveDataDnConstant32f
{
    SinewCurveDataHeader CurveDataHeader;
    int16_t Padding;
    float Controls[Dimension];
};
using SinewCurveDataD3Constant32f = SinewCurveDataDnConstant32f<3>;
using SinewCurveDataD4Constant32f = SinewCurveDataDnConstant32f<4>;
static_assert(sizeof(SinewCurveDataD3Constant32f) == 16);
static_assert(sizeof(SinewCurveDataD4Constant32f) == 20);

// Any dimension, one scale and one offset per component: d scales, then d
// offsets in ControlScaleOffsets.
template <typename Stored> struct SinewCurveDataDaScaled
{
    SinewCurveDataHeader CurveDataHeader;
    uint16_t OneOverKnotScaleTrunc;
    SinewReferenceToArray<float> ControlScaleOffsets;
    SinewReferenceToArray<Stored> KnotsControls;
};
using SinewCurveDataDaK16uC16u = SinewCurveDataDaScaled<uint16_t>;
using SinewCurveDataDaK8uC8u = SinewCurveDataDaScaled<uint8_t>;
static_assert(sizeof(SinewCurveDataDaK16uC16u) == 28);

// Unit quaternions with the largest component left out.
template <typename Stored> struct SinewCurveDataD4nQuaternion
{
    SinewCurveDataHeader CurveDataHeader;
    uint16_t ScaleOffsetTableEntries;
    float OneOverKnotScale;
    SinewReferenceToArray<Stored> KnotsControls;
};
using SinewCurveDataD4nK16uC15u = SinewCurveDataD4nQuaternion<uint16_t>;
using SinewCurveDataD4nK8uC7u = SinewCurveDataD4nQuaternion<uint8_t>;
static_assert(sizeof(SinewCurveDataD4nK16uC15u) == 20);

// Three scales and offsets: 3-vectors, diagonal scale matrices and points on
// a line share this record. The float-stored line format keeps the first
// 16-bit word as padding.
template <typename Stored> struct SinewCurveDataD3Scaled
{
    SinewCurveDataHeader CurveDataHeader;
    uint16_t OneOverKnotScaleTrunc;
    float ControlScales[3];
    float ControlOffsets[3];
    SinewReferenceToArray<Stored> KnotsControls;
};
using SinewCurveDataD3K16uC16u = SinewCurveDataD3Scaled<uint16_t>;
using SinewCurveDataD3K8uC8u = SinewCurveDataD3Scaled<uint8_t>;
using SinewCurveDataD9I3K16uC16u = SinewCurveDataD3Scaled<uint16_t>;
using SinewCurveDataD9I3K8uC8u = SinewCurveDataD3Scaled<uint8_t>;
using SinewCurveDataD3I1K32fC32f = SinewCurveDataD3Scaled<float>;
using SinewCurveDataD3I1K16uC16u = SinewCurveDataD3Scaled<uint16_t>;
using SinewCurveDataD3I1K8uC8u = SinewCurveDataD3Scaled<uint8_t>;
static_assert(sizeof(SinewCurveDataD3K16uC16u) == 40);

// Uniform scale matrices: one scale and one offset.
template <typename Stored> struct SinewCurveDataD9Uniform
{
    SinewCurveDataHeader CurveDataHeader;
    uint16_t OneOverKnotScaleTrunc;
    float ControlScale;
    float ControlOffset;
    SinewReferenceToArray<Stored> KnotsControls;
};
using SinewCurveDataD9I1K16uC16u = SinewCurveDataD9Uniform<uint16_t>;
using SinewCurveDataD9I1K8uC8u = SinewCurveDataD9Uniform<uint8_t>;
static_assert(sizeof(SinewCurveDataD9I1K16uC16u) == 24);

#pragma pack(pop)

// The type definitions of the curve and of each format's data record. A
// curve's data definition names its format: two formats may share member
// kinds and differ only in their names.
SINEW_API const SinewDataTypeMember SinewCurveDataHeaderType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaKeyframes32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaK32fC32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaIdentityType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaConstant32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3Constant32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD4Constant32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaK16uC16uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataDaK8uC8uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD4nK16uC15uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD4nK8uC7uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3K16uC16uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3K8uC8uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD9I1K16uC16uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD9I3K16uC16uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD9I1K8uC8uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD9I3K8uC8uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3I1K32fC32fType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3I1K16uC16uType[];
SINEW_API const SinewDataTypeMember SinewCurveDataD3I1K8uC8uType[];

SINEW_API const SinewDataTypeMember SinewCurve2Type[];
// The curve of older files; only the type-tree conversion reads it.
SINEW_API const SinewDataTypeMember SinewOldCurveType[];

// Queries.
// The identity values an identity curve stands for, by channel.
SINEW_API const float* const SinewCurveIdentityPosition; // 0, 0, 0
SINEW_API const float* const SinewCurveIdentityNormal; // 0, 0, 1
SINEW_API const float* const SinewCurveIdentityOrientation; // quaternion 0, 0, 0, 1
SINEW_API const float* const SinewCurveIdentityScaleShear; // the 3x3 identity, row by row
SINEW_API const float* const SinewCurveIdentityScale; // 1, 1, 1
SINEW_API const float* const SinewCurveIdentityShear; // nine zeros

// True when the curve can be handed to every curve operation for a channel
// of channelDimension values: a data record, a known format that matches the
// curve's data definition, a degree of 0 to 3, the format's dimension equal
// to the channel's, and stored counts that agree with each other. The file reader checks separately that every array
// lies within the bytes it loaded. Logs why a curve is refused.
SINEW_API bool SinewCurveIsWellFormed(const SinewCurve2* curve, int32_t channelDimension);

// Writes the format index of the curve's definition into its Format byte and
// returns it; -1 (and the byte 255) for a definition that is no curve format,
// after which the curve must not be handed to any other curve operation; -1
// and nothing written for a curve without data.
SINEW_API int32_t SinewCurveInitializeFormat(SinewCurve2* curve);
// The Format byte names a format whose definition is the curve's.
SINEW_API bool SinewCurveFormatIsInitializedCorrectly(const SinewCurve2* curve);

SINEW_API bool SinewCurveIsKeyframed(const SinewCurve2* curve);
SINEW_API bool SinewCurveIsIdentity(const SinewCurve2* curve);
SINEW_API bool SinewCurveIsConstantOrIdentity(const SinewCurve2* curve);
SINEW_API bool SinewCurveIsConstantNotIdentity(const SinewCurve2* curve);
SINEW_API int32_t SinewCurveGetKnotCount(const SinewCurve2* curve);
// 0 for curves without knots (identity and keyframed curves among them).
SINEW_API int32_t SinewCurveGetDimension(const SinewCurve2* curve);
SINEW_API int32_t SinewCurveGetDegree(const SinewCurve2* curve);
SINEW_API const SinewDataTypeMember* SinewCurveGetDataTypeDefinition(const SinewCurve2* curve);
SINEW_API bool SinewCurveIsTypeDaK32fC32f(const SinewCurve2* curve);
SINEW_API SinewCurveDataDaK32fC32f* SinewCurveGetContentsOfDaK32fC32f(const SinewCurve2* curve);

// The first knot later than time, the last knot when none is, 0 without
// knots. The close search first tries the hint (an earlier answer) and the
// knot after it, and answers exactly what the search answers.
SINEW_API int32_t SinewCurveFindKnot(const SinewCurve2* curve, float time);
SINEW_API int32_t SinewCurveFindCloseKnot(const SinewCurve2* curve, float time, int32_t knotHint);

// Decodes knotCount knots from firstKnot on: their times into knotResults
// and their controls (dimension values each) into controlResults; either may
// be null. identity is the value of an identity curve.
SINEW_API void SinewCurveExtractKnotValues(const SinewCurve2* curve, int32_t firstKnot, int32_t knotCount,
    float* knotResults, float* controlResults, const float* identity);
// One knot's control; returns its time (0 for formats that store none).
SINEW_API float SinewCurveExtractKnotValue(
    const SinewCurve2* curve, int32_t knotIndex, float* controlResult, const float* identity);

// B-spline evaluation, in three layers. The samplers blend a window of knots
// and controls already in memory: ti points at the first knot later than the
// time, the window holds knots ti[-Degree] .. ti[Degree - 1] and controls
// pi[-Degree] .. pi[0] (Dimension floats each). The window builder gathers
// such a window from a curve of any format, padding it at the curve's ends by
// clamping or, for looping animation, by wrapping into the curve before or
// after. The curve evaluators put the two together. A span of zero length
// blends as if the time were at its start rather than dividing by zero. The
// samplers and the unchecked dispatch trust their arguments; the checked
// dispatch logs and leaves the result untouched for a degree or dimension
// without a sampler.
constexpr int32_t SinewMaximumDegree = 3;
constexpr int32_t SinewMaximumDimension = 9;
// Buffer sizes that hold any window.
constexpr int32_t SinewWindowKnotCapacity = 2 * SinewMaximumDegree;
constexpr int32_t SinewWindowControlCapacity = 2 * SinewMaximumDegree * SinewMaximumDimension;

typedef void SinewBSplineSampler(const float* ti, const float* pi, float time, float* result);

SINEW_API void SinewSampleBSpline0x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x9(const float* ti, const float* pi, float time, float* result);

// Checked dispatch: logs a degree outside 0..3, a dimension outside 0..9 or a
// pair without a sampler, and then writes nothing.
SINEW_API void SinewSampleBSpline(
    int32_t degree, int32_t dimension, bool normalise, const float* ti, const float* pi, float time, float* result);
// The caller guarantees a pair with a sampler.
SINEW_API void SinewUncheckedSampleBSpline(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewUncheckedSampleBSplineN(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result);

SINEW_API int32_t SinewFindKnot(int32_t knotCount, const float* knots, float time);
SINEW_API int32_t SinewFindCloseKnot(int32_t knotCount, const float* knots, float time, int32_t knotHint);

// Builds the window for the curve's span at knotIndex into the caller's
// buffers (SinewWindowKnotCapacity and SinewWindowControlCapacity floats, or
// 2 x Degree knots and 2 x Degree x dimension controls) and points ti and pi
// into it, or straight into a DaK32fC32f curve when no padding is needed.
// prior and after are the curves played before and after this one (the curve
// itself when looping), or null to clamp. Returns true when the window was
// padded. The curve must be well formed for dimension.
SINEW_API bool SinewConstructBSplineBuffers(int32_t dimension, const SinewCurve2* prior, const SinewCurve2* curve,
    const SinewCurve2* after, float priorDuration, float curveDuration, float afterDuration, int32_t knotIndex,
    float* knotBuffer, float* controlBuffer, const float** ti, const float** pi, const float* identity);

// Evaluates a whole curve at a time: identity and constant curves give their
// value, others are sampled in a window that wraps into the curve itself at
// the ends the loop flags name.
SINEW_API void SinewEvaluateCurveAtKnotIndex(int32_t dimension, bool normalise, bool loopBackwards,
    const SinewCurve2* curve, bool loopForwards, float curveDuration, int32_t knotIndex, float time, float* result,
    const float* identity);
SINEW_API void SinewEvaluateCurveAtT(int32_t dimension, bool normalise, bool loopBackwards, const SinewCurve2* curve,
    bool loopForwards, float curveDuration, float time, float* result, const float* identity);

SINEW_API int32_t SinewGetMaximumKnotCountForSampleCount(int32_t degree, int32_t sampleCount);

// Curve building, copying and rewriting. A builder collects a format,
// degree, dimension and knot count, then either real knots and controls
// (which the format encodes, quantising them) or a source curve of the same
// format to copy; ending it lays the curve out in one block: curve record,
// data record, arrays, each at a multiple of 4. Quantised formats need knots
// that end after time 0: a curve without knots, or whose last knot is at or
// before 0, cannot be encoded and is refused.
struct SinewCurveBuilder
{
    bool Owned;
    const SinewDataTypeMember* TypeDefinition;
    int32_t FormatIndex; // -1 when the format is unknown
    int32_t Degree;
    int32_t Dimension;
    int32_t KnotCount;
    const float* Knots;
    const float* Controls; // KnotCount x Dimension values
    const SinewCurve2* SourceCurve;
    int32_t SampleCount; // -1 when no samples were given
    int32_t SampleDimension; // -1 when no samples were given
    const float* TransformedSamples;
    const float* SourceSamples;
};

// Starts a curve whose data the given format definition describes (one of
// the SinewCurveData...Type definitions).
SINEW_API SinewCurveBuilder* SinewBeginCurve(
    const SinewDataTypeMember* dataType, int32_t degree, int32_t dimension, int32_t knotCount);
// Starts a copy of a curve, in its own format.
SINEW_API SinewCurveBuilder* SinewBeginCurveCopy(const SinewCurve2* curve);
SINEW_API SinewCurveBuilder* SinewPushCurveKnotArray(SinewCurveBuilder* builder, const float* knots);
SINEW_API SinewCurveBuilder* SinewPushCurveControlArray(SinewCurveBuilder* builder, const float* controls);
// Hands the builder the samples the curve was fitted to (sampleCount samples
// of dimension values, as transformed for the fit and as they came); ending
// the builder passes them to the format, which keeps nothing of them.
SINEW_API SinewCurveBuilder* SinewPushCurveSampleArrays(SinewCurveBuilder* builder, int32_t sampleCount,
    int32_t dimension, const float* transformedSamples, const float* sourceSamples);

SINEW_API int32_t SinewGetResultingCurveSize(const SinewCurveBuilder* builder);
SINEW_API int32_t SinewGetResultingCurveDataSize(const SinewCurveBuilder* builder);

// Builds the curve in a block from the library's allocator; free it with
// SinewFreeCurve.
SINEW_API SinewCurve2* SinewEndCurve(SinewCurveBuilder* builder);
// Builds curve record, data and arrays in the caller's memory of
// SinewGetResultingCurveSize bytes.
SINEW_API SinewCurve2* SinewEndCurveInPlace(SinewCurveBuilder* builder, void* memory);
// Builds data and arrays in the caller's memory of
// SinewGetResultingCurveDataSize bytes and points the caller's curve at them.
SINEW_API SinewCurve2* SinewEndCurveDataInPlace(SinewCurveBuilder* builder, SinewCurve2* curve, void* memory);
SINEW_API void SinewAbortCurveBuilder(SinewCurveBuilder* builder);
SINEW_API void SinewFreeCurve(SinewCurve2* curve);

// The size a copy of the curve takes in one block.
SINEW_API int32_t SinewCurveGetSize(const SinewCurve2* curve);

// Replaces every knot and control in place, re-encoding them in the curve's
// own format; counts must match the curve's.
SINEW_API void SinewCurveSetAllKnotValues(
    SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls);
// Makes every control component i equal to old[swizzle[i]] * scales[i] +
// offsets[i] by rewriting the stored values, without decoding where the
// format allows. Quaternion formats take only permutations and signs;
// dimensions above 16 and swizzles outside the dimension are refused.
SINEW_API void SinewCurveScaleOffsetSwizzle(
    SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets, const int32_t* swizzle);

// Makes the caller's records a DaK32fC32f curve over the caller's arrays,
// copying nothing.
SINEW_API SinewCurveDataDaK32fC32f* SinewCurveMakeStaticDaK32fC32f(SinewCurve2* curve, SinewCurveDataDaK32fC32f* data,
    int32_t knotCount, int32_t degree, int32_t dimension, float* knots, float* controls);
SINEW_API int32_t SinewGetResultingDaK32fC32fCurveSize(const SinewCurve2* curve);
// A plain-float copy of any curve; knots a format does not store read 0.
SINEW_API SinewCurve2* SinewCurveConvertToDaK32fC32fInPlace(
    const SinewCurve2* curve, void* memory, const float* identity);
SINEW_API SinewCurve2* SinewCurveConvertToDaK32fC32f(const SinewCurve2* curve, const float* identity);
