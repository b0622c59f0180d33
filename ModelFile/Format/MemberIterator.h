// The member walk: visits every member of an object tree by its type
// definitions, for the code that copies, converts or writes trees.
//
// A walk is a small value; it owns nothing and never allocates. It trusts the
// definitions and the objects it is given: trees read from a file are walked
// only after the reader has checked them. A request that does not fit the
// walk's mode is reported (origin DataType) and yields an invalid walk.
#pragma once

#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

namespace sinew {

enum MemberIteratorMode : int32_t
{
    IterateReferenceArray = 0, // an array of pointers to objects of one type
    IterateMembers = 1, // the members of one object
    IterateArray = 2, // consecutive objects of one type
};

struct MemberIterator
{
    int32_t Mode;
    // Mode 1: the current member record; modes 0 and 2: the element type.
    const SinewDataTypeMember* Type;
    // Mode 1: the current member; mode 2: the current element; mode 0: the current pointer slot.
    uint8_t* Data;
    int32_t Count;
    uint32_t Kind;
    int32_t Step;
    // Where the current member's element count, target type, object pointer
    // and array pointer are stored; null where the kind has none. The count
    // slot of a plain member is its ArrayWidth (0 standing for 1).
    const void* CountSlot;
    const void* TypeSlot;
    void* ObjectSlot;
    void* ArraySlot;
};

MemberIterator IterateOverMembers(const SinewDataTypeMember* type, void* object);
void AdvanceMemberIterator(MemberIterator& walk);
bool MemberIteratorIsValid(const MemberIterator& walk);

MemberIterator IterateOverSubMembers(const MemberIterator& walk);
MemberIterator IterateOverElements(const MemberIterator& walk);
MemberIterator IterateOverElementObject(const MemberIterator& walk);

// What the slots hold (they may be unaligned).
int32_t IteratorElementCount(const MemberIterator& walk);
const SinewDataTypeMember* IteratorTargetType(const MemberIterator& walk);
void* ReadPointer(const void* slot);
int32_t ReadInt32(const void* slot);

} // namespace sinew
