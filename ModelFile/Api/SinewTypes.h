// Data type definitions: how every stored object and every object the
// library hands out is described, and the queries on them.
//
// A type definition is an array of member records closed by an end record
// (Type 0). Records are laid out for this platform: packed, 64-bit pointers,
// 44 bytes each. The member kinds, their sizes and their byte-reversal
// classes are fixed; both the game and stored files depend on them.
//
// The queries never follow a definition deeper than a fixed number of inline
// levels: a definition that embeds itself, or nests deeper, is reported
// (origin DataType) and answered with 0 or false instead of recursing without
// end. Definitions that come from a file are checked by the reader before any
// of these queries sees them.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewSetup.h"

#include <cstddef>
#include <cstdint>

enum SinewMemberType : uint32_t
{
    SinewEndMember = 0,
    SinewInlineMember = 1,
    SinewReferenceMember = 2,
    SinewReferenceToArrayMember = 3,
    SinewArrayOfReferencesMember = 4,
    SinewVariantReferenceMember = 5,
    SinewRemovedMember = 6,
    SinewReferenceToVariantArrayMember = 7,
    SinewStringMember = 8,
    SinewTransformMember = 9,
    SinewReal32Member = 10,
    SinewInt8Member = 11,
    SinewUInt8Member = 12,
    SinewBinormalInt8Member = 13,
    SinewNormalUInt8Member = 14,
    SinewInt16Member = 15,
    SinewUInt16Member = 16,
    SinewBinormalInt16Member = 17,
    SinewNormalUInt16Member = 18,
    SinewInt32Member = 19,
    SinewUInt32Member = 20,
    SinewReal16Member = 21,
    SinewEmptyReferenceMember = 22,
    SinewOnePastLastMemberType = 23,
};

// Byte-reversal classes, as bit flags.
enum SinewMarshalling : uint32_t
{
    SinewMarshallPointers = 0,
    SinewMarshallBytes = 1,
    SinewMarshallHalfWords = 2,
    SinewMarshallWords = 4,
};

#pragma pack(push, 1)
struct SinewDataTypeMember
{
    uint32_t Type;
    const char* Name;
    const SinewDataTypeMember* ReferenceType;
    int32_t ArrayWidth;
    uint32_t Reserved[3];
    void* ReservedPointer;
};
#pragma pack(pop)

static_assert(sizeof(SinewDataTypeMember) == 44);
static_assert(offsetof(SinewDataTypeMember, Name) == 4);
static_assert(offsetof(SinewDataTypeMember, ReferenceType) == 12);
static_assert(offsetof(SinewDataTypeMember, ArrayWidth) == 20);
static_assert(offsetof(SinewDataTypeMember, Reserved) == 24);
static_assert(offsetof(SinewDataTypeMember, ReservedPointer) == 36);

// Sizes, names and classes of the kinds (this platform's sizes).
SINEW_API int32_t SinewGetMemberUnitSize(const SinewDataTypeMember* member);
SINEW_API int32_t SinewGetMemberTypeSize(const SinewDataTypeMember* member);
SINEW_API int32_t SinewGetTotalObjectSize(const SinewDataTypeMember* type);
SINEW_API int32_t SinewGetTotalTypeSize(const SinewDataTypeMember* type);
SINEW_API const char* SinewGetMemberTypeName(SinewMemberType kind);
SINEW_API const char* SinewGetMemberCTypeName(SinewMemberType kind);
SINEW_API int32_t SinewGetMemberArrayWidth(const SinewDataTypeMember* member);
SINEW_API int32_t SinewGetTypeTableCount(const SinewDataTypeMember* const* table);

SINEW_API bool SinewMemberHasPointers(const SinewDataTypeMember* member);
SINEW_API bool SinewTypeHasPointers(const SinewDataTypeMember* type);
SINEW_API uint32_t SinewGetMemberMarshalling(const SinewDataTypeMember* member);
SINEW_API uint32_t SinewGetObjectMarshalling(const SinewDataTypeMember* type);
SINEW_API bool SinewIsMixedMarshalling(uint32_t marshalling);

// Default values: zero bytes, identity transforms, default inline objects.
// The destination must hold the member's (object's) size; returns bytes written.
SINEW_API int32_t SinewMakeEmptyDataTypeMember(const SinewDataTypeMember* member, void* destination);
SINEW_API int32_t SinewMakeEmptyDataTypeObject(const SinewDataTypeMember* type, void* destination);

// Structural equality; recursive definitions are taken as equal where the
// comparison meets a pair it is already comparing. Names are not compared,
// compared byte for byte, or compared by the given comparison (0 meaning
// equal; the type of SinewSetStringComparisonCallback's).
SINEW_API bool SinewDataTypesAreEqual(const SinewDataTypeMember* a, const SinewDataTypeMember* b);
SINEW_API bool SinewDataTypesAreEqualWithNames(const SinewDataTypeMember* a, const SinewDataTypeMember* b);
SINEW_API bool SinewDataTypesAreEqualWithNameCallback(
    const SinewDataTypeMember* a, const SinewDataTypeMember* b, SinewStringComparisonCallback* compareNames);
// The member of type just after the prefix, or null when type does not begin with it.
SINEW_API const SinewDataTypeMember* SinewDataTypeBeginsWith(
    const SinewDataTypeMember* type, const SinewDataTypeMember* prefix);

// Reverses count consecutive objects in place, member by member.
SINEW_API void SinewReverseTypeArray(const SinewDataTypeMember* type, int32_t count, void* data);

// Finding a member of a type definition by name, with its address in an
// object: how the game finds the components of a vertex and the attributes
// of extended data. Names compare through the installed string comparison,
// else as ASCII without regard to case. With a null object the address is
// the member's offset.
struct SinewVariant
{
    const SinewDataTypeMember* Type;
    void* Object;
};

// True with the member record and its address; false with two nulls.
SINEW_API bool SinewFindMatchingMember(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const char* name, SinewVariant* result);

// Single-object conversion: the members of one object are carried into an
// existing object of another layout, matched by name as
// SinewFindMatchingMember matches them, each value converted between numeric
// kinds (normalised kinds scale by their full value, reals round to the
// nearest integer with ties to even, integers cut to their width). Pointer
// members of the same kind are copied, so referenced objects are shared with
// the source, never converted. SinewConvertSingleObject first gives every
// destination member its default (zero, identity transforms);
// SinewMergeSingleObject leaves members without a source as they were.
// Neither allocates nor logs.
SINEW_API void SinewConvertSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject);
SINEW_API void SinewMergeSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject);

// Tree conversion: a whole tree carried into another layout in one block,
// each object converted once (shared objects stay shared), members matched
// as above; a member of another kind becomes a string as its decimal or real
// text. A referenced object whose two types are equal is not copied: the
// converted tree points into the source and lives only as long as it does.
// Objects of older files whose curve data is a degree with knot and control
// arrays become curves of the DaK32fC32f format. The size is measured first;
// SinewConvertTreeInPlace needs a block of that size. A tree that would take
// more than INT32_MAX bytes is refused (size 0, null; logged).
// SinewConvertTree allocates the block; the caller frees it.
SINEW_API int32_t SinewGetConvertedTreeSize(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const SinewDataTypeMember* destinationType);
SINEW_API void* SinewConvertTreeInPlace(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* output);
SINEW_API void* SinewConvertTree(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const SinewDataTypeMember* destinationType);

// Rebasing: every pointer of a tree that is not null gets the offset added
// (for images whose pointers are offsets, and trees moved in memory), type
// definitions reached through variant members included; strings get it too
// when rebaseStrings is set, or are mapped through the callback instead
// (also null ones). Each object and definition is visited once. False only
// when the walk cannot get the memory it needs.
typedef char* SinewRebaseStringCallback(void* userData, char* string);
SINEW_API bool SinewRebasePointers(const SinewDataTypeMember* type, void* object, intptr_t offset, bool rebaseStrings);
SINEW_API bool SinewRebasePointersStringCallback(const SinewDataTypeMember* type, void* object, intptr_t offset,
    SinewRebaseStringCallback* callback, void* userData);
