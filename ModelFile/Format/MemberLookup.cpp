/*
 * Walks a type definition record by record, adding up member sizes, until a name compares equal,
 * and hands back that record with its address in the object.
 */
#include "ModelFile/Api/SinewTypes.h"

#include "ModelFile/Base/StringComparison.h"

#include <cstdint>

namespace sinew {

SINEW_API bool SinewFindMatchingMember(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const char* name, SinewVariant* result)
{
    *result = SinewVariant { nullptr, nullptr };
    uintptr_t address = reinterpret_cast<uintptr_t>(sourceObject);
    for (const SinewDataTypeMember* member = sourceType; member && member->Type != SinewEndMember; ++member) {
        if (member->Name && CompareNames(member->Name, name) == 0) {
            *result = SinewVariant { member, reinterpret_cast<void*>(address) };
            return true;
        }
        // Unnamed members take up space too, so their size is added as well.
        address += static_cast<uintptr_t>(SinewGetMemberTypeSize(member));
    }
    return false;
}

} // namespace sinew
