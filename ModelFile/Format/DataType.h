// The library's own queries on type definitions, beside the exported ones
// of ModelFile/Api/SinewTypes.h: sizes for the other pointer size, layout
// compatibility and the byte reversal of plain ranges.
#pragma once

#include "ModelFile/Api/SinewTypes.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

// Inline levels any query follows before it calls a definition broken.
constexpr int32_t MaximumTypeDepth = 32;

// Per-element size of a kind for a platform of the given pointer size (32 or
// 64); 0 for kinds outside the table.
int32_t GetMemberUnitSizeForPointerSize(uint32_t kind, int32_t pointerSize);

// Structural equality as SinewDataTypesAreEqualWithNameCallback (no names
// compared when compareNames is null), except that wherever the comparison
// meets stopType on b's side, at the top or below, the answer is false, even
// for a definition compared with itself: a caller refuses that way every
// definition that embeds a type it must treat apart.
bool DataTypesAreEqualStoppingAt(const SinewDataTypeMember* a, const SinewDataTypeMember* b,
    SinewStringComparisonCallback* compareNames, const SinewDataTypeMember* stopType);

// Whether objects of type can be read as objects of layout: the two are equal
// without names, where a null definition in layout stands for any definition.
bool DataTypeHasLayoutOf(const SinewDataTypeMember* type, const SinewDataTypeMember* layout);
// Reverses the 16-bit units (and 32-bit words) of a byte range in place;
// a trailing part smaller than the unit is left alone.
void Reverse16(size_t byteCount, void* data);
void Reverse32(size_t byteCount, void* data);

} // namespace sinew
