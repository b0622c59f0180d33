// Converting a member's values between numeric kinds, the way objects of an
// older layout are carried into the current one: a member that keeps its
// name but changes its kind is read as an integer or a real and written in
// the new kind, element by element.
//
// Reading: strings are parsed (a null string is 0), Real32 rounds to the
// nearest integer (ties to even), the signed and unsigned integers give their
// values (UInt32 as its 32-bit pattern), the normalised kinds scale by
// 1/127, 1/255, 1/32767 and 1/65535 (in 32-bit floats) and read as -1, 0 or
// 1 when taken as integers, Real16 gives its float. Any other kind is 0.
// Writing: the normalised kinds store round(real x full value), the integer
// kinds store the integer cut to their width, Real32 and Real16 the real.
// Nothing here allocates or logs.
#pragma once

#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

namespace sinew {

int32_t ElementAsInteger(uint32_t kind, const void* element);
float ElementAsReal(uint32_t kind, const void* element);

// Writes one element of the destination kind from a source element; false
// (nothing written) when the destination kind holds no numbers.
bool ConvertElement(uint32_t sourceKind, const void* source, uint32_t destinationKind, void* destination);

// The value step of object conversion for one member (destination member's
// size at destinationAddress): same kinds copy the smaller size; numeric
// destinations get their default, then min(widths) elements converted;
// pointer and string destinations of another kind get only their default
// when resetMembers is set.
void ConvertMemberValue(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
    const SinewDataTypeMember* destinationMember, void* destinationAddress, bool resetMembers);

} // namespace sinew
