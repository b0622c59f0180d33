// The skinning loop of the common vertex layout (float positions and
// normals, four normalised byte weights with byte bone indices) in the wide
// registers of processors that have them: each vertex's four bone matrices
// blended by weight, then one transform of the rest position and normal.
// Writes only the deformed members and the one it is told to carry; the
// caller carries over the rest. Linear blend skinning as the scalar loop
// does it, to float rounding (the kernel fuses multiplies and adds).
#pragma once

#include <cstdint>

namespace sinew {

// Where the members lie in one source and one destination vertex, in bytes.
struct FourWeightLayout
{
    int32_t SourceStride;
    int32_t DestinationStride;
    int32_t SourcePosition;
    int32_t SourceNormal; // -1: positions only
    int32_t SourceWeights;
    int32_t SourceIndices;
    int32_t DestinationPosition;
    int32_t DestinationNormal;
    // Whether the four bytes after the deformed position, and after the
    // normal, are written again later (by the normal, or by a member carried
    // over after the kernel): then the member may be stored as four floats.
    bool WidePosition;
    bool WideNormal;
    // An eight-byte member the kernel copies itself after the deformed ones
    // (two texture coordinates, most often), or -1 for none: a load and a
    // store beside work already in flight, where a pass of its own cost a
    // tenth of the time.
    int32_t SourceCarried;
    int32_t DestinationCarried;
};

// Whether this processor runs the kernel (AVX2 with fused multiply-add).
bool FourWeightKernelAvailable();

// Deforms count vertices; bones holds the matrix (16 floats, row vectors) of
// every byte index. A vertex whose weights are all 0 keeps its rest values.
// Only when FourWeightKernelAvailable().
void SkinFourByteWeights(const FourWeightLayout& layout, const float* const* bones, int32_t count,
    const uint8_t* source, uint8_t* destination);

} // namespace sinew
