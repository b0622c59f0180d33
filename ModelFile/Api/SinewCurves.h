// Stored curve records.
//
// A curve is a B-spline (degree 0 to 3) stored in one of 19 formats, from
// plain floats to knots and controls quantised to 16, 15, 8 or 7 bits. These
// are the packed images of the records as they lie in a loaded file on this
// 64-bit platform: every pointer is 8 bytes, nothing is padded, and the
// static_asserts pin each size, because files and the game's readers rely on
// the layouts byte for byte. Nothing here checks anything; see Curve.h for
// the validation a reader runs before handing curves out.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewObjects.h"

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

inline const SinewCurveDataHeader* SinewCurveHeader(const SinewCurve2* curve)
{
    return static_cast<const SinewCurveDataHeader*>(curve->CurveData);
}
