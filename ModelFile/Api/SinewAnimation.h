// Type definitions of the animation records: curves and their 19 data
// formats, animations, track groups, tracks and periodic loops.
//
// Each describes its record of CurveData.h or Animation.h member for member,
// so that its object size equals the record size; files carry their own
// definitions, which the reader compares with these and converts. A curve's
// data definition names its format: two formats may share member kinds and
// differ only in their names.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewExport.h"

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

SINEW_API const SinewDataTypeMember SinewAnimationType[];
SINEW_API const SinewDataTypeMember SinewTrackGroupType[];
SINEW_API const SinewDataTypeMember SinewTransformTrackType[];
SINEW_API const SinewDataTypeMember SinewVectorTrackType[];
SINEW_API const SinewDataTypeMember SinewTextTrackType[];
SINEW_API const SinewDataTypeMember SinewTextTrackEntryType[];
SINEW_API const SinewDataTypeMember SinewPeriodicLoopType[];
