#include "ModelFile/Format/MemberIterator.h"

#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/Log.h"

#include <cstring>

namespace {

bool StoresCount(uint32_t kind)
{
    return kind == SinewReferenceToArrayMember || kind == SinewArrayOfReferencesMember
        || kind == SinewReferenceToVariantArrayMember;
}

// Points the slots of a mode-1 walk at the current member.
void FindSlots(SinewMemberIterator& walk)
{
    const SinewDataTypeMember* member = walk.Type;
    walk.Kind = member->Type;
    walk.Step = SinewGetMemberTypeSize(member);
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
        walk.TypeSlot = walk.Data;
        walk.CountSlot = walk.Data + sizeof(void*);
        walk.ArraySlot = walk.Data + sizeof(void*) + sizeof(int32_t);
        break;
    default:
        break;
    }
}

SinewMemberIterator ElementWalk(int32_t mode, const SinewDataTypeMember* type, void* data, int32_t count)
{
    SinewMemberIterator walk = {};
    walk.Mode = mode;
    walk.Type = type;
    walk.Data = static_cast<uint8_t*>(data);
    walk.Count = count;
    walk.Kind = type ? type->Type : SinewEndMember;
    walk.Step = mode == SinewIterateArray ? SinewGetTotalObjectSize(type) : static_cast<int32_t>(sizeof(void*));
    return walk;
}

SinewMemberIterator IllegalRequest(const SinewMemberIterator& walk)
{
    SinewLogError(SinewDataTypeLogMessage, "Illegal iterator type (%d) in IterateOverSubMembers", walk.Mode);
    return SinewMemberIterator {};
}

} // namespace

int32_t SinewReadInt32(const void* slot)
{
    int32_t value;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

void* SinewReadPointer(const void* slot)
{
    void* pointer;
    std::memcpy(&pointer, slot, sizeof pointer);
    return pointer;
}

SinewMemberIterator SinewIterateOverMembers(const SinewDataTypeMember* type, void* object)
{
    SinewMemberIterator walk = {};
    walk.Mode = SinewIterateMembers;
    walk.Type = type;
    walk.Data = static_cast<uint8_t*>(object);
    walk.Count = 1;
    if (type && object)
        FindSlots(walk);
    return walk;
}

bool SinewMemberIteratorIsValid(const SinewMemberIterator& walk)
{
    return walk.Type && walk.Kind != SinewEndMember && walk.Data && walk.Count != 0;
}

void SinewAdvanceMemberIterator(SinewMemberIterator& walk)
{
    walk.Data += walk.Step;
    if (walk.Mode == SinewIterateMembers) {
        ++walk.Type;
        FindSlots(walk);
        return;
    }
    --walk.Count;
}

int32_t SinewIteratorElementCount(const SinewMemberIterator& walk)
{
    if (StoresCount(walk.Kind))
        return SinewReadInt32(walk.CountSlot);
    const int32_t width = SinewReadInt32(walk.CountSlot);
    return width > 0 ? width : 1;
}

const SinewDataTypeMember* SinewIteratorTargetType(const SinewMemberIterator& walk)
{
    return static_cast<const SinewDataTypeMember*>(SinewReadPointer(walk.TypeSlot));
}

SinewMemberIterator SinewIterateOverSubMembers(const SinewMemberIterator& walk)
{
    if (walk.Mode != SinewIterateMembers)
        return IllegalRequest(walk);
    if (walk.Kind == SinewInlineMember)
        return SinewIterateOverMembers(walk.Type->ReferenceType, walk.Data);
    if (walk.ObjectSlot == nullptr)
        return SinewMemberIterator {};
    return SinewIterateOverMembers(SinewIteratorTargetType(walk), SinewReadPointer(walk.ObjectSlot));
}

SinewMemberIterator SinewIterateOverElements(const SinewMemberIterator& walk)
{
    if (walk.Mode == SinewIterateMembers) {
        if (walk.Kind == SinewReferenceToArrayMember || walk.Kind == SinewReferenceToVariantArrayMember)
            return ElementWalk(SinewIterateArray, SinewIteratorTargetType(walk), SinewReadPointer(walk.ArraySlot),
                SinewIteratorElementCount(walk));
        if (walk.Kind == SinewArrayOfReferencesMember)
            return ElementWalk(SinewIterateReferenceArray, SinewIteratorTargetType(walk),
                SinewReadPointer(walk.ArraySlot), SinewIteratorElementCount(walk));
    }
    return IllegalRequest(walk);
}

SinewMemberIterator SinewIterateOverElementObject(const SinewMemberIterator& walk)
{
    if (walk.Mode == SinewIterateArray)
        return SinewIterateOverMembers(walk.Type, walk.Data);
    if (walk.Mode == SinewIterateReferenceArray)
        return SinewIterateOverMembers(walk.Type, SinewReadPointer(walk.Data));
    return SinewMemberIterator {};
}
