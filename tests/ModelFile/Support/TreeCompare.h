// Compares two object trees by their type definitions: plain members byte
// for byte, pointers by what they point to. Tests use it to check that a
// tree came back from a file as it went in.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Format/MemberIterator.h"

#include <cstring>
#include <string>

namespace treecompare {

// Declared ahead because the helpers below and this function call each other. The default depth
// stands here alone, as a default may be given just once. On a mismatch, where holds the name of
// the member last visited.
bool ObjectsEqual(const SinewDataTypeMember* type, const void* a, const void* b, std::string& where, int depth = 0);

// Steps through both arrays by the size the type definition gives and stops at the first unequal
// element. A count of zero compares as equal.
inline bool ArraysEqual(
    const SinewDataTypeMember* type, const void* a, const void* b, int32_t count, std::string& where, int depth)
{
    const int32_t size = SinewGetTotalObjectSize(type);
    for (int32_t i = 0; i < count; ++i) {
        if (!ObjectsEqual(type, static_cast<const uint8_t*>(a) + i * size, static_cast<const uint8_t*>(b) + i * size,
                where, depth + 1))
            return false;
    }
    return true;
}

// Two nulls are equal and one null is not. Without a type there is nothing to walk, so two
// non-null pointers then pass on their presence alone.
inline bool PointedEqual(
    const SinewDataTypeMember* type, const void* a, const void* b, int32_t count, std::string& where, int depth)
{
    if ((a == nullptr) != (b == nullptr))
        return false;
    return a == nullptr || type == nullptr || ArraysEqual(type, a, b, count, where, depth);
}

// Walks both objects in step by one type definition, so a single validity check on the left serves
// for both iterators.
inline bool ObjectsEqual(const SinewDataTypeMember* type, const void* a, const void* b, std::string& where, int depth)
{
    // A cycle in the data would recurse without end. Past 64 levels the comparison gives up and
    // reports equality, so a difference lying deeper goes unnoticed.
    if (depth > 64)
        return true; // cycles: equal so far
    // The iterator takes a pointer to mutable data; the casts are for that, and nothing here
    // writes through them.
    sinew::MemberIterator left = sinew::IterateOverMembers(type, const_cast<void*>(a));
    sinew::MemberIterator right = sinew::IterateOverMembers(type, const_cast<void*>(b));
    for (; sinew::MemberIteratorIsValid(left);
         sinew::AdvanceMemberIterator(left), sinew::AdvanceMemberIterator(right)) {
        where = left.Type->Name ? left.Type->Name : "?";
        const SinewDataTypeMember* target = left.Type->ReferenceType;
        bool equal = true;
        switch (left.Kind) {
        case SinewInlineMember:
            equal = ObjectsEqual(target, left.Data, right.Data, where, depth + 1);
            break;
        // Strings match by text, since a loaded string lies at another address than the original.
        // A null string differs from an empty one.
        case SinewStringMember: {
            const char* x = static_cast<const char*>(sinew::ReadPointer(left.ObjectSlot));
            const char* y = static_cast<const char*>(sinew::ReadPointer(right.ObjectSlot));
            equal = (x == nullptr) == (y == nullptr) && (x == nullptr || std::strcmp(x, y) == 0);
            break;
        }
        case SinewReferenceMember:
        case SinewVariantReferenceMember:
            equal = PointedEqual(sinew::IteratorTargetType(left), sinew::ReadPointer(left.ObjectSlot),
                sinew::ReadPointer(right.ObjectSlot), 1, where, depth);
            break;
        case SinewReferenceToArrayMember:
        case SinewReferenceToVariantArrayMember:
            // The counts are compared first: with 2 elements against 3, the right side's elements
            // are not touched.
            equal = sinew::IteratorElementCount(left) == sinew::IteratorElementCount(right)
                && PointedEqual(sinew::IteratorTargetType(left), sinew::ReadPointer(left.ArraySlot),
                    sinew::ReadPointer(right.ArraySlot), sinew::IteratorElementCount(left), where, depth);
            break;
        // The array holds 8-byte pointer slots, so element i is read at 8 * i. Unequal counts keep
        // the loop from starting.
        case SinewArrayOfReferencesMember: {
            const int32_t count = sinew::IteratorElementCount(left);
            equal = count == sinew::IteratorElementCount(right);
            const uint8_t* x = static_cast<const uint8_t*>(sinew::ReadPointer(left.ArraySlot));
            const uint8_t* y = static_cast<const uint8_t*>(sinew::ReadPointer(right.ArraySlot));
            for (int32_t i = 0; equal && i < count; ++i)
                equal = PointedEqual(
                    target, sinew::ReadPointer(x + 8 * i), sinew::ReadPointer(y + 8 * i), 1, where, depth);
            break;
        }
        case SinewEmptyReferenceMember:
            break;
        default:
            // Bytes are compared, not values: 0.0 and -0.0 differ, while two NaNs with the same
            // bits are equal.
            equal = std::memcmp(left.Data, right.Data, size_t(left.Step)) == 0;
            break;
        }
        if (!equal)
            return false;
    }
    return true;
}

} // namespace treecompare
