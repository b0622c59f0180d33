// Curve building, copying and rewriting.
//
// A builder collects a format, degree, dimension and knot count, then either
// real knots and controls (which the format encodes, quantising them) or a
// source curve of the same format to copy; ending it lays the curve out in
// one block: curve record, data record, arrays, each at a multiple of 4.
// Every failure logs and answers null or 0; ending or aborting frees a
// builder the library allocated, whether or not the curve was made.
//
// Quantised formats need knots that end after time 0: a curve without knots,
// or whose last knot is at or before 0, cannot be encoded and is refused.
#pragma once

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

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
};

// Starts a curve whose data the given format definition describes (one of
// the SinewCurveData...Type definitions).
SINEW_API SinewCurveBuilder* SinewBeginCurve(
    const SinewDataTypeMember* dataType, int32_t degree, int32_t dimension, int32_t knotCount);
// Starts a copy of a curve, in its own format.
SINEW_API SinewCurveBuilder* SinewBeginCurveCopy(const SinewCurve2* curve);
SINEW_API SinewCurveBuilder* SinewPushCurveKnotArray(SinewCurveBuilder* builder, const float* knots);
SINEW_API SinewCurveBuilder* SinewPushCurveControlArray(SinewCurveBuilder* builder, const float* controls);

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
