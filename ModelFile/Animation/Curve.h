// Curve queries.
//
// Read-only questions about a curve (its kind, knot count, dimension,
// degree), the knot search and the decoding of knots and controls, for every
// one of the 19 formats. Each answer comes from the curve's own format
// through the format table, with no allocation.
//
// The queries trust the curve. Curves from outside (a file) must pass
// SinewCurveIsWellFormed first: it refuses, with a log line, the curves that
// would make the queries or the evaluators read or write out of bounds.
#pragma once

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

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

// The format index of a curve data definition (names included, since some
// formats differ only in them), or -1 when it is no curve format.
int32_t SinewFindCurveFormatIndex(const SinewDataTypeMember* dataType);
// Writes the format index of the curve's definition into its Format byte and
// returns it; -1 (and the byte 255) for a definition that is no curve format,
// after which the curve must not be handed to any other curve operation.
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
// knots. The hint of the close search is not needed by any format.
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

// The reason a curve is not well formed, or null; silent, for the debug
// checks of the evaluators.
const char* SinewCurveDefect(const SinewCurve2* curve, int32_t channelDimension);
