/*
 * Edits triangle mesh index data: converts indices between widths, reverses the winding of
 * triangles, and renumbers the materials of triangle groups. The three operations are independent.
 * Reversing the winding must change the corner indices and the neighbour map together, because the
 * map refers to sides by their position in the triangle.
 */
#include "ModelFile/Api/SinewMeshes.h"

#include "ModelFile/Base/Log.h"

#include <cstring>
#include <utility>

namespace sinew {

namespace {

// Copies through memcpy because the source may not be aligned for its index width. Any width other
// than 1 or 2 is read as 4 bytes, so callers check it with IsIndexSize first.
uint32_t LoadIndex(const uint8_t* source, int32_t bytesPerIndex)
{
    switch (bytesPerIndex) {
    case 1:
        return *source;
    case 2: {
        uint16_t index;
        std::memcpy(&index, source, 2);
        return index;
    }
    default: {
        uint32_t index;
        std::memcpy(&index, source, 4);
        return index;
    }
    }
}

// Narrowing keeps only the low bits: 70000 stored in 2 bytes becomes 4464.
void StoreIndex(uint8_t* destination, int32_t bytesPerIndex, uint32_t index)
{
    if (bytesPerIndex == 1) {
        *destination = uint8_t(index);
    } else if (bytesPerIndex == 2) {
        const uint16_t narrow = uint16_t(index);
        std::memcpy(destination, &narrow, 2);
    } else {
        std::memcpy(destination, &index, 4);
    }
}

bool IsIndexSize(int32_t bytesPerIndex)
{
    return bytesPerIndex == 1 || bytesPerIndex == 2 || bytesPerIndex == 4;
}

template <typename T> void SwapFirstAndThird(SinewReferenceToArray<T>& indices)
{
    if (indices.Count < 3)
        return;
    // Corners a, b, c become c, b, a, which reverses the winding; indices left over after the last
    // full triangle stay.
    for (int32_t triangle = 0; triangle < indices.Count / 3; ++triangle)
        std::swap(indices.Items[triangle * 3], indices.Items[triangle * 3 + 2]);
}

// Side numbers 0 and 1 trade places with the swap of the triangle's first
// and third corner; side 2 and the -1 of an open edge stay.
int32_t SwapSideNumber(int32_t entry)
{
    // The low two bits hold the side and the rest the triangle, so 9 (triangle 2, side 1) becomes
    // 8. For -1 these bits are 3, which matches neither case.
    const int32_t side = entry & 3;
    if (side == 0)
        return (entry & ~3) | 1;
    if (side == 1)
        return entry & ~3;
    return entry;
}

} // namespace

SINEW_API void SinewConvertIndices(int32_t indexCount, int32_t sourceBytesPerIndex, const void* source,
    int32_t destinationBytesPerIndex, void* destination)
{
    if (!IsIndexSize(sourceBytesPerIndex)) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "Illegal value for FromBytesPerIndex (%d)", sourceBytesPerIndex);
        return;
    }
    if (!IsIndexSize(destinationBytesPerIndex)) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "Illegal value for ToBytesPerIndex (%d)", destinationBytesPerIndex);
        return;
    }
    const uint8_t* from = static_cast<const uint8_t*>(source);
    uint8_t* to = static_cast<uint8_t*>(destination);
    // Runs front to back, so widening in place would overwrite indices not yet read.
    for (int32_t index = 0; index < indexCount; ++index) {
        StoreIndex(to + intptr_t(index) * destinationBytesPerIndex, destinationBytesPerIndex,
            LoadIndex(from + intptr_t(index) * sourceBytesPerIndex, sourceBytesPerIndex));
    }
}

SINEW_API void SinewInvertTriTopologyWinding(SinewTriTopology* topology)
{
    SwapFirstAndThird(topology->Indices);
    SwapFirstAndThird(topology->Indices16);
    SinewReferenceToArray<int32_t>& neighbours = topology->SideToNeighborMap;
    if (neighbours.Count < 3)
        return;
    for (int32_t triangle = 0; triangle < neighbours.Count / 3; ++triangle) {
        int32_t* sides = neighbours.Items + triangle * 3;
        // The triangle's own entries change places first, then each entry is renumbered because
        // the neighbour's sides moved too: 9, -1, 6 becomes -1, 9, 6 and then -1, 8, 6.
        std::swap(sides[0], sides[1]);
        for (int32_t side = 0; side < 3; ++side)
            sides[side] = SwapSideNumber(sides[side]);
    }
}

SINEW_API void SinewRemapTopologyMaterials(SinewTriTopology* topology, int32_t remapCount, const int32_t* remapTable)
{
    for (int32_t group = 0; group < topology->Groups.Count; ++group) {
        int32_t& material = topology->Groups.Items[group].MaterialIndex;
        // With the table 2, 0 a material of 1 becomes 0. An index outside the table keeps its
        // value and only logs a warning.
        if (material >= 0 && material < remapCount) {
            material = remapTable[material];
        } else {
            SINEW_LOG_WARNING(SinewMeshLogMessage,
                "tri_topology material group had out-of-range index %d during remapping", material);
        }
    }
}

} // namespace sinew
