/*
 * Answers questions about types described by arrays of member records that end with
 * SinewEndMember, and fills or byte-reverses objects of those types. The size, pointer,
 * marshalling and fill queries come in pairs, one function for a member and one for a definition,
 * which call each other to descend through inline members. Sizes come from one table of kinds and
 * are summed without alignment padding, so that filling and reversal agree on offsets. Equality
 * follows references as well, and keeps a chain of open pairs so that it ends on types that refer
 * to themselves.
 */
#include "ModelFile/Api/SinewTypes.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Format/DataType.h"

#include <cstring>

namespace sinew {

namespace {

// Sizes are bytes per element. The marshalling class is 4 for 32-bit units, 2 for 16-bit units, 1
// for bytes and 0 for none. ReferenceToArrayMember takes 12 bytes with 64-bit pointers: a 4-byte
// count and an 8-byte pointer with no gap.
struct KindInfo
{
    const char* name;
    const char* cTypeName;
    int32_t size32;
    int32_t size64;
    uint32_t marshalling;
};

// The kind's number is the row index, so the rows must keep the order of the SinewMemberType
// values.
constexpr KindInfo kKinds[SinewOnePastLastMemberType] = {
    { "EndMember", "", 0, 0, 0 },
    { "InlineMember", "", 0, 0, 0 },
    { "ReferenceMember", "void *", 4, 8, 0 },
    { "ReferenceToArrayMember", "void *", 8, 12, 4 },
    { "ArrayOfReferencesMember", "void **", 8, 12, 4 },
    { "VariantReferenceMember", "void *", 8, 16, 0 },
    { "__REMOVED", "unsupported", 0, 0, 0 },
    { "ReferenceToVariantArrayMember", "void *", 12, 20, 4 },
    { "StringMember", "char *", 4, 8, 4 },
    { "TransformMember", "sinew_transform", 68, 68, 4 },
    { "Real32Member", "sinew_real32", 4, 4, 4 },
    { "Int8Member", "sinew_int8", 1, 1, 1 },
    { "UInt8Member", "sinew_uint8", 1, 1, 1 },
    { "BinormalInt8Member", "sinew_int8", 1, 1, 1 },
    { "NormalUInt8Member", "sinew_uint8", 1, 1, 1 },
    { "Int16Member", "sinew_int16", 2, 2, 2 },
    { "UInt16Member", "sinew_uint16", 2, 2, 2 },
    { "BinormalInt16Member", "sinew_int16", 2, 2, 2 },
    { "NormalUInt16Member", "sinew_uint16", 2, 2, 2 },
    { "Int32Member", "sinew_int32", 4, 4, 4 },
    { "UInt32Member", "sinew_uint32", 4, 4, 4 },
    { "Real16Member", "sinew_real16", 2, 2, 2 },
    { "EmptyReferenceMember", "void *", 4, 8, 0 },
};

const KindInfo* FindKind(uint32_t kind)
{
    return kind < SinewOnePastLastMemberType ? &kKinds[kind] : nullptr;
}

// Depth 0 is the outermost definition; level 32 is still followed and 33 is refused. Without this
// stop, a definition that embeds itself inline would recurse without end.
bool TooDeep(int32_t depth)
{
    if (depth <= MaximumTypeDepth)
        return false;
    SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Type definition nests more than %d inline levels (or embeds itself)",
        MaximumTypeDepth);
    return true;
}

// A zero or negative ArrayWidth means a single element, not an empty member.
int32_t Width(const SinewDataTypeMember* member)
{
    return member->ArrayWidth > 0 ? member->ArrayWidth : 1;
}

// Sizes are added in 64 bits so that a hostile definition cannot wrap them;
// -1 marks a definition the queries refuse.
int64_t ObjectSize(const SinewDataTypeMember* type, int32_t depth);

// An inline member takes the size of one embedded object, whatever its ArrayWidth says, and passes
// on -1 from below. Other kinds multiply: a Real32Member with ArrayWidth 3 gives 4 * 3 = 12. A
// kind outside the table gives 0.
int64_t MemberSize(const SinewDataTypeMember* member, int32_t depth)
{
    if (member->Type == SinewInlineMember)
        return ObjectSize(member->ReferenceType, depth + 1);
    const KindInfo* kind = FindKind(member->Type);
    return kind ? int64_t(kind->size64) * Width(member) : 0;
}

// Members lie end to end: an Int8Member followed by a Real32Member makes 5 bytes, not 8. A null
// definition has size 0.
int64_t ObjectSize(const SinewDataTypeMember* type, int32_t depth)
{
    if (type == nullptr)
        return 0;
    if (TooDeep(depth))
        return -1;
    int64_t total = 0;
    for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
        const int64_t size = MemberSize(member, depth);
        // Checking at each step keeps total within int32_t, so callers can cast it once they have
        // ruled out -1.
        if (size < 0 || total + size > INT32_MAX)
            return -1;
        total += size;
    }
    return total;
}

bool TypeHasPointers(const SinewDataTypeMember* type, int32_t depth);

// String and variant kinds count as pointers without a look at ReferenceType. For the kinds in the
// default case a ReferenceType that is not null is the sign, so a plain reference with a null
// definition counts as none.
bool MemberHasPointers(const SinewDataTypeMember* member, int32_t depth)
{
    switch (member->Type) {
    case SinewInlineMember:
        return TypeHasPointers(member->ReferenceType, depth + 1);
    case SinewVariantReferenceMember:
    case SinewReferenceToVariantArrayMember:
    case SinewStringMember:
        return true;
    default:
        return member->ReferenceType != nullptr;
    }
}

bool TypeHasPointers(const SinewDataTypeMember* type, int32_t depth)
{
    if (type == nullptr || TooDeep(depth))
        return false;
    for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
        if (MemberHasPointers(member, depth))
            return true;
    }
    return false;
}

uint32_t ObjectMarshalling(const SinewDataTypeMember* type, int32_t depth);

uint32_t MemberMarshalling(const SinewDataTypeMember* member, int32_t depth)
{
    if (member->Type == SinewInlineMember)
        return ObjectMarshalling(member->ReferenceType, depth + 1);
    const KindInfo* kind = FindKind(member->Type);
    return kind ? kind->marshalling : 0;
}

// Combines the members' classes with OR, so a definition with a Real32Member and an Int16Member
// yields 4 | 2 = 6. A null or too deeply nested definition adds no flags.
uint32_t ObjectMarshalling(const SinewDataTypeMember* type, int32_t depth)
{
    if (type == nullptr || TooDeep(depth))
        return 0;
    uint32_t flags = 0;
    for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member)
        flags |= MemberMarshalling(member, depth);
    return flags;
}

int32_t MakeEmptyObject(const SinewDataTypeMember* type, uint8_t* destination, int32_t depth);

int32_t MakeEmptyMember(const SinewDataTypeMember* member, uint8_t* destination, int32_t depth)
{
    if (member->Type == SinewInlineMember)
        return MakeEmptyObject(member->ReferenceType, destination, depth + 1);
    const int32_t size = static_cast<int32_t>(MemberSize(member, depth));
    std::memset(destination, 0, static_cast<size_t>(size));
    if (member->Type == SinewTransformMember) {
        // flags 0, position 0, orientation (0, 0, 0, 1), scale-shear identity
        const float identity[17] = { 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1 };
        for (int32_t element = 0; element < Width(member); ++element)
            std::memcpy(destination + sizeof identity * element, identity, sizeof identity);
    }
    return size;
}

// Returns the bytes written, which places the next member: after a Real32Member and an inline
// object of 6 bytes, the third member starts at 10. The destination needs room for the whole
// object.
int32_t MakeEmptyObject(const SinewDataTypeMember* type, uint8_t* destination, int32_t depth)
{
    if (type == nullptr || TooDeep(depth))
        return 0;
    int32_t written = 0;
    for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member)
        written += MakeEmptyMember(member, destination + written, depth);
    return written;
}

// Reverses member by member across all count objects, stride bytes apart, so
// that each member's size and class are worked out once, not once per object.
void ReverseObjects(const SinewDataTypeMember* type, int32_t count, uint8_t* data, int64_t stride, int32_t depth)
{
    if (type == nullptr || TooDeep(depth))
        return;
    int64_t offset = 0;
    for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
        const int64_t size = MemberSize(member, depth);
        if (size < 0)
            return;
        const uint32_t marshalling = MemberMarshalling(member, depth);
        // The embedded objects are as far apart as the outer ones, so stride is passed on
        // unchanged and only the start moves.
        if (member->Type == SinewInlineMember)
            ReverseObjects(member->ReferenceType, count, data + offset, stride, depth + 1);
        else if (marshalling == SinewMarshallHalfWords || marshalling == SinewMarshallWords) {
            // Byte members and members of class 0 are passed over. With stride 16 and offset 4,
            // object 2 has its member at 4 + 2 * 16 = 36.
            for (int32_t object = 0; object < count; ++object) {
                uint8_t* at = data + offset + object * stride;
                if (marshalling == SinewMarshallHalfWords)
                    Reverse16(static_cast<size_t>(size), at);
                else
                    Reverse32(static_cast<size_t>(size), at);
            }
        }
        offset += size;
    }
}

// One pair of definitions under comparison, linked to the pair whose member led to it. The links
// live in the stack frames of the TypesEqual calls, so a chain is valid only while those calls
// run.
struct ComparedPair
{
    const SinewDataTypeMember* a;
    const SinewDataTypeMember* b;
    const ComparedPair* caller;
};

bool OnChain(const ComparedPair* chain, const SinewDataTypeMember* a, const SinewDataTypeMember* b)
{
    for (; chain; chain = chain->caller) {
        if ((chain->a == a && chain->b == b) || (chain->a == b && chain->b == a))
            return true;
    }
    return false;
}

int32_t ExactNames(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : 1;
    return std::strcmp(a, b);
}

void WarnRemovedKind()
{
    LogText(
        SinewWarningLogMessage, SinewNotImplementedLogMessage, "Switchable types no longer supported in Sinew 2.7+");
}

// How two definitions are compared: names (or none), a stop type on b's side
// that is never equal to anything, and whether a null definition on b's side
// stands for any definition.
struct Comparison
{
    SinewStringComparisonCallback* compareNames;
    const SinewDataTypeMember* stopType;
    bool openEnded;
};

bool TypesEqual(const SinewDataTypeMember* a, const SinewDataTypeMember* b, const Comparison& how,
    const ComparedPair* chain, int32_t depth)
{
    if (how.stopType && b == how.stopType)
        return false;
    if (a == b || (how.openEnded && b == nullptr))
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    // A pair met again while still open is taken as equal, which ends the recursion for a node
    // type that refers to itself. A real difference between the two is still found by the call
    // that opened the pair.
    if (OnChain(chain, a, b))
        return true;
    if (TooDeep(depth))
        return false;
    const ComparedPair pair = { a, b, chain };
    for (; a->Type != SinewEndMember && b->Type != SinewEndMember; ++a, ++b) {
        // ArrayWidth is compared as stored, so 0 and 1 differ here although Width treats both as
        // one element.
        if (a->Type != b->Type || a->ArrayWidth != b->ArrayWidth)
            return false;
        if (how.compareNames && how.compareNames(a->Name, b->Name) != 0)
            return false;
        if (a->Type == SinewRemovedMember)
            WarnRemovedKind();
        else if (!TypesEqual(a->ReferenceType, b->ReferenceType, how, &pair, depth + 1))
            return false;
    }
    // The loop stops at the first end on either side, so a definition that merely begins like the
    // other is unequal.
    return a->Type == SinewEndMember && b->Type == SinewEndMember;
}

} // namespace

int32_t GetMemberUnitSizeForPointerSize(uint32_t kind, int32_t pointerSize)
{
    const KindInfo* info = FindKind(kind);
    if (info == nullptr)
        return 0;
    return pointerSize == 32 ? info->size32 : info->size64;
}

SINEW_API int32_t SinewGetMemberUnitSize(const SinewDataTypeMember* member)
{
    return GetMemberUnitSizeForPointerSize(member->Type, 64);
}

// The product for a single member has not met the limit in ObjectSize, so it is tested here: a
// Real32Member with ArrayWidth 2^30 would need 2^32 bytes and yields 0.
SINEW_API int32_t SinewGetMemberTypeSize(const SinewDataTypeMember* member)
{
    const int64_t size = MemberSize(member, 0);
    return size > 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : 0;
}

// Returns 0 for a refused definition as well as for a null or empty one.
SINEW_API int32_t SinewGetTotalObjectSize(const SinewDataTypeMember* type)
{
    const int64_t size = ObjectSize(type, 0);
    return size > 0 ? static_cast<int32_t>(size) : 0;
}

// Measures the definition, not an object of it. The end record is counted too, so three members
// give four records.
SINEW_API int32_t SinewGetTotalTypeSize(const SinewDataTypeMember* type)
{
    if (type == nullptr)
        return 0;
    int32_t records = 1;
    while (type[records - 1].Type != SinewEndMember)
        ++records;
    return records * static_cast<int32_t>(sizeof(SinewDataTypeMember));
}

SINEW_API const char* SinewGetMemberTypeName(SinewMemberType kind)
{
    const KindInfo* info = FindKind(static_cast<uint32_t>(kind));
    return info ? info->name : "(unknown member type)";
}

SINEW_API const char* SinewGetMemberCTypeName(SinewMemberType kind)
{
    const KindInfo* info = FindKind(static_cast<uint32_t>(kind));
    return info ? info->cTypeName : "(unknown member type)";
}

SINEW_API int32_t SinewGetMemberArrayWidth(const SinewDataTypeMember* member)
{
    return Width(member);
}

SINEW_API int32_t SinewGetTypeTableCount(const SinewDataTypeMember* const* table)
{
    int32_t count = 0;
    while (table && table[count])
        ++count;
    return count;
}

SINEW_API bool SinewMemberHasPointers(const SinewDataTypeMember* member)
{
    return MemberHasPointers(member, 0);
}

SINEW_API bool SinewTypeHasPointers(const SinewDataTypeMember* type)
{
    return TypeHasPointers(type, 0);
}

SINEW_API uint32_t SinewGetMemberMarshalling(const SinewDataTypeMember* member)
{
    return MemberMarshalling(member, 0);
}

SINEW_API uint32_t SinewGetObjectMarshalling(const SinewDataTypeMember* type)
{
    return ObjectMarshalling(type, 0);
}

// Clearing the lowest set bit leaves something only when two or more classes are present: 6 & 5 =
// 4 is mixed, 4 & 3 = 0 is not.
SINEW_API bool SinewIsMixedMarshalling(uint32_t marshalling)
{
    const uint32_t classes = marshalling & (SinewMarshallBytes | SinewMarshallHalfWords | SinewMarshallWords);
    return (classes & (classes - 1)) != 0;
}

SINEW_API int32_t SinewMakeEmptyDataTypeMember(const SinewDataTypeMember* member, void* destination)
{
    return MakeEmptyMember(member, static_cast<uint8_t*>(destination), 0);
}

SINEW_API int32_t SinewMakeEmptyDataTypeObject(const SinewDataTypeMember* type, void* destination)
{
    return MakeEmptyObject(type, static_cast<uint8_t*>(destination), 0);
}

SINEW_API bool SinewDataTypesAreEqual(const SinewDataTypeMember* a, const SinewDataTypeMember* b)
{
    return TypesEqual(a, b, Comparison { nullptr, nullptr, false }, nullptr, 0);
}

SINEW_API bool SinewDataTypesAreEqualWithNames(const SinewDataTypeMember* a, const SinewDataTypeMember* b)
{
    return TypesEqual(a, b, Comparison { ExactNames, nullptr, false }, nullptr, 0);
}

SINEW_API bool SinewDataTypesAreEqualWithNameCallback(
    const SinewDataTypeMember* a, const SinewDataTypeMember* b, SinewStringComparisonCallback* compareNames)
{
    return TypesEqual(a, b, Comparison { compareNames, nullptr, false }, nullptr, 0);
}

bool DataTypesAreEqualStoppingAt(const SinewDataTypeMember* a, const SinewDataTypeMember* b,
    SinewStringComparisonCallback* compareNames, const SinewDataTypeMember* stopType)
{
    return TypesEqual(a, b, Comparison { compareNames, stopType, false }, nullptr, 0);
}

bool DataTypeHasLayoutOf(const SinewDataTypeMember* type, const SinewDataTypeMember* layout)
{
    return TypesEqual(type, layout, Comparison { nullptr, nullptr, true }, nullptr, 0);
}

// Returns the place in type where prefix ended, so a caller can go on with the members that
// follow; for equal definitions that is type's end record. Names are ignored, and nested
// definitions must match in full, not just as prefixes.
SINEW_API const SinewDataTypeMember* SinewDataTypeBeginsWith(
    const SinewDataTypeMember* type, const SinewDataTypeMember* prefix)
{
    if (type == nullptr || prefix == nullptr)
        return nullptr;
    for (; type->Type != SinewEndMember && prefix->Type != SinewEndMember; ++type, ++prefix) {
        if (type->Type != prefix->Type || type->ArrayWidth != prefix->ArrayWidth)
            return nullptr;
        if (type->Type == SinewRemovedMember)
            WarnRemovedKind();
        else if (!SinewDataTypesAreEqual(type->ReferenceType, prefix->ReferenceType))
            return nullptr;
    }
    return prefix->Type == SinewEndMember ? type : nullptr;
}

SINEW_API void SinewReverseTypeArray(const SinewDataTypeMember* type, int32_t count, void* data)
{
    // Objects are packed one object size apart. A null, empty or refused definition gives 0 or -1,
    // and the data is left as it is.
    const int64_t stride = ObjectSize(type, 0);
    if (stride > 0)
        ReverseObjects(type, count, static_cast<uint8_t*>(data), stride, 0);
}

// Units are copied out and back because packed members may start at odd addresses. Writing the
// limit as at + 2 <= byteCount avoids a subtraction that would wrap for a byteCount below 2.
void Reverse16(size_t byteCount, void* data)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (size_t at = 0; at + 2 <= byteCount; at += 2) {
        uint16_t unit;
        std::memcpy(&unit, bytes + at, 2);
        unit = __builtin_bswap16(unit);
        std::memcpy(bytes + at, &unit, 2);
    }
}

void Reverse32(size_t byteCount, void* data)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (size_t at = 0; at + 4 <= byteCount; at += 4) {
        uint32_t word;
        std::memcpy(&word, bytes + at, 4);
        word = __builtin_bswap32(word);
        std::memcpy(bytes + at, &word, 4);
    }
}

} // namespace sinew
