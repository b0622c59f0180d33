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

enum SinewMemberIteratorMode : int32_t
{
    SinewIterateReferenceArray = 0, // an array of pointers to objects of one type
    SinewIterateMembers = 1, // the members of one object
    SinewIterateArray = 2, // consecutive objects of one type
};

struct SinewMemberIterator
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

SinewMemberIterator SinewIterateOverMembers(const SinewDataTypeMember* type, void* object);
void SinewAdvanceMemberIterator(SinewMemberIterator& walk);
bool SinewMemberIteratorIsValid(const SinewMemberIterator& walk);

SinewMemberIterator SinewIterateOverSubMembers(const SinewMemberIterator& walk);
SinewMemberIterator SinewIterateOverElements(const SinewMemberIterator& walk);
SinewMemberIterator SinewIterateOverElementObject(const SinewMemberIterator& walk);

// What the slots hold (they may be unaligned).
int32_t SinewIteratorElementCount(const SinewMemberIterator& walk);
const SinewDataTypeMember* SinewIteratorTargetType(const SinewMemberIterator& walk);
void* SinewReadPointer(const void* slot);
int32_t SinewReadInt32(const void* slot);
