// One object carried from one layout into another, member by member by name:
// the single-object conversion and merge. Referenced objects stay where they
// are (pointer members of the same kind are copied), and a destination string
// member whose source is of another kind keeps its default (conversion) or
// its value (merge): there is no block to place a new text in.
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewTypes.h"

#include "ModelFile/Format/ValueConversion.h"

#include <cstdint>

namespace sinew {

namespace {

constexpr int32_t kMaximumInlineDepth = 32;

void ConvertMembers(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject, bool resetMembers, int32_t depth)
{
    if (sourceType == nullptr || destinationType == nullptr || depth > kMaximumInlineDepth)
        return;
    uint8_t* destination = static_cast<uint8_t*>(destinationObject);
    for (const SinewDataTypeMember* member = destinationType; member->Type != SinewEndMember; ++member) {
        if (resetMembers)
            SinewMakeEmptyDataTypeMember(member, destination);
        SinewVariant source;
        if (!member->Name || !SinewFindMatchingMember(sourceType, sourceObject, member->Name, &source)) {
            // The curve data of a curve object has no counterpart in an
            // old-style curve; the curve is made whole by tree conversion.
            if (SinewDataTypesAreEqualWithNames(member, SinewCurve2Type))
                return;
        } else if (source.Type->Type == SinewInlineMember && member->Type == SinewInlineMember) {
            ConvertMembers(
                source.Type->ReferenceType, source.Object, member->ReferenceType, destination, resetMembers, depth + 1);
        } else {
            ConvertMemberValue(source.Type, source.Object, member, destination, resetMembers);
        }
        destination += SinewGetMemberTypeSize(member);
    }
}

} // namespace

SINEW_API void SinewConvertSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject)
{
    ConvertMembers(sourceType, sourceObject, destinationType, destinationObject, true, 0);
}

SINEW_API void SinewMergeSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject)
{
    ConvertMembers(sourceType, sourceObject, destinationType, destinationObject, false, 0);
}

} // namespace sinew
