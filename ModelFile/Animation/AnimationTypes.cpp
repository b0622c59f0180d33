/*
 * Describes the animation records as constant tables, one entry per member in record order, each
 * with a kind, a name and, where needed, an element type or a width. Tables refer to each other by
 * address, so the animation's table leads to its track groups, their tracks and the curves inside
 * them. A curve points to its data through a variant reference, which lets each curve use a
 * different one of the curve data layouts. Nothing here runs after start-up; a change to a record
 * has to be mirrored in its table.
 */
#include "ModelFile/Api/SinewAnimation.h"

#include "ModelFile/Api/SinewObjects.h"

namespace sinew {

namespace {

// Being constexpr, these helpers allow the tables to be built at compile time, so tables that
// point to each other need no order of initialisation. A width of 0 stands for a single value, and
// a reference is given only where the member has a type of its own.
constexpr SinewDataTypeMember Member(
    uint32_t kind, const char* name, const SinewDataTypeMember* reference = nullptr, int32_t width = 0)
{
    return SinewDataTypeMember { kind, name, reference, width, { 0, 0, 0 }, nullptr };
}

// A table is passed around as a bare pointer without a count, so this entry is what ends it. A
// table without it would be read past its end.
constexpr SinewDataTypeMember End()
{
    return Member(SinewEndMember, nullptr);
}

// Inline, so the format and degree bytes are the start of the curve data itself. Each curve data
// layout begins with them, which allows the format to be read before the rest is known.
constexpr SinewDataTypeMember Header(const char* name)
{
    return Member(SinewInlineMember, name, SinewCurveDataHeaderType);
}

constexpr SinewDataTypeMember Reals(const char* name, int32_t width = 0)
{
    return Member(SinewReal32Member, name, nullptr, width);
}

// Matches SinewReferenceToArray, a count with its items. The elements lie there by value, so a
// single element cannot be null.
constexpr SinewDataTypeMember ArrayOf(const char* name, const SinewDataTypeMember* element)
{
    return Member(SinewReferenceToArrayMember, name, element);
}

// May name SinewCurve2Type although that table is defined further down, because only its address
// is taken.
constexpr SinewDataTypeMember Curve(const char* name)
{
    return Member(SinewInlineMember, name, SinewCurve2Type);
}

} // namespace

SINEW_API const SinewDataTypeMember SinewCurveDataHeaderType[] = {
    Member(SinewUInt8Member, "Format"),
    Member(SinewUInt8Member, "Degree"),
    End(),
};

// Holds controls but no knots. The dimension is stored, since the number of control floats alone
// does not tell how many belong to one key.
SINEW_API const SinewDataTypeMember SinewCurveDataDaKeyframes32fType[] = {
    Header("CurveDataHeader_DaKeyframes32f"),
    Member(SinewInt16Member, "Dimension"),
    ArrayOf("Controls", SinewReal32Type),
    End(),
};

// Knots and controls are separate plain floats, which is why the B-spline code can point straight
// into this layout and has to extract knots from the others. Two header bytes and the 16-bit
// padding make four bytes, so the members after them start on a four-byte boundary.
SINEW_API const SinewDataTypeMember SinewCurveDataDaK32fC32fType[] = {
    Header("CurveDataHeader_DaK32fC32f"),
    Member(SinewInt16Member, "Padding"),
    ArrayOf("Knots", SinewReal32Type),
    ArrayOf("Controls", SinewReal32Type),
    End(),
};

// Carries no values at all; the evaluating code is handed the identity by its caller.
SINEW_API const SinewDataTypeMember SinewCurveDataDaIdentityType[] = {
    Header("CurveDataHeader_DaIdentity"),
    Member(SinewInt16Member, "Dimension"),
    End(),
};

// The control is an array here, so its length can vary, while the D3 and D4 layouts below hold 3
// and 4 floats in place.
SINEW_API const SinewDataTypeMember SinewCurveDataDaConstant32fType[] = {
    Header("CurveDataHeader_DaConstant32f"),
    Member(SinewInt16Member, "Padding"),
    ArrayOf("Controls", SinewReal32Type),
    End(),
};

SINEW_API const SinewDataTypeMember SinewCurveDataD3Constant32fType[] = {
    Header("CurveDataHeader_D3Constant32f"),
    Member(SinewInt16Member, "Padding"),
    Reals("Controls", 3),
    End(),
};

SINEW_API const SinewDataTypeMember SinewCurveDataD4Constant32fType[] = {
    Header("CurveDataHeader_D4Constant32f"),
    Member(SinewInt16Member, "Padding"),
    Reals("Controls", 4),
    End(),
};

// Knots and controls share one array of 16-bit values, and the floats for scaling the controls sit
// in an array of their own.
SINEW_API const SinewDataTypeMember SinewCurveDataDaK16uC16uType[] = {
    Header("CurveDataHeader_DaK16uC16u"),
    Member(SinewUInt16Member, "OneOverKnotScaleTrunc"),
    ArrayOf("ControlScaleOffsets", SinewReal32Type),
    ArrayOf("KnotsControls", SinewUInt16Type),
    End(),
};

// Same shape as the 16-bit layout above; only the elements of the shared array shrink to 8 bits,
// not the knot scale.
SINEW_API const SinewDataTypeMember SinewCurveDataDaK8uC8uType[] = {
    Header("CurveDataHeader_DaK8uC8u"),
    Member(SinewUInt16Member, "OneOverKnotScaleTrunc"),
    ArrayOf("ControlScaleOffsets", SinewReal32Type),
    ArrayOf("KnotsControls", SinewUInt8Type),
    End(),
};

// The 16-bit slot after the header is taken by the table entries here, so the knot scale follows
// as a full float.
SINEW_API const SinewDataTypeMember SinewCurveDataD4nK16uC15uType[] = {
    Header("CurveDataHeader_D4nK16uC15u"),
    Member(SinewUInt16Member, "ScaleOffsetTableEntries"),
    Reals("OneOverKnotScale"),
    ArrayOf("KnotsControls", SinewUInt16Type),
    End(),
};

SINEW_API const SinewDataTypeMember SinewCurveDataD4nK8uC7uType[] = {
    Header("CurveDataHeader_D4nK8uC7u"),
    Member(SinewUInt16Member, "ScaleOffsetTableEntries"),
    Reals("OneOverKnotScale"),
    ArrayOf("KnotsControls", SinewUInt8Type),
    End(),
};

// Layouts with three scales and three offsets stored in place. The format argument builds both the
// table's name and its header's name, so it must be spelled exactly as in the declared type. The
// first argument names the 16-bit slot after the header, and the last gives the element type of
// the shared array.
#define SINEW_THREE_AXIS_FORMAT(format, first, knotsControls)                                                          \
    SINEW_API const SinewDataTypeMember SinewCurveData##format##Type[] = {                                             \
        Header("CurveDataHeader_" #format),                                                                            \
        Member(SinewUInt16Member, first),                                                                              \
        Reals("ControlScales", 3),                                                                                     \
        Reals("ControlOffsets", 3),                                                                                    \
        ArrayOf("KnotsControls", knotsControls),                                                                       \
        End(),                                                                                                         \
    }

SINEW_THREE_AXIS_FORMAT(D3K16uC16u, "OneOverKnotScaleTrunc", SinewUInt16Type);
SINEW_THREE_AXIS_FORMAT(D3K8uC8u, "OneOverKnotScaleTrunc", SinewUInt8Type);
SINEW_THREE_AXIS_FORMAT(D9I3K16uC16u, "OneOverKnotScaleTrunc", SinewUInt16Type);
SINEW_THREE_AXIS_FORMAT(D9I3K8uC8u, "OneOverKnotScaleTrunc", SinewUInt8Type);
// The only one of the group with float elements; its 16-bit slot is mere padding.
SINEW_THREE_AXIS_FORMAT(D3I1K32fC32f, "Padding", SinewReal32Type);
SINEW_THREE_AXIS_FORMAT(D3I1K16uC16u, "OneOverKnotScaleTrunc", SinewUInt16Type);
SINEW_THREE_AXIS_FORMAT(D3I1K8uC8u, "OneOverKnotScaleTrunc", SinewUInt8Type);
#undef SINEW_THREE_AXIS_FORMAT

// A single scale and a single offset, where the three-axis layouts keep three of each.
SINEW_API const SinewDataTypeMember SinewCurveDataD9I1K16uC16uType[] = {
    Header("CurveDataHeader_D9I1K16uC16u"),
    Member(SinewUInt16Member, "OneOverKnotScaleTrunc"),
    Reals("ControlScale"),
    Reals("ControlOffset"),
    ArrayOf("KnotsControls", SinewUInt16Type),
    End(),
};

SINEW_API const SinewDataTypeMember SinewCurveDataD9I1K8uC8uType[] = {
    Header("CurveDataHeader_D9I1K8uC8u"),
    Member(SinewUInt16Member, "OneOverKnotScaleTrunc"),
    Reals("ControlScale"),
    Reals("ControlOffset"),
    ArrayOf("KnotsControls", SinewUInt8Type),
    End(),
};

// The table fixes only that there is a reference, not which layout lies behind it.
SINEW_API const SinewDataTypeMember SinewCurve2Type[] = {
    Member(SinewVariantReferenceMember, "CurveData"),
    End(),
};

// Has no data header: the degree is a 32-bit member and the arrays sit in the record directly.
SINEW_API const SinewDataTypeMember SinewOldCurveType[] = {
    Member(SinewInt32Member, "Degree"),
    ArrayOf("Knots", SinewReal32Type),
    ArrayOf("Controls", SinewReal32Type),
    End(),
};

// Twelve floats in all: three single ones and three vectors of three.
SINEW_API const SinewDataTypeMember SinewPeriodicLoopType[] = {
    Reals("Radius"),
    Reals("dAngle"),
    Reals("dZ"),
    Reals("BasisX", 3),
    Reals("BasisY", 3),
    Reals("Axis", 3),
    End(),
};

SINEW_API const SinewDataTypeMember SinewTextTrackEntryType[] = {
    Reals("TimeStamp"),
    Member(SinewStringMember, "Text"),
    End(),
};

SINEW_API const SinewDataTypeMember SinewTextTrackType[] = {
    Member(SinewStringMember, "Name"),
    ArrayOf("Entries", SinewTextTrackEntryType),
    End(),
};

// The orientation curve is stored before the position curve, although the code that fills
// transforms handles position first. The entries must keep the stored order.
SINEW_API const SinewDataTypeMember SinewTransformTrackType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewInt32Member, "Flags"),
    Curve("OrientationCurve"),
    Curve("PositionCurve"),
    Curve("ScaleShearCurve"),
    End(),
};

// The track key is unsigned and 32 bits wide, like the result of SinewVectorTrackKeyForBone.
SINEW_API const SinewDataTypeMember SinewVectorTrackType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewUInt32Member, "TrackKey"),
    Member(SinewInt32Member, "Dimension"),
    Curve("ValueCurve"),
    End(),
};

// The tracks are arrays of whole records, while the loop and the root motion are single
// references. The accumulation flags are one 32-bit member here, even though the flag functions
// split it into two halves.
SINEW_API const SinewDataTypeMember SinewTrackGroupType[] = {
    Member(SinewStringMember, "Name"),
    ArrayOf("VectorTracks", SinewVectorTrackType),
    ArrayOf("TransformTracks", SinewTransformTrackType),
    ArrayOf("TransformLODErrors", SinewReal32Type),
    ArrayOf("TextTracks", SinewTextTrackType),
    Member(SinewTransformMember, "InitialPlacement"),
    Member(SinewInt32Member, "AccumulationFlags"),
    Reals("LoopTranslation", 3),
    Member(SinewReferenceMember, "PeriodicLoop", SinewPeriodicLoopType),
    Member(SinewReferenceMember, "RootMotion", SinewTransformTrackType),
    Member(SinewVariantReferenceMember, "ExtendedData"),
    End(),
};

// The groups are an array of references, not of records, so a single entry can be null.
// SinewFindTrackGroupForModel checks for that.
SINEW_API const SinewDataTypeMember SinewAnimationType[] = {
    Member(SinewStringMember, "Name"),
    Reals("Duration"),
    Reals("TimeStep"),
    Reals("Oversampling"),
    Member(SinewArrayOfReferencesMember, "TrackGroups", SinewTrackGroupType),
    End(),
};

} // namespace sinew
