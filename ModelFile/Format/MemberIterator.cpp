/*
 * Walks an object in memory alongside its type definition. A walk from IterateOverMembers goes
 * member by member; from a member, IterateOverSubMembers enters an embedded or referenced object,
 * and IterateOverElements starts a walk over an array, whose elements IterateOverElementObject
 * opens. Callers need to test MemberIteratorIsValid before they use or advance a walk. The slots
 * point either into the object or into the member record, so counts and types are read the same
 * way from both.
 */
#include "ModelFile/Format/MemberIterator.h"

#include "ModelFile/Base/Log.h"

#include <cstring>

namespace sinew {

namespace {

bool StoresCount(uint32_t kind)
{
    return kind == SinewReferenceToArrayMember || kind == SinewArrayOfReferencesMember
        || kind == SinewReferenceToVariantArrayMember;
}

// Points the slots of a mode-1 walk at the current member.
void FindSlots(MemberIterator& walk)
{
    const SinewDataTypeMember* member = walk.Type;
    walk.Kind = member->Type;
    walk.Step = SinewGetMemberTypeSize(member);
    // By default count and type come from the definition; kinds that store them in the object
    // redirect the slots below.
    walk.CountSlot = &member->ArrayWidth;
    walk.TypeSlot = &member->ReferenceType;
    walk.ObjectSlot = nullptr;
    walk.ArraySlot = nullptr;
    switch (member->Type) {
    case SinewReferenceMember:
    case SinewStringMember:
    case SinewEmptyReferenceMember:
        walk.ObjectSlot = walk.Data;
        break;
    case SinewVariantReferenceMember:
        walk.TypeSlot = walk.Data;
        walk.ObjectSlot = walk.Data + sizeof(void*);
        break;
    case SinewReferenceToArrayMember:
    case SinewArrayOfReferencesMember:
        walk.CountSlot = walk.Data;
        walk.ArraySlot = walk.Data + sizeof(int32_t);
        break;
    case SinewReferenceToVariantArrayMember:
        // Packed layout: type at 0, count at 8, array pointer at 12, 20 bytes in all.
        walk.TypeSlot = walk.Data;
        walk.CountSlot = walk.Data + sizeof(void*);
        walk.ArraySlot = walk.Data + sizeof(void*) + sizeof(int32_t);
        break;
    default:
        break;
    }
}

// Elements of an array are one object size apart, those of a reference array one pointer. The
// slots stay null, so IteratorElementCount and IteratorTargetType are for member walks only.
MemberIterator ElementWalk(int32_t mode, const SinewDataTypeMember* type, void* data, int32_t count)
{
    MemberIterator walk = {};
    walk.Mode = mode;
    walk.Type = type;
    walk.Data = static_cast<uint8_t*>(data);
    walk.Count = count;
    walk.Kind = type ? type->Type : SinewEndMember;
    walk.Step = mode == IterateArray ? SinewGetTotalObjectSize(type) : static_cast<int32_t>(sizeof(void*));
    return walk;
}

MemberIterator IllegalRequest(const MemberIterator& walk)
{
    SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Illegal iterator type (%d) in IterateOverSubMembers", walk.Mode);
    return MemberIterator {};
}

} // namespace

int32_t ReadInt32(const void* slot)
{
    // Copied, since the packed layout can put a slot at an unaligned address.
    int32_t value;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

void* ReadPointer(const void* slot)
{
    void* pointer;
    std::memcpy(&pointer, slot, sizeof pointer);
    return pointer;
}

MemberIterator IterateOverMembers(const SinewDataTypeMember* type, void* object)
{
    MemberIterator walk = {};
    walk.Mode = IterateMembers;
    walk.Type = type;
    walk.Data = static_cast<uint8_t*>(object);
    walk.Count = 1;
    if (type && object)
        FindSlots(walk);
    return walk;
}

// Count stays 1 in a member walk, which finishes at the end record; an element walk finishes when
// Count reaches 0.
bool MemberIteratorIsValid(const MemberIterator& walk)
{
    return walk.Type && walk.Kind != SinewEndMember && walk.Data && walk.Count != 0;
}

void AdvanceMemberIterator(MemberIterator& walk)
{
    // Step belongs to the member being left, so Data must move before FindSlots replaces it.
    // Advancing from the end record would read beyond the definition.
    walk.Data += walk.Step;
    if (walk.Mode == IterateMembers) {
        ++walk.Type;
        FindSlots(walk);
        return;
    }
    --walk.Count;
}

int32_t IteratorElementCount(const MemberIterator& walk)
{
    // A stored count is returned as it is, so an empty array gives 0, while a width from the
    // definition gives at least 1.
    if (StoresCount(walk.Kind))
        return ReadInt32(walk.CountSlot);
    const int32_t width = ReadInt32(walk.CountSlot);
    return width > 0 ? width : 1;
}

const SinewDataTypeMember* IteratorTargetType(const MemberIterator& walk)
{
    return static_cast<const SinewDataTypeMember*>(ReadPointer(walk.TypeSlot));
}

MemberIterator IterateOverSubMembers(const MemberIterator& walk)
{
    if (walk.Mode != IterateMembers)
        return IllegalRequest(walk);
    if (walk.Kind == SinewInlineMember)
        return IterateOverMembers(walk.Type->ReferenceType, walk.Data);
    // Array members have no object slot either, so they give an empty walk here.
    if (walk.ObjectSlot == nullptr)
        return MemberIterator {};
    return IterateOverMembers(IteratorTargetType(walk), ReadPointer(walk.ObjectSlot));
}

MemberIterator IterateOverElements(const MemberIterator& walk)
{
    if (walk.Mode == IterateMembers) {
        if (walk.Kind == SinewReferenceToArrayMember || walk.Kind == SinewReferenceToVariantArrayMember)
            return ElementWalk(
                IterateArray, IteratorTargetType(walk), ReadPointer(walk.ArraySlot), IteratorElementCount(walk));
        if (walk.Kind == SinewArrayOfReferencesMember)
            return ElementWalk(IterateReferenceArray, IteratorTargetType(walk), ReadPointer(walk.ArraySlot),
                IteratorElementCount(walk));
    }
    return IllegalRequest(walk);
}

MemberIterator IterateOverElementObject(const MemberIterator& walk)
{
    if (walk.Mode == IterateArray)
        return IterateOverMembers(walk.Type, walk.Data);
    // A null entry in the array gives an invalid walk.
    if (walk.Mode == IterateReferenceArray)
        return IterateOverMembers(walk.Type, ReadPointer(walk.Data));
    return MemberIterator {};
}

} // namespace sinew
